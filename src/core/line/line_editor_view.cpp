/*
 * Computes the whole content of the line dialog from the line and the editor's state, without
 * changing either. View() is the entry: it fills the page captions, text, number and km edits,
 * then has TablePage fill each of the five section tables and ProfilSeite the profile page. Both
 * get their grid from Gitter, which also marks the cells that can be entered. The order matters,
 * because the page steps run after the general number pass and may hide or rewrite what it set.
 * Before a line is opened only the dialog state and page captions are given.
 */
#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/line/line_editor.h"
#include "core/line/line_profile_edit.h"
#include "core/line/strecke.h"

#include <algorithm>

// What the line dialog shows, computed from the line and the editor's state.

namespace beb {

namespace {

using C = LineCtl;

// Three decimals show a km to the metre, and the zero before the decimal sign stays for values
// below 1.
std::string Km(double v) { return FormatFloat("#,##0.000", v); }
std::string Int(std::int64_t v) { return IntToStr(v); }

// Serves both the track grid's cell and the picture label of the profile panel, so the two name a
// class alike.
std::string KlassenText(std::int32_t k) {
    switch (k) {
    case kGleisZweigleisig: return "zweigl.";
    case kGleis3bis6: return "3-6 Gl";
    case kGleisAb7: return " >7 Gl";
    case kGleisEingleisig: return "eingl.";
    default: return IntToStr(k); // a class the chooser does not offer, as stored
    }
}

// The header becomes row 0 of the grid, so data rows start at 1. The braces pick vector's range
// constructor, because a pointer to const char* does not convert to a string.
std::vector<std::string> Kopf(std::initializer_list<const char*> k) { return {k.begin(), k.end()}; }

// What the km edits accept: the start km is never negative.

// The controls of one section-table page (Count where the page has none).
struct TableCtls {
    // The key by which TablePage finds its row in kTables.
    LineGrid g;
    // kTables fills these fields by position, so a field added or moved here needs the same change
    // in each of its rows.
    C grid, fehler, steig, bezug, anf, ende, teilen, zusam, anfuegen, einf, loe, x1Label, x1, ykmLabel, ykm;
};
// Count stands for no control and must not be used as an index into the view; the helpers test for
// it first.
constexpr C kNone = C::Count;
// The profile grid (LineGrid::OLA) has no row here, since ProfilSeite fills that page. TablePage
// uses what it finds without a test, so it may only be called for a grid listed here.
constexpr TableCtls kTables[] = {
    {LineGrid::Kappa, C::KappaGrid, C::LBKappaFehler, C::LabelKappaSteig, C::CBKappaBezugZeigen, C::CBKaAnfZeigen,
     C::CBKaEndeZeigen, C::ButtonKappaTeilen, C::ButtonKappaZusam, kNone, kNone, kNone, C::LabelKappaX1,
     C::NENAx1Kappa, C::LabelKappaYkm, C::NENAykmKappa},
    {LineGrid::Gleis, C::GleisGrid, C::LBGleisFehler, C::LabelGleisSteig, C::CBGleisBezugZeigen, C::CBGlAnfZeigen,
     C::CBGlEndeZeigen, C::ButtonGleisTeilen, C::ButtonGleisZusam, kNone, kNone, kNone, C::LabelGleisX1,
     C::NENAx1Gleise, C::LabelGleisYkm, C::NENAykmGleise},
    {LineGrid::Seil, C::SeilGrid, C::LBSeileFehler, C::LabelSeileSteig, C::CBSeilBezugZeigen, C::CBSeilAnfZeigen,
     C::CBSeilEndeZeigen, kNone, kNone, C::ButtonSeilAnf, C::ButtonSeilEinf, C::ButtonSeilLoe, kNone, kNone,
     C::LabelSeilYkm, C::NENAykmSeil},
    {LineGrid::Erder, C::ErderGrid, C::LBErderFehler, C::LabelErderSteig, C::CBErderBezugZeigen, C::CBErderAnfZeigen,
     C::CBErderEndeZeigen, C::ButtonErderTeilen, C::ButtonErderZusam, kNone, kNone, kNone, C::LabelErderX1,
     C::NENAx1Erder, C::LabelErderYkm, C::NENAykmErder},
    {LineGrid::Fehl, C::FehlGrid, C::LBFehlFehler, C::LabelFehlSteig, C::CBFehlBezugZeigen, kNone, kNone, kNone,
     kNone, C::ButtonFehlAnf, C::ButtonFehlEinf, C::ButtonFehlLoe, kNone, kNone, C::LabelFehlYkm, C::NENAykmFehl},
};

// A caption and whether the control shows.
void Knopf(LineView& v, C c, std::string caption, bool visible) {
    // Lets TablePage set the full set of row buttons on each page without asking which of them the
    // page has.
    if (c == kNone) return;
    v[c].text = std::move(caption);
    v[c].visible = visible;
}

} // namespace

// Builds header, column widths and one row per entry, then asks ZelleVon about each cell below the
// header; a cell without an answer gets no edit. Needs an open line, as EKO_ is read at once.
GridView LineEditor::Gitter(LineGrid g) const {
    const TStrecke& s = *EKO_;
    // With the graphic list on, the plan columns get width 0 but stay in the rows, so the column
    // numbers that ZelleVon and Cell work with do not shift.
    const std::int32_t x = StrGrafListe_ ? 0 : 35;
    GridView gr;
    gr.row = Row(g);
    switch (g) {
    case LineGrid::Kappa:
        gr.cells.push_back(Kopf({"Nr", "Bezeichnung", "von km", "Bezeichnung", "bis km", "Kappa", "x2Plan"}));
        gr.widths = {20, 70, 45, 70, 45, 40, x};
        // Entry 0 of the table is skipped, so grid row r is always entry r of the line's table. An
        // empty table gives the header alone.
        for (std::size_t r = 1; r < s.Kappa.size(); ++r) {
            const TKappaDaten& z = s.Kappa[r];
            gr.cells.push_back({Int(std::int64_t(r)), z.AnfBez, Km(z.Anfkm), z.EndBez, Km(z.Endkm), FloatToStr(z.Kappa),
                                Int(z.NAx2Kappa)});
        }
        break;
    case LineGrid::Gleis:
        gr.cells.push_back(
            Kopf({"Nr", "Bezeichnung", "von km", "Bezeichnung", "bis km", "Gleise", "Fahrltg", "x2Plan"}));
        // The "Fahrltg" column keeps its place at width 0 while Beproo is off.
        gr.widths = {20, 70, 45, 70, 45, 48, s.Beproo ? 40 : 0, x}; // "zweigl." whole
        for (std::size_t r = 1; r < s.Gleis.size(); ++r) {
            const TGleisDaten& z = s.Gleis[r];
            // The profile list may be shorter than the track table; such a row gets an empty cell
            // instead of a read past the end.
            const std::string leiter = r < s.GlOLA.size() ? Int(s.GlOLA[r].OLALtgZahl) : "";
            gr.cells.push_back({Int(std::int64_t(r)), z.AnfBez, Km(z.Anfkm), z.EndBez, Km(z.Endkm),
                                KlassenText(z.GleisAnzahl), leiter, Int(z.NAx2Gleis)});
        }
        break;
    case LineGrid::Seil:
        gr.cells.push_back(Kopf({"Nr", "Bezeichnung", "von km", "Bezeichnung", "bis km", "x1Plan", "x2Plan"}));
        gr.widths = {20, 70, 45, 70, 45, x, x};
        for (std::size_t r = 1; r < s.Seil.size(); ++r) {
            const TSeilDaten& z = s.Seil[r];
            // A rope row carries its own x1 beside x2, where the Kappa, Gleis and Erder pages have
            // one x1 edit for the whole page.
            gr.cells.push_back({Int(std::int64_t(r)), z.AnfBez, Km(z.Anfkm), z.EndBez, Km(z.Endkm), Int(z.NAx1Seil),
                                Int(z.NAx2Seil)});
        }
        break;
    case LineGrid::Erder:
        gr.cells.push_back(Kopf({"Nr", "Bezeichnung", "von km", "Bezeichnung", "bis km", "rX", "x2Plan"}));
        gr.widths = {20, 70, 45, 70, 45, 30, x};
        for (std::size_t r = 1; r < s.Erder.size(); ++r) {
            const TErderDaten& z = s.Erder[r];
            gr.cells.push_back({Int(std::int64_t(r)), z.AnfBez, Km(z.Anfkm), z.EndBez, Km(z.Endkm),
                                FormatFloat("0.00", z.rXX), Int(z.NAx2Erder)});
        }
        break;
    case LineGrid::Fehl:
        gr.cells.push_back(Kopf({"Nr", "Bezeichnung", "am km", "Differenz (km)", "xPlan"}));
        // The plan column has a fixed width here, because this page keeps its plan positions even
        // with the graphic list on.
        gr.widths = {20, 70, 45, 70, 35};
        for (std::size_t r = 1; r < s.Fehler.size(); ++r) {
            const TkmFehler& z = s.Fehler[r];
            gr.cells.push_back(
                {Int(std::int64_t(r)), z.FehlerBez, Km(z.Fehlkm), Km(z.Differenzkm), Int(z.NAxFehler)});
        }
        break;
    case LineGrid::OLA: {
        gr.widths = {36, 159, 50, 55, 55, 55, 20, 20, 52, 65}; // "(12B)" whole, same total
        gr.cells.push_back(Kopf({"Nr", "Leitungsart", "Gleisbez.", "Gleisabst.", "Gleishöhe", "Ltgshöhe", "xB.",
                                 "yB.", "Glversatz", "Bezeichnung"}));
        const TGlOLA* P = Profil();
        // The stored count is held to 0..kMaxLeiter before it is used to index the conductors.
        // Without a profile it is 0 and only the header remains.
        const std::int32_t n = P ? std::clamp(P->OLALtgZahl, 0, kMaxLeiter) : 0;
        for (std::int32_t k = 1; k <= n; ++k) {
            const TOLALeiter& z = P->OLALtg[std::size_t(k)];
            const std::string mark = z.Uebernommen ? "B" : "";
            // Conductor 12 that is a Begleiter and was taken over shows as "(12B)", a plain own
            // conductor 3 as " 3"; the leading blank takes the place of the bracket.
            gr.cells.push_back({IstBegleiter(z.LtgArt) ? "(" + Int(k) + mark + ")" : " " + Int(k) + mark,
                                std::string(LtgArtText(z.LtgArt)), z.Gleisbez, FormatFloat("#,##0.0", z.Gleisabstand),
                                FormatFloat("#,##0.0", z.Gleishoehe), FormatFloat("#,##0.0", z.Ltgshoehe),
                                FormatFloat("#,##0", z.xB), FormatFloat("#,##0", z.yB),
                                FormatFloat("#,##0.000", z.Glversatz), z.Bezeichnung});
        }
        break;
    }
    }
    // The cells the user can enter, each with its rule or its entries.
    for (int r = 1; r < gr.rows(); ++r)
        for (int c = 0; c < int(gr.cells[std::size_t(r)].size()); ++c)
            if (const auto art = ZelleVon(g, r, c)) gr.SetEdit(r, c, art->edit);
    return gr;
}

// Fills one section page: grid, km messages, show-flags, row buttons and plan positions. The
// switch collects what differs between the tables, and the steps after it are the same for all of
// them.
void LineEditor::TablePage(LineView& v, LineGrid g) const {
    const TStrecke& s = *EKO_;
    const TableCtls& t = *std::find_if(std::begin(kTables), std::end(kTables), [g](const TableCtls& k) { return k.g == g; });
    // The count includes the header, so the last data row is zeilen - 1.
    const std::int32_t zeilen = GridZeilen(g);
    const std::int32_t row = Row(g);
    v[t.grid].grid = Gitter(g);

    const std::vector<std::string>* fehler = nullptr;
    // The show-flags of the page: what they show and the line's field.
    bool bezug = false, anf = false, ende = false;
    // x1 stays 0 on the rope and fault pages, where it is not shown because their x1 control is
    // kNone.
    std::int32_t x1 = 0, ykm = 0;
    switch (g) {
    case LineGrid::Kappa:
        fehler = &meldungen_.Kappa;
        bezug = s.KappakmBezZeigen, anf = s.KakmAnfZeigen, ende = s.KakmEndeZeigen;
        x1 = s.NAx1Kappa, ykm = s.NAykmKappa;
        break;
    case LineGrid::Gleis:
        fehler = &meldungen_.Gleis;
        bezug = s.GleiskmBezZeigen, anf = s.GlkmAnfZeigen, ende = s.GlkmEndeZeigen;
        x1 = s.NAx1Gleise, ykm = s.NAykmGleise;
        break;
    case LineGrid::Seil:
        fehler = &meldungen_.Seil;
        bezug = s.SeilkmBezZeigen, anf = s.SeilkmAnfZeigen, ende = s.SeilkmEndeZeigen;
        ykm = s.NAykmSeile;
        break;
    case LineGrid::Erder:
        fehler = &meldungen_.Erder;
        bezug = s.ErderkmBezZeigen, anf = s.ErderkmAnfZeigen, ende = s.ErderkmEndeZeigen;
        x1 = s.NAx1Erder, ykm = s.NAykmErder;
        break;
    case LineGrid::Fehl:
        fehler = &meldungen_.Fehler;
        bezug = s.FehlerkmBezZeigen;
        ykm = s.NAykmFehler;
        break;
    // Leaves before fehler is dereferenced, as no message list was chosen for this grid.
    case LineGrid::OLA: return;
    }
    // Copies the messages already held by the editor; no km is checked here, so whoever changes
    // the kms has to renew meldungen_ before View() runs.
    v[t.fehler].items = *fehler;
    const std::string R = FormatFloat("#,##0.0", s.PlanStrecke.Anfkm) + " - " + FormatFloat("#,##0.0", s.PlanStrecke.Endekm);
    v[t.steig].text = "Kilometrierung " + R + (s.PlanStrecke.Steigung ? " steigend" : " fallend");

    // The plan-position controls and show-flags go with the graphic list;
    // the fault page keeps its y and its flag.
    const bool positionen = !StrGrafListe_ || g == LineGrid::Fehl;
    // The fault page has no start and end flags, so kNone is passed over here.
    auto flag = [&](C c, bool on) {
        if (c == kNone) return;
        v[c].checked = on;
        v[c].visible = positionen;
    };
    flag(t.bezug, bezug);
    flag(t.anf, anf);
    flag(t.ende, ende);
    // A single rope shows both its ends.
    if (g == LineGrid::Seil) v[t.anf].enabled = v[t.ende].enabled = s.SeilZahl() != 2;

    Knopf(v, t.teilen, "Zeile " + Int(row) + " teilen", true);
    // Merging needs a row below the current one. With three sections zeilen is 4: row 2 offers
    // "Zeile 2+3 vereinen", row 3 hides the button.
    Knopf(v, t.zusam, "Zeile " + Int(row) + "+" + Int(row + 1) + " vereinen", row < zeilen - 1);
    // Appending is offered in any state, so that an empty table can get its first row; the current
    // row is then 0, the header.
    Knopf(v, t.anfuegen, row == 0 ? "neue Zeile beginnen" : "nach Zeile " + Int(zeilen - 1) + " anfügen", true);
    Knopf(v, t.loe, "Zeile " + Int(row) + " löschen", row != 0);
    // Inserting needs a data row to stand before: it is hidden when the table holds only its
    // header or the header is the current row.
    Knopf(v, t.einf, "vor Zeile " + Int(row) + " einfügen", !(zeilen < 2 || row == 0));

    // Edit and label show and hide together, and both are kNone where a page lacks them, so
    // testing the edit is enough. The rule and up-down range that View() set earlier stay as they
    // are.
    auto number = [&](C c, C label, std::int32_t value) {
        if (c == kNone) return;
        v[c].text = NumEditText(value);
        v[c].visible = positionen;
        v[label].visible = positionen;
    };
    number(t.x1, t.x1Label, x1);
    number(t.ykm, t.ykmLabel, ykm);
}

// Works in three steps: what holds without a profile, then hiding the controls that need one, then
// filling them from the profile shown. A control added for the profile belongs in the hiding list
// too if it must vanish without one.
void LineEditor::ProfilSeite(LineView& v) const {
    const TStrecke& s = *EKO_;
    const TStrecke* R = s.StreckeBezugObj;
    v[C::OLAGrid].grid = Gitter(LineGrid::OLA);
    std::vector<std::string>& kopie = v[C::CBOLAKopie].items;
    // "kein" takes index 0, so the index of an entry is also the number of its profile.
    kopie.push_back("kein");
    for (std::int32_t i = 1; i < s.GleisZahl(); ++i) kopie.push_back("Profil " + Int(i));
    // The text names the profile before the one shown: picture 3 gives "Profil 2", while picture 1
    // has none before it and gives "-".
    v[C::CBOLAKopie].text = s.BildAk < 2 ? "-" : "Profil " + Int(s.BildAk - 1);
    // Set before the return below, so that the panel follows the active page even when the line
    // has no profile.
    v[C::PanelOLA].visible = page_ == LinePage::OLA;

    const TGlOLA* P = Profil();
    // Without a profile the page's row controls and the panel's show nothing.
    for (C c : {C::ButtonQuelleLoe, C::ButtonQuelleAnf, C::SpeedButtonrauf, C::SpeedButtonrunter, C::GBOLAFenster,
                C::NENAxOLA, C::NENAyOLA, C::RGVerbBild, C::SBBildAb, C::SBBildAuf, C::ButtonBildFinden,
                C::GBOLASpiegel, C::LabelAbstandBezug, C::EditxOLABezug, C::LabelhoeheBezug, C::EdityOLABezug})
        v[c].visible = false;
    if (!P) return;
    const std::int32_t n = std::clamp(P->OLALtgZahl, 0, kMaxLeiter);
    const std::int32_t row = Row(LineGrid::OLA);
    // The current row is checked against the bounds first, since it is kept from one opening to
    // the next and is used as an index here.
    const bool uebernommen = row >= 0 && row <= kMaxLeiter && P->OLALtg[std::size_t(row)].Uebernommen;
    // A conductor that was taken over cannot be deleted, nor can the only one left, so a profile
    // keeps at least one.
    Knopf(v, C::ButtonQuelleLoe, "Zeile " + Int(row) + " löschen", !uebernommen && !(row == 1 && n == 1));
    // Still offered at 28 conductors, gone at 29. This goes by the stored count, not by the
    // clamped n.
    Knopf(v, C::ButtonQuelleAnf, "nach Zeile " + Int(P->OLALtgZahl) + " anfügen", P->OLALtgZahl <= 28);
    v[C::SpeedButtonrunter].visible = row > 1;
    v[C::SpeedButtonrauf].visible = row <= n - 2;
    v[C::LabelOLALeiterZahl].text = Int(P->OLALtgZahl) + " Einzeleiter";
    v[C::LabelRRuckleiterZahl].text = Int(P->SeilOLAzahl) + " Seil(e)";
    v[C::CCBKabelAn].checked = P->KabelAN;

    auto number = [&](C c, std::int32_t value, bool visible) {
        v[c].text = NumEditText(value);
        v[c].visible = visible;
    };
    // The four window edits are set visible themselves; whether the user sees them is decided by
    // their group GBOLAFenster below, which needs IstBild.
    number(C::NEOLABreite, P->OLABreite, true);
    number(C::NEOLAHoehe, P->OLAHoehe, true);
    number(C::NEOLAGleis, P->OLAGleis, true);
    number(C::NEOLAAbstand, P->OLAAbstand, true);
    number(C::NENAxOLA, P->NAxOLA, P->IstBild);
    number(C::NENAyOLA, P->NAyOLA, P->IstBild);
    v[C::GBOLAFenster].visible = P->IstBild;
    v[C::ButtonBildFinden].visible = P->IstBild;
    v[C::CCBBildNull].checked = P->IstBild;
    v[C::ColorOLAVBild].color = P->VOLABildFarbe;
    v[C::RGVerbBild].visible = s.BildAk > 1 && P->IstBild;
    v[C::RGVerbBild].itemIndex = verbIndex_;
    // A picture number outside the track table gives an empty class. A negative one is caught by
    // the same test, because the cast turns it into a very large number.
    const std::string klasse =
        std::size_t(s.BildAk) < s.Gleis.size() ? KlassenText(s.Gleis[std::size_t(s.BildAk)].GleisAnzahl) : "";
    v[C::LabelBild].text = "Zeile/Bild " + Int(s.BildAk) + " (" + klasse + ")";
    // GleisZahl() counts entry 0 as well: at 4 the pictures run from 1 to 3, and the button goes
    // at 3.
    v[C::SBBildAuf].visible = s.BildAk < s.GleisZahl() - 1;
    v[C::SBBildAb].visible = s.BildAk > 1;

    // Without a reference line the link controls stay hidden by the loop above. With one, the
    // group still needs that line's Beproo, and the distance and height fields need a linked
    // profile.
    if (R) {
        NameCaption(v[C::GBOLASpiegel], "", R->BezText.t);
        std::vector<std::string>& spiegel = v[C::CBOLASpiegel].items;
        spiegel.push_back("keines");
        for (std::int32_t i = 1; i < R->GleisZahl(); ++i) spiegel.push_back("Profil " + Int(i));
        v[C::GBOLASpiegel].visible = R->Beproo;
        for (C c : {C::LabelAbstandBezug, C::EditxOLABezug, C::LabelhoeheBezug, C::EdityOLABezug})
            v[c].visible = P->BildBezug1 >= 1;
        v[C::LabelBildBezug].text =
            P->BildBezug1 < 1 ? "kein Verknüpfung" : "mit Profil " + Int(P->BildBezug1) + " verknüpft";
    }
    v[C::CBOLASpiegel].text = P->BildBezug1 < 1 ? "-" : "Profil " + Int(P->BildBezug1);
    // The values, the controls and dezimal_ are all indexed by LineDecimal, so these two arrays
    // must keep the order of that enum.
    const double dezimal[] = {P->Kabeltiefe, P->OLAxBezugR, P->OLAyBezugR};
    const C dezimalCtl[] = {C::EditKabeltiefe, C::EditxOLABezug, C::EdityOLABezug};
    for (std::size_t i = 0; i < 3; ++i) {
        ControlView& cv = v[dezimalCtl[i]];
        // A text still being typed goes before the stored value, so the field is not reformatted
        // under the user's hands; once the entry is empty, the stored value shows with one
        // decimal.
        cv.text = dezimal_[i] ? dezimal_[i]->text : FormatFloat("##0.0", dezimal[i]);
        cv.rule = DezimalRegel(LineDecimal(i));
        cv.keepTyped = dezimal_[i].has_value();
    }
}

// Builds a fresh view at each call and keeps nothing between calls, so what the form shows cannot
// lag behind the line.
LineView LineEditor::View() const {
    LineView v;
    v.messages = Messages();
    v.close = close_;
    v.accepted = accepted_;
    // The captions stand in the order of LinePage, because the page number is used directly as the
    // index below.
    v[C::Pages].items = {"Anordnung", "Kappa", "Gleise", tabOLACaption_, "Rückleiterseile", "Erdung rX",
                         "Fehlstelle", "Strecke"};
    v[C::Pages].itemIndex = int(page_);
    if (!EKO_) {
        // Before the first opening there is no line and no profile to show.
        v[C::PanelOLA].visible = false;
        // Everything after this point reads the line through EKO_.
        return v;
    }
    const TStrecke& s = *EKO_;
    const TStrecke* R = s.StreckeBezugObj;

    v.caption = "Strecke " + s.BezText.t + " ändern (Objekt: " + s.FIndex + ")" + " max Anzahl [" +
                Int(MaxKTZahl_) + "]";

    // Text edits.
    const std::pair<C, const std::string*> texte[] = {
        {C::StrNameEdit, &s.BezText.t},         {C::EditStreckeLi, &s.PlanStrecke.StreckeLi},
        {C::EditStreckeLi2, &s.PlanStrecke.StreckeLi2}, {C::EditStreckeRe, &s.PlanStrecke.StreckeRe},
        {C::EditStreckeRe2, &s.PlanStrecke.StreckeRe2}};
    for (const auto& [c, t] : texte) {
        v[c].text = *t;
        v[c].rule = kTextField;
    }

    // Every whole-number edit: its value, its rule and its up-down.
    for (std::size_t i = 0; i < std::size_t(C::Count); ++i) {
        // Null for a control that is not a whole-number edit; the table behind LineNumber alone
        // decides which controls take part.
        const LineNumInfo* n = LineNumber(C(i));
        if (!n) continue;
        ControlView& cv = v.ctl[i];
        cv.text = NumEditText(ZahlWert(n->f));
        cv.rule = ZahlRegel(*n);
        // The up-down steps within its range and the field's rule: a step
        // never goes where a typed value would be held.
        cv.upDown = true;
        // The narrower bound wins on each side: an up-down range of 0 to 1000 with a rule of 10 to
        // 500 steps from 10 to 500.
        cv.upDownMin = std::max(n->lo, std::int32_t(cv.rule.min));
        cv.upDownMax = std::min(n->hi, std::int32_t(cv.rule.max));
        // Refused typing never reached the line, so the text set above is still the stored value;
        // the flag marks the one edit whose typed text is to stay.
        cv.keepTyped = C(i) == refused_;
    }

    // "Anordnung"
    v[C::StrTextColor].color = s.BezText.Farbe;
    v[C::StrTextColorHint].color = s.BezText.HFarbe;
    // In the order of KmFeld, which also indexes kmTexts_ and kmSilver_; it differs from the order
    // of the controls on the page.
    const C kms[] = {C::kmAnfEdit, C::kmEndeEdit, C::StartkmEdit, C::BezugkmEdit};
    for (std::size_t i = 0; i < 4; ++i) {
        ControlView& cv = v[kms[i]];
        const auto& getippt = kmTexts_[i];
        cv.text = getippt ? getippt->text : Km(KmWert(s, KmFeld(i)));
        cv.rule = KmRegel(KmFeld(i));
        cv.silver = kmSilver_[i];
        cv.keepTyped = getippt.has_value();
    }
    v[C::LabelFehler].text = labelFehler_;
    v[C::LabelFehler].color = clRed; // the form paints it red
    // The direction follows from the kms; it is shown, not chosen.
    v[C::kmLaufRadioG].itemIndex = s.PlanStrecke.Steigung ? 0 : 1;
    v[C::kmLaufRadioG].enabled = false;
    // Offers the lines that may serve as reference. The line itself is left out by its FIndex, and
    // so is any line for which BezugFuehrtZurueck holds, as lines referring back to each other
    // would form a circle.
    for (const TStrecke* k = StreckeKette_; k; k = k->FStreckeNachF)
        if (k->FIndex != s.FIndex && !BezugFuehrtZurueck(s, k)) v[C::CBBezugStr].items.push_back(k->BezText.t);
    // The choice and the button to leave the reference exclude each other: a line with a reference
    // must leave it before another can be chosen.
    v[C::CBBezugStr].visible = R == nullptr;
    v[C::CBBezugStr].text = R ? R->BezText.t : "keine Bezugsstrecke";
    Knopf(v, C::StreckeBezugButton, "", R != nullptr);
    if (R) NameCaption(v[C::StreckeBezugButton], "Bezugsstrecke ", R->BezText.t, " verlassen");
    NameCaption(v[C::ButtonStreckeAus], "", s.BezText.t, s.BezText.ist ? " Aus" : " An");
    NameCaption(v[C::ButtonStrLoe], "", s.BezText.t, " löschen");

    // Table pages
    for (const TableCtls& t : kTables) TablePage(v, t.g);
    v[C::RadioGroupFreq].itemIndex = s.Frequenz ? 0 : 1;
    v[C::CBStreckeSystem].items = {"ein System", "zentral/16,7Hz", "dezentral/16,7Hz", "3.System/50Hz",
                                   "4.System/16,7Hz"};
    // OLSystem is used as the index without conversion, so the entries above must keep the order
    // of its values.
    v[C::CBStreckeSystem].itemIndex = s.OLSystem;
    v[C::CCBSystemzeileAn].checked = s.SystemzeileAn;
    v[C::CCBFahrltgAn].checked = s.Beproo;
    // The profile page is closed until the switch is set; the page it leads
    // to says why.
    v[C::LabelProfilHinweis].text = "Fahrleitungsprofile erst mit Mehrleiterberechnung";
    v[C::LabelProfilHinweis].visible = !s.Beproo;

    // "Fahrleitung" and the profile panel
    ProfilSeite(v);

    // "Strecke"
    v[C::ColorPlanStrecke].color = s.PlanStrecke.VFarbe;
    v[C::ColorPlanStreckH].color = s.PlanStrecke.HFarbe;
    v[C::CBliBezugLinie].checked = s.BezLinieLi;
    v[C::CBreBezugLinie].checked = s.BezLinieRe;

    // The control whose text the rules cleaned shows the caret they left.
    if (cleaned_ != C::Count) {
        // Done last and only for caret and selection; the text itself was already set by the steps
        // above.
        ControlView& cv = v[cleaned_];
        cv.caret = cleanedText_.caret;
        cv.selStart = cleanedText_.selStart;
        cv.selLength = cleanedText_.selLength;
    }
    return v;
}

} // namespace beb
