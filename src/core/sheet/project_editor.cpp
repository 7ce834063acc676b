/*
 * Edits the title block of a plan in place and prepares what its tabbed dialog shows. Oeffnen
 * binds the caller's title block and TV chain, an action then writes its value into that block,
 * and Fertig repairs the indices, evaluates the current total connection and calls Refresh.
 * Refresh copies the block into stand_, the state shared with the view, and never writes back to
 * the block. BildGewaehlt is the exception among the edits: it sets geaendert_ and the picture
 * label itself. Since the block may come from a damaged file, counts and indices are clamped
 * before rows are read through them.
 */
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
// The range of the tab's column widths, as their up-downs have it.
constexpr std::int32_t kBreiteMax = 1000;
} // namespace

namespace {

// The limit for a text field without a rule of its own in Regel, and for the boundary names copied
// into a total connection.
constexpr std::size_t kNameCap = 50;
// Compared with the stored text colour of an index column or change row to decide whether its
// "red" switch shows as set.
constexpr TColor kRot = 255;

std::string ganz(std::int64_t v) { return IntToStr(v); }

// Reads an unsigned number of plain digits; a sign, a blank or an empty text fails. On failure v
// may hold the digits read so far: "12a" leaves 12 in it, so callers use v only when the result is
// true.
bool parseNumber(std::string_view t, int& v) {
    // Nine digits at most keep the sum below within an int: 999999999 fits, while ten digits could
    // overflow.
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
    // The size is tested first, as a TV may have fewer sections than asked for. The pointer leads
    // into the TV itself and holds only as long as its section list stays as it is.
    return t->TVAbschnitt.size() > e ? &t->TVAbschnitt[e].AnfBez : nullptr;
}

} // namespace

// Accepts day.month.year and returns nothing for text that is no real calendar date. "3.7.24"
// splits into 3, 7 and 24 and gives 3 July 2024; "31.4.2024" fails because April has 30 days.
std::optional<TDate> ParseDateText(std::string_view text) {
    int teil[3] = {0, 0, 0};
    std::size_t p = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t q = i < 2 ? text.find('.', p) : text.size();
        if (q == std::string_view::npos) return std::nullopt;
        if (!parseNumber(text.substr(p, q - p), teil[i])) return std::nullopt;
        p = q + 1;
    }
    // The text has the day first, TDate takes the year first, so the parts go in reversed.
    TDate d{teil[2], teil[1], teil[0]};
    // A year of one or two digits is placed in this century: 24 becomes 2024 and 99 becomes 2099.
    // This must come before the range check, which looks at the full year.
    if (d.year < 100) d.year += 2000;
    // February has 29 here; the leap year test below takes that day away again for common years.
    // The month is checked before it serves as index into the table.
    static constexpr int tage[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > tage[d.month - 1] || d.year > 9999) return std::nullopt;
    // The Gregorian rule: 2024 and 2000 are leap years, 2100 is not.
    const bool schalt = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    if (d.month == 2 && d.day == 29 && !schalt) return std::nullopt;
    return d;
}

const std::array<const char*, 8>& ProjectEditor::BlauStempelListe() {
    static const std::array<const char*, 8> l = {"keine Auswahl", "EBA", "Abnahmeplan", "Prüfplan 1",
                                                 "Prüfplan 2", "Nur zur Information", "LfB 1", "LfB 2"};
    return l;
}

// The position in this list is what PlanMaxClick stores in the plan as PlanGrenze. Reordering the
// entries would give plans already stored another size, so new ones belong at the end.
const std::array<const char*, 12>& ProjectEditor::PlanMaxListe() {
    static const std::array<const char*, 12> l = {"297*210", "297*420", "297*590", "297*780",
                                                  "297*970", "297*1160", "594*780", "594*970",
                                                  "594*1160", "891*780", "891*970", "891*1160"};
    return l;
}

// Until Oeffnen binds a plan's title block, escho_ points to one the editor owns, so the methods
// can use it without a null check.
ProjectEditor::ProjectEditor(const HostServices& host)
    : host_(host), eigener_(std::make_unique<TSchriftfeld>(host)), escho_(eigener_.get()) {
    escho_->GVIndex = 1;
    stand_.projektEditsAn = true;
}

ProjectEditor::~ProjectEditor() = default;

// Keeps pointers to the title block and the chain, not copies: edits take effect in the caller's
// block at once, and both must live as long as the editor works on them. A request for the formula
// editor left from an earlier opening is dropped.
PlanbezTab ProjectEditor::Oeffnen(TSchriftfeld& s, TTeilVerb* tvKette) {
    escho_ = &s;
    etoKette_ = tvKette;
    geaendert_ = false;
    close_ = false;
    accepted_ = true;
    formelGefragt_.reset();
    getippt_ = Ctl::Count;
    // With the plan window's calculation switched off the TVs hold no
    // results: the dialog computes them, so that every "Ist" shows a value.
    tvVorOeffnen_.Vergessen();
    // One TV without a result is enough to calculate the whole chain, once, hence the break.
    // Without a calculation callback the results stay as they are.
    if (rechnen_)
        for (const TTeilVerb* t = etoKette_; t; t = t->FTVNachF)
            if (t->Ergebnis.Zustand == ErgebnisZustand::NichtBerechnet) {
                // Must run before rechnen_, so that it sees the chain in the state it had before
                // the calculation.
                tvVorOeffnen_.Sichern(tvKette);
                rechnen_();
                break;
            }
    // The TV table the formulas read: derived from the chain, no part of the
    // plan file.
    TVTTSetzen(s, etoKette_);
    // The red switch shows as the layout and the picture option leave it.
    if (s.EPSchriftfeld || s.schDarst == 1) stand_.schriftrotSichtbar = false;
    else if (s.schDarst == 0) stand_.schriftrotSichtbar = true;
    // The title block may ask for a certain tab, with 2 and 4 both leading to the total
    // connections; for other values the tab in letzterTab_ opens.
    switch (s.SchriftfeldAnzeige) {
    case 1: aktiv_ = PlanbezTab::Bearbeitung; break;
    case 2:
    case 4: aktiv_ = PlanbezTab::GV; break;
    case 3: aktiv_ = PlanbezTab::Verfasser; break;
    case 5: aktiv_ = PlanbezTab::Format; break;
    default: aktiv_ = letzterTab_; break;
    }
    Refresh();
    return aktiv_;
}

void ProjectEditor::TabWechsel(PlanbezTab tab) {
    // The SA tab is never active itself: choosing it leads to the format tab and changes the
    // caption of the SA tab.
    if (tab == PlanbezTab::SA) {
        tab = PlanbezTab::Format;
        stand_.tabSACaption = "a.B..";
    }
    aktiv_ = tab;
    Refresh();
}

// A title block from a damaged file may lack its rows or point past them.
void ProjectEditor::ZeilenSichern() {
    TSchriftfeld& s = *escho_;
    // Row 0 is not shown, so the smallest valid table has two rows. A count beyond the rows
    // present is cut to them: a count of 5 with 3 rows becomes 3. With no rows at all it becomes
    // 2, and the loop below adds both.
    s.GVAnzahl = std::clamp<std::int32_t>(s.GVAnzahl, 2, std::int32_t(std::max<std::size_t>(s.GV.size(), 2)));
    while (s.GV.size() < std::size_t(s.GVAnzahl)) s.GV.push_back(TSchriftfeld::NeueGVZeile(s.GV.size()));
    // The current row lies in 1 .. GVAnzahl - 1; an index outside that range falls back to the
    // first visible row.
    if (s.GVIndex < 1 || s.GVIndex > s.GVAnzahl - 1) s.GVIndex = 1;
}

// Makes every "current" index valid for direct access. Textfeld reads Aend and Indexx through
// these indices without a check of its own, so this has to run before it on a title block just
// opened.
void ProjectEditor::Sichern() {
    TSchriftfeld& s = *escho_;
    ZeilenSichern();
    // The list gets its first column before the clamp, because the upper bound size - 1 would be
    // -1 for an empty list.
    if (s.Indexx.empty()) s.Indexx.push_back(TSchriftfeld::NeueIndexSpalte(DateToStr(host_.today())));
    s.Indexzahl = std::clamp<std::int32_t>(s.Indexzahl, 0, std::int32_t(s.Indexx.size()) - 1);
    if (s.Aend.empty()) s.Aend.push_back(TSchriftfeld::NeueAendZeile(MonthYearText(host_.today())));
    s.AendZahl = std::clamp<std::int32_t>(s.AendZahl, 0, std::int32_t(s.Aend.size()) - 1);
    // The count includes entry 0, which is not shown, so 1 means that there are no entries.
    // SchZahl has a valid range only from a count of 2 on and is left alone below that.
    s.SchAnzahl = std::clamp<std::int32_t>(s.SchAnzahl, 1, std::int32_t(std::max<std::size_t>(s.SchAD.size(), 1)));
    if (s.SchAnzahl >= 2) s.SchZahl = std::clamp<std::int32_t>(s.SchZahl, 1, s.SchAnzahl - 1);
}

// The current total connection, with the table repaired first. The reference becomes invalid as
// soon as rows are added to or removed from GV.
TGesamtVerb& ProjectEditor::Zeile() {
    ZeilenSichern();
    return escho_->GV[std::size_t(escho_->GVIndex)];
}

namespace {

// The current row's results as the TV table gives them: a row without a
// formula has none (0), a plan without TVs keeps what it stored.
void ZeileAuswerten(TGesamtVerb& r, const TSchriftfeld& s) {
    // An empty formula sets its result to 0 even in a plan without TVs, where the rest of the
    // evaluation is skipped.
    if (r.GVAddB.empty()) r.GVBB = 0;
    if (r.GVAddK.empty()) r.GVKK = 0;
    FormelErgebnis b, k;
    if (s.TVAnzahl > 0) {
        // The operating and the short-circuit formula read the same TV table; the last argument
        // tells which of the two cases is summed.
        b = AkkuGV(r.GVAddB, s.TVTT, s.TVAnzahl, false);
        k = AkkuGV(r.GVAddK, s.TVTT, s.TVAnzahl, true);
        r.GVBB = b.SummNeu;
        r.GVKK = k.SummNeu;
    }
    // Told whether there were TVs at all, as b and k are still empty results when nothing was
    // evaluated.
    GVFehlerSetzen(r, s.TVAnzahl > 0, b, k);
}

} // namespace

// The common end of an edit. Sichern comes before the evaluation because an edit may have moved
// counts or indices, and Refresh comes last so that the view gets the new results. Only the
// current row is evaluated; an edit that touches the values of other rows must evaluate those
// itself, as SeilFaktorClick does.
void ProjectEditor::Fertig() {
    geaendert_ = true;
    // As reading the plan gives it: the red switch or the layout changed.
    escho_->SchFarbeSetzen();
    Sichern();
    ZeileAuswerten(Zeile(), *escho_);
    Refresh();
}

// Fills the tab of the total connections from the current row without changing the title block.
// Its lists of boundaries are also what GVAnfangChange and GVEndeChange look up the chosen
// position in, so list and handler must keep the same order.
void ProjectEditor::GVTabSetzen() {
    const TSchriftfeld& s = *escho_;
    GVView& v = stand_.gv;
    // The rows a damaged file really holds; without one, a new row shows.
    const std::int32_t n = std::clamp<std::int32_t>(s.GVAnzahl, 1, std::int32_t(s.GV.size()));
    const bool gueltig = s.GVIndex >= 1 && s.GVIndex < n;
    // A copy on purpose: the evaluation further down writes results and error texts into it, and
    // the title block has to stay as it is while it is only shown.
    TGesamtVerb r = gueltig ? s.GV[std::size_t(s.GVIndex)] : n >= 2 ? s.GV[1] : TSchriftfeld::NeueGVZeile(1);
    const std::int32_t index = gueltig ? s.GVIndex : 1;

    // Lists of the boundaries: starts only, and both ends of every TV.
    v.anfangListe.clear();
    v.endeListe.clear();
    for (const TTeilVerb* t = etoKette_; t; t = t->FTVNachF) {
        const std::string* a = grenzName(t, 1);
        // A TV without that section still gets an entry, an empty one, so that the positions keep
        // counting one per TV.
        v.anfangListe.push_back(a ? *a : std::string());
    }
    for (const TTeilVerb* t = etoKette_; t; t = t->FTVNachF) {
        const std::string* e = grenzName(t, 0);
        const std::string* a = grenzName(t, 1);
        // Two entries per TV, first its end, then its start: the third TV of the chain has
        // positions 4 and 5.
        v.endeListe.push_back(e ? *e : std::string());
        v.endeListe.push_back(a ? *a : std::string());
    }

    v.nrListe.clear();
    // The numbers start at 1 because row 0 is hidden; at least "1" is offered, even for a table
    // without a visible row.
    for (std::int32_t i = 1; i < std::max(n, 2); ++i) v.nrListe.push_back(ganz(i));
    v.nrText = ganz(index);
    v.zeile2 = r.GVZeile2AN;
    // The reverse of the table in GVAnzeigeChange; a text changed in one place must be changed in
    // the other.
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
    v.buttonGVB = r.GVAddB.empty() ? "Teilverbindungen für den Betriebsfall zuweisen" : r.GVAddB;
    v.anfangText = r.AnfBez;
    v.endeText = r.EndBez;
    v.buttonGVK = r.GVAddK.empty() ? "Teilverbindungen für den Kurzschlußfall zuweisen" : r.GVAddK;
    // The results shown are those of the plan as it is now; the row of the
    // title block takes them when the user acts.
    ZeileAuswerten(r, s);
    // A result that is none says why, never a value.
    v.labelAddB = "Ist = " + (r.GVFehlerB.empty() ? VoltGegenGrenze(r.GVBB, r.GVBetrieb) : r.GVFehlerB);
    v.labelBetrieb = "Soll = " + ganz(r.GVBetrieb) + " V";
    v.labelAddK = "Ist = " + (r.GVFehlerK.empty() ? VoltGegenGrenze(r.GVKK, r.GVKurz) : r.GVFehlerK);
    v.labelKurz = "Soll = " + ganz(r.GVKurz) + " V";
    const GVGrenzPruefung p = PruefeGVGrenzen(r);
    v.fehlerBS = p.LabelFehlerBS;
    v.fehlerKS = p.LabelFehlerKS;
    v.fehlerBI = p.LabelFehlerBI;
    v.fehlerKI = p.LabelFehlerKI;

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
    // The last remaining row cannot be removed, only reset, so the delete button disappears once
    // that row is back in the state GVLoeClick gives it.
    v.loeSichtbar = !(n <= 2 && r.GVTechnik == "Auswahl treffen");
    v.loeCaption = "Gesamtververbindung " + ganz(index) + " löschen";
    // The row count is also the number the next row gets: rows 0, 1 and 2 make a count of 3, and
    // the new connection is number 3.
    v.neuCaption = "neue Gesamtverbindung " + ganz(std::max(n, 2));
}

// Rebuilds the view from the title block, which it only reads. It is called after refused edits
// too, where it puts the stored value back into the field the user typed in.
void ProjectEditor::Refresh() {
    const TSchriftfeld& s = *escho_;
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
        // Three cases: no picture chosen, a picture found beside the plan or wherever BildSuchen
        // looks, shown with its size, and a name whose file cannot be found.
        if (s.SchriftBild.empty()) v.labelBilddatei = "keine Datei ausgewählt";
        else if (const auto bild = s.BildSuchen(host_, FolderOf(s.PfadDatei)))
            v.labelBilddatei = "Datei:" + s.SchriftBild + " " + ganz(bild->groesse.width) + "*" +
                               ganz(bild->groesse.height);
        else v.labelBilddatei = "Datei " + s.SchriftBild + " fehlt";
    } else {
        v.labelBilddatei.clear();
    }

    v.sfFormat = s.schDarst;
    v.barcode = s.Barcode;
    // Layouts 0 and 1 decide which controls are open; layout 2 matches neither branch and keeps
    // what the layout before it had set.
    if (s.schDarst == 0) {
        v.projektEditsAn = true;
        v.barcodeSichtbar = true;
    } else if (s.schDarst == 1) {
        v.projektEditsAn = false;
        v.barcodeSichtbar = false;
    }
    // What the bar code and the page switch show comes from the plan in
    // every layout ("ohne" keeps only which controls show): a value left
    // from a layout chosen before would differ from a fresh opening.
    v.mehrseite = s.MehrSeite != 0;
    // Only complained about while the field is visible. The length alone counts, exactly ten
    // characters, since BarcodeChange has let nothing but digits in.
    const bool unvollstaendig = v.barcodeSichtbar && charCount(s.Barcode) != 10;
    v.barcodeFehler = unvollstaendig ? "Barcode unvollständig" : "";
    v.barcodeSilber = unvollstaendig;

    v.bsZeile = {s.Bahnhof1.t, s.Bahnhof2.t, s.Bahnhof3.t, s.Bahnhof4.t};
    v.plannummer = s.Plannummer.t;
    v.bauvorhaben = s.BauStrecke.t;
    v.blatt = s.Blatt.t;
    v.blattzahl = ganz(s.Blattzahl);
    // The order is that of the index DatumChange takes: 0 edited, 1 checked, 2 drawn, 3 agreed.
    v.datum = {pickerDate(s.BearbDatum, host_), pickerDate(s.PruefDatum, host_), pickerDate(s.ZeichDatum, host_),
               pickerDate(s.UebereinDatum, host_)};
    v.namen = {s.Bearbeiter, s.Pruefer, s.Zeichner, s.Einsteller};
    v.verfasser = {s.Planverfasser1, s.Planverfasser2, s.Planverfasser3};
    v.auftragnehmer = {s.Auftragnehmer1, s.Auftragnehmer2, s.Auftragnehmer3};
    v.bauherr = {s.Bauherr1, s.Bauherr2, s.Bauherr3};
    v.beruhend = s.Beruhend;
    v.ersatzfuer = s.Ersatzfuer;
    v.ersatzdurch = s.Ersatzdurch;
    // The entry 0 of the radio group stands for the true value of the flag, here and in the next
    // line; EntwurfClick and SeilFaktorClick read it the same way.
    v.entwurf = s.EntwurfBest ? 0 : 1;
    v.seilFaktor = s.rE2018 ? 0 : 1;

    // Revision index; a damaged file may leave the list shorter than its
    // counts or empty: an empty column shows.
    const std::int32_t spalte =
        s.Indexx.empty() ? 0 : std::clamp<std::int32_t>(s.Indexzahl, 0, std::int32_t(s.Indexx.size()) - 1);
    const TIndexSpalte ix = s.Indexx.empty() ? TIndexSpalte{} : s.Indexx[std::size_t(spalte)];
    // Columns are counted from 0 in the plan and from 1 on screen, so Indexzahl 2 shows as column
    // 3.
    v.labelIndexSpalte = "Spalte " + ganz(spalte + 1);
    v.indexLoeSichtbar = !s.Indexx.empty() && !s.Indexx[0].IndexText.empty();
    v.indexLoeCaption = "Ausgabeindex ab Spalte " + ganz(spalte + 1) + " löschen";
    v.indexText = ix.IndexText;
    v.indexRot = ix.IndexVFarbe == kRot;
    v.indexDatumSichtbar = !ix.IndexText.empty();
    v.indexDatum = pickerDate(ix.IndexDatum, host_);
    // A column's button needs three things: the plan counts the column, the list really holds it
    // and it has a text. The size test stands before the access, as a damaged file may count more
    // columns than it has.
    for (std::size_t k = 1; k <= 7; ++k)
        v.indexKnopf[k - 1] = s.IndexAnzahl >= std::int32_t(k) && k - 1 < s.Indexx.size() &&
                              !s.Indexx[k - 1].IndexText.empty();

    // Change rows.
    const std::int32_t zeile =
        s.Aend.empty() ? 0 : std::clamp<std::int32_t>(s.AendZahl, 0, std::int32_t(s.Aend.size()) - 1);
    const TAendZeile az = s.Aend.empty() ? TAendZeile{} : s.Aend[std::size_t(zeile)];
    // The total is shown as at least 1, because an empty first row is on screen even when the plan
    // counts none.
    v.labelAendZeile = ganz(zeile + 1) + "von" + ganz(std::max<std::int32_t>(s.AendAnzahl, 1));
    v.aendLoeSichtbar = !s.Aend.empty() && !s.Aend[0].AendZeile1.empty();
    v.aendLoeCaption = "ab Zeile " + ganz(zeile + 1) + " löschen";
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
    // Layout 1 has buttons for up to seven change rows, the others only for the first three.
    for (std::size_t k = 1; k <= 7; ++k)
        v.aendKnopf[k - 1] = (k <= 3 || s.schDarst == 1) && s.AendAnzahl >= std::int32_t(k) &&
                             k - 1 < s.Aend.size() && !s.Aend[k - 1].AendZeile1.empty();
    // Deleting a single row is offered only on the first one, and only if another row remains.
    v.einzLoeSichtbar = zeile == 0 && s.AendAnzahl > 1;

    // Title-block change grid, over the entries the list really holds.
    const std::int32_t eintraege =
        std::clamp<std::int32_t>(s.SchAnzahl, 1, std::int32_t(std::max<std::size_t>(s.SchAD.size(), 1)));
    // A count of 1 is just the hidden entry 0; the grid needs at least one real entry.
    v.schSichtbar = eintraege >= 2;
    v.schGitter.clear();
    v.schUeberSichtbar = false;
    v.schZahl = 0;
    if (v.schSichtbar) {
        v.schZahl = std::clamp<std::int32_t>(s.SchZahl, 1, eintraege - 1);
        const TAendSchrift& sa = s.SchAD[std::size_t(v.schZahl)];
        // An entry can be taken over as a change row only while there are fewer than four of
        // those.
        v.schUeberSichtbar = s.AendAnzahl < 4;
        v.schUeberCaption = ganz(v.schZahl) + " übernehmen";
        v.schLoeCaption = ganz(v.schZahl) + " löschen";
        v.schAnlass = sa.SchAnlass;
        v.labelSchAnlass = "Änderungszeile " + ganz(v.schZahl);
        v.schAend1 = sa.SchZeile1;
        v.schAend2 = sa.SchZeile2;
        v.schVorn = sa.VSchFarbe;
        v.schHinten = sa.HSchFarbe;
        v.schBe = sa.SchBearber;
        v.schBeDatum = sa.SchBeDatum;
        v.schPr = sa.SchPrafer;
        v.schPrDatum = sa.SchPrDatum;
        // The header takes grid row 0, and as entry 0 of SchAD is hidden, grid row r is entry r.
        // SchZellenRegel relies on this column order.
        v.schGitter.push_back({"Nr", "Ist", "xPlan", "yPlan", "Breite", "dur."});
        for (std::size_t r = 1; r < std::size_t(eintraege); ++r) {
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

// --- Fields ---

std::string* ProjectEditor::Textfeld(Ctl c) {
    using C = ProjCtl;
    // Maps a control to the string it edits, or to null when the control has no plain text field
    // here or its change entry does not exist. The bar code and the sheet count are absent on
    // purpose: they go through BarcodeChange and ZahlChange.
    TSchriftfeld& s = *escho_;
    // Taken before the switch, so even a control of another tab needs a valid AendZahl here;
    // Sichern provides it.
    TAendZeile& az = s.Aend[std::size_t(s.AendZahl)];
    TAendSchrift* sa = SchEintrag(s.SchZahl);
    switch (c) {
    case C::EditBSZeile1: return &s.Bahnhof1.t;
    case C::EditBSZeile2: return &s.Bahnhof2.t;
    case C::EditBSZeile3: return &s.Bahnhof3.t;
    case C::EditBSZeile4: return &s.Bahnhof4.t;
    case C::EditPlannummer: return &s.Plannummer.t;
    case C::EditBlatt: return &s.Blatt.t;
    case C::EditBauvorhaben: return &s.BauStrecke.t;
    case C::EditBeruhend: return &s.Beruhend;
    case C::EditErsatzfuer: return &s.Ersatzfuer;
    case C::EditErsatzdurch: return &s.Ersatzdurch;
    case C::EditBearb: return &s.Bearbeiter;
    case C::EditPruef: return &s.Pruefer;
    case C::EditZeich: return &s.Zeichner;
    case C::EditUeberp: return &s.Einsteller;
    case C::EditVerf1: return &s.Planverfasser1;
    case C::EditVerf2: return &s.Planverfasser2;
    case C::EditVerf3: return &s.Planverfasser3;
    case C::EditAuftragnehmer1: return &s.Auftragnehmer1;
    case C::EditAuftragnehmer2: return &s.Auftragnehmer2;
    case C::EditAuftragnehmer3: return &s.Auftragnehmer3;
    case C::EditBauherr1: return &s.Bauherr1;
    case C::EditBauherr2: return &s.Bauherr2;
    case C::EditBauherr3: return &s.Bauherr3;
    case C::EditAendZeile1: return &az.AendZeile1;
    case C::EditAendZeile2: return &az.AendZeile2;
    case C::EditAendBe: return &az.Bearber;
    case C::EditAendPr: return &az.Prafer;
    case C::EditAendAb: return &az.Abnahme;
    case C::EditAendUe: return &az.UebereinS;
    case C::EditAendBeDatum: return &az.AendBeDatum;
    case C::EditAendPrDatum: return &az.AendPrDatum;
    case C::EditAendAbDatum: return &az.AendAbDatum;
    case C::EditAendUeDatum: return &az.AendUeDatum;
    case C::EditIndexText: return &s.Indexx[std::size_t(s.Indexzahl)].IndexText;
    // Zeile may add missing rows, so the returned pointer must be used before anything changes the
    // table again.
    case C::EditGVBez: return &Zeile().GVText;
    case C::EditSchAnlass: return sa ? &sa->SchAnlass : nullptr;
    case C::EditSchAend1: return sa ? &sa->SchZeile1 : nullptr;
    case C::EditSchAend2: return sa ? &sa->SchZeile2 : nullptr;
    case C::EditSchBe: return sa ? &sa->SchBearber : nullptr;
    case C::EditSchBeDatum: return sa ? &sa->SchBeDatum : nullptr;
    case C::EditSchPr: return sa ? &sa->SchPrafer : nullptr;
    case C::EditSchPrDatum: return sa ? &sa->SchPrDatum : nullptr;
    default: return nullptr;
    }
}

// Gives the limits of each field in one place; a control not named here is a text of up to 50
// characters.
FieldRule ProjectEditor::Regel(Ctl c) const {
    using C = ProjCtl;
    switch (c) {
    // Initials and dates of the change rows and entries.
    case C::EditAendBe: case C::EditAendPr: case C::EditAendAb: case C::EditAendUe: return FieldRule::Text(8);
    case C::EditSchBe: case C::EditSchPr: return FieldRule::Text(15);
    case C::EditAendBeDatum: case C::EditAendPrDatum: case C::EditAendAbDatum: case C::EditAendUeDatum:
    case C::EditSchBeDatum: case C::EditSchPrDatum:
        return FieldRule::Text(kTitelDatumCap);
    case C::EditIndexText: return FieldRule::Text(6);
    case C::EditGVBez: return FieldRule::Text(2);
    // Ten digits; held as a text, as the bar code prints every digit
    // (leading zeros too); fewer are shown as incomplete.
    case C::EditBarcode: return FieldRule::Digits(10);
    case C::EditBlattzahl: return FieldRule::Whole(0, 9999);
    // Positions on the sheet, the column widths within the up-downs' range.
    case C::NENAxGW: return FieldRule::Whole(0, BlattBreite(), "mm");
    case C::NENAyGW: case C::NEGVyAN: return FieldRule::Whole(0, BlattHoehe(), "mm");
    // Column widths may be negative, unlike positions, which start at the edge of the sheet.
    case C::NEGVAEBreit: case C::NEGVTEBreit: case C::NEGVFBBreit: case C::NEGVFKBreit:
        return FieldRule::Whole(-kBreiteMax, kBreiteMax, "mm");
    default: return FieldRule::Text(kNameCap);
    }
}

// The columns are those of the grid built in Refresh: 1 is the mark, 2 and 3 are the position and
// the following one is the width, limited by the width of the sheet.
FieldRule ProjectEditor::SchZellenRegel(int col) const {
    // On the sheet, as every position; the mark is one character.
    switch (col) {
    case 1: return FieldRule::Text(1);
    case 2: return FieldRule::Whole(0, BlattBreite(), "mm");
    case 3: return FieldRule::Whole(0, BlattHoehe(), "mm");
    default: return FieldRule::Whole(0, BlattBreite(), "mm");
    }
}

// A plan without a usable size falls back to the default sheet, so that the ranges in Regel never
// end up empty.
std::int32_t ProjectEditor::BlattBreite() const {
    return escho_ && escho_->PlanBreite > 0 ? escho_->PlanBreite : BlattX();
}

std::int32_t ProjectEditor::BlattHoehe() const {
    return escho_ && escho_->Planhoehe > 0 ? escho_->Planhoehe : BlattY();
}

// --- "Format", "Bauvorhaben", "Bearbeitung", "Verfasser" ---

void ProjectEditor::PlanMaxClick(int pos) {
    // Positions outside the list, such as -1 for no selection, are ignored and do not mark the
    // plan as changed.
    if (pos < 0 || pos >= int(PlanMaxListe().size())) return;
    escho_->PlanGrenze = pos;
    escho_->PG(pos);
    Fertig();
}

void ProjectEditor::DatumChange(int welches, const TDate& d) {
    std::string* f[4] = {&escho_->BearbDatum, &escho_->PruefDatum, &escho_->ZeichDatum, &escho_->UebereinDatum};
    // The index is tested before any element of f is used; the order of f is that of the pickers
    // in Refresh.
    if (welches < 0 || welches > 3) return;
    *f[welches] = cutChars(DateToStr(d), kTitelDatumCap);
    Fertig();
}

void ProjectEditor::SeilFaktorClick(int item) {
    if (item != 0 && item != 1) return;
    // The old value is kept because clicking the entry already chosen must not start a calculation
    // of the whole chain.
    const bool vorher = escho_->rE2018;
    escho_->rE2018 = item == 0;
    if (rechnen_ && escho_->rE2018 != vorher) {
        // Every TV computes anew with the other factors; every row's "Ist"
        // with them.
        rechnen_();
        // The order matters: the TV table is derived from the results just computed, and the rows
        // are evaluated from that table. Evaluated earlier, they would keep the sums of the old
        // factors.
        TVTTSetzen(*escho_, etoKette_);
        ZeilenSichern();
        // Starts at 1, as row 0 is never shown, and covers all rows because Fertig evaluates only
        // the current one.
        for (std::int32_t i = 1; i < escho_->GVAnzahl && std::size_t(i) < escho_->GV.size(); ++i)
            ZeileAuswerten(escho_->GV[std::size_t(i)], *escho_);
    }
    Fertig();
}

// --- "Gesamtverbindung" ---

void ProjectEditor::GrenzeChange(int pos) {
    if (pos < 0 || pos >= 128) return;
    TGesamtVerb& r = Zeile();
    r.GVGrenze = pos;
    std::string t;
    // GG fills in both limits of the row and the descriptive text for the chosen position, so
    // "Soll" follows the choice for the operating and the short-circuit case together.
    TSchriftfeld::GG(pos, r.GVBetrieb, r.GVKurz, t);
    r.GVTechnik = cutChars(t, 120);
    Fertig();
}

void ProjectEditor::GVAnfangChange(int pos) {
    if (pos < 0 || std::size_t(pos) >= stand_.gv.anfangListe.size()) return;
    const std::string name = stand_.gv.anfangListe[std::size_t(pos)];
    TGesamtVerb& r = Zeile();
    r.AnfBez = cutChars(name, kNameCap);
    // Looks for the whole name, not the cut one stored above. The loop runs to the end, so if
    // several TVs start at a boundary of that name, the last of them gives the position.
    for (const TTeilVerb* t = etoKette_; t; t = t->FTVNachF)
        if (const std::string* a = grenzName(t, 1); a && *a == name) r.GVx1AN = t->TVAbschnitt[1].NAxKabel;
    Fertig();
}

void ProjectEditor::GVEndeChange(int pos) {
    if (pos < 0 || std::size_t(pos) >= stand_.gv.endeListe.size()) return;
    const std::string name = stand_.gv.endeListe[std::size_t(pos)];
    TGesamtVerb& r = Zeile();
    r.EndBez = cutChars(name, kNameCap);
    for (const TTeilVerb* t = etoKette_; t; t = t->FTVNachF)
        if (const std::string* e = grenzName(t, 0); e && *e == name) r.GVx2AN = t->TVAbschnitt[0].NAxKabel;
    Fertig();
}

void ProjectEditor::GVAnzeigeChange(int pos) {
    static const char* texte[5] = {"", "Verbindung", "Technik", "Grenze", "komplett"};
    if (pos < 0 || pos > 4) return;
    Zeile().EAnzeige = texte[pos];
    Fertig();
}

void ProjectEditor::ZahlChange(Ctl c, std::int32_t v) {
    using C = ProjCtl;
    TSchriftfeld& s = *escho_;
    switch (c) {
    case C::NEGVyAN: Zeile().GVyAN = v; break;
    case C::NENAxGW: s.NAxGW = v; break;
    case C::NENAyGW: s.NAyGW = v; break;
    case C::NEGVAEBreit: s.NAxAE = v; break;
    case C::NEGVTEBreit: s.NAxFT = v; break;
    case C::NEGVFBBreit: s.NAxFB = v; break;
    case C::NEGVFKBreit: s.NAxFK = v; break;
    case C::EditBlattzahl: s.Blattzahl = v; break;
    // A control without a number here returns before Fertig and leaves the plan unchanged.
    default: return;
    }
    Fertig();
}

std::string ProjectEditor::GVKappe() {
    return "Ein Plan kann höchstens " + ganz(TSchriftfeld::kMaxGVZeilen - 1) + " Gesamtverbindungen halten.";
}

std::string ProjectEditor::SchKappe() {
    return "Ein Plan kann höchstens " + ganz(TSchriftfeld::kMaxAendSchriften - 1) + " Änderungseinträge halten.";
}

// Appends a row with default limits and placeholder texts and makes it the current one. With a
// count of 3, the count becomes 4 and the new row has index 3 and the text "3".
void ProjectEditor::GVNeuClick() {
    ZeilenSichern();
    TSchriftfeld& s = *escho_;
    // Row 0 is never shown but counts: a plan holds one row fewer than the cap.
    if (s.GVAnzahl >= TSchriftfeld::kMaxGVZeilen) {
        SayWarning(GVKappe());
        return;
    }
    s.GVAnzahl += 1;
    s.GV.resize(std::size_t(s.GVAnzahl));
    s.GVIndex = s.GVAnzahl - 1;
    TGesamtVerb g;
    g.ist = true;
    // Two characters are what Regel allows for this field.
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
    // Replaces the whole row, because the resize may have kept an old one that lay beyond the
    // count.
    s.GV[std::size_t(s.GVIndex)] = g;
    Fertig();
}

void ProjectEditor::GVLoeClick() {
    ZeilenSichern();
    TSchriftfeld& s = *escho_;
    // Closes the gap by moving the later rows up: with rows 0 to 3 and row 2 current, row 3 moves
    // to place 2. For the last row the loop does nothing and lowering the count is enough.
    for (std::int32_t i = s.GVIndex; i < s.GVAnzahl - 1; ++i) s.GV[std::size_t(i)] = s.GV[std::size_t(i) + 1];
    if (s.GVAnzahl > 2) s.GVAnzahl -= 1;
    else {
        // The only visible row is reset instead of removed, since the rest of the code relies on
        // row 1 existing. Both formulas are cleared, which makes Fertig set the results to 0.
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
    // The row before the deleted one becomes current; after deleting the first, its successor, now
    // in place 1, is current.
    s.GVIndex = s.GVIndex > 1 ? s.GVIndex - 1 : 1;
    Fertig();
}

// Being const, it cannot repair the table as Zeile does, so it checks the index itself and gives
// an empty formula when there is no current row.
std::string ProjectEditor::GVFormel(bool kurz) const {
    const TSchriftfeld& s = *escho_;
    if (s.GVIndex < 1 || std::size_t(s.GVIndex) >= s.GV.size()) return {};
    const TGesamtVerb& r = s.GV[std::size_t(s.GVIndex)];
    return kurz ? r.GVAddK : r.GVAddB;
}

// The limit that belongs to the formula of GVFormel, with 0 when there is no current row.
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

// Takes the result of the formula editor into the current row. The open request is cleared first,
// so that it is settled even when the formula is refused. The value ist lasts only in a plan
// without TVs: with TVs, Fertig evaluates the formula again and overwrites it.
void ProjectEditor::GVFormelUebernehmen(bool kurz, std::string_view formel, double ist) {
    formelGefragt_.reset();
    TGesamtVerb& r = Zeile();
    // The formula editor hands back only formulas that fit; a longer one is
    // not stored cut, which would drop its last terms without a word.
    if (charCount(formel) > kFormelCap) {
        SayError("Die Formel ist länger als " + ganz(std::int64_t(kFormelCap)) + " Zeichen; sie bleibt, wie sie war.");
        Refresh();
        return;
    }
    (kurz ? r.GVAddK : r.GVAddB) = std::string(formel);
    (kurz ? r.GVKK : r.GVBB) = ist;
    Fertig();
}

// --- Layout and status ---

const char* const ProjectEditor::kBestandWarnung =
    "Zur Herstellung des Bestandes muß der Barcode vollständig und \n\r"
    "das aktuelle Schriftfeld unter dem Reiter Format aktualisiert sein.";

// What the layout switch does: the 2005 layout has a black title block and
// only as-built plans have it.
void ProjectEditor::SchalterRegeln() {
    TSchriftfeld& s = *escho_;
    if (s.schDarst == 1) {
        stand_.schriftrotSichtbar = false;
        // The 2005 layout only for as-built plans.
        if (s.EntwurfBest) s.schDarst = 0;
    }
    // Not an else branch: when the lines above have just turned layout 1 back into 0, this has to
    // run as well, so that the red switch is visible again unless a picture replaces the title
    // block.
    if (s.schDarst == 0) stand_.schriftrotSichtbar = !s.EPSchriftfeld;
}

// The rules run before Fertig because they may change the chosen layout again, and the view must
// show the one that holds.
void ProjectEditor::SfFormatClick(int item) {
    TSchriftfeld& s = *escho_;
    if (item < 0 || item > 2) return;
    s.schDarst = item;
    SchalterRegeln();
    Fertig();
}

void ProjectEditor::EntwurfClick(int item) {
    TSchriftfeld& s = *escho_;
    if (item == 0) s.EntwurfBest = true;
    else if (item == 1) {
        // The change to as-built needs a complete bar code and layout 0. After a refusal Fertig
        // still runs, and its Refresh sets the radio group back to the stored state.
        if (charCount(s.Barcode) == 10 && s.schDarst == 0) s.EntwurfBest = false;
        else SayWarning(kBestandWarnung);
    }
    Fertig();
}

// --- Picture and bar code ---

void ProjectEditor::BilddateiClick(bool checked) {
    TSchriftfeld& s = *escho_;
    s.EPSchriftfeld = checked;
    if (checked) {
        // A picture and the red title block exclude each other, so the switch is hidden and its
        // value cleared as well.
        stand_.schriftrotSichtbar = false;
        s.SchriffeldRot = false;
    } else {
        if (s.schDarst == 0) stand_.schriftrotSichtbar = true;
        s.SchGelbunterlegen = false;
        s.SchDurchst = false;
        // Without the option the title block keeps no picture.
        s.SchriftBild.clear();
        s.SchriftBildOrdner.clear();
        s.SchriftBildBreite = 0;
        s.SchriftBildHoehe = 0;
    }
    Fertig();
}

void ProjectEditor::BildGewaehlt(const std::string& pfad) {
    TSchriftfeld& s = *escho_;
    // An empty path means that no file was chosen: only the label changes, the picture stored in
    // the plan stays.
    if (pfad.empty()) {
        stand_.labelBilddatei = "keine Datei ausgewält";
        return;
    }
    // A picture beside the plan or the program is found again by its bare
    // name; one from another folder keeps its whole path, so that the plan
    // finds it after reopening too. A path longer than the record holds
    // would leave a piece of a folder name: then the bare name, said so.
    const std::string ordner = FolderOf(pfad);
    // True where the bare name is enough to find the file: a path without a folder, the folder of
    // the plan or the folder of the program.
    const bool findetSich = ordner.empty() || ordner == FolderOf(s.PfadDatei) || ordner == host_.programDir();
    // The plan holds the path in Windows-1252 (an old Latin-1 folder as its
    // very bytes); what it cannot hold is never kept with "?".
    const PlanPfad voll = PicturePathForPlan(pfad);
    const PlanPfad name = PicturePathForPlan(BareName(pfad));
    // Tested before anything is written, so that a refusal leaves the old picture whole.
    if (name.text.empty()) {
        SayError("Der Name der Bilddatei " + BareName(pfad) + " enthält Zeichen, die der Plan nicht speichern kann (" +
                 name.ohne + "). Bitte die Datei umbenennen; das Bild bleibt, wie es war.");
        return;
    }
    // The full path is used only if it can be stored and cutting it to 255 characters changes
    // nothing.
    const bool passt = !voll.text.empty() && cutChars(voll.text, 255) == voll.text;
    s.SchriftBild = findetSich || !passt ? cutChars(name.text, 255) : voll.text;
    s.SchriftBildOrdner = ordner;
    geaendert_ = true;
    const auto groesse = host_.pictureSize(pfad);
    if (!groesse) {
        SayError("Die Datei " + pfad + " ist kein lesbares Bild.");
        return;
    }
    // A path that cannot be stored makes passt false too, so this case is asked first; otherwise
    // the warning would blame the length.
    if (!findetSich && voll.text.empty())
        SayWarning("Der Ordner " + ordner + " enthält Zeichen, die der Plan nicht speichern kann (" + voll.ohne +
                   "): der Plan speichert nur den Namen " + s.SchriftBild +
                   " und findet das Bild nach dem erneuten Öffnen nur neben dem Plan oder dem Programm.");
    else if (!findetSich && !passt)
        SayWarning("Der Pfad " + pfad + " ist länger als die 255 Zeichen, die der Plan für das Bild hält: "
                   "der Plan speichert nur den Namen " + s.SchriftBild +
                   " und findet das Bild nach dem erneuten Öffnen nur neben dem Plan oder dem Programm.");
    s.SchriftBildBreite = groesse->width;
    s.SchriftBildHoehe = groesse->height;
    // Written here in the same form as in Refresh, because this method does not end in Fertig.
    stand_.labelBilddatei =
        "Datei:" + s.SchriftBild + " " + ganz(s.SchriftBildBreite) + "*" + ganz(s.SchriftBildHoehe);
}

void ProjectEditor::BarcodeChange(std::string_view text) {
    // Up to ten digits, as the bar code draws them; anything else is refused
    // and the code stays as it was.
    const FieldInput in = FieldEnter(Regel(ProjCtl::EditBarcode), text);
    if (!in.accepted) {
        SayError(in.message + "; es bleibt " + (escho_->Barcode.empty() ? "leer" : escho_->Barcode));
        Refresh();
        return;
    }
    // Fewer than ten digits are accepted as well, so that the code can be typed bit by bit;
    // Refresh then marks it as incomplete.
    escho_->Barcode = in.text;
    Fertig();
}

// Evaluates the total connections of a title block without an editor; only the order of the
// arguments differs from the function it calls.
void DatenAkku(const TTeilVerb* tvKette, TSchriftfeld& s) { EvaluateTotalConnections(s, tvKette); }

} // namespace beb
