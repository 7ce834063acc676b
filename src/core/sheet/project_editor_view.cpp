#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/sheet/project_editor.h"

#include <algorithm>

namespace beb {

namespace {

using C = ProjCtl;

// The up-downs' ranges: positions from -1200 to the plot-size limit, widths within +-1000.
constexpr std::int32_t kUpDownPositionMin = -1200, kUpDownBreite = 1000;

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
    using AF = AendFeld;
    using SF = SchFeld;
    switch (c) {
    case C::EditSchAnlass: SchFeldChange(SF::Anlass, t); return;
    case C::EditSchAend1: SchFeldChange(SF::Zeile1, t); return;
    case C::EditSchAend2: SchFeldChange(SF::Zeile2, t); return;
    case C::EditSchBe: SchFeldChange(SF::Be, t); return;
    case C::EditSchBeDatum: SchFeldChange(SF::BeDatum, t); return;
    case C::EditSchPr: SchFeldChange(SF::Pr, t); return;
    case C::EditSchPrDatum: SchFeldChange(SF::PrDatum, t); return;
    // The cell editors take effect when they are left.
    case C::EditBezSch:
    case C::EditAbstandSch: zelleText_ = t; return;
    case C::EditPlannummer: PlannummerChange(t); return;
    case C::EditBlatt: BlattChange(t); return;
    case C::EditBauvorhaben: BauvorhabenChange(t); return;
    case C::EditBeruhend: BeruhendChange(t); return;
    case C::EditErsatzfuer: ErsatzfuerChange(t); return;
    case C::EditErsatzdurch: ErsatzdurchChange(t); return;
    case C::EditBlattzahl: {
        std::string fehler;
        // A refused count stays typed; the stored one is kept.
        if (!BlattzahlChange(t, fehler)) {
            behalten_ = true;
            SayError(fehler);
        }
        return;
    }
    case C::EditAendZeile1: AendFeldChange(AF::Zeile1, t); return;
    case C::EditAendZeile2: AendFeldChange(AF::Zeile2, t); return;
    case C::EditAendBe: AendFeldChange(AF::Be, t); return;
    case C::EditAendPr: AendFeldChange(AF::Pr, t); return;
    case C::EditAendAb: AendFeldChange(AF::Ab, t); return;
    case C::EditAendUe: AendFeldChange(AF::Ue, t); return;
    case C::EditAendBeDatum: AendFeldChange(AF::BeDatum, t); return;
    case C::EditAendPrDatum: AendFeldChange(AF::PrDatum, t); return;
    case C::EditAendAbDatum: AendFeldChange(AF::AbDatum, t); return;
    case C::EditAendUeDatum: AendFeldChange(AF::UeDatum, t); return;
    case C::EditBarcode: BarcodeChange(t); return;
    case C::EditIndexText: IndexTextChange(t); return;
    case C::DateTPIndexSpalte:
        if (const auto d = ParseDateText(t)) IndexDatumChange(*d);
        return;
    case C::EditGVBez: GVBezChange(t); return;
    // What is typed into a list box stays until an entry is chosen.
    case C::CBGVNr:
    case C::CBGrenze:
    case C::CBGVAnfang:
    case C::CBGVEnde:
    case C::CBGVAnzeige: behalten_ = true; return;
    default: break;
    }
    if (zwischen(c, C::EditBSZeile1, C::EditBSZeile4)) BSZeileChange(nach(c, C::EditBSZeile1), t);
    else if (zwischen(c, C::EditBearb, C::EditUeberp)) NameChange(nach(c, C::EditBearb), t);
    else if (zwischen(c, C::DateTPBearb, C::DateTPUeberp)) {
        if (const auto d = ParseDateText(t)) DatumChange(nach(c, C::DateTPBearb), *d);
    } else if (zwischen(c, C::EditVerf1, C::EditVerf3)) VerfasserChange(nach(c, C::EditVerf1), t);
    else if (zwischen(c, C::EditAuftragnehmer1, C::EditAuftragnehmer3))
        AuftragnehmerChange(nach(c, C::EditAuftragnehmer1), t);
    else if (zwischen(c, C::EditBauherr1, C::EditBauherr3)) BauherrChange(nach(c, C::EditBauherr1), t);
    else {
        // The number fields: the value read, held at its bound; a text that
        // reads as the value stored stays as typed.
        std::string s = t;
        const std::int32_t n = NumEditRead(s);
        std::int32_t gehalten = n;
        switch (c) {
        case C::NEGVyAN: gehalten = GVyANChange(n); break;
        case C::NENAxGW: gehalten = NAxGWChange(n); break;
        case C::NENAyGW: gehalten = NAyGWChange(n); break;
        case C::NEGVAEBreit: GVAEBreitChange(n); gehalten = escho_->NAxAE; break;
        case C::NEGVTEBreit: GVTEBreitChange(n); gehalten = escho_->NAxFT; break;
        case C::NEGVFBBreit: GVFBBreitChange(n); gehalten = escho_->NAxFB; break;
        case C::NEGVFKBreit: GVFKBreitChange(n); gehalten = escho_->NAxFK; break;
        default: return;
        }
        behalten_ = !t.empty() && gehalten == n;
    }
}

void ProjectEditor::Check(Ctl c, bool b) {
    getippt_ = C::Count;
    switch (c) {
    case C::CBSchriftrot: SchriftrotClick(b); break;
    case C::CBGelbunter: GelbunterClick(b); break;
    case C::CBDurchst: DurchstClick(b); break;
    case C::CBBilddatei: BilddateiClick(b); break;
    case C::CBSchNeben: SchNebenClick(b); break;
    case C::CBNeuRotPlan: NeuRotPlanClick(b); break;
    case C::CBAendrot: AendRotClick(b); break;
    case C::CBMehrseite: MehrseiteClick(b); break;
    case C::CBIndexrot: IndexRotClick(b); break;
    case C::CBGWZeigen: GWZeigenClick(b); break;
    case C::CBGVZeile2: GVZeile2Click(b); break;
    default: break;
    }
}

void ProjectEditor::Color(Ctl c, TColor color) {
    getippt_ = C::Count;
    switch (c) {
    case C::CFarbeSCHvorn: SchVornChange(color); break;
    case C::CFarbeSchHinten: SchHintenChange(color); break;
    case C::ColorGV: ColorGVChange(color); break;
    case C::ColorGVHint: ColorGVHintChange(color); break;
    default: break;
    }
}

void ProjectEditor::Choose(Ctl c, int i, const std::string& text) {
    getippt_ = C::Count;
    switch (c) {
    case C::PlanMax: PlanMaxClick(i); break;
    case C::RGsfFormat: SfFormatClick(i); break;
    case C::EntwurfRadioG:
        if (const auto warnung = EntwurfClick(i)) SayWarning(*warnung);
        break;
    case C::RGSeilFaktor: SeilFaktorClick(i); break;
    case C::CBblauStempelWahl: BlauStempelChange(i); break;
    case C::SchAendGitter:
        SchGitterClick(i);
        zelleZeile_ = i;
        break;
    // A cell editor laid over column i of the chosen row, with the cell's text.
    case C::EditBezSch:
    case C::EditAbstandSch:
        zelleSpalte_ = i;
        zelleText_ = text;
        zelleOffen_ = true;
        break;
    case C::CCBSchArt:
        zelleOffen_ = false;
        SchArtChange(zelleZeile_, i);
        break;
    case C::CBGVNr: GVNrChange(i); break;
    case C::CBGrenze: GrenzeChange(i); break;
    case C::CBGVAnfang: GVAnfangChange(i); break;
    case C::CBGVEnde: GVEndeChange(i); break;
    case C::CBGVAnzeige: GVAnzeigeChange(i); break;
    default: break;
    }
}

void ProjectEditor::Click(Ctl c) {
    getippt_ = C::Count;
    switch (c) {
    case C::ButtonSchAnf:
        if (const auto m = SchAnfClick()) SayWarning(*m);
        return;
    case C::ButtonSchLoe: SchLoeClick(); return;
    case C::ButtonSchUeber: SchUeberClick(); return;
    case C::ButtonAendLoe: AendLoeClick(); return;
    case C::ButtonEinzLoe: EinzLoeClick(); return;
    case C::ButtonIndexLoe: IndexLoeClick(); return;
    case C::ButtonGVNeu:
        if (const auto m = GVNeuClick()) SayWarning(*m);
        return;
    case C::ButtonGVLoe: GVLoeClick(); return;
    // The kind of change entry is chosen in a list laid over its cell.
    case C::CCBSchArt:
        zelleSpalte_ = 5;
        zelleOffen_ = true;
        return;
    default: break;
    }
    if (zwischen(c, C::ButtonAend1, C::ButtonAend8)) AendKnopfClick(nach(c, C::ButtonAend1) + 1);
    else if (zwischen(c, C::ButtonIndex1, C::ButtonIndex8)) IndexKnopfClick(nach(c, C::ButtonIndex1) + 1);
}

void ProjectEditor::Leave(Ctl c) {
    getippt_ = C::Count;
    if ((c != C::EditBezSch && c != C::EditAbstandSch) || !zelleOffen_) return;
    zelleOffen_ = false;
    std::string fehler;
    if (!SchZelleChange(zelleZeile_, zelleSpalte_, zelleText_, fehler)) SayError(fehler);
}

ProjView ProjectEditor::View() const {
    const Stand& s = stand_;
    const GVView& g = s.gv;
    ProjView v;
    v.caption = s.caption;
    v.messages = Messages();
    auto text = [&](C c, const std::string& t) { v[c].text = t; };
    auto zeigen = [&](C c, bool sichtbar) { v[c].visible = sichtbar; };
    auto zahl = [&](C c, std::int32_t n, std::int32_t lo, std::int32_t hi) {
        ControlView& f = v[c];
        f.text = NumEditText(n);
        f.rule = kWholeField;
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
    if (s.schSichtbar) gitter.row = escho_->SchZahl;
    // The cell editors over the grid.
    const bool zelle = zelleOffen_ && s.schSichtbar;
    zeigen(C::EditBezSch, zelle && zelleSpalte_ == 1);
    zeigen(C::EditAbstandSch, zelle && zelleSpalte_ >= 2 && zelleSpalte_ <= 4);
    zeigen(C::CCBSchArt, zelle && zelleSpalte_ == 5);
    text(C::EditBezSch, zelleText_);
    text(C::EditAbstandSch, zelleText_);
    v[C::CCBSchArt].items = liste(SchArtListe());
    v[C::CCBSchArt].itemIndex = 0;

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
    zahl(C::NEGVyAN, g.gvyAN, kUpDownPositionMin, PlotY());
    v[C::ColorGV].color = g.colorGV;
    v[C::ColorGVHint].color = g.colorGVHint;
    for (C c : {C::LabelGVyAN, C::NEGVyAN, C::CBGVZeile2}) zeigen(c, g.yANSichtbar);
    v[C::CBGWZeigen].checked = g.gwZeigen;
    zahl(C::NENAxGW, g.naxGW, kUpDownPositionMin, PlotX());
    zahl(C::NENAyGW, g.nayGW, kUpDownPositionMin, PlotY());
    zahl(C::NEGVAEBreit, g.aeBreit, -kUpDownBreite, kUpDownBreite);
    zahl(C::NEGVTEBreit, g.teBreit, -kUpDownBreite, kUpDownBreite);
    zahl(C::NEGVFBBreit, g.fbBreit, -kUpDownBreite, kUpDownBreite);
    zahl(C::NEGVFKBreit, g.fkBreit, -kUpDownBreite, kUpDownBreite);
    zeigen(C::ButtonGVLoe, g.loeSichtbar);
    text(C::ButtonGVLoe, g.loeCaption);
    text(C::ButtonGVNeu, g.neuCaption);
    text(C::TabSA, s.tabSACaption);

    if (getippt_ != C::Count) v[getippt_].keepTyped = behalten_;
    return v;
}

} // namespace beb
