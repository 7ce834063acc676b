#pragma once
#include "core/dialogs/control_view.h"
#include "core/dialogs/field_rules.h"
#include "core/base/atom.h"
#include "core/base/color.h"
#include "core/base/types.h"
#include "core/line/km_check.h"
#include "core/line/line_tables.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace beb {

class TStrecke;
class TTeilVerb;
struct TGlOLA;

// The eight pages of the line dialog, in their order.
enum class LinePage : std::uint8_t { Anordnung, Kappa, Gleise, OLA, Rueckleiter, Erdung, Fehlstelle, Strecke };
inline constexpr int kLinePageCount = 8;

// The line values behind the controls, as the rules address them.
// Integer edits.
enum class LineNum : std::uint8_t {
    StrTextX, StrTextY, StrWeite, StrTextHoehe,
    NAx1Kappa, NAykmKappa, NAx1Gleise, NAykmGleise, NAykmSeil, NAx1Erder, NAykmErder, NAykmFehl,
    PlanStrX, PlanStrY, PlanStrW, PlanStrA,
    OLAHoehe, OLABreite, OLAGleis, OLAAbstand, NAxOLA, NAyOLA,
};
// Text edits.
enum class LineText : std::uint8_t { Name, StreckeLi, StreckeLi2, StreckeRe, StreckeRe2 };
// Colour buttons.
enum class LineColor : std::uint8_t { StrText, StrTextHint, PlanStrecke, PlanStreckH, OLAVBild };
// Check boxes.
enum class LineFlag : std::uint8_t {
    KaAnf, KaEnde, KappaBezug, GlAnf, GlEnde, GleisBezug, SeilAnf, SeilEnde, SeilBezug,
    ErderAnf, ErderEnde, ErderBezug, FehlBezug, reBezugLinie, liBezugLinie,
    Systemzeile, Mehrleiter, BildNull, KabelAn,
};
// Decimal edits of the profile that keep their typed text until left.
enum class LineDecimal : std::uint8_t { Kabeltiefe, xOLABezug, yOLABezug };

// Every control of the line dialog whose look or content the rules decide.
// Pages is the page control (items: the captions, index: the page shown).
// GleisGridSpalte has no widget of its own: choosing it picks the column of
// the track grid's current row (the profile column opens that profile).
#define BEB_LINE_CONTROLS(X)                                                                                       \
    X(Pages, Page)                                                                                                 \
    /* "Anordnung" */                                                                                              \
    X(StrNameEdit, Edit) X(kmAnfEdit, Edit) X(kmEndeEdit, Edit) X(BezugkmEdit, Edit) X(StartkmEdit, Edit)          \
    X(kmLaufRadioG, Radio) X(LabelFehler, Label) X(CBBezugStr, Combo) X(StreckeBezugButton, Button)                \
    X(ButtonStreckeAus, Button) X(ButtonStrLoe, Button) X(NEStrTextX, Edit) X(NEStrTextY, Edit)                    \
    X(NEStrWeite, Edit) X(NEStrTextHoehe, Edit) X(StrTextColor, Color) X(StrTextColorHint, Color)                  \
    /* "Kappa" */                                                                                                  \
    X(KappaGrid, Grid) X(LBKappaFehler, List) X(LabelKappaSteig, Label) X(CBKappaBezugZeigen, Check)               \
    X(CBKaAnfZeigen, Check) X(CBKaEndeZeigen, Check) X(ButtonKappaTeilen, Button) X(ButtonKappaZusam, Button)      \
    X(LabelKappaX1, Label) X(NENAx1Kappa, Edit) X(LabelKappaYkm, Label) X(NENAykmKappa, Edit)                      \
    X(RadioGroupFreq, Radio) X(CBStreckeSystem, Combo) X(CCBSystemzeileAn, Check)                                  \
    /* "Gleise" */                                                                                                 \
    X(GleisGrid, Grid) X(GleisGridSpalte) X(LBGleisFehler, List) X(LabelGleisSteig, Label)                         \
    X(CBGleisBezugZeigen, Check) X(CBGlAnfZeigen, Check) X(CBGlEndeZeigen, Check) X(ButtonGleisTeilen, Button)     \
    X(ButtonGleisZusam, Button) X(LabelGleisX1, Label) X(NENAx1Gleise, Edit) X(LabelGleisYkm, Label)               \
    X(NENAykmGleise, Edit) X(CCBFahrltgAn, Check) X(LabelProfilHinweis, Label)                                     \
    /* "Rückleiterseile" */                                                                                        \
    X(SeilGrid, Grid) X(LBSeileFehler, List) X(LabelSeileSteig, Label) X(CBSeilBezugZeigen, Check)                 \
    X(CBSeilAnfZeigen, Check) X(CBSeilEndeZeigen, Check) X(ButtonSeilAnf, Button) X(ButtonSeilEinf, Button)        \
    X(ButtonSeilLoe, Button) X(LabelSeilYkm, Label) X(NENAykmSeil, Edit)                                           \
    /* "Erdung rX" */                                                                                              \
    X(ErderGrid, Grid) X(LBErderFehler, List) X(LabelErderSteig, Label) X(CBErderBezugZeigen, Check)               \
    X(CBErderAnfZeigen, Check) X(CBErderEndeZeigen, Check) X(ButtonErderTeilen, Button)                            \
    X(ButtonErderZusam, Button) X(LabelErderX1, Label) X(NENAx1Erder, Edit) X(LabelErderYkm, Label)                \
    X(NENAykmErder, Edit)                                                                                          \
    /* "Fehlstelle" */                                                                                             \
    X(FehlGrid, Grid) X(LBFehlFehler, List) X(LabelFehlSteig, Label) X(CBFehlBezugZeigen, Check)                   \
    X(ButtonFehlAnf, Button) X(ButtonFehlEinf, Button) X(ButtonFehlLoe, Button) X(LabelFehlYkm, Label)             \
    X(NENAykmFehl, Edit)                                                                                           \
    /* "Fahrleitung" */                                                                                            \
    X(OLAGrid, Grid) X(ButtonQuelleAnf, Button) X(ButtonQuelleLoe, Button) X(SpeedButtonrauf, Button)              \
    X(SpeedButtonrunter, Button) X(LabelOLALeiterZahl, Label) X(LabelRRuckleiterZahl, Label)                       \
    X(EditKabeltiefe, Edit) X(CCBKabelAn, Check) X(ButtonNeuSetzen, Button) X(CBOLAKopie, Combo)                   \
    /* The profile panel */                                                                                        \
    X(PanelOLA, Group) X(CCBBildNull, Check) X(NENAxOLA, Edit) X(NENAyOLA, Edit) X(ColorOLAVBild, Color)           \
    X(RGVerbBild, Radio) X(GBOLAFenster, Group) X(NEOLAHoehe, Edit) X(NEOLABreite, Edit) X(NEOLAAbstand, Edit)     \
    X(NEOLAGleis, Edit) X(LabelBild, Label) X(SBBildAb, Button) X(SBBildAuf, Button) X(ButtonBildFinden, Button)   \
    X(Button1, Button) X(GBOLASpiegel, Group) X(CBOLASpiegel, Combo) X(ButtonBildVersatzfinden, Button)            \
    X(LabelBildBezug, Label) X(LabelAbstandBezug, Label) X(EditxOLABezug, Edit) X(LabelhoeheBezug, Label)          \
    X(EdityOLABezug, Edit)                                                                                         \
    /* "Strecke" */                                                                                                \
    X(EditStreckeLi, Edit) X(EditStreckeLi2, Edit) X(EditStreckeRe, Edit) X(EditStreckeRe2, Edit)                  \
    X(NEPlanStrX, Edit) X(NEPlanStrY, Edit) X(NEPlanStrW, Edit) X(NEPlanStrA, Edit) X(ColorPlanStrecke, Color)     \
    X(ColorPlanStreckH, Color) X(CBliBezugLinie, Check) X(CBreBezugLinie, Check)
BEB_CONTROLS(LineCtl, std::uint16_t, BEB_LINE_CONTROLS)

using LineView = EditorView<LineCtl>;

// The grid control of a table and back (LineCtl::Count for no grid).
LineCtl GridCtl(LineGrid g);
std::optional<LineGrid> GridOf(LineCtl c);

// A whole-number edit of the dialog: the value it writes and its up-down's range.
struct LineNumInfo {
    LineCtl ctl;
    LineNum f;
    std::int32_t lo, hi;
};
const LineNumInfo* LineNumber(LineCtl c);

// Where the preview is to go: zoom and plan centre.
struct PreviewRequest {
    std::int32_t zoom = 0;
    TPoint centre;
    bool operator==(const PreviewRequest&) const = default;
};

// The rules of the line dialog. It edits one line in place: every action
// writes into the line at once (there is no cancel; every way of closing
// keeps what was done) and the actions that change the line end with the
// refresh, which keeps the line's derived data current (reference kms, last
// sections closed at the line end, the shown profile sorted) and
// recalculates every partial connection that runs along the line. Opening,
// choosing pages and rows and moving the preview write nothing into the
// plan. View() computes what the form shows. One editor serves the dialog
// for the whole run; the active page and the grids' current rows carry over
// from one opening to the next.
//
// The grids: Choose(grid, row, ...) moves the current row (header = 0);
// Cell(grid, row, column, index, text) enters a cell. Every editable cell
// is marked in its GridView with its field rule or its entries; a value
// outside the rule is refused with one message (the cell shows the plan's
// value again) or, where the rule holds it (plan positions, earthing rX,
// conductor data), stored at the bound with one message. Choose(
// GleisGridSpalte, column) is a click into the track grid's current row: its
// profile column opens that profile.
class LineEditor : public DialogEditor {
public:
    using Ctl = LineCtl;
    // Recalculates one partial connection (the plan's TV calculation).
    using TVAktu = std::function<void(TTeilVerb&)>;
    // Recalculates the plan after a change of the line given (the plan walks
    // its TVs: the line knows none), so that the TVs along it, the signals
    // summing their contributions and the TVs sharing those cables show
    // what OK gives.
    using StreckeAktu = std::function<void(const TStrecke&)>;

    // Opens the editor on line FO. FStrecke is the first line of the plan
    // (may be null), KTMZ the line counter shown in the caption, Anzeige the
    // graphic-list switch. Chooses the start page by the part of the line
    // that was hit; writes nothing into the plan. Plan positions are bound
    // by the plot size of the print settings handed in.
    void Begin(TStrecke* FO, TStrecke* FStrecke, std::int32_t KTMZ, bool Anzeige, StreckeAktu tvAktu);
    // After closing, however it happened: the line is unmarked and, when the
    // dialog changed anything, every line of the chain renews the rows it
    // takes over from its reference line and the partial connections along
    // the edited line are recalculated.
    void End();

    // The refresh after a change of the line: its derived data and the
    // partial connections along it.
    void Refresh();
    LineView View() const;

    // --- the verbs of the dialog protocol ---
    void Text(LineCtl c, const EditText& t);
    void Check(LineCtl c, bool on);
    void Color(LineCtl c, TColor color);
    void Choose(LineCtl c, int index, const std::string& text);
    void Click(LineCtl c);
    void Leave(LineCtl c);
    void Cell(LineCtl grid, int row, int col, int index, const std::string& text);
    // Every way closes the dialog (the changes stand); Return in a km field
    // being typed takes the km and leaves the dialog open.
    void Close(CloseWay how);

    TStrecke* Line() const { return EKO_; }
    std::int32_t Row(LineGrid g) const { return rows_[std::size_t(g)]; }
    const KmPruefung& Meldungen() const { return meldungen_; }
    // The preview move the last action asked for, once.
    std::optional<PreviewRequest> TakePreviewRequest();

private:
    // How a grid cell is entered: its editor in the view, whether a value
    // outside the rule is held at the bound (else refused) and the number
    // picture the grid shows it in (the value stored is the one shown).
    struct ZellenArt {
        CellEdit edit;
        bool halten = false;
        const char* bild = nullptr;
    };
    std::optional<ZellenArt> ZelleVon(LineGrid g, std::int32_t r, std::int32_t c) const;
    // Each verb starts a new action: what the last one cleaned is shown once.
    void NewAction();
    // The view state that follows the line without writing it: the km
    // messages, the grids' current rows, the profile link shown.
    void Zeigen();

    // Pages and grids.
    void SeiteWechseln(LinePage p);
    void ZeileWaehlen(LineGrid g, std::int32_t row);
    // Column 6 of the track grid: shows profile r on the page "Fahrleitung".
    void GleisProfilOeffnen(std::int32_t r);

    // Row buttons.
    void Teilen(LineGrid g);
    void Zusammen(LineGrid g);

    // Km axis: the text changed (cleaned and stored; a text that is no number
    // is shown silver with a message beside it); KmVerlassen when any of the
    // km edits or the cable depth is left.
    EditText KmTextAendern(KmFeld f, EditText t);
    void KmVerlassen();

    // Supply system and frequency.
    void SystemWaehlen(std::int32_t index);
    void FrequenzWaehlen(std::int32_t index);

    // Line data; each returns what its control is to show.
    void ZahlSetzen(LineCtl c, const LineNumInfo& n, const std::string& text);
    EditText TextSetzen(LineText f, EditText t);
    void FarbeSetzen(LineColor f, TColor c);
    void SchalterSetzen(LineFlag f, bool on);

    // Profile page and panel.
    EditText DezimalAendern(LineDecimal f, EditText t);
    // What the three decimal fields of the profile accept and store.
    static const FieldRule& DezimalRegel(LineDecimal f);
    void DezimalVerlassen(LineDecimal f);
    // A km or decimal field left with a text that is no number (a lone
    // comma): one message, and the field shows `bleibt` again.
    void NichtGelesen(const FieldRule& rule, const std::string& getippt, const std::string& bleibt);
    void BildAuf();
    void BildAb();
    void BildFinden();
    void BildVersatzFinden();

    TGlOLA* Profil() const;
    void PreviewAuf(const TGlOLA& P);
    void ZeilenBegrenzen();
    std::int32_t GridZeilen(LineGrid g) const;
    // What a whole-number edit accepts and where it holds a value.
    FieldRule ZahlRegel(const LineNumInfo& n) const;
    // Writes a whole-number edit's value into the line (with the label's
    // width kept right of its x).
    void ZahlSchreiben(LineNum f, std::int32_t v);
    // The label's origin and width are held 100 apart, from the label as
    // it stood when the typing in one of their fields began; leaving the
    // field (or any other action) ends that typing.
    void BeschriftungHalten();
    std::optional<LineNum> beschriftungOffen_;
    std::pair<std::int32_t, std::int32_t> beschriftungVor_{}; // origin and width before the typing
    std::int32_t ZahlWert(LineNum f) const;
    // A grid's view with its editable cells marked.
    GridView Gitter(LineGrid g) const;
    void TablePage(LineView& v, LineGrid g) const;
    void ProfilSeite(LineView& v) const;

    TStrecke* EKO_ = nullptr;
    TStrecke* StreckeKette_ = nullptr;
    std::int32_t MaxKTZahl_ = 0;
    bool StrGrafListe_ = false;
    StreckeAktu tvAktu_;

    LinePage page_ = LinePage::Rueckleiter;
    std::array<std::int32_t, 6> rows_{1, 1, 1, 1, 1, 1};
    // What a km edit and a decimal edit of the profile show while typed
    // (until left); nothing: the value stored.
    std::array<std::optional<EditText>, 4> kmTexts_;
    std::array<bool, 4> kmSilver_{};
    std::string labelFehler_;
    std::array<std::optional<EditText>, 3> dezimal_;
    std::string tabOLACaption_ = "Fahrleitung";
    std::int32_t verbIndex_ = 0;
    // A km is being typed: Return takes it instead of closing.
    bool kmGetippt_ = false;
    bool close_ = false;
    bool accepted_ = true;
    // The dialog changed the line since it was opened.
    bool geaendert_ = false;
    KmPruefung meldungen_;
    std::optional<PreviewRequest> preview_;
    // The control of this action whose text the rules cleaned (caret and
    // selection shown), and an edit whose text is refused (it keeps what was
    // typed; the line keeps its value).
    LineCtl cleaned_ = LineCtl::Count;
    EditText cleanedText_;
    LineCtl refused_ = LineCtl::Count;
};

} // namespace beb
