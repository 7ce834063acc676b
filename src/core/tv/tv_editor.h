#pragma once
#include "core/base/atom.h"
#include "core/base/color.h"
#include "core/base/types.h"
#include "core/dialogs/control_view.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_staende.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace beb {

class TSignal;
class TStrecke;
class TTeilVerb;
class TVCalcContext;
struct TAbBeleg;

// Every control of the TV dialog, named as the form names its widgets: the
// frame and the result panel, then the pages "Anordnung", "Fahrstrom/Ufw",
// "Kurzschluss" and "Abstand". The captions that never change are controls
// too, so that every widget the form names comes from this list.
#define BEB_TV_CONTROLS(X)                                                                                            \
    /* The page control; its pages have no kind: they are chosen through it */                                        \
    X(PageControlTV, Page) X(TVAnordnung) X(TVFahrstrom) X(TVKurzschluss) X(TVAbstand)                                \
    /* Above the pages */                                                                                             \
    X(LabelFehlerliste, Label) X(ListBoxFehler, List) X(GBUErg, Group) X(LabelAbsAnz, Label)                          \
    X(LabelAbverhAnz, Label) X(LabelXAnz, Label) X(LabelMAnz, Label) X(LabelRfKennzahl, Label)                        \
    X(LabelRfAbschnitte, Label) X(LabelFeldstark, Label) X(LabelrFFehlerAnz, Label) X(SpannungsGrid, Grid)            \
    X(LabelTVEnde, Label) X(LabelFehlerStrom, Label)                                                                  \
    /* "Anordnung" */                                                                                                 \
    X(StrnrLabel, Label) X(TVNameEdit, Edit) X(LabelBezx, Label) X(NETextX, Edit) X(NETextY, Edit)                    \
    X(LabelWeite, Label) X(NETextW, Edit) X(Label7, Label) X(ColorTV, Color) X(ColorTVHint, Color)                    \
    X(LabelTVNr, Label) X(CBTVNr, Combo) X(EditTVNr, Edit) X(CBTVStreckeBezug, Combo) X(StreckenwahlButton, Button)   \
    X(ButtonTVLoe, Button) X(ButtonTVAus, Button) X(LabelSigElem, Label) X(ListBoxSignal, List)                       \
    X(SignallosButton, Button) X(LabelSigneu, Label) X(CBSignalFrei, Combo) X(LabelSigSteig, Label)                   \
    X(GBreTVli, Group) X(LabelTVLinks, Label) X(LabelliErderg, Label) X(CBTVLinks, Combo)                             \
    X(ButtonTVLinksLoe, Button) X(RGLangPlus, Radio) X(CBTVrechts, Check) X(CBGegenlauf, Check)                       \
    X(GBgrafTabelle, Group) X(LabelTabHoehe, Label) X(NEzwgraf, Edit) X(LabelSpaltBreit, Label)                       \
    X(NEzwschritt, Edit) X(LabelBezGleis, Label) X(SBGleisRunter, Button) X(SBGleisRauf, Button)                      \
    X(RBTVTextAnzeige, Radio) X(CBStreckeinTV, Check)                                                                 \
    /* "Fahrstrom/Ufw" */                                                                                             \
    X(CBBStrom, Check) X(CBBildIB, Combo) X(LabelIFF, Label) X(EditIB, Edit) X(LabelIB, Label) X(LabelIBOrt, Label)   \
    X(EditkmIB, Edit) X(LabelIBkm, Label) X(EditIB2, Edit) X(LabelIFF2, Label) X(LabelIB2, Label)                     \
    X(CCBKoppelF, Check) X(LabelKoppel, Label) X(LabelIFKopp, Label) X(LabelFahrleitung, Label)                       \
    X(CBTVFahrleitung, Combo) X(EditFahrleitung, Edit) X(GBStromAnz, Group) X(CBStromZeigen, Check)                   \
    X(NENAxStrom, Edit) X(NENAyStrom, Edit) X(LabelykmNahBereich, Label) X(NENAykmNahBereich, Edit) X(CBUfw, Check)   \
    X(EditkmUfw, Edit) X(CCBLinieUfw, Check) X(LabelkmNahUfwli, Label) X(LabelkmNahUfwre, Label)                      \
    X(LabelxPlanMiUfw, Label) X(LabelxPlanUfw, Label) X(LabelVersatzlinksUfw, Label) X(NENAxliVersatzUfw, Edit)       \
    X(LabelVersatzmitteUfw, Label) X(NENAxMiVersatzUfw, Edit) X(LabelVersatzmitteUfw2, Label)                         \
    X(LabelVersatzrechtsUfw, Label) X(NENAxreVersatzUfw, Edit) X(LabelyPlanUfw, Label) X(NENAyVersatzUfw, Edit)       \
    X(CCBSSSUfw, Check) X(LabelySSSUfw, Label) X(NENAySSSUfw, Edit) X(LabelUfwkm, Label)                              \
    /* "Kurzschluss" */                                                                                               \
    X(CBKS1, Check) X(EditkmIK, Edit) X(EditIK, Edit) X(CCBLinieKS1, Check) X(LabelkmNahKS1li, Label)                 \
    X(LabelkmNahKS1re, Label) X(LabelxMPlanKS1, Label) X(LabelxPlanNahKS1, Label) X(LabelVersatzlinksKS1, Label)      \
    X(NENAxliVersatzKS1, Edit) X(LabelVersatzMitteKS1, Label) X(NENAxMiVersatzKS1, Edit)                              \
    X(LabelVersatzMitteKS12, Label) X(LabelVersatzrechtsKS1, Label) X(NENAxreVersatzKS1, Edit)                        \
    X(LabelyPlanKS1, Label) X(NENAyVersatzKS1, Edit) X(CCBBlitzKS1, Check) X(LabelyBlitzKS1, Label)                   \
    X(NENAyBlitzKS1, Edit) X(CBoxBlitzKS1, Color) X(LabelOrtKS1, Label) X(LabelkmKS1, Label) X(LabelIK, Label)        \
    X(LabelkAIK, Label) X(CBBildIK, Combo) X(CBKS2, Check) X(EditkmIK3, Edit) X(EditIK3, Edit)                        \
    X(CCBLinieKS2, Check) X(LabelkmNahKS2li, Label) X(LabelkmNahKS2re, Label) X(LabelxMiPlanKS2, Label)               \
    X(LabelxPlanNahKS2, Label) X(LabelVersatzlinksKS2, Label) X(NENAxliVersatzKS2, Edit)                              \
    X(LabelVersatzMitteKS2, Label) X(NENAxMiVersatzKS2, Edit) X(LabelVersatzMitteKS22, Label)                         \
    X(LabelVersatzrechtsKS2, Label) X(NENAxreVersatzKS2, Edit) X(LabelyPlanKS2, Label) X(NENAyVersatzKS2, Edit)       \
    X(CCBBlitzKS2, Check) X(LabelyBlitzKS2, Label) X(NENAyBlitzKS2, Edit) X(CBoxBlitzKS2, Color)                      \
    X(LabelOrtKS2, Label) X(LabelkmKS2, Label) X(LabelIK3, Label) X(LabelkAIK3, Label) X(CBBildIK3, Combo)            \
    X(RGStromAnzeige, Radio) X(CBNahbereich, Check) X(LabelykmNahbereich2, Label) X(NENAykmNahbereich2, Edit)         \
    /* "Abstand" */                                                                                                   \
    X(KabelAbstand, Grid) X(ButtonTeilen, Button) X(ButtonZusamm, Button) X(LabelAbAnzeige, Label)                    \
    X(GBTVAnz, Group) X(CBNAxyZeigen, Check) X(NENAxZW, Edit) X(NENAyZW, Edit) X(LabelkmY, Label)                     \
    X(NENAykmKabel, Edit) X(ButtonAbgleich, Button) X(ButtonStreckenAbgelich, Button) X(LabelTVBezug, Label)          \
    X(CBSignalStart, Combo) X(LabelTVSort, Label) X(NETVSchritt, Edit) X(ButtonTVSort, Button)                        \
    X(ButtonMatrix, Button)
BEB_CONTROLS(TVCtl, std::uint16_t, BEB_TV_CONTROLS)
using TVView = EditorView<TVCtl>;

// Pages of the dialog, in their order.
enum class TVPage : int { Anordnung = 0, Fahrstrom = 1, Kurzschluss = 2, Abstand = 3 };

// What the TV dialog needs of its plan: the chain heads, the plan's own
// calculation work area and the TV counters. The plan fills it in
// (PlanDocument::TVDialogRefs); the editor knows no document.
struct TVPlanRefs {
    TStrecke* const* StreckeKette = nullptr;
    TSignal* const* Signalkette = nullptr;
    TTeilVerb* const* TVKette = nullptr;
    TVCalcContext* Berechnung = nullptr;
    std::int32_t TVZaehler = 0;              // identifiers handed out so far
    const std::int32_t* TVNrmax = nullptr;   // highest TV number in use
    std::vector<bool>* TVIst = nullptr;      // the plan's TV-number occupancy
    bool GrafListe = false;
    // The plan's whole calculation, with the calculation on: every edit is
    // shown as OK gives it, with the other TVs on a shared cable and the
    // signals' sums computed anew. Without it only the TV is computed.
    std::function<void()> Rechnen;
    // After an edit of the TV alone, with the whole plan calculated since
    // the dialog opened: what Rechnen gives, computing only the TVs the
    // edit can reach.
    std::function<void(TTeilVerb&)> RechnenTV;
    // Whether the plan is calculated as it stands, as Rechnen would give it
    // now: the opening then computes the TV alone, changes no other TV, and
    // an edit computes the TV with its reach (RechnenTV).
    std::function<bool()> GerechnetWieGanz;
    // Told when the dialog changes an element other than its TV (a boundary
    // signal's place, the reference line's rows or plan places).
    std::function<void()> AndereGeaendert;
    // Told when the dialog closes with nothing changed: its TV holds what it
    // held at the opening, and no other element was changed.
    std::function<void()> Unveraendert;
    // The TVs' sections as the last committed action left them, given back
    // before a half-typed entry is calculated; and the commit of an action.
    std::function<void()> SektionenZurueck;
    std::function<void()> SektionenUebernommen;
};

// The rules of the TV dialog: one editor per dialog, reused for every TV.
// Open binds it to a plan and a TV; every operation changes the TV at once
// and leaves the view recomputed. The calculation runs in the plan's own
// work area.
//
// Every number the dialog takes, typed into a field or entered into a cell
// of the section grid, is read by the rule its view gives the field
// (FieldRead) before anything is written: a text that is no number stores
// nothing, a number beyond the field's bounds stores the bound, and either
// says why in the red label of the dialog (LabelFehlerStrom); a cell refuses
// it with one message and changes nothing.
class TVEditor : public DialogEditor {
public:
    using Ctl = TVCtl;

    TVEditor();

    // Opening (the dialog's Edit before it shows itself): marks the TV,
    // copies the plan's TV-number occupancy, resets the sorting choice,
    // refreshes and chooses the page by the TV's TVAnzeige.
    void Open(const TVPlanRefs& plan, TTeilVerb& tv);
    // The dialog has closed (after its modal loop): unmarks the TV, ends the
    // sorting choice and hands the number occupancy back to the plan.
    void Closed();
    bool IsOpen() const { return tv_ != nullptr; }

    TTeilVerb& TV() const { return *tv_; }
    // Full refresh: recalculates the TV, then brings the shown values back in
    // range as the dialog's fields do when they show them.
    void Refresh();
    // Every control as the form shows it: the page, the grids, the texts.
    TVView View() const;

    // --- the verbs of the dialog protocol ---
    void Text(TVCtl c, const EditText& e);
    void Check(TVCtl c, bool on);
    void Color(TVCtl c, TColor color);
    // Combos, lists, radio groups, the page (its index) and the section
    // grid's row (1 for the first section).
    void Choose(TVCtl c, int index, const std::string& text);
    void Click(TVCtl c);
    void Leave(TVCtl c);
    // A cell of the section grid the view marks editable was left with a text.
    void Cell(TVCtl c, int row, int col, int index, const std::string& text);
    // "alles klar", Enter, Esc and the close box all close the dialog, which
    // edits the TV in place and has nothing to take back: every way closes
    // as confirmed. Enter in a kilometre field being typed confirms the
    // field instead, as leaving it does, and the dialog stays.
    void Close(CloseWay how);

    // The section whose coupling matrix the last action asks to show, or 0.
    int MatrixSection() const { return matrixSection_; }

    // Occupancy of TV numbers as the dialog holds it (entry n-1: n taken).
    const std::vector<bool>& TVDIst() const { return TVDIst_; }
    const std::vector<std::string>& Fehlerliste() const { return errors_; }
    std::int32_t Schritt() const { return Schritt_; }

    // The rule of a field or of a cell of the section grid (Kind::None for
    // a cell that cannot be edited), as the view gives it.
    FieldRule RuleOf(TVCtl c) const;
    CellEdit CellEditOf(int row, int col) const;

    // The plan x a boundary may take: where a signal may stand, on the sheet
    // (from its left edge to its width).
    static constexpr std::int32_t kXPlanMin = 0;

    // Texts shared with the tests.
    static constexpr const char* kEingabeZuGross = "Eingabe zu groß (max 1000)";
    static constexpr double kMaxEingabe = 999.999;
    // A result-grid cell of a case whose current is switched off.
    static constexpr const char* kStromAus = "ausgeschaltet";

private:
    // A cell entered, before the commit Cell makes.
    void CellEntered(int row, int col, int index, const std::string& text);
    // Leaving a field, before the commit Leave makes.
    void LeaveField(TVCtl c);
    // The action is committed: its sections are the ones to start from.
    void Uebernehmen();
    // The per-control actions the verbs dispatch to.
    // ---- frame and page "Anordnung" ----
    void PageControlTVChange(TVPage page);
    void TVNameEditChange(const std::string& text);
    void ColorTVChange(TColor c);
    void ColorTVHintChange(TColor c);
    void CBTVNrChange(int item);
    void CBTVStreckeBezugChange(const std::string& lineName);
    void StreckenwahlButtonClick();
    void ButtonTVLoeClick();
    void ButtonTVAusClick();
    void CBTVLinksChange(const std::string& designation);
    void ButtonTVLinksLoeClick();
    void RGLangPlusClick(int item);
    void CBTVrechtsClick(bool on);
    void CBGegenlaufClick(bool on);
    void SBGleisRunterClick();
    void SBGleisRaufClick();
    void RBTVTextAnzeigeClick(int item);
    void CBStreckeinTVClick(bool on);

    // ---- section grid and boundary signals ----
    // Stores a cell's value the cell's rule let through.
    void StoreName(int row, int col, const std::string& name);
    void StoreKm(int row, int col, double km);
    void StoreWhole(int row, int col, std::int32_t z);
    // A click into the grid selects a row and shows its results.
    void KabelAbstandClick(int row);
    void CBSignalFreiChange(const std::string& designation);
    // A click on the boundary-signal list (item index, -1 for none); the
    // error list passes the signal list's current item.
    void ListBoxSignalClick(int item);
    void SignallosButtonClick();
    void ButtonTeilenClick();
    void ButtonZusammClick();

    // ---- table position, alignment and sorting ----
    void CBNAxyZeigenClick(bool on);
    void CBSignalStartChange(int item);
    void ButtonTVSortClick();
    void ButtonAbgleichClick();
    void ButtonStreckenAbgelichClick();
    void ButtonMatrixClick();

    // ---- currents and marks ----
    void CBBStromClick(bool on);
    void CBBildIBChange(int item);
    void CBBildIKChange(int item);
    void CBBildIK3Change(int item);
    void EditIBChange(const std::string& text);
    void EditIBExit();
    void EditkmIBChange(const std::string& text);
    void EditkmIBExit();
    void EditkmUfwChange(const std::string& text);
    void EditkmUfwExit();
    void EditIKChange(const std::string& text);
    void EditIKExit();
    void EditkmIKChange(const std::string& text);
    void EditkmIKExit();
    void EditIK3Change(const std::string& text);
    void EditIK3Exit();
    void EditkmIK3Change(const std::string& text);
    void EditkmIK3Exit();
    void CBUfwClick(bool on);
    void CBKS1Click(bool on);
    void CBKS2Click(bool on);
    void CCBLinieUfwClick(bool on);
    void CCBLinieKS1Click(bool on);
    void CCBLinieKS2Click(bool on);
    void CCBSSSUfwClick(bool on);
    void CCBBlitzKS1Click(bool on);
    void CCBBlitzKS2Click(bool on);
    void CBoxBlitzKS1Change(TColor c);
    void CBoxBlitzKS2Change(TColor c);
    void CBNahbereichClick(bool on);
    void RGStromAnzeigeClick(int item);
    void CBStromZeigenClick(bool on);
    void CBTVFahrleitungChange(const std::string& item);
    void CBTVFahrleitungExit(const std::string& typed);
    // A mark's position field (the current table, the near-zone row, a
    // mark's y, symbol y or line x) took the number v within its rule.
    void PositionChange(TVCtl c, std::int32_t v);

    // ---- the whole-number fields ----
    // A whole-number field's text changed: read by the field's rule, the
    // number (or the bound it passed) is stored, a text that is no number
    // stores nothing.
    void WholeChange(TVCtl c, const std::string& text);
    // Stores a whole-number field's number, which lies within its rule.
    void StoreWholeField(TVCtl c, std::int32_t v);
    // What a whole-number field shows of the TV.
    std::int64_t ShownWhole(TVCtl c) const;
    // The same for the fields of the three marks.
    std::int64_t MarkShown(TVCtl c) const;

    // Refresh steps. Recalc builds everything the view derives from the
    // calculation (the results, the error list with the order checks, the
    // labels that keep their text); every edit of an input runs it, a
    // keystroke's too.
    void Recalc();
    void ClampShownValues();
    void ResetMarkOffsets();
    void SetTexts();
    void SetMarkTexts();
    void OrderChecks();
    void RememberResultLabels();
    int ClampRow(int r) const;
    const TAbBeleg& Rech(int r) const;

    // Views of the parts.
    void ViewAnordnung(TVView& v) const;
    void ViewSections(TVView& v) const;
    void ViewLayout(TVView& v) const;
    void ViewCurrents(TVView& v) const;
    void ViewMarks(TVView& v) const;
    void ViewResult(TVView& v) const;

    // Helpers.
    std::vector<TSignal*> Signale(const std::string& designation) const;
    // Before an edit of an element other than the TV: the plan is told, and
    // the next calculation is the whole plan's (the TVs at a moved signal
    // are no reach of this TV's cable).
    void AndereAendern();
    bool andere_ = false; // AndereAendern since the opening
    TSignal* Signal(const std::string& designation) const;
    void KVUAllerSignaleLeeren();
    // Reads a current or kilometre field's text by its rule: the number, held
    // within the bounds, or none when it is no number (the beginning of one
    // stores nothing and says nothing until the field is left).
    std::optional<double> ReadDecimal(TVCtl field, const std::string& text, double current);
    // The value check of the current and kilometre fields.
    void CheckValue(TVCtl field, double& value);
    // A current or kilometre field changed; false when its text was no number.
    // A number is stored (a mark's kilometre moves its window) and the TV
    // calculated with it, as after every other edit.
    bool CurrentChange(TVCtl field, const std::string& text, double& target, int window = -1);
    void FieldExit(TVCtl field, double value);
    // A field's text was refused: it stays on show, silver, and the red
    // label says why.
    void Refuse(TVCtl field, const std::string& message);
    // A field holds a sound value again.
    void Accept(TVCtl field);
    void Full();
    void Light() {}
    // A sum or difference of stored numbers, held within the Integer range:
    // numbers of a plan read from a file may lie anywhere in it.
    static std::int32_t Sat(std::int64_t v) {
        return std::int32_t(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
    }
    void SetWindow(int mark, bool asIfOn);
    void InsertRefused(const std::string& text) { SayNote(text); }
    // Clears what belongs to one action before a verb runs.
    void BeginAction();

    TVPlanRefs plan_;
    // A box the TV shows, just switched on (schalter), takes a free place
    // on the sheet: its corner (x, y) moves by as much as the box
    // (bereich of the TV's layout) has to.
    void KastenPlatzieren(bool TTeilVerb::*schalter, TRect TVMasse::*bereich, std::int32_t& x, std::int32_t& y,
                          const std::string& was);
    TTeilVerb* tv_ = nullptr;
    TVCalcContext* calc_ = nullptr;
    // The TV as the plan held it before the opening, and its stored fields
    // once opened: the opening recalculates and tidies the TV to show it,
    // which a dialog left without a change must not leave in the plan.
    std::shared_ptr<const TTeilVerb> vorOeffnen_;
    std::vector<std::string> geoeffnet_;
    // The plan's other TVs before the opening: its calculation rewrites
    // them too (their sections follow the signals), which a plan whose
    // calculation the user switched off must not keep from a dialog left
    // without a change.
    TVStaende andereVorOeffnen_;

    // State of the dialog form; kept between openings where the form keeps it.
    std::int32_t MaxTVZahl_ = 0;
    std::int32_t TVMaxNr_ = 0;
    std::int32_t Schritt_ = 30;
    bool TVGrafListe_ = false;
    std::vector<bool> TVDIst_;
    TVPage page_ = TVPage::Abstand;
    int row_ = 1;
    std::string SignalBezz_;
    bool signallosShown_ = false;
    // The whole plan was calculated since the dialog opened.
    bool ganzGerechnet_ = false;
    // Opened on a plan calculated as it stands: the opening's calculation
    // computes the TV alone.
    bool wieGanzGeoeffnet_ = false;
    std::vector<std::string> fahrleitungen_;
    std::map<TVCtl, std::string> texts_;  // edit field texts as shown
    std::map<TVCtl, std::string> stored_; // whole-number fields: the TV's value as text
    // Whole-number fields showing a refused text (or a number beyond their
    // bounds) while the TV holds their last sound value.
    std::set<TVCtl> refused_;
    std::set<TVCtl> silver_;
    std::string fehlerStrom_;
    // The kilometre field being typed, which holds Enter back until it is
    // confirmed; Count for none.
    TVCtl holding_ = TVCtl::Count;
    TVCtl selectAll_ = TVCtl::Count;
    std::vector<std::string> errors_;
    // Labels the result panel leaves as they are in some cases.
    bool rfFehlerShown_ = false;
    std::string rfFehlerText_;
    std::string feldstarkText_;
    // Per action: the matrix asked for, the close.
    int matrixSection_ = 0;
    bool close_ = false;
    // The boundary-signal list's chosen entry (the error list acts on it).
    int signalRow_ = -1;
    std::vector<std::string> signalItems_;
    int errorRow_ = -1;
    std::vector<std::string> errorItems_;
    // Fields typed into since they were last left: leaving only those
    // hands their text on, as a field that was merely passed changes nothing.
    std::set<TVCtl> edited_;
};

// What changes at the start of section a compared with section a - 1.
std::string WechselText(const TTeilVerb& tv, int a);

} // namespace beb
