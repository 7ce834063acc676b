#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/line/line_editor.h"
#include "core/line/line_profile_edit.h"
#include "core/line/strecke.h"

#include <algorithm>

// What the line dialog shows, computed from the line and the editor's state.

namespace beb {

struct LineCheckView {
    bool checked = false;
    bool visible = true;
    bool enabled = true;
};
struct LineButtonView {
    std::string caption;
    bool visible = true;
};
struct LineNumView {
    std::int32_t value = 0;
    bool visible = true;
};
// A grid (GridView): the header row and one row per table element
// 1 .. count-1; its current row is 0 when the grid has only its header.

// One section-table page.
struct LineTablePageView {
    GridView grid;
    std::vector<std::string> fehler;
    std::string steig;
    LineCheckView cbBezug, cbAnf, cbEnde;
    LineButtonView btnTeilen, btnZusam, btnAnf, btnEinf, btnLoe;
    LineNumView neX1, neYkm;
    bool positionen = true; // the plan-position labels and edits
};

// What the rules work out for the controls; View() lays it onto them.
struct LineDialogView {
    std::string caption;
    std::array<std::string, kLinePageCount> pageCaptions;
    LinePage activePage = LinePage::Rueckleiter;

    // "Anordnung"
    std::string strName;
    TColor strTextColor = 0, strTextColorHint = 0;
    std::int32_t textX = 0, textY = 0, textHoehe = 0, weite = 0;
    std::array<EditText, 4> kmTexts; // Anfkm, Endekm, Startkm, Bezugkm
    std::array<bool, 4> kmSilver{};
    std::string labelFehler;
    std::int32_t kmLauf = 0;
    std::vector<std::string> bezugItems;
    std::string bezugText;
    bool bezugComboVisible = true;
    LineButtonView bezugButton;
    std::string streckeAusCaption, strLoeCaption;

    // "Kappa", "Gleise", "Rückleiterseile", "Erdung rX", "Fehlstelle"
    LineTablePageView kappa, gleis, seil, erder, fehl;
    std::int32_t freq = 0;
    std::int32_t system = 0;
    bool systemzeile = false;
    bool mehrleiter = false;

    // "Fahrleitung"
    GridView ola;
    LineButtonView quelleLoe, quelleAnf;
    bool rauf = false, runter = false;
    std::string leiterZahl, seilZahl;
    EditText kabeltiefe;
    bool kabelAn = false;
    std::vector<std::string> kopieItems;
    std::string kopieText;

    // The profile panel
    bool panelVisible = false;
    bool bildNull = false;
    LineNumView naxOLA, nayOLA;
    bool fensterVisible = false;
    std::int32_t olaHoehe = 0, olaBreite = 0, olaGleis = 0, olaAbstand = 0;
    bool verbVisible = false;
    std::int32_t verbIndex = 0;
    std::string labelBild;
    bool bildAb = false, bildAuf = false, bildFinden = false;
    TColor olaVFarbe = 0;
    bool spiegelVisible = false;
    std::string spiegelCaption;
    std::vector<std::string> spiegelItems;
    std::string spiegelText;
    std::string labelBildBezug;
    bool versatzVisible = false;
    EditText xBezug, yBezug;

    // "Strecke"
    std::string streckeLi, streckeLi2, streckeRe, streckeRe2;
    std::int32_t planX = 0, planY = 0, planW = 0, planA = 0;
    TColor planV = 0, planH = 0;
    bool liBezug = false, reBezug = false;
};

namespace {

std::string Km(double v) { return FormatFloat("#,##0.000", v); }
std::string Int(std::int64_t v) { return IntToStr(v); }

std::string KlassenText(std::int32_t k) {
    switch (k) {
    case kGleisZweigleisig: return "zweigl.";
    case kGleis3bis6: return "3-6 Gl";
    case kGleisAb7: return " >7 Gl";
    case kGleisEingleisig: return "eingl.";
    default: return IntToStr(k); // what the class chooser wrote into the cell
    }
}

std::vector<std::string> Kopf(std::initializer_list<const char*> k) { return {k.begin(), k.end()}; }

} // namespace

void LineEditor::TablePage(LineTablePageView& v, LineGrid g) const {
    const TStrecke& s = *EKO_;
    const std::int32_t zeilen = GridZeilen(g);
    const std::int32_t row = Row(g);
    const std::int32_t x = StrGrafListe_ ? 0 : 35;
    GridView& gr = v.grid;
    gr.row = row;
    v.positionen = !StrGrafListe_;
    v.cbBezug.visible = v.cbAnf.visible = v.cbEnde.visible = !StrGrafListe_;
    v.neX1.visible = v.neYkm.visible = !StrGrafListe_;
    v.btnTeilen.visible = v.btnZusam.visible = v.btnAnf.visible = v.btnEinf.visible = v.btnLoe.visible = false;

    const std::string R = FormatFloat("#,##0.0", s.PlanStrecke.Anfkm) + " - " + FormatFloat("#,##0.0", s.PlanStrecke.Endekm);
    v.steig = "Kilometrierung " + R + (s.PlanStrecke.Steigung ? " steigend" : " fallend");

    auto teilenZusam = [&] {
        v.btnTeilen = {"Zeile " + Int(row) + " teilen", true};
        v.btnZusam = {"Zeile " + Int(row) + "+" + Int(row + 1) + " vereinen", row < zeilen - 1};
    };
    auto anfEinfLoe = [&](std::int32_t zahl) {
        v.btnAnf = {row == 0 ? "neue Zeile beginnen" : "nach Zeile " + Int(zeilen - 1) + " anfügen", true};
        v.btnLoe = {"Zeile " + Int(row) + " löschen", row != 0};
        v.btnEinf = {"vor Zeile " + Int(row) + " einfügen", !(zahl < 2 || row == 0)};
    };

    switch (g) {
    case LineGrid::Kappa:
        gr.cells.push_back(Kopf({"Nr", "Bezeichnung", "von km", "Bezeichnung", "bis km", "Kappa", "x2Plan"}));
        gr.widths = {20, 70, 45, 70, 45, 40, x};
        for (std::size_t r = 1; r < s.Kappa.size(); ++r) {
            const TKappaDaten& z = s.Kappa[r];
            gr.cells.push_back({Int(std::int64_t(r)), z.AnfBez, Km(z.Anfkm), z.EndBez, Km(z.Endkm), FloatToStr(z.Kappa),
                                Int(z.NAx2Kappa)});
        }
        v.fehler = meldungen_.Kappa;
        v.cbBezug.checked = s.KappakmBezZeigen;
        v.cbAnf.checked = s.KakmAnfZeigen;
        v.cbEnde.checked = s.KakmEndeZeigen;
        teilenZusam();
        v.neX1.value = s.NAx1Kappa;
        v.neYkm.value = s.NAykmKappa;
        break;
    case LineGrid::Gleis:
        gr.cells.push_back(
            Kopf({"Nr", "Bezeichnung", "von km", "Bezeichnung", "bis km", "Gleise", "Fahrltg", "x2Plan"}));
        gr.widths = {20, 70, 45, 70, 45, 48, s.Beproo ? 40 : 0, x}; // "zweigl." whole
        for (std::size_t r = 1; r < s.Gleis.size(); ++r) {
            const TGleisDaten& z = s.Gleis[r];
            const std::string leiter = r < s.GlOLA.size() ? Int(s.GlOLA[r].OLALtgZahl) : "";
            gr.cells.push_back({Int(std::int64_t(r)), z.AnfBez, Km(z.Anfkm), z.EndBez, Km(z.Endkm),
                                KlassenText(z.GleisAnzahl), leiter, Int(z.NAx2Gleis)});
        }
        v.fehler = meldungen_.Gleis;
        v.cbBezug.checked = s.GleiskmBezZeigen;
        v.cbAnf.checked = s.GlkmAnfZeigen;
        v.cbEnde.checked = s.GlkmEndeZeigen;
        teilenZusam();
        v.neX1.value = s.NAx1Gleise;
        v.neYkm.value = s.NAykmGleise;
        break;
    case LineGrid::Seil:
        gr.cells.push_back(Kopf({"Nr", "Bezeichnung", "von km", "Bezeichnung", "bis km", "x1Plan", "x2Plan"}));
        gr.widths = {20, 70, 45, 70, 45, x, x};
        for (std::size_t r = 1; r < s.Seil.size(); ++r) {
            const TSeilDaten& z = s.Seil[r];
            gr.cells.push_back({Int(std::int64_t(r)), z.AnfBez, Km(z.Anfkm), z.EndBez, Km(z.Endkm), Int(z.NAx1Seil),
                                Int(z.NAx2Seil)});
        }
        v.fehler = meldungen_.Seil;
        v.cbBezug.checked = s.SeilkmBezZeigen;
        v.cbAnf.checked = s.SeilkmAnfZeigen;
        v.cbEnde.checked = s.SeilkmEndeZeigen;
        // A single rope shows both its ends.
        v.cbAnf.enabled = v.cbEnde.enabled = s.SeilZahl() != 2;
        anfEinfLoe(s.SeilZahl());
        v.neX1.visible = false;
        v.neYkm.value = s.NAykmSeile;
        break;
    case LineGrid::Erder:
        gr.cells.push_back(Kopf({"Nr", "Bezeichnung", "von km", "Bezeichnung", "bis km", "rX", "x2Plan"}));
        gr.widths = {20, 70, 45, 70, 45, 30, x};
        for (std::size_t r = 1; r < s.Erder.size(); ++r) {
            const TErderDaten& z = s.Erder[r];
            gr.cells.push_back({Int(std::int64_t(r)), z.AnfBez, Km(z.Anfkm), z.EndBez, Km(z.Endkm),
                                FormatFloat("0.00", z.rXX), Int(z.NAx2Erder)});
        }
        v.fehler = meldungen_.Erder;
        v.cbBezug.checked = s.ErderkmBezZeigen;
        v.cbAnf.checked = s.ErderkmAnfZeigen;
        v.cbEnde.checked = s.ErderkmEndeZeigen;
        teilenZusam();
        v.neX1.value = s.NAx1Erder;
        v.neYkm.value = s.NAykmErder;
        break;
    case LineGrid::Fehl:
        gr.cells.push_back(Kopf({"Nr", "Bezeichnung", "am km", "Differenz (km)", "xPlan"}));
        gr.widths = {20, 70, 45, 70, 35};
        for (std::size_t r = 1; r < s.Fehler.size(); ++r) {
            const TkmFehler& z = s.Fehler[r];
            gr.cells.push_back(
                {Int(std::int64_t(r)), z.FehlerBez, Km(z.Fehlkm), Km(z.Differenzkm), Int(z.NAxFehler)});
        }
        v.fehler = meldungen_.Fehler;
        v.cbBezug.checked = s.FehlerkmBezZeigen;
        v.cbBezug.visible = true;
        v.cbAnf.visible = v.cbEnde.visible = false;
        anfEinfLoe(s.FehlerZahl());
        v.positionen = true;
        v.neX1.visible = false;
        v.neYkm = {s.NAykmFehler, true};
        break;
    case LineGrid::OLA: break;
    }
}

LineDialogView LineEditor::Compute() const {
    LineDialogView v;
    if (!EKO_) return v;
    const TStrecke& s = *EKO_;
    const TStrecke* R = s.StreckeBezugObj;

    v.caption = "Strecke " + s.BezText.t + " ändern (Objekt: " + s.FIndex + ")" + " max Anzahl [" +
                Int(MaxKTZahl_) + "]";
    v.pageCaptions = {"Anordnung", "Kappa", "Gleise", tabOLACaption_, "Rückleiterseile", "Erdung rX",
                      "Fehlstelle", "Strecke"};
    v.activePage = page_;

    // "Anordnung"
    v.strName = s.BezText.t;
    v.strTextColor = s.BezText.Farbe;
    v.strTextColorHint = s.BezText.HFarbe;
    v.textX = s.BezText.x;
    v.textY = s.BezText.y;
    v.textHoehe = s.BezText.h;
    v.weite = s.BezText.w;
    v.kmTexts = kmTexts_;
    v.kmSilver = kmSilver_;
    v.labelFehler = labelFehler_;
    v.kmLauf = s.PlanStrecke.Steigung ? 0 : 1;
    for (const TStrecke* k = StreckeKette_; k; k = k->FStreckeNachF)
        if (k->FIndex != s.FIndex && !BezugFuehrtZurueck(s, k)) v.bezugItems.push_back(k->BezText.t);
    v.bezugComboVisible = R == nullptr;
    v.bezugText = R ? R->BezText.t : "keine Bezugsstrecke";
    v.bezugButton = {R ? "Bezugsstrecke " + R->BezText.t + " verlassen" : "", R != nullptr};
    v.streckeAusCaption = s.BezText.t + (s.BezText.ist ? " Aus" : " An");
    v.strLoeCaption = s.BezText.t + " löschen";

    // Table pages
    TablePage(v.kappa, LineGrid::Kappa);
    TablePage(v.gleis, LineGrid::Gleis);
    TablePage(v.seil, LineGrid::Seil);
    TablePage(v.erder, LineGrid::Erder);
    TablePage(v.fehl, LineGrid::Fehl);
    v.freq = s.Frequenz ? 0 : 1;
    v.system = s.OLSystem;
    v.systemzeile = s.SystemzeileAn;
    v.mehrleiter = s.Beproo;

    // "Fahrleitung" and the profile panel
    v.panelVisible = page_ == LinePage::OLA;
    v.ola.widths = {36, 159, 50, 55, 55, 55, 20, 20, 52, 65}; // "(12B)" whole, same total
    v.ola.cells.push_back(Kopf({"Nr", "Leitungsart", "Gleisbez.", "Gleisabst.", "Gleishöhe", "Ltgshöhe", "xB.", "yB.",
                                "Glversatz", "Bezeichnung"}));
    v.ola.row = Row(LineGrid::OLA);
    v.kopieItems.push_back("kein");
    for (std::int32_t i = 1; i < s.GleisZahl(); ++i) v.kopieItems.push_back("Profil " + Int(i));
    v.kopieText = s.BildAk < 2 ? "-" : "Profil " + Int(s.BildAk - 1);
    if (s.BildAk >= 1 && s.BildAk < std::int32_t(s.GlOLA.size())) {
        const TGlOLA& P = s.GlOLA[std::size_t(s.BildAk)];
        const std::int32_t n = std::clamp(P.OLALtgZahl, 0, kMaxLeiter);
        for (std::int32_t k = 1; k <= n; ++k) {
            const TOLALeiter& z = P.OLALtg[std::size_t(k)];
            const std::string mark = z.Uebernommen ? "B" : "";
            v.ola.cells.push_back({IstBegleiter(z.LtgArt) ? "(" + Int(k) + mark + ")" : " " + Int(k) + mark,
                                   std::string(LtgArtText(z.LtgArt)), z.Gleisbez,
                                   FormatFloat("#,##0.0", z.Gleisabstand), FormatFloat("#,##0.0", z.Gleishoehe),
                                   FormatFloat("#,##0.0", z.Ltgshoehe), FormatFloat("#,##0", z.xB),
                                   FormatFloat("#,##0", z.yB), FormatFloat("#,##0.000", z.Glversatz), z.Bezeichnung});
        }
        const std::int32_t row = v.ola.row;
        const bool uebernommen = row >= 0 && row <= kMaxLeiter && P.OLALtg[std::size_t(row)].Uebernommen;
        v.quelleLoe = {"Zeile " + Int(row) + " löschen", !uebernommen && !(row == 1 && n == 1)};
        v.quelleAnf = {"nach Zeile " + Int(P.OLALtgZahl) + " anfügen", P.OLALtgZahl <= 28};
        v.runter = row > 1;
        v.rauf = row <= n - 2;
        v.leiterZahl = Int(P.OLALtgZahl) + " Einzeleiter";
        v.seilZahl = Int(P.SeilOLAzahl) + " Seil(e)";
        v.kabeltiefe = dezimal_[0];
        v.kabelAn = P.KabelAN;

        v.olaBreite = P.OLABreite;
        v.olaHoehe = P.OLAHoehe;
        v.olaGleis = P.OLAGleis;
        v.olaAbstand = P.OLAAbstand;
        v.fensterVisible = P.IstBild;
        v.bildFinden = P.IstBild;
        v.naxOLA = {P.NAxOLA, P.IstBild};
        v.nayOLA = {P.NAyOLA, P.IstBild};
        v.bildNull = P.IstBild;
        v.olaVFarbe = P.VOLABildFarbe;
        v.verbVisible = s.BildAk > 1 && P.IstBild;
        v.verbIndex = verbIndex_;
        const std::string klasse =
            std::size_t(s.BildAk) < s.Gleis.size() ? KlassenText(s.Gleis[std::size_t(s.BildAk)].GleisAnzahl) : "";
        v.labelBild = "Zeile/Bild " + Int(s.BildAk) + " (" + klasse + ")";
        v.bildAuf = s.BildAk < s.GleisZahl() - 1;
        v.bildAb = s.BildAk > 1;

        if (R) {
            v.spiegelCaption = R->BezText.t;
            v.spiegelItems.push_back("keines");
            for (std::int32_t i = 1; i < R->GleisZahl(); ++i) v.spiegelItems.push_back("Profil " + Int(i));
            v.spiegelVisible = R->Beproo;
            v.versatzVisible = P.BildBezug1 >= 1;
            v.labelBildBezug =
                P.BildBezug1 < 1 ? "kein Verknüpfung" : "mit Profil " + Int(P.BildBezug1) + " verknüpft";
        }
        v.spiegelText = P.BildBezug1 < 1 ? "-" : "Profil " + Int(P.BildBezug1);
        v.xBezug = dezimal_[1];
        v.yBezug = dezimal_[2];
    }

    // "Strecke"
    const TPlanStrecke& p = s.PlanStrecke;
    v.streckeLi = p.StreckeLi;
    v.streckeLi2 = p.StreckeLi2;
    v.streckeRe = p.StreckeRe;
    v.streckeRe2 = p.StreckeRe2;
    v.planX = p.GleisX;
    v.planY = p.GleisY;
    v.planW = p.GleisW;
    v.planA = p.GleisA;
    v.planV = p.VFarbe;
    v.planH = p.HFarbe;
    v.liBezug = s.BezLinieLi;
    v.reBezug = s.BezLinieRe;
    return v;
}

namespace {

using C = LineCtl;

// What the km edits accept: the start km is never negative.
constexpr FieldRule kLineKm = FieldRule::Decimal(0, 1000, "km");
constexpr FieldRule kLineKmSigned = FieldRule::Decimal(-1000, 1000, "km");

struct TableCtls {
    C grid, fehler, steig, bezug, anf, ende, teilen, zusam, anfuegen, einf, loe, x1Label, x1, ykmLabel, ykm;
};
constexpr C kNone = C::Count;
constexpr TableCtls kTables[] = {
    {C::KappaGrid, C::LBKappaFehler, C::LabelKappaSteig, C::CBKappaBezugZeigen, C::CBKaAnfZeigen, C::CBKaEndeZeigen,
     C::ButtonKappaTeilen, C::ButtonKappaZusam, kNone, kNone, kNone, C::LabelKappaX1, C::NENAx1Kappa,
     C::LabelKappaYkm, C::NENAykmKappa},
    {C::GleisGrid, C::LBGleisFehler, C::LabelGleisSteig, C::CBGleisBezugZeigen, C::CBGlAnfZeigen, C::CBGlEndeZeigen,
     C::ButtonGleisTeilen, C::ButtonGleisZusam, kNone, kNone, kNone, C::LabelGleisX1, C::NENAx1Gleise,
     C::LabelGleisYkm, C::NENAykmGleise},
    {C::SeilGrid, C::LBSeileFehler, C::LabelSeileSteig, C::CBSeilBezugZeigen, C::CBSeilAnfZeigen, C::CBSeilEndeZeigen,
     kNone, kNone, C::ButtonSeilAnf, C::ButtonSeilEinf, C::ButtonSeilLoe, kNone, kNone, C::LabelSeilYkm,
     C::NENAykmSeil},
    {C::ErderGrid, C::LBErderFehler, C::LabelErderSteig, C::CBErderBezugZeigen, C::CBErderAnfZeigen,
     C::CBErderEndeZeigen, C::ButtonErderTeilen, C::ButtonErderZusam, kNone, kNone, kNone, C::LabelErderX1,
     C::NENAx1Erder, C::LabelErderYkm, C::NENAykmErder},
    {C::FehlGrid, C::LBFehlFehler, C::LabelFehlSteig, C::CBFehlBezugZeigen, kNone, kNone, kNone, kNone,
     C::ButtonFehlAnf, C::ButtonFehlEinf, C::ButtonFehlLoe, kNone, kNone, C::LabelFehlYkm, C::NENAykmFehl},
};

} // namespace

LineView LineEditor::View() const {
    LineView v;
    v.messages = Messages();
    v.close = close_;
    const LineDialogView d = Compute();
    v.caption = d.caption;
    v[C::Pages].items.assign(d.pageCaptions.begin(), d.pageCaptions.end());
    v[C::Pages].itemIndex = int(d.activePage);

    auto number = [&](C c, std::int32_t value, bool visible = true) {
        ControlView& cv = v[c];
        cv.text = NumEditText(value);
        cv.visible = visible;
        if (const LineNumInfo* n = LineNumber(c)) {
            cv.upDown = true;
            cv.upDownMin = n->lo;
            cv.upDownMax = n->hi;
            // Typed digits only; the up-down reaches below zero where its range does.
            cv.rule = FieldRule::Whole(std::min(n->lo, 0), kWholeField.max, "mm");
        }
        cv.keepTyped = c == refused_;
    };
    auto edit = [&](C c, const std::string& text, const FieldRule& rule) {
        ControlView& cv = v[c];
        cv.text = text;
        cv.rule = rule;
        if (c == cleaned_) {
            cv.caret = cleanedText_.caret;
            cv.selStart = cleanedText_.selStart;
            cv.selLength = cleanedText_.selLength;
        }
    };
    auto check = [&](C c, bool on) { v[c].checked = on; };
    auto button = [&](C c, const LineButtonView& b) {
        v[c].text = b.caption;
        v[c].visible = b.visible;
    };
    auto shown = [&](C c, bool visible) { v[c].visible = visible; };

    // "Anordnung"
    edit(C::StrNameEdit, d.strName, kTextField);
    v[C::StrTextColor].color = d.strTextColor;
    v[C::StrTextColorHint].color = d.strTextColorHint;
    number(C::NEStrTextX, d.textX);
    number(C::NEStrTextY, d.textY);
    number(C::NEStrTextHoehe, d.textHoehe);
    number(C::NEStrWeite, d.weite);
    const C kms[] = {C::kmAnfEdit, C::kmEndeEdit, C::StartkmEdit, C::BezugkmEdit};
    for (std::size_t i = 0; i < 4; ++i) {
        edit(kms[i], d.kmTexts[i].text, i == 0 ? kLineKm : kLineKmSigned);
        v[kms[i]].silver = d.kmSilver[i];
    }
    v[C::LabelFehler].text = d.labelFehler;
    // The direction follows from the kms; it is shown, not chosen.
    v[C::kmLaufRadioG].itemIndex = d.kmLauf;
    v[C::kmLaufRadioG].enabled = false;
    v[C::CBBezugStr].items = d.bezugItems;
    v[C::CBBezugStr].text = d.bezugText;
    v[C::CBBezugStr].visible = d.bezugComboVisible;
    button(C::StreckeBezugButton, d.bezugButton);
    v[C::ButtonStreckeAus].text = d.streckeAusCaption;
    v[C::ButtonStrLoe].text = d.strLoeCaption;

    // Table pages
    const LineTablePageView* pages[] = {&d.kappa, &d.gleis, &d.seil, &d.erder, &d.fehl};
    for (std::size_t i = 0; i < 5; ++i) {
        const TableCtls& t = kTables[i];
        const LineTablePageView& p = *pages[i];
        v[t.grid].grid = p.grid;
        v[t.fehler].items = p.fehler;
        v[t.steig].text = p.steig;
        auto flag = [&](C c, const LineCheckView& cv) {
            if (c == kNone) return;
            v[c].checked = cv.checked;
            v[c].visible = cv.visible;
            v[c].enabled = cv.enabled;
        };
        flag(t.bezug, p.cbBezug);
        flag(t.anf, p.cbAnf);
        flag(t.ende, p.cbEnde);
        for (auto [c, b] : {std::pair{t.teilen, &p.btnTeilen}, std::pair{t.zusam, &p.btnZusam},
                            std::pair{t.anfuegen, &p.btnAnf}, std::pair{t.einf, &p.btnEinf},
                            std::pair{t.loe, &p.btnLoe}})
            if (c != kNone) button(c, *b);
        if (t.x1 != kNone) {
            number(t.x1, p.neX1.value, p.neX1.visible);
            shown(t.x1Label, p.neX1.visible);
        }
        number(t.ykm, p.neYkm.value, p.neYkm.visible);
        shown(t.ykmLabel, p.neYkm.visible);
    }
    v[C::RadioGroupFreq].itemIndex = d.freq;
    v[C::CBStreckeSystem].items = {"ein System", "zentral/16,7Hz", "dezentral/16,7Hz", "3.System/50Hz",
                                   "4.System/16,7Hz"};
    v[C::CBStreckeSystem].itemIndex = d.system;
    check(C::CCBSystemzeileAn, d.systemzeile);
    check(C::CCBFahrltgAn, d.mehrleiter);

    // "Fahrleitung"
    v[C::OLAGrid].grid = d.ola;
    button(C::ButtonQuelleLoe, d.quelleLoe);
    button(C::ButtonQuelleAnf, d.quelleAnf);
    shown(C::SpeedButtonrauf, d.rauf);
    shown(C::SpeedButtonrunter, d.runter);
    v[C::LabelOLALeiterZahl].text = d.leiterZahl;
    v[C::LabelRRuckleiterZahl].text = d.seilZahl;
    edit(C::EditKabeltiefe, d.kabeltiefe.text, DezimalRegel(LineDecimal::Kabeltiefe));
    check(C::CCBKabelAn, d.kabelAn);
    v[C::CBOLAKopie].items = d.kopieItems;
    v[C::CBOLAKopie].text = d.kopieText;

    // The profile panel
    shown(C::PanelOLA, d.panelVisible);
    check(C::CCBBildNull, d.bildNull);
    number(C::NENAxOLA, d.naxOLA.value, d.naxOLA.visible);
    number(C::NENAyOLA, d.nayOLA.value, d.nayOLA.visible);
    shown(C::GBOLAFenster, d.fensterVisible);
    number(C::NEOLAHoehe, d.olaHoehe);
    number(C::NEOLABreite, d.olaBreite);
    number(C::NEOLAGleis, d.olaGleis);
    number(C::NEOLAAbstand, d.olaAbstand);
    shown(C::RGVerbBild, d.verbVisible);
    v[C::RGVerbBild].itemIndex = d.verbIndex;
    v[C::LabelBild].text = d.labelBild;
    shown(C::SBBildAb, d.bildAb);
    shown(C::SBBildAuf, d.bildAuf);
    shown(C::ButtonBildFinden, d.bildFinden);
    v[C::ColorOLAVBild].color = d.olaVFarbe;
    shown(C::GBOLASpiegel, d.spiegelVisible);
    v[C::GBOLASpiegel].text = d.spiegelCaption;
    v[C::CBOLASpiegel].items = d.spiegelItems;
    v[C::CBOLASpiegel].text = d.spiegelText;
    v[C::LabelBildBezug].text = d.labelBildBezug;
    for (C c : {C::LabelAbstandBezug, C::EditxOLABezug, C::LabelhoeheBezug, C::EdityOLABezug})
        shown(c, d.versatzVisible);
    edit(C::EditxOLABezug, d.xBezug.text, DezimalRegel(LineDecimal::xOLABezug));
    edit(C::EdityOLABezug, d.yBezug.text, DezimalRegel(LineDecimal::yOLABezug));

    // "Strecke"
    edit(C::EditStreckeLi, d.streckeLi, kTextField);
    edit(C::EditStreckeLi2, d.streckeLi2, kTextField);
    edit(C::EditStreckeRe, d.streckeRe, kTextField);
    edit(C::EditStreckeRe2, d.streckeRe2, kTextField);
    number(C::NEPlanStrX, d.planX);
    number(C::NEPlanStrY, d.planY);
    number(C::NEPlanStrW, d.planW);
    number(C::NEPlanStrA, d.planA);
    v[C::ColorPlanStrecke].color = d.planV;
    v[C::ColorPlanStreckH].color = d.planH;
    check(C::CBliBezugLinie, d.liBezug);
    check(C::CBreBezugLinie, d.reBezug);
    return v;
}

} // namespace beb
