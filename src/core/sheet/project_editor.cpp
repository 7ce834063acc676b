#include "core/sheet/project_editor.h"

#include "core/base/cp1252.h"
#include "core/base/numtext.h"
#include "core/sheet/sheet_eval.h"
#include "core/sheet/sheet_tables.h"
#include "core/tv/teilverb.h"

#include <algorithm>

namespace beb {

namespace {

constexpr std::size_t kNameCap = 50;
constexpr std::size_t kDatumCap = 20;
constexpr TColor kRot = 255;

std::string ganz(std::int64_t v) { return IntToStr(v); }

bool parseNumber(std::string_view t, int& v) {
    if (t.empty() || t.size() > 9) return false;
    v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return true;
}

// The date a picker shows; a stored text that is no date shows the day it was
// read on, and the stored text stays until the user picks a date.
TDate pickerDate(const std::string& text, const HostServices& host) {
    if (auto d = ParseDateText(text)) return *d;
    return host.today();
}

// Name of a TV boundary: section entry 1 is the start, entry 0 the end.
const std::string* grenzName(const TTeilVerb* t, std::size_t e) {
    return t->TVAbschnitt.size() > e ? &t->TVAbschnitt[e].AnfBez : nullptr;
}

} // namespace

std::optional<TDate> ParseDateText(std::string_view text) {
    int teil[3] = {0, 0, 0};
    std::size_t p = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t q = i < 2 ? text.find('.', p) : text.size();
        if (q == std::string_view::npos) return std::nullopt;
        if (!parseNumber(text.substr(p, q - p), teil[i])) return std::nullopt;
        p = q + 1;
    }
    TDate d{teil[2], teil[1], teil[0]};
    if (d.year < 100) d.year += 2000;
    static constexpr int tage[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > tage[d.month - 1] || d.year > 9999) return std::nullopt;
    const bool schalt = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    if (d.month == 2 && d.day == 29 && !schalt) return std::nullopt;
    return d;
}

const std::array<const char*, 8>& ProjectEditor::BlauStempelListe() {
    static const std::array<const char*, 8> l = {"keine Auswahl", "EBA", "Abnahmeplan", "Prüfplan 1",
                                                 "Prüfplan 2", "Nur zur Information", "LfB 1", "LfB 2"};
    return l;
}

const std::array<const char*, 12>& ProjectEditor::PlanMaxListe() {
    static const std::array<const char*, 12> l = {"297*210", "297*420", "297*590", "297*780",
                                                  "297*970", "297*1160", "594*780", "594*970",
                                                  "594*1160", "891*780", "891*970", "891*1160"};
    return l;
}

ProjectEditor::ProjectEditor(const HostServices& host)
    : host_(host), eigener_(std::make_unique<TSchriftfeld>(host)), escho_(eigener_.get()) {
    escho_->GVIndex = 1;
    view_.projektEditsAn = true;
}

ProjectEditor::~ProjectEditor() = default;

PlanbezTab ProjectEditor::Oeffnen(TSchriftfeld& s, const TTeilVerb* tvKette) {
    escho_ = &s;
    etoKette_ = tvKette;
    if (s.OSASys == 0) s.OSASys = 1;
    Refresh();
    switch (s.SchriftfeldAnzeige) {
    case 1: return PlanbezTab::Bearbeitung;
    case 2:
    case 4: return PlanbezTab::GV;
    case 3: return PlanbezTab::Verfasser;
    case 5: return PlanbezTab::Format;
    default: return letzterTab_;
    }
}

PlanbezTab ProjectEditor::TabWechsel(PlanbezTab tab) {
    if (tab == PlanbezTab::SA) {
        tab = PlanbezTab::Format;
        view_.tabSACaption = "a.B..";
    }
    Refresh();
    return tab;
}

// A title block from a damaged file may lack its rows or point past them.
void ProjectEditor::ZeilenSichern() {
    TSchriftfeld& s = *escho_;
    s.GVAnzahl = std::clamp<std::int32_t>(s.GVAnzahl, 2, std::int32_t(std::max<std::size_t>(s.GV.size(), 2)));
    while (s.GV.size() < std::size_t(s.GVAnzahl)) s.GV.push_back(TSchriftfeld::NeueGVZeile(s.GV.size()));
    if (s.GVIndex < 1 || s.GVIndex > s.GVAnzahl - 1) s.GVIndex = 1;
}

TGesamtVerb& ProjectEditor::Zeile() {
    ZeilenSichern();
    return escho_->GV[std::size_t(escho_->GVIndex)];
}

void ProjectEditor::GVTabSetzen() {
    TSchriftfeld& s = *escho_;
    GVView& v = view_.gv;
    TGesamtVerb& r = Zeile();

    // Lists of the boundaries: starts only, and both ends of every TV.
    v.anfangListe.clear();
    v.endeListe.clear();
    for (const TTeilVerb* t = etoKette_; t; t = t->FTVNachF) {
        const std::string* a = grenzName(t, 1);
        v.anfangListe.push_back(a ? *a : std::string());
    }
    for (const TTeilVerb* t = etoKette_; t; t = t->FTVNachF) {
        const std::string* e = grenzName(t, 0);
        const std::string* a = grenzName(t, 1);
        v.endeListe.push_back(e ? *e : std::string());
        v.endeListe.push_back(a ? *a : std::string());
    }
    TVTTSetzen(s, etoKette_);

    v.nrListe.clear();
    for (std::int32_t i = 1; i < s.GVAnzahl; ++i) v.nrListe.push_back(ganz(i));
    v.nrText = ganz(s.GVIndex);
    v.zeile2 = r.GVZeile2AN;
    if (r.EAnzeige.empty()) v.anzeige = 0;
    else if (r.EAnzeige == "Verbindung") v.anzeige = 1;
    else if (r.EAnzeige == "Technik") v.anzeige = 2;
    else if (r.EAnzeige == "Grenze") v.anzeige = 3;
    else if (r.EAnzeige == "komplett") v.anzeige = 4;
    v.labelGVBez = "GV" + r.GVText + ":  " + r.AnfBez + " - " + r.EndBez;
    v.labelGVxPlan = "xPlan GV" + r.GVText + ":  von " + ganz(r.GVx1AN) + " bis " + ganz(r.GVx2AN);
    v.labelGVyAN = "yPlan GV" + r.GVText;
    v.editGVBez = r.GVText;
    v.grenzeText = r.GVTechnik;
    if (!r.GVAddB.empty()) v.buttonGVB = r.GVAddB;
    else {
        r.GVBB = 0;
        v.buttonGVB = "Teilverbindungen für den Betriebsfall zuweisen";
    }
    v.anfangText = r.AnfBez;
    v.endeText = r.EndBez;
    if (!r.GVAddK.empty()) v.buttonGVK = r.GVAddK;
    else {
        r.GVKK = 0;
        v.buttonGVK = "Teilverbindungen für den Kurzschlußfall zuweisen";
    }
    if (s.TVAnzahl > 0) {
        r.GVBB = AkkuGV(r.GVAddB, s.TVTT, s.TVAnzahl, false).SummNeu;
        r.GVKK = AkkuGV(r.GVAddK, s.TVTT, s.TVAnzahl, true).SummNeu;
    }
    v.labelAddB = "Ist = " + FormatFloat("#,##0.0V", r.GVBB);
    v.labelBetrieb = "Soll = " + ganz(r.GVBetrieb) + " V";
    v.labelAddK = "Ist = " + FormatFloat("#,##0.0V", r.GVKK);
    v.labelKurz = "Soll = " + ganz(r.GVKurz) + " V";
    const GVGrenzPruefung p = PruefeGVGrenzen(r);
    v.fehlerBS = p.LabelFehlerBS;
    v.fehlerKS = p.LabelFehlerKS;
    v.fehlerBI = p.LabelFehlerBI;
    v.fehlerKI = p.LabelFehlerKI;

    // The positions the edits would clamp on their change events.
    const PrintSettings& ps = GlobalPrintSettings();
    r.GVyAN = std::min(r.GVyAN, ps.maxGrenzeY);
    s.NAxGW = std::min(s.NAxGW, ps.maxGrenzeX);
    s.NAyGW = std::min(s.NAyGW, ps.maxGrenzeY);
    v.gvyAN = r.GVyAN;
    v.colorGV = r.VGVFarbe;
    v.colorGVHint = r.HGVFarbe;
    v.yANSichtbar = !r.EAnzeige.empty();
    v.gwZeigen = s.GWZeigen;
    v.naxGW = s.NAxGW;
    v.nayGW = s.NAyGW;
    v.aeBreit = s.NAxAE;
    v.teBreit = s.NAxFT;
    v.fbBreit = s.NAxFB;
    v.fkBreit = s.NAxFK;
    v.loeSichtbar = !(s.GVAnzahl == 2 && s.GV[1].GVTechnik == "Auswahl treffen");
    v.loeCaption = "Gesamtververbindung " + ganz(s.GVIndex) + " löschen";
    v.neuCaption = "neue Gesamtverbindung " + ganz(s.GVAnzahl);
}

void ProjectEditor::Refresh() {
    TSchriftfeld& s = *escho_;
    View& v = view_;
    GVTabSetzen();

    const std::string groesse = ganz(s.Planhoehe) + "x" + ganz(s.PlanBreite);
    v.caption = s.Bahnhof1.t.empty() ? "neue(r) Bahnhof/Betriebstelle/Bahnübergang " + groesse
                                     : s.Bahnhof1.t + " " + groesse;
    v.planMax = s.PlanGrenze;
    v.schriftrot = s.SchriffeldRot;
    v.gelbunter = s.SchGelbunterlegen;
    v.durchst = s.SchDurchst;
    v.schNeben = s.SchBildneben;
    v.bilddatei = s.EPSchriftfeld;
    v.bildSichtbar = s.EPSchriftfeld;
    if (s.EPSchriftfeld) {
        if (s.SchriftBild.empty()) v.labelBilddatei = "keine Datei ausgewählt";
        else if (host_.fileExists(s.SchriftBild))
            v.labelBilddatei = "Datei:" + s.SchriftBild + " " + ganz(s.SchriftBildBreite) + "*" +
                               ganz(s.SchriftBildHoehe);
        else v.labelBilddatei = "Datei " + s.SchriftBild + " fehlt";
    } else {
        s.SchriftBild.clear();
        s.SchriftBildBreite = 0;
        s.SchriftBildHoehe = 0;
        v.labelBilddatei.clear();
    }

    v.sfFormat = s.schDarst;
    if (s.schDarst == 0) {
        v.projektEditsAn = true;
        v.barcode = s.Barcode;
        v.barcodeSichtbar = true;
        v.mehrseite = s.MehrSeite == 1;
        const bool voll = charCount(s.Barcode) == 10;
        v.barcodeFehler = voll ? "" : "Barcode unvollständig";
        v.barcodeSilber = !voll;
    } else if (s.schDarst == 1) {
        v.projektEditsAn = false;
        v.barcodeSichtbar = false;
        v.barcodeFehler.clear();
    }

    v.bsZeile = {s.Bahnhof1.t, s.Bahnhof2.t, s.Bahnhof3.t, s.Bahnhof4.t};
    v.plannummer = s.Plannummer.t;
    v.bauvorhaben = s.BauStrecke.t;
    v.blatt = s.Blatt.t;
    v.blattzahl = ganz(s.Blattzahl);
    v.datum = {pickerDate(s.BearbDatum, host_), pickerDate(s.PruefDatum, host_), pickerDate(s.ZeichDatum, host_),
               pickerDate(s.UebereinDatum, host_)};
    v.namen = {s.Bearbeiter, s.Pruefer, s.Zeichner, s.Einsteller};
    v.verfasser = {s.Planverfasser1, s.Planverfasser2, s.Planverfasser3};
    v.auftragnehmer = {s.Auftragnehmer1, s.Auftragnehmer2, s.Auftragnehmer3};
    v.bauherr = {s.Bauherr1, s.Bauherr2, s.Bauherr3};
    v.beruhend = s.Beruhend;
    v.ersatzfuer = s.Ersatzfuer;
    v.ersatzdurch = s.Ersatzdurch;
    v.entwurf = s.EntwurfBest ? 0 : 1;
    v.seilFaktor = s.rE2018 ? 0 : 1;

    // Revision index; a damaged file may leave the list shorter than its counts.
    if (s.Indexx.empty()) s.Indexx.push_back(TSchriftfeld::NeueIndexSpalte(DateToStr(host_.today())));
    s.Indexzahl = std::clamp<std::int32_t>(s.Indexzahl, 0, std::int32_t(s.Indexx.size()) - 1);
    const TIndexSpalte& ix = s.Indexx[std::size_t(s.Indexzahl)];
    v.labelIndexSpalte = "Spalte " + ganz(s.Indexzahl + 1);
    v.indexLoeSichtbar = !s.Indexx[0].IndexText.empty();
    v.indexLoeCaption = "Ausgabeindex ab Spalte " + ganz(s.Indexzahl + 1) + " löschen";
    v.indexText = ix.IndexText;
    v.indexRot = ix.IndexVFarbe == kRot;
    v.indexDatumSichtbar = !ix.IndexText.empty();
    v.indexDatum = pickerDate(ix.IndexDatum, host_);
    for (std::size_t k = 1; k <= 7; ++k)
        v.indexKnopf[k - 1] = s.IndexAnzahl >= std::int32_t(k) && k - 1 < s.Indexx.size() &&
                              !s.Indexx[k - 1].IndexText.empty();

    // Change rows.
    if (s.Aend.empty()) s.Aend.push_back(TSchriftfeld::NeueAendZeile(MonthYearText(host_.today())));
    s.AendZahl = std::clamp<std::int32_t>(s.AendZahl, 0, std::int32_t(s.Aend.size()) - 1);
    const TAendZeile& az = s.Aend[std::size_t(s.AendZahl)];
    v.labelAendZeile = ganz(s.AendZahl + 1) + "von" + ganz(s.AendAnzahl);
    v.aendLoeSichtbar = !s.Aend[0].AendZeile1.empty();
    v.aendLoeCaption = "ab Zeile " + ganz(s.AendZahl + 1) + " löschen";
    v.aendRot = az.AendVFarbe == kRot;
    v.aendZeile1 = az.AendZeile1;
    v.aendDetails = !az.AendZeile1.empty();
    v.aendZeile2 = az.AendZeile2;
    v.aendBe = az.Bearber;
    v.aendBeDatum = az.AendBeDatum;
    v.aendPr = az.Prafer;
    v.aendPrDatum = az.AendPrDatum;
    v.aendAb = az.Abnahme;
    v.aendAbDatum = az.AendAbDatum;
    v.aendUe = az.UebereinS;
    v.aendUeDatum = az.AendUeDatum;
    for (std::size_t k = 1; k <= 7; ++k)
        v.aendKnopf[k - 1] = (k <= 3 || s.schDarst == 1) && s.AendAnzahl >= std::int32_t(k) &&
                             k - 1 < s.Aend.size() && !s.Aend[k - 1].AendZeile1.empty();
    v.einzLoeSichtbar = s.AendZahl == 0 && s.AendAnzahl > 1;

    // Title-block change grid.
    v.schSichtbar = s.SchAnzahl >= 2 && !s.SchAD.empty();
    v.schGitter.clear();
    if (v.schSichtbar) {
        s.SchZahl = std::clamp<std::int32_t>(s.SchZahl, 0, std::int32_t(s.SchAD.size()) - 1);
        const TAendSchrift& sa = s.SchAD[std::size_t(s.SchZahl)];
        v.schUeberSichtbar = s.AendAnzahl < 4;
        v.schUeberCaption = ganz(s.SchZahl) + " übernehmen";
        v.schLoeCaption = ganz(s.SchZahl) + " löschen";
        v.schAnlass = sa.SchAnlass;
        v.labelSchAnlass = "Änderungszeile " + ganz(s.SchZahl);
        v.schAend1 = sa.SchZeile1;
        v.schAend2 = sa.SchZeile2;
        v.schVorn = sa.VSchFarbe;
        v.schHinten = sa.HSchFarbe;
        v.schBe = sa.SchBearber;
        v.schBeDatum = sa.SchBeDatum;
        v.schPr = sa.SchPrafer;
        v.schPrDatum = sa.SchPrDatum;
        v.schGitter.push_back({"Nr", "Ist", "xPlan", "yPlan", "Breite", "dur."});
        for (std::size_t r = 1; r < std::size_t(s.SchAnzahl) && r < s.SchAD.size(); ++r) {
            const TAendSchrift& e = s.SchAD[r];
            v.schGitter.push_back({ganz(std::int64_t(r)), e.ist ? "x" : "", ganz(e.x), ganz(e.y), ganz(e.w),
                                   e.Durch ? "x" : ""});
        }
    }

    v.neuRotPlan = s.NeuRotPlan;
    v.blauStempel = s.BlauInfo;
    v.blauStX = s.BlauStX;
    v.blauStY = s.BlauStY;
}

// --- "Format", "Bauvorhaben", "Bearbeitung" ---

void ProjectEditor::PlanMaxClick(int pos) {
    escho_->PlanGrenze = pos;
    escho_->PG(pos);
    Refresh();
}

void ProjectEditor::BSZeileChange(int zeile, std::string_view text) {
    TBezText* z[4] = {&escho_->Bahnhof1, &escho_->Bahnhof2, &escho_->Bahnhof3, &escho_->Bahnhof4};
    if (zeile < 0 || zeile > 3) return;
    z[zeile]->t = cutChars(text, kNameCap);
    Refresh();
}

void ProjectEditor::BauvorhabenChange(std::string_view text) {
    escho_->BauStrecke.t = cutChars(text, kNameCap);
    Refresh();
}

void ProjectEditor::PlannummerChange(std::string_view text) {
    escho_->Plannummer.t = cutChars(text, kNameCap);
    Refresh();
}

void ProjectEditor::BlattChange(std::string_view text) {
    escho_->Blatt.t = cutChars(text, kNameCap);
    Refresh();
}

bool ProjectEditor::BlattzahlChange(std::string_view text, std::string& fehler) {
    int n = 0;
    if (!text.empty() && !TryStrToInt(text, n)) {
        fehler = "'" + std::string(text) + "' ist kein gültiger ganzzahliger Wert";
        return false;
    }
    escho_->Blattzahl = n;
    Refresh();
    return true;
}

void ProjectEditor::DatumChange(int welches, const TDate& d) {
    std::string* f[4] = {&escho_->BearbDatum, &escho_->PruefDatum, &escho_->ZeichDatum, &escho_->UebereinDatum};
    if (welches < 0 || welches > 3) return;
    *f[welches] = cutChars(DateToStr(d), kDatumCap);
    Refresh();
}

void ProjectEditor::NameChange(int welches, std::string_view text) {
    std::string* f[4] = {&escho_->Bearbeiter, &escho_->Pruefer, &escho_->Zeichner, &escho_->Einsteller};
    if (welches < 0 || welches > 3) return;
    *f[welches] = cutChars(text, kNameCap);
    Refresh();
}

// --- "Verfasser" ---

void ProjectEditor::VerfasserChange(int zeile, std::string_view text) {
    std::string* f[3] = {&escho_->Planverfasser1, &escho_->Planverfasser2, &escho_->Planverfasser3};
    if (zeile < 0 || zeile > 2) return;
    *f[zeile] = cutChars(text, kNameCap);
    Refresh();
}

void ProjectEditor::AuftragnehmerChange(int zeile, std::string_view text) {
    std::string* f[3] = {&escho_->Auftragnehmer1, &escho_->Auftragnehmer2, &escho_->Auftragnehmer3};
    if (zeile < 0 || zeile > 2) return;
    *f[zeile] = cutChars(text, kNameCap);
    if (zeile == 0)
        for (std::size_t i = 0; i < kAuftragnehmerFirmen.size() && i < 2; ++i)
            if (escho_->Auftragnehmer1 == kAuftragnehmerFirmen[i]) escho_->ANFirmenIndex = std::int32_t(i) + 1;
    Refresh();
}

void ProjectEditor::BauherrChange(int zeile, std::string_view text) {
    std::string* f[3] = {&escho_->Bauherr1, &escho_->Bauherr2, &escho_->Bauherr3};
    if (zeile < 0 || zeile > 2) return;
    *f[zeile] = cutChars(text, kNameCap);
    Refresh();
}

void ProjectEditor::BeruhendChange(std::string_view text) {
    escho_->Beruhend = cutChars(text, kNameCap);
    Refresh();
}

void ProjectEditor::ErsatzfuerChange(std::string_view text) {
    escho_->Ersatzfuer = cutChars(text, kNameCap);
    Refresh();
}

void ProjectEditor::ErsatzdurchChange(std::string_view text) {
    escho_->Ersatzdurch = cutChars(text, kNameCap);
    Refresh();
}

void ProjectEditor::SeilFaktorClick(int item) {
    if (item != 0 && item != 1) return;
    escho_->rE2018 = item == 0;
    Refresh();
}

// --- "Gesamtverbindung" ---

void ProjectEditor::GVNrChange(int pos) {
    ZeilenSichern();
    if (pos >= 0 && pos + 1 < escho_->GVAnzahl) escho_->GVIndex = pos + 1;
    Refresh();
}

void ProjectEditor::GrenzeChange(int pos) {
    if (pos < 0 || pos >= 128) return;
    TGesamtVerb& r = Zeile();
    r.GVGrenze = pos;
    std::string t;
    TSchriftfeld::GG(pos, r.GVBetrieb, r.GVKurz, t);
    r.GVTechnik = cutChars(t, 120);
    Refresh();
}

void ProjectEditor::GVAnfangChange(int pos) {
    if (pos < 0 || std::size_t(pos) >= view_.gv.anfangListe.size()) return;
    const std::string name = view_.gv.anfangListe[std::size_t(pos)];
    TGesamtVerb& r = Zeile();
    r.AnfBez = cutChars(name, kNameCap);
    for (const TTeilVerb* t = etoKette_; t; t = t->FTVNachF)
        if (const std::string* a = grenzName(t, 1); a && *a == name) r.GVx1AN = t->TVAbschnitt[1].NAxKabel;
    Refresh();
}

void ProjectEditor::GVEndeChange(int pos) {
    if (pos < 0 || std::size_t(pos) >= view_.gv.endeListe.size()) return;
    const std::string name = view_.gv.endeListe[std::size_t(pos)];
    TGesamtVerb& r = Zeile();
    r.EndBez = cutChars(name, kNameCap);
    for (const TTeilVerb* t = etoKette_; t; t = t->FTVNachF)
        if (const std::string* e = grenzName(t, 0); e && *e == name) r.GVx2AN = t->TVAbschnitt[0].NAxKabel;
    Refresh();
}

void ProjectEditor::GVZeile2Click(bool checked) {
    Zeile().GVZeile2AN = checked;
    Refresh();
}

void ProjectEditor::GVAnzeigeChange(int pos) {
    static const char* texte[5] = {"", "Verbindung", "Technik", "Grenze", "komplett"};
    if (pos < 0 || pos > 4) return;
    Zeile().EAnzeige = texte[pos];
    Refresh();
}

void ProjectEditor::GVBezChange(std::string_view text) {
    Zeile().GVText = cutChars(text, 2);
    Refresh();
}

std::int32_t ProjectEditor::GVyANChange(std::int32_t v) {
    v = std::min(v, GlobalPrintSettings().maxGrenzeY);
    Zeile().GVyAN = v;
    Refresh();
    return v;
}

void ProjectEditor::ColorGVChange(TColor c) { Zeile().VGVFarbe = c; }
void ProjectEditor::ColorGVHintChange(TColor c) { Zeile().HGVFarbe = c; }

void ProjectEditor::GWZeigenClick(bool checked) {
    escho_->GWZeigen = checked;
    Refresh();
}

std::int32_t ProjectEditor::NAxGWChange(std::int32_t v) {
    v = std::min(v, GlobalPrintSettings().maxGrenzeX);
    escho_->NAxGW = v;
    Refresh();
    return v;
}

std::int32_t ProjectEditor::NAyGWChange(std::int32_t v) {
    v = std::min(v, GlobalPrintSettings().maxGrenzeY);
    escho_->NAyGW = v;
    Refresh();
    return v;
}

void ProjectEditor::GVAEBreitChange(std::int32_t v) {
    escho_->NAxAE = v;
    Refresh();
}
void ProjectEditor::GVTEBreitChange(std::int32_t v) {
    escho_->NAxFT = v;
    Refresh();
}
void ProjectEditor::GVFBBreitChange(std::int32_t v) {
    escho_->NAxFB = v;
    Refresh();
}
void ProjectEditor::GVFKBreitChange(std::int32_t v) {
    escho_->NAxFK = v;
    Refresh();
}

void ProjectEditor::GVNeuClick() {
    ZeilenSichern();
    TSchriftfeld& s = *escho_;
    s.GVAnzahl += 1;
    s.GV.resize(std::size_t(s.GVAnzahl));
    s.GVIndex = s.GVAnzahl - 1;
    TGesamtVerb g;
    g.ist = true;
    g.GVText = cutChars(ganz(s.GVIndex), 2);
    g.GVTechnik = "Auswahl treffen";
    g.GVGrenze = 1;
    g.GVBetrieb = 250;
    g.GVKurz = 1500;
    g.GVyAN = 150;
    g.AnfBez = "Auswahl   treffen";
    g.EndBez = "Auswahl treffen";
    g.VGVFarbe = 0;
    g.HGVFarbe = 0xFFFFFF;
    s.GV[std::size_t(s.GVIndex)] = g;
    Refresh();
}

void ProjectEditor::GVLoeClick() {
    ZeilenSichern();
    TSchriftfeld& s = *escho_;
    for (std::int32_t i = s.GVIndex; i < s.GVAnzahl - 1; ++i) s.GV[std::size_t(i)] = s.GV[std::size_t(i) + 1];
    if (s.GVAnzahl > 2) s.GVAnzahl -= 1;
    else {
        TGesamtVerb& g = s.GV[1];
        g.ist = true;
        g.GVText = "1";
        g.GVTechnik = "Auswahl treffen";
        g.GVAddB.clear();
        g.GVAddK.clear();
        g.GVGrenze = 1;
        g.GVBetrieb = 250;
        g.GVKurz = 1500;
        g.GVyAN = 150;
        g.AnfBez = "Auswahl   treffen";
        g.EndBez = "Auswahl treffen";
        g.VGVFarbe = 0x000080;
        g.HGVFarbe = 0xFFFFFF;
    }
    s.GV.resize(std::size_t(s.GVAnzahl));
    s.GVIndex = s.GVIndex > 1 ? s.GVIndex - 1 : 1;
    Refresh();
}

std::string ProjectEditor::GVFormel(bool kurz) const {
    const TSchriftfeld& s = *escho_;
    if (s.GVIndex < 1 || std::size_t(s.GVIndex) >= s.GV.size()) return {};
    const TGesamtVerb& r = s.GV[std::size_t(s.GVIndex)];
    return kurz ? r.GVAddK : r.GVAddB;
}

std::int32_t ProjectEditor::GVSoll(bool kurz) const {
    const TSchriftfeld& s = *escho_;
    if (s.GVIndex < 1 || std::size_t(s.GVIndex) >= s.GV.size()) return 0;
    const TGesamtVerb& r = s.GV[std::size_t(s.GVIndex)];
    return kurz ? r.GVKurz : r.GVBetrieb;
}

void ProjectEditor::GVFormelUebernehmen(bool kurz, std::string_view formel, double ist) {
    TGesamtVerb& r = Zeile();
    (kurz ? r.GVAddK : r.GVAddB) = cutChars(formel, 250);
    (kurz ? r.GVKK : r.GVBB) = ist;
    Refresh();
}

void DatenAkku(const TTeilVerb* tvKette, TSchriftfeld& s) { EvaluateTotalConnections(s, tvKette); }

} // namespace beb
