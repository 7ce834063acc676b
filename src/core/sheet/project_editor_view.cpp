#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/sheet/project_editor.h"
#include "core/sheet/sheet_tables.h"

#include <algorithm>
#include <cmath>

namespace beb {

namespace {

using C = ProjCtl;

// The up-downs' ranges: positions from -1200 to the plot-size limit, widths within +-1000.
constexpr std::int32_t kUpDownBreite = 1000;

int nach(C c, C erste) { return int(c) - int(erste); }
bool zwischen(C c, C erste, C letzte) { return int(c) >= int(erste) && int(c) <= int(letzte); }

// The entries of the display choice, in the order of the stored texts.
const std::array<const char*, 5>& AnzeigeListe() {
    static const std::array<const char*, 5> l = {"keine Anzeige", "Gesamtverbindung", "GV+Technik",
                                                 "GV+Ergebniss", "GV komplett"};
    return l;
}

template <std::size_t N>
std::vector<std::string> liste(const std::array<const char*, N>& a) {
    return std::vector<std::string>(a.begin(), a.end());
}

// A combo whose text need not be an entry: the entry of that text, if any.
void kombi(ControlView& v, std::vector<std::string> items, const std::string& text) {
    v.items = std::move(items);
    const auto at = std::find(v.items.begin(), v.items.end(), text);
    v.itemIndex = at == v.items.end() ? -1 : int(at - v.items.begin());
    v.text = text;
}

} // namespace

void ProjectEditor::Text(Ctl c, const EditText& e) {
    const std::string& t = e.text;
    getippt_ = c;
    behalten_ = false;
    formelGefragt_.reset();
    switch (c) {
    case C::EditBarcode:
        Sichern();
        BarcodeChange(t);
        return;
    case C::DateTPIndexSpalte:
        if (const auto d = ParseDateText(t)) {
            Sichern();
            IndexDatumChange(*d);
        }
        return;
    // What is typed into a list box stays until an entry is chosen.
    case C::CBGVNr:
    case C::CBGrenze:
    case C::CBGVAnfang:
    case C::CBGVEnde:
    case C::CBGVAnzeige: behalten_ = true; return;
    default: break;
    }
    if (zwischen(c, C::DateTPBearb, C::DateTPUeberp)) {
        if (const auto d = ParseDateText(t)) {
            Sichern();
            DatumChange(nach(c, C::DateTPBearb), *d);
        }
        return;
    }
    const FieldRule rule = Regel(c);
    if (rule.Number()) {
        // The number fields: a text that is no number stays typed and the
        // title block keeps its value (the position and width fields say so
        // themselves; the sheet count is a plain edit); a value beyond the
        // field's range is held at the bound, with one message; a text that
        // reads as the value stored stays as typed.
        const FieldValue v = FieldRead(rule, t);
        if (!v.number) {
            behalten_ = true;
            if (c == C::EditBlattzahl) SayError(v.message);
            return;
        }
        Sichern();
        ZahlChange(c, std::int32_t(std::llround(v.value)));
        if (!v.ok) SayWarning(v.message);
        behalten_ = v.ok && !t.empty();
        return;
    }
    Sichern();
    std::string* feld = Textfeld(c);
    if (!feld) return;
    *feld = FieldEnter(rule, t).text;
    // Contractor line 1 also chooses the logo when it names a preset firm.
    if (c == C::EditAuftragnehmer1)
        for (std::size_t i = 0; i < kAuftragnehmerFirmen.size() && i < 2; ++i)
            if (escho_->Auftragnehmer1 == kAuftragnehmerFirmen[i]) escho_->ANFirmenIndex = std::int32_t(i) + 1;
    Fertig();
}

void ProjectEditor::Check(Ctl c, bool b) {
    getippt_ = C::Count;
    formelGefragt_.reset();
    Sichern();
    TSchriftfeld& s = *escho_;
    switch (c) {
    case C::CBSchriftrot:
        s.SchriffeldRot = b;
        break;
    case C::CBGelbunter: s.SchGelbunterlegen = b; break;
    case C::CBDurchst: s.SchDurchst = b; break;
    case C::CBBilddatei: BilddateiClick(b); return;
    case C::CBSchNeben: s.SchBildneben = b; break;
    case C::CBNeuRotPlan: s.NeuRotPlan = b; break;
    case C::CBAendrot: s.Aend[std::size_t(s.AendZahl)].AendVFarbe = b ? clRed : clBlack; break;
    case C::CBMehrseite: s.MehrSeite = b ? 1 : 0; break;
    case C::CBIndexrot: s.Indexx[std::size_t(s.Indexzahl)].IndexVFarbe = b ? clRed : clBlack; break;
    case C::CBGWZeigen:
        // Switched on, the table takes a free place on the sheet; its
        // position fields show where.
        if (b && !s.GWZeigen) {
            const TRect box = PlatzFuer(s.GVTabellenBox(TDarstellung::stPlan), "Die Tabelle der Gesamtverbindungen");
            s.NAxGW = box.Left;
            s.NAyGW = box.Top;
        }
        s.GWZeigen = b;
        break;
    case C::CBGVZeile2: Zeile().GVZeile2AN = b; break;
    default: return;
    }
    Fertig();
}

void ProjectEditor::Color(Ctl c, TColor color) {
    getippt_ = C::Count;
    formelGefragt_.reset();
    Sichern();
    TAendSchrift* e = SchEintrag(escho_->SchZahl);
    switch (c) {
    case C::CFarbeSCHvorn:
        if (!e) return;
        e->VSchFarbe = color;
        break;
    case C::CFarbeSchHinten:
        if (!e) return;
        e->HSchFarbe = color;
        break;
    case C::ColorGV: Zeile().VGVFarbe = color; break;
    case C::ColorGVHint: Zeile().HGVFarbe = color; break;
    default: return;
    }
    Fertig();
}

void ProjectEditor::Choose(Ctl c, int i, const std::string& text) {
    getippt_ = C::Count;
    formelGefragt_.reset();
    switch (c) {
    case C::PageControlPlan:
        if (i >= 0 && i <= int(PlanbezTab::SA)) TabWechsel(PlanbezTab(i));
        return;
    // The row of the change grid and the number of a total connection only
    // choose what the dialog shows.
    case C::SchAendGitter:
        if (SchEintrag(i)) escho_->SchZahl = i;
        Refresh();
        return;
    case C::CBGVNr:
        Sichern();
        // In 64 bits: a list may hand any index.
        if (i >= 0 && std::int64_t(i) + 1 < escho_->GVAnzahl) escho_->GVIndex = i + 1;
        Refresh();
        return;
    case C::ButtonBilddatei:
        BildGewaehlt(i < 0 ? std::string() : text);
        return;
    default: break;
    }
    Sichern();
    switch (c) {
    case C::PlanMax: PlanMaxClick(i); break;
    case C::RGsfFormat: SfFormatClick(i); break;
    case C::EntwurfRadioG: EntwurfClick(i); break;
    case C::RGSeilFaktor: SeilFaktorClick(i); break;
    case C::CBblauStempelWahl:
        escho_->BlauInfo = i >= 0 && i < 8 ? i : -1;
        Fertig();
        break;
    case C::CBGrenze: GrenzeChange(i); break;
    case C::CBGVAnfang: GVAnfangChange(i); break;
    case C::CBGVEnde: GVEndeChange(i); break;
    case C::CBGVAnzeige: GVAnzeigeChange(i); break;
    default: break;
    }
}

void ProjectEditor::Click(Ctl c) {
    getippt_ = C::Count;
    formelGefragt_.reset();
    // The formula buttons open the formula editor on the current row.
    if (c == C::ButtonGVB || c == C::ButtonGVK) {
        formelGefragt_ = c == C::ButtonGVK;
        return;
    }
    Sichern();
    switch (c) {
    case C::ButtonSchAnf: SchAnfClick(); return;
    case C::ButtonSchLoe: SchLoeClick(); return;
    case C::ButtonSchUeber: SchUeberClick(); return;
    case C::ButtonAendLoe: AendLoeClick(); return;
    case C::ButtonEinzLoe: EinzLoeClick(); return;
    case C::ButtonIndexLoe: IndexLoeClick(); return;
    case C::ButtonGVNeu: GVNeuClick(); return;
    case C::ButtonGVLoe: GVLoeClick(); return;
    default: break;
    }
    if (zwischen(c, C::ButtonAend1, C::ButtonAend8)) AendKnopfClick(nach(c, C::ButtonAend1) + 1);
    else if (zwischen(c, C::ButtonIndex1, C::ButtonIndex8)) IndexKnopfClick(nach(c, C::ButtonIndex1) + 1);
}

void ProjectEditor::Leave(Ctl) { getippt_ = C::Count; }

void ProjectEditor::Cell(Ctl grid, int row, int col, int index, const std::string& text) {
    getippt_ = C::Count;
    formelGefragt_.reset();
    if (grid != C::SchAendGitter || !SchEintrag(row)) return;
    Sichern();
    TAendSchrift& e = *SchEintrag(row);
    if (col == 5) {
        // The kind of the entry; the current entry stays.
        const auto& arten = SchArtListe();
        if (index < 0)
            for (std::size_t k = 0; k < arten.size(); ++k)
                if (text == arten[k]) index = int(k);
        if (index < 0 || index >= int(arten.size())) {
            SayError("'" + FieldEnter(FieldRule::Text(40), text).text + "' steht nicht in der Liste");
            return;
        }
        SchArtChange(row, index);
        return;
    }
    if (col < 1 || col > 4) return;
    const FieldRule rule = SchZellenRegel(col);
    if (col == 1) {
        // Only "x" marks the entry as drawn; another mark says so, as the
        // cell then shows none.
        const std::string marke = FieldEnter(rule, text).text;
        e.ist = marke == "x";
        if (!e.ist && !marke.empty())
            SayWarning("Nur „x“ zeichnet die Änderung; „" + marke + "“ lässt sie ungezeichnet.");
    } else {
        // A number that is none is refused (the cell shows the entry's value
        // again); one beyond the sheet's reach is held at its edge.
        const FieldValue v = FieldRead(rule, text);
        if (!v.number) {
            SayError(v.message);
            return;
        }
        const std::int32_t n = std::int32_t(std::llround(v.value));
        (col == 2 ? e.x : col == 3 ? e.y : e.w) = n;
        if (!v.ok) SayWarning(v.message);
    }
    escho_->SchZahl = row;
    Fertig();
}

void ProjectEditor::Close(CloseWay how) {
    getippt_ = C::Count;
    formelGefragt_.reset();
    close_ = true;
    // The dialog has no way to cancel: Esc is "alles klar", and every close
    // keeps the title block as edited. So every close is confirmed, and the
    // plan takes the sheet size the title block now names, as its file will.
    (void)how;
    // The picture switch left on without a picture chosen goes off, as the
    // plan reads it back (the switch is not stored; a picture's name is).
    if (escho_ && escho_->EPSchriftfeld && escho_->SchriftBild.empty()) BilddateiClick(false);
    accepted_ = true;
    letzterTab_ = aktiv_;
    // Opened and left without a change: the plan keeps the TVs it held
    // (the window computes nothing after it while the calculation is off).
    if (!geaendert_) tvVorOeffnen_.Zurueck();
    tvVorOeffnen_.Vergessen();
}

ProjView ProjectEditor::View() const {
    const Stand& s = stand_;
    const GVView& g = s.gv;
    ProjView v;
    v.caption = s.caption;
    v.messages = Messages();
    v.close = close_;
    v.accepted = accepted_;
    v[C::PageControlPlan].items = {"Format", "Bauvorhaben", "Bearbeitung", "Verfasser", "Gesamtverbindung",
                                   s.tabSACaption};
    v[C::PageControlPlan].itemIndex = int(aktiv_);
    // Every edit with the rule its entries are read with.
    for (std::size_t i = 0; i < std::size_t(C::Count); ++i) v.ctl[i].rule = Regel(C(i));
    auto text = [&](C c, const std::string& t) { v[c].text = t; };
    auto zeigen = [&](C c, bool sichtbar) { v[c].visible = sichtbar; };
    auto zahl = [&](C c, std::int32_t n, std::int32_t lo, std::int32_t hi) {
        ControlView& f = v[c];
        f.text = NumEditText(n);
        f.upDown = true;
        f.upDownMin = lo;
        f.upDownMax = hi;
    };

    // "Format"
    v[C::PlanMax].itemIndex = s.planMax;
    v[C::PlanMax].items = liste(PlanMaxListe());
    for (C c : {C::SchAendGitter, C::ButtonSchLoe, C::EditSchAnlass, C::LabelSchAnlass, C::EditSchAend1,
                C::LabelSchAend1, C::EditSchAend2, C::LabelSchAend2, C::CFarbeSCHvorn, C::CFarbeSchHinten,
                C::LabelSchVorn, C::LabelSchHinten, C::LabelSchBe, C::LabelSchPr, C::EditSchBe, C::EditSchBeDatum,
                C::EditSchPr, C::EditSchPrDatum})
        zeigen(c, s.schSichtbar);
    zeigen(C::ButtonSchUeber, s.schSichtbar && s.schUeberSichtbar);
    text(C::ButtonSchUeber, s.schUeberCaption);
    text(C::ButtonSchLoe, s.schLoeCaption);
    text(C::LabelSchAnlass, s.labelSchAnlass);
    text(C::EditSchAnlass, s.schAnlass);
    text(C::EditSchAend1, s.schAend1);
    text(C::EditSchAend2, s.schAend2);
    text(C::EditSchBe, s.schBe);
    text(C::EditSchBeDatum, s.schBeDatum);
    text(C::EditSchPr, s.schPr);
    text(C::EditSchPrDatum, s.schPrDatum);
    v[C::CFarbeSCHvorn].color = s.schVorn;
    v[C::CFarbeSchHinten].color = s.schHinten;
    GridView& gitter = v[C::SchAendGitter].grid;
    for (const auto& zeile : s.schGitter) gitter.cells.emplace_back(zeile.begin(), zeile.end());
    // The number column holds two digits whole.
    gitter.widths = {19, 20, 35, 35, 35, 30};
    if (s.schSichtbar) gitter.row = s.schZahl;
    // Every cell but the number can be entered: the mark, the position and
    // width by their rules, the kind from its list.
    for (int r = 1; r < gitter.rows(); ++r) {
        for (int c = 1; c <= 4; ++c) gitter.SetEdit(r, c, CellEdit{CellEdit::Kind::Text, SchZellenRegel(c), {}});
        gitter.SetEdit(r, 5, CellEdit{CellEdit::Kind::Choice, kFreeTextField, liste(SchArtListe())});
    }

    v[C::RGsfFormat].itemIndex = s.sfFormat;
    v[C::CBSchriftrot].checked = s.schriftrot;
    zeigen(C::CBSchriftrot, s.schriftrotSichtbar);
    v[C::CBGelbunter].checked = s.gelbunter;
    v[C::CBDurchst].checked = s.durchst;
    v[C::CBSchNeben].checked = s.schNeben;
    for (C c : {C::CBGelbunter, C::CBDurchst, C::CBSchNeben}) zeigen(c, s.bildSchalterSichtbar);
    v[C::CBBilddatei].checked = s.bilddatei;
    zeigen(C::ButtonBilddatei, s.bildSichtbar);
    zeigen(C::LabelBilddatei, s.bildSichtbar);
    text(C::LabelBilddatei, s.labelBilddatei);

    // "Bauvorhaben"
    for (int i = 0; i < 4; ++i) text(C(int(C::EditBSZeile1) + i), s.bsZeile[std::size_t(i)]);
    text(C::EditPlannummer, s.plannummer);
    text(C::EditBlatt, s.blatt);
    text(C::EditBlattzahl, s.blattzahl);
    text(C::EditBauvorhaben, s.bauvorhaben);
    text(C::EditBeruhend, s.beruhend);
    text(C::EditErsatzfuer, s.ersatzfuer);
    text(C::EditErsatzdurch, s.ersatzdurch);
    for (C c : {C::EditBSZeile3, C::EditBSZeile4, C::EditBauvorhaben, C::EditBlattzahl, C::EditBauherr1,
                C::EditBauherr2, C::EditBauherr3})
        v[c].enabled = s.projektEditsAn;
    v[C::CBNeuRotPlan].checked = s.neuRotPlan;
    v[C::CBblauStempelWahl].items = liste(BlauStempelListe());
    v[C::CBblauStempelWahl].itemIndex = s.blauStempel >= 0 && s.blauStempel < 8 ? s.blauStempel : -1;

    // "Bearbeitung": change rows.
    text(C::LabelAendZeile, s.labelAendZeile);
    zeigen(C::ButtonAendLoe, s.aendLoeSichtbar);
    zeigen(C::CBAendrot, s.aendLoeSichtbar);
    text(C::ButtonAendLoe, s.aendLoeCaption);
    v[C::CBAendrot].checked = s.aendRot;
    text(C::EditAendZeile1, s.aendZeile1);
    text(C::EditAendZeile2, s.aendZeile2);
    zeigen(C::EditAendZeile2, s.aendDetails);
    const std::string* namen[4] = {&s.aendBe, &s.aendPr, &s.aendAb, &s.aendUe};
    const std::string* daten[4] = {&s.aendBeDatum, &s.aendPrDatum, &s.aendAbDatum, &s.aendUeDatum};
    for (int i = 0; i < 4; ++i) {
        text(C(int(C::EditAendBe) + i), *namen[i]);
        text(C(int(C::EditAendBeDatum) + i), *daten[i]);
        for (C c : {C(int(C::LabelAendBe) + i), C(int(C::EditAendBe) + i), C(int(C::EditAendBeDatum) + i)})
            zeigen(c, s.aendDetails);
    }
    for (int k = 0; k < 7; ++k) zeigen(C(int(C::ButtonAend2) + k), s.aendKnopf[std::size_t(k)]);
    zeigen(C::ButtonEinzLoe, s.einzLoeSichtbar);
    // Signatures, status and bar code.
    for (int i = 0; i < 4; ++i) {
        text(C(int(C::DateTPBearb) + i), DateToStr(s.datum[std::size_t(i)]));
        text(C(int(C::EditBearb) + i), s.namen[std::size_t(i)]);
    }
    v[C::EntwurfRadioG].itemIndex = s.entwurf;
    zeigen(C::EditBarcode, s.barcodeSichtbar);
    zeigen(C::LabelBarcode, s.barcodeSichtbar);
    text(C::EditBarcode, s.barcode);
    v[C::EditBarcode].silver = s.barcodeSilber;
    text(C::LabelBarcodeFehler, s.barcodeFehler);
    v[C::CBMehrseite].checked = s.mehrseite;
    // Revision index.
    text(C::LabelIndexSpalte, s.labelIndexSpalte);
    zeigen(C::ButtonIndexLoe, s.indexLoeSichtbar);
    zeigen(C::CBIndexrot, s.indexLoeSichtbar);
    text(C::ButtonIndexLoe, s.indexLoeCaption);
    text(C::EditIndexText, s.indexText);
    v[C::CBIndexrot].checked = s.indexRot;
    zeigen(C::DateTPIndexSpalte, s.indexDatumSichtbar);
    text(C::DateTPIndexSpalte, DateToStr(s.indexDatum));
    for (int k = 0; k < 7; ++k) zeigen(C(int(C::ButtonIndex2) + k), s.indexKnopf[std::size_t(k)]);

    // "Verfasser"
    for (int i = 0; i < 3; ++i) {
        text(C(int(C::EditVerf1) + i), s.verfasser[std::size_t(i)]);
        text(C(int(C::EditAuftragnehmer1) + i), s.auftragnehmer[std::size_t(i)]);
        text(C(int(C::EditBauherr1) + i), s.bauherr[std::size_t(i)]);
    }
    v[C::RGSeilFaktor].itemIndex = s.seilFaktor;

    // "Gesamtverbindung"
    kombi(v[C::CBGVNr], g.nrListe, g.nrText);
    v[C::CBGVZeile2].checked = g.zeile2;
    v[C::CBGVAnzeige].items = liste(AnzeigeListe());
    v[C::CBGVAnzeige].itemIndex = g.anzeige;
    text(C::LabelGVBez, g.labelGVBez);
    text(C::LabelGVxPlan, g.labelGVxPlan);
    text(C::LabelGVyAN, g.labelGVyAN);
    text(C::EditGVBez, g.editGVBez);
    kombi(v[C::CBGrenze], liste(GrenzeListe()), g.grenzeText);
    text(C::ButtonGVB, g.buttonGVB);
    text(C::ButtonGVK, g.buttonGVK);
    kombi(v[C::CBGVAnfang], g.anfangListe, g.anfangText);
    kombi(v[C::CBGVEnde], g.endeListe, g.endeText);
    text(C::LabelAddB, g.labelAddB);
    text(C::LabelBetrieb, g.labelBetrieb);
    text(C::LabelAddK, g.labelAddK);
    text(C::LabelKurz, g.labelKurz);
    text(C::LabelFehlerBS, g.fehlerBS);
    text(C::LabelFehlerKS, g.fehlerKS);
    text(C::LabelFehlerBI, g.fehlerBI);
    text(C::LabelFehlerKI, g.fehlerKI);
    zahl(C::NEGVyAN, g.gvyAN, 0, BlattHoehe());
    v[C::ColorGV].color = g.colorGV;
    v[C::ColorGVHint].color = g.colorGVHint;
    for (C c : {C::LabelGVyAN, C::NEGVyAN, C::CBGVZeile2}) zeigen(c, g.yANSichtbar);
    v[C::CBGWZeigen].checked = g.gwZeigen;
    zahl(C::NENAxGW, g.naxGW, 0, BlattBreite());
    zahl(C::NENAyGW, g.nayGW, 0, BlattHoehe());
    zahl(C::NEGVAEBreit, g.aeBreit, -kUpDownBreite, kUpDownBreite);
    zahl(C::NEGVTEBreit, g.teBreit, -kUpDownBreite, kUpDownBreite);
    zahl(C::NEGVFBBreit, g.fbBreit, -kUpDownBreite, kUpDownBreite);
    zahl(C::NEGVFKBreit, g.fkBreit, -kUpDownBreite, kUpDownBreite);
    zeigen(C::ButtonGVLoe, g.loeSichtbar);
    text(C::ButtonGVLoe, g.loeCaption);
    text(C::ButtonGVNeu, g.neuCaption);

    if (getippt_ != C::Count) v[getippt_].keepTyped = behalten_;
    return v;
}

} // namespace beb
