#include "core/sheet/project_editor.h"

#include "core/base/cp1252.h"
#include "core/base/numtext.h"
#include "core/sheet/sheet_eval.h"
#include "core/base/file_lookup.h"
#include "core/sheet/sheet_tables.h"
#include "core/tv/teilverb.h"

#include <algorithm>

namespace beb {

namespace {
// The ranges of the tab's number fields where they are stored: positions
// from the up-downs' lower end to the plot-size limit, column widths within
// the up-downs' range.
constexpr std::int32_t kPositionMin = -1200;
constexpr std::int32_t kBreiteMax = 1000;
} // namespace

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
    stand_.projektEditsAn = true;
}

ProjectEditor::~ProjectEditor() = default;

PlanbezTab ProjectEditor::Oeffnen(TSchriftfeld& s, const TTeilVerb* tvKette) {
    escho_ = &s;
    etoKette_ = tvKette;
    if (s.OSASys == 0) s.OSASys = 1;
    SchalterRegeln();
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
        stand_.tabSACaption = "a.B..";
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
    GVView& v = stand_.gv;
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
    {
        FormelErgebnis b, k;
        if (s.TVAnzahl > 0) {
            b = AkkuGV(r.GVAddB, s.TVTT, s.TVAnzahl, false);
            k = AkkuGV(r.GVAddK, s.TVTT, s.TVAnzahl, true);
            r.GVBB = b.SummNeu;
            r.GVKK = k.SummNeu;
        }
        GVFehlerSetzen(r, s.TVAnzahl > 0, b, k);
    }
    // A result that is none says why, never a value.
    v.labelAddB = "Ist = " + (r.GVFehlerB.empty() ? FormatFloat("#,##0.0V", r.GVBB) : r.GVFehlerB);
    v.labelBetrieb = "Soll = " + ganz(r.GVBetrieb) + " V";
    v.labelAddK = "Ist = " + (r.GVFehlerK.empty() ? FormatFloat("#,##0.0V", r.GVKK) : r.GVFehlerK);
    v.labelKurz = "Soll = " + ganz(r.GVKurz) + " V";
    const GVGrenzPruefung p = PruefeGVGrenzen(r);
    v.fehlerBS = p.LabelFehlerBS;
    v.fehlerKS = p.LabelFehlerKS;
    v.fehlerBI = p.LabelFehlerBI;
    v.fehlerKI = p.LabelFehlerKI;

    // The positions the edits would clamp on their change events.
    const PrintSettings& ps = Settings();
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
    Stand& v = stand_;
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
    v.bildSchalterSichtbar = s.EPSchriftfeld;
    if (s.EPSchriftfeld) {
        if (s.SchriftBild.empty()) v.labelBilddatei = "keine Datei ausgewählt";
        else if (const auto bild = s.BildSuchen(host_, FolderOf(s.PfadDatei)))
            v.labelBilddatei = "Datei:" + s.SchriftBild + " " + ganz(bild->groesse.width) + "*" +
                               ganz(bild->groesse.height);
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
    s.SchAnzahl = std::clamp<std::int32_t>(s.SchAnzahl, 1, std::int32_t(std::max<std::size_t>(s.SchAD.size(), 1)));
    v.schSichtbar = s.SchAnzahl >= 2 && s.SchAD.size() >= 2;
    v.schGitter.clear();
    v.schUeberSichtbar = false;
    if (v.schSichtbar) {
        s.SchZahl = std::clamp<std::int32_t>(s.SchZahl, 1, s.SchAnzahl - 1);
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
    if (pos < 0 || std::size_t(pos) >= stand_.gv.anfangListe.size()) return;
    const std::string name = stand_.gv.anfangListe[std::size_t(pos)];
    TGesamtVerb& r = Zeile();
    r.AnfBez = cutChars(name, kNameCap);
    for (const TTeilVerb* t = etoKette_; t; t = t->FTVNachF)
        if (const std::string* a = grenzName(t, 1); a && *a == name) r.GVx1AN = t->TVAbschnitt[1].NAxKabel;
    Refresh();
}

void ProjectEditor::GVEndeChange(int pos) {
    if (pos < 0 || std::size_t(pos) >= stand_.gv.endeListe.size()) return;
    const std::string name = stand_.gv.endeListe[std::size_t(pos)];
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
    v = std::clamp(v, kPositionMin, PlotY());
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
    v = std::clamp(v, kPositionMin, PlotX());
    escho_->NAxGW = v;
    Refresh();
    return v;
}

std::int32_t ProjectEditor::NAyGWChange(std::int32_t v) {
    v = std::clamp(v, kPositionMin, PlotY());
    escho_->NAyGW = v;
    Refresh();
    return v;
}

void ProjectEditor::GVAEBreitChange(std::int32_t v) {
    escho_->NAxAE = std::clamp(v, -kBreiteMax, kBreiteMax);
    Refresh();
}
void ProjectEditor::GVTEBreitChange(std::int32_t v) {
    escho_->NAxFT = std::clamp(v, -kBreiteMax, kBreiteMax);
    Refresh();
}
void ProjectEditor::GVFBBreitChange(std::int32_t v) {
    escho_->NAxFB = std::clamp(v, -kBreiteMax, kBreiteMax);
    Refresh();
}
void ProjectEditor::GVFKBreitChange(std::int32_t v) {
    escho_->NAxFK = std::clamp(v, -kBreiteMax, kBreiteMax);
    Refresh();
}

std::string ProjectEditor::GVKappe() {
    return "Ein Plan kann höchstens " + ganz(TSchriftfeld::kMaxGVZeilen - 1) + " Gesamtverbindungen halten.";
}

std::string ProjectEditor::SchKappe() {
    return "Ein Plan kann höchstens " + ganz(TSchriftfeld::kMaxAendSchriften - 1) + " Änderungseinträge halten.";
}

std::optional<std::string> ProjectEditor::GVNeuClick() {
    ZeilenSichern();
    TSchriftfeld& s = *escho_;
    // Row 0 is never shown but counts: a plan holds one row fewer than the cap.
    if (s.GVAnzahl >= TSchriftfeld::kMaxGVZeilen) {
        Refresh();
        return GVKappe();
    }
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
    return std::nullopt;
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

namespace {
// A total connection's formula: string[250] in the record.
constexpr std::size_t kFormelCap = 250;
} // namespace

void ProjectEditor::GVFormelUebernehmen(bool kurz, std::string_view formel, double ist) {
    TGesamtVerb& r = Zeile();
    // The formula editor hands back only formulas that fit; a longer one is
    // not stored cut, which would drop its last terms without a word.
    if (charCount(formel) > kFormelCap) return;
    (kurz ? r.GVAddK : r.GVAddB) = std::string(formel);
    (kurz ? r.GVKK : r.GVBB) = ist;
    Refresh();
}

// --- Layout and status ---

const char* const ProjectEditor::kBestandWarnung =
    "Zur Herstellung des Bestandes muß der Barcode vollständig und \n\r"
    "das aktuelle Schriftfeld unter dem Reiter Format aktualisiert sein.";

// What the layout and picture switches would do on their change events when
// the dialog shows a title block: the refresh itself raises no events.
void ProjectEditor::SchalterRegeln() {
    TSchriftfeld& s = *escho_;
    if (s.EPSchriftfeld) stand_.schriftrotSichtbar = false;
    else if (s.schDarst == 0) stand_.schriftrotSichtbar = true;
    if (s.schDarst == 1) {
        stand_.schriftrotSichtbar = false;
        s.SchFarbe = clBlack;
        // The 2005 layout only for as-built plans; the colour stays black.
        if (s.EntwurfBest) {
            s.schDarst = 0;
            stand_.schriftrotSichtbar = !s.EPSchriftfeld;
        }
    } else if (s.schDarst == 0) {
        stand_.schriftrotSichtbar = !s.EPSchriftfeld;
    }
}

void ProjectEditor::SfFormatClick(int item) {
    TSchriftfeld& s = *escho_;
    if (item < 0 || item > 2) return;
    s.schDarst = item;
    SchalterRegeln();
    Refresh();
}

std::optional<std::string> ProjectEditor::EntwurfClick(int item) {
    TSchriftfeld& s = *escho_;
    std::optional<std::string> warnung;
    if (item == 0) s.EntwurfBest = true;
    else if (item == 1) {
        if (charCount(s.Barcode) == 10 && s.schDarst == 0) s.EntwurfBest = false;
        else warnung = kBestandWarnung;
    }
    Refresh();
    return warnung;
}

// --- Revision index ---

void ProjectEditor::IndexKnopfClick(int n) {
    TSchriftfeld& s = *escho_;
    if (n < 1 || n > TSchriftfeld::kMaxIndexSpalten) return;
    Refresh(); // makes the list and its counts agree
    if (s.IndexAnzahl < n || s.Indexx.size() < std::size_t(n)) {
        s.IndexAnzahl = std::max(s.IndexAnzahl, n);
        s.Indexx.resize(std::max(s.Indexx.size(), std::size_t(s.IndexAnzahl)), TIndexSpalte{});
    }
    TIndexSpalte& c = s.Indexx[std::size_t(n - 1)];
    if (c.IndexText.empty()) {
        c.ist = true;
        c.IndexText = "0" + ganz(n);
        c.IndexDatum = cutChars(DateToStr(host_.today()), kDatumCap);
        c.IndexVFarbe = clRed;
    }
    s.Indexzahl = n - 1;
    Refresh();
}

void ProjectEditor::IndexLoeClick() {
    TSchriftfeld& s = *escho_;
    Refresh();
    s.IndexAnzahl = s.Indexzahl + 1;
    s.Indexx.resize(std::size_t(s.IndexAnzahl));
    s.Indexx[std::size_t(s.Indexzahl)].IndexText.clear();
    Refresh();
}

void ProjectEditor::IndexRotClick(bool checked) {
    Refresh();
    escho_->Indexx[std::size_t(escho_->Indexzahl)].IndexVFarbe = checked ? clRed : clBlack;
    Refresh();
}

void ProjectEditor::IndexTextChange(std::string_view text) {
    Refresh();
    escho_->Indexx[std::size_t(escho_->Indexzahl)].IndexText = cutChars(text, 6);
    Refresh();
}

void ProjectEditor::IndexDatumChange(const TDate& d) {
    Refresh();
    escho_->Indexx[std::size_t(escho_->Indexzahl)].IndexDatum = cutChars(DateToStr(d), kDatumCap);
    Refresh();
}

// --- Change rows ---

void AendZeileVorbelegen(TAendZeile& z, const TDate& heute) {
    z.AendZeile1 = "neue Revision eintragen";
    z.AendZeile2.clear();
    z.Bearber.clear();
    z.Prafer.clear();
    z.Abnahme.clear();
    z.UebereinS.clear();
    z.AendBeDatum = cutChars(MonthYearText(heute), kDatumCap);
}

void ProjectEditor::AendKnopfClick(int n) {
    TSchriftfeld& s = *escho_;
    if (n < 1 || n > TSchriftfeld::kMaxAendZeilen) return;
    Refresh();
    if (n >= 2) {
        if (s.AendAnzahl < n || s.Aend.size() < std::size_t(n)) {
            s.AendAnzahl = std::max(s.AendAnzahl, n);
            s.Aend.resize(std::max(s.Aend.size(), std::size_t(s.AendAnzahl)), TAendZeile{});
        }
        TAendZeile& z = s.Aend[std::size_t(n - 1)];
        if (z.AendZeile1.empty()) AendZeileVorbelegen(z, host_.today());
    }
    s.AendZahl = n - 1;
    Refresh();
}

void ProjectEditor::AendLoeClick() {
    TSchriftfeld& s = *escho_;
    Refresh();
    s.AendAnzahl = s.AendZahl + 1;
    s.Aend.resize(std::size_t(s.AendAnzahl));
    TAendZeile& z = s.Aend[std::size_t(s.AendZahl)];
    AendZeileVorbelegen(z, host_.today());
    z.AendZeile1.clear();
    Refresh();
}

void ProjectEditor::EinzLoeClick() {
    TSchriftfeld& s = *escho_;
    Refresh();
    if (s.AendZahl != 0 || s.AendAnzahl < 2) return;
    s.Aend.erase(s.Aend.begin());
    s.AendAnzahl = std::int32_t(s.Aend.size());
    Refresh();
}

void ProjectEditor::AendRotClick(bool checked) {
    Refresh();
    escho_->Aend[std::size_t(escho_->AendZahl)].AendVFarbe = checked ? clRed : clBlack;
    Refresh();
}

void ProjectEditor::AendFeldChange(AendFeld f, std::string_view text) {
    Refresh();
    TAendZeile& z = escho_->Aend[std::size_t(escho_->AendZahl)];
    switch (f) {
    case AendFeld::Zeile1: z.AendZeile1 = cutChars(text, kNameCap); break;
    case AendFeld::Zeile2: z.AendZeile2 = cutChars(text, kNameCap); break;
    case AendFeld::Be: z.Bearber = cutChars(text, 8); break;
    case AendFeld::Pr: z.Prafer = cutChars(text, 8); break;
    case AendFeld::Ab: z.Abnahme = cutChars(text, 8); break;
    case AendFeld::Ue: z.UebereinS = cutChars(text, 8); break;
    case AendFeld::BeDatum: z.AendBeDatum = cutChars(text, kDatumCap); break;
    case AendFeld::PrDatum: z.AendPrDatum = cutChars(text, kDatumCap); break;
    case AendFeld::AbDatum: z.AendAbDatum = cutChars(text, kDatumCap); break;
    case AendFeld::UeDatum: z.AendUeDatum = cutChars(text, kDatumCap); break;
    }
    Refresh();
}

// --- Title-block change entries ---

const std::array<const char*, 5>& ProjectEditor::SchArtListe() {
    static const std::array<const char*, 5> l = {"neu", "realisiert", "grau", "durchstr.", "grau dur."};
    return l;
}

TAendSchrift* ProjectEditor::SchEintrag(int row) {
    TSchriftfeld& s = *escho_;
    if (row < 1 || row >= s.SchAnzahl || std::size_t(row) >= s.SchAD.size()) return nullptr;
    return &s.SchAD[std::size_t(row)];
}

std::optional<std::string> ProjectEditor::SchAnfClick() {
    TSchriftfeld& s = *escho_;
    Refresh();
    // Entry 0 is never shown but counts: a plan holds one entry fewer than the cap.
    if (s.SchAnzahl >= TSchriftfeld::kMaxAendSchriften)
        return SchKappe();
    if (s.SchAD.empty()) s.SchAD.push_back(TSchriftfeld::NeueAendSchrift(MonthYearText(host_.today())));
    s.SchZahl = s.SchAnzahl;
    s.SchAnzahl += 1;
    s.SchAD.resize(std::size_t(s.SchAnzahl));
    TAendSchrift& e = s.SchAD[std::size_t(s.SchZahl)];
    e = TAendSchrift{};
    e.SchAnlass = "Änderung " + ganz(s.SchZahl);
    e.SchBearber = "SB";
    e.SchPrafer = "SP";
    e.SchBeDatum = cutChars(MonthYearText(host_.today()), kDatumCap);
    e.SchPrDatum = e.SchBeDatum;
    e.x = s.PlanBreite - 185;
    e.y = s.Planhoehe - 150;
    e.w = 60;
    e.ist = true;
    e.Durch = false;
    e.VSchFarbe = clRed;
    e.HSchFarbe = clWhite;
    Refresh();
    return std::nullopt;
}

void ProjectEditor::SchLoeClick() {
    TSchriftfeld& s = *escho_;
    Refresh();
    if (s.SchAnzahl < 2) return;
    s.SchAD.erase(s.SchAD.begin() + s.SchZahl);
    if (s.SchZahl == s.SchAnzahl - 1) s.SchZahl -= 1;
    s.SchAnzahl -= 1;
    s.SchAD.resize(std::size_t(s.SchAnzahl));
    Refresh();
}

void ProjectEditor::SchUeberClick() {
    TSchriftfeld& s = *escho_;
    Refresh();
    TAendSchrift* e = SchEintrag(s.SchZahl);
    if (!e || s.AendAnzahl >= 4) return;
    s.AendAnzahl += 1;
    s.Aend.resize(std::size_t(s.AendAnzahl));
    s.AendZahl = s.AendAnzahl - 1;
    TAendZeile& z = s.Aend[std::size_t(s.AendZahl)];
    AendZeileVorbelegen(z, host_.today());
    z.Bearber = cutChars(e->SchBearber, 8);
    z.AendZeile1 = e->SchZeile1;
    z.AendZeile2 = e->SchZeile2;
    z.Prafer = cutChars(e->SchPrafer, 8);
    z.AendBeDatum = e->SchBeDatum;
    z.AendPrDatum = e->SchPrDatum;
    e->ist = false;
    Refresh();
}

void ProjectEditor::SchGitterClick(int row) {
    if (SchEintrag(row)) escho_->SchZahl = row;
    Refresh();
}

bool ProjectEditor::SchZelleChange(int row, int col, std::string_view text, std::string& fehler) {
    TAendSchrift* e = SchEintrag(row);
    if (!e || col < 1 || col > 4) return true;
    const std::string t = text.empty() ? std::string("0") : std::string(text);
    if (col == 1) e->ist = t == "x";
    else {
        int n = 0;
        if (!TryStrToInt(t, n)) {
            fehler = "'" + t + "' ist kein gültiger ganzzahliger Wert";
            Refresh();
            return false;
        }
        // Within the sheet's reach at both ends, as every position.
        const PrintSettings& ps = Settings();
        if (col == 2) e->x = std::clamp(n, kPositionMin, ps.maxGrenzeX);
        else if (col == 3) e->y = std::clamp(n, kPositionMin, ps.maxGrenzeY);
        else e->w = std::clamp(n, 0, ps.maxGrenzeX);
    }
    escho_->SchZahl = row;
    Refresh();
    return true;
}

void ProjectEditor::SchArtChange(int row, int art) {
    static constexpr struct {
        TColor vorn;
        bool durch;
    } arten[5] = {{clRed, false}, {clBlack, false}, {clGray, false}, {clBlack, true}, {clGray, true}};
    if (TAendSchrift* e = SchEintrag(row); e && art >= 0 && art < 5) {
        e->VSchFarbe = arten[art].vorn;
        e->HSchFarbe = clWhite;
        e->Durch = arten[art].durch;
    }
    Refresh();
}

void ProjectEditor::SchFeldChange(SchFeld f, std::string_view text) {
    Refresh();
    TAendSchrift* e = SchEintrag(escho_->SchZahl);
    if (!e) return;
    switch (f) {
    case SchFeld::Anlass: e->SchAnlass = cutChars(text, kNameCap); break;
    case SchFeld::Zeile1: e->SchZeile1 = cutChars(text, kNameCap); break;
    case SchFeld::Zeile2: e->SchZeile2 = cutChars(text, kNameCap); break;
    case SchFeld::Be: e->SchBearber = cutChars(text, 15); break;
    case SchFeld::BeDatum: e->SchBeDatum = cutChars(text, kDatumCap); break;
    case SchFeld::Pr: e->SchPrafer = cutChars(text, 15); break;
    case SchFeld::PrDatum: e->SchPrDatum = cutChars(text, kDatumCap); break;
    }
    Refresh();
}

void ProjectEditor::SchVornChange(TColor c) {
    if (TAendSchrift* e = SchEintrag(escho_->SchZahl)) e->VSchFarbe = c;
}

void ProjectEditor::SchHintenChange(TColor c) {
    if (TAendSchrift* e = SchEintrag(escho_->SchZahl)) e->HSchFarbe = c;
}

// --- Picture, marks, bar code and stamps ---

void ProjectEditor::SchriftrotClick(bool checked) {
    escho_->SchriffeldRot = checked;
    escho_->SchFarbe = checked ? clRed : clBlack;
    Refresh();
}

void ProjectEditor::BilddateiClick(bool checked) {
    TSchriftfeld& s = *escho_;
    s.EPSchriftfeld = checked;
    if (checked) {
        stand_.schriftrotSichtbar = false;
        s.SchriffeldRot = false;
    } else {
        if (s.schDarst == 0) stand_.schriftrotSichtbar = true;
        s.SchGelbunterlegen = false;
        s.SchDurchst = false;
        s.SchriftBildOrdner.clear();
    }
    Refresh();
}

bool ProjectEditor::BildGewaehlt(const std::string& pfad) {
    TSchriftfeld& s = *escho_;
    if (pfad.empty()) {
        stand_.labelBilddatei = "keine Datei ausgewält";
        return true;
    }
    // The folder goes first: cutting a long path to the record's 255
    // characters would leave a piece of a folder name.
    s.SchriftBild = cutChars(BareName(pfad), 255);
    s.SchriftBildOrdner = FolderOf(pfad);
    const auto groesse = host_.pictureSize(pfad);
    if (!groesse) return false;
    s.SchriftBildBreite = groesse->width;
    s.SchriftBildHoehe = groesse->height;
    stand_.labelBilddatei =
        "Datei:" + s.SchriftBild + " " + ganz(s.SchriftBildBreite) + "*" + ganz(s.SchriftBildHoehe);
    return true;
}

void ProjectEditor::GelbunterClick(bool checked) {
    escho_->SchGelbunterlegen = checked;
    Refresh();
}

void ProjectEditor::DurchstClick(bool checked) {
    escho_->SchDurchst = checked;
    Refresh();
}

void ProjectEditor::SchNebenClick(bool checked) {
    escho_->SchBildneben = checked;
    Refresh();
}

void ProjectEditor::BarcodeChange(std::string_view text) {
    // Digits only: the bar code draws nothing else.
    std::string ziffern;
    for (char c : text)
        if (c >= '0' && c <= '9') ziffern += c;
    escho_->Barcode = cutChars(ziffern, 10);
    Refresh();
}

void ProjectEditor::MehrseiteClick(bool checked) {
    escho_->MehrSeite = checked ? 1 : 0;
    Refresh();
}

void ProjectEditor::BlauStempelChange(int pos) {
    escho_->BlauInfo = pos >= 0 && pos < 8 ? pos : -1;
    Refresh();
}

void ProjectEditor::NeuRotPlanClick(bool checked) {
    escho_->NeuRotPlan = checked;
    Refresh();
}

void DatenAkku(const TTeilVerb* tvKette, TSchriftfeld& s) { EvaluateTotalConnections(s, tvKette); }

} // namespace beb
