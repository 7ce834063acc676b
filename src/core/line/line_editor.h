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

// What the rules work out for the controls (View() lays it onto them).
struct LineDialogView;
struct LineTablePageView;

// Every control of the line dialog whose look or content the rules decide.
enum class LineCtl : int {
    // The page control: items are the page captions, the index the page shown.
    Pages,
    // "Anordnung"
    StrNameEdit, kmAnfEdit, kmEndeEdit, BezugkmEdit, StartkmEdit, kmLaufRadioG, LabelFehler, CBBezugStr,
    StreckeBezugButton, ButtonStreckeAus, ButtonStrLoe, NEStrTextX, NEStrTextY, NEStrWeite, NEStrTextHoehe,
    StrTextColor, StrTextColorHint,
    // "Kappa"
    KappaGrid, LBKappaFehler, LabelKappaSteig, CBKappaBezugZeigen, CBKaAnfZeigen, CBKaEndeZeigen, ButtonKappaTeilen,
    ButtonKappaZusam, LabelKappaX1, NENAx1Kappa, LabelKappaYkm, NENAykmKappa, RadioGroupFreq, CBStreckeSystem,
    CCBSystemzeileAn,
    // "Gleise"
    GleisGrid, LBGleisFehler, LabelGleisSteig, CBGleisBezugZeigen, CBGlAnfZeigen, CBGlEndeZeigen, ButtonGleisTeilen,
    ButtonGleisZusam, LabelGleisX1, NENAx1Gleise, LabelGleisYkm, NENAykmGleise, CCBFahrltgAn,
    // "Rückleiterseile"
    SeilGrid, LBSeileFehler, LabelSeileSteig, CBSeilBezugZeigen, CBSeilAnfZeigen, CBSeilEndeZeigen, ButtonSeilAnf,
    ButtonSeilEinf, ButtonSeilLoe, LabelSeilYkm, NENAykmSeil,
    // "Erdung rX"
    ErderGrid, LBErderFehler, LabelErderSteig, CBErderBezugZeigen, CBErderAnfZeigen, CBErderEndeZeigen,
    ButtonErderTeilen, ButtonErderZusam, LabelErderX1, NENAx1Erder, LabelErderYkm, NENAykmErder,
    // "Fehlstelle"
    FehlGrid, LBFehlFehler, LabelFehlSteig, CBFehlBezugZeigen, ButtonFehlAnf, ButtonFehlEinf, ButtonFehlLoe,
    LabelFehlYkm, NENAykmFehl,
    // "Fahrleitung"
    OLAGrid, ButtonQuelleAnf, ButtonQuelleLoe, SpeedButtonrauf, SpeedButtonrunter, LabelOLALeiterZahl,
    LabelRRuckleiterZahl, EditKabeltiefe, CCBKabelAn, ButtonNeuSetzen, CBOLAKopie,
    // The profile panel
    PanelOLA, CCBBildNull, NENAxOLA, NENAyOLA, ColorOLAVBild, RGVerbBild, GBOLAFenster, NEOLAHoehe, NEOLABreite,
    NEOLAAbstand, NEOLAGleis, LabelBild, SBBildAb, SBBildAuf, ButtonBildFinden, GBOLASpiegel, CBOLASpiegel,
    ButtonBildVersatzfinden, LabelBildBezug, LabelAbstandBezug, EditxOLABezug, LabelhoeheBezug, EdityOLABezug,
    // "Strecke"
    EditStreckeLi, EditStreckeLi2, EditStreckeRe, EditStreckeRe2, NEPlanStrX, NEPlanStrY, NEPlanStrW, NEPlanStrA,
    ColorPlanStrecke, ColorPlanStreckH, CBliBezugLinie, CBreBezugLinie,
    Count
};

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
// writes into the line at once (there is no cancel) and most end with the
// refresh, which keeps the line's derived data current (reference kms, last
// sections closed at the line end, the shown profile sorted) and recalculates
// every partial connection that runs along the line. View() computes what the
// form shows. One editor serves the dialog for the whole run; the active page
// and the grids' current rows carry over from one opening to the next.
//
// The grids: Choose(grid, row, "") moves the current row (header = 0);
// Choose(grid, row, column) picks a cell (its column as a number text): the
// cell a later Text on the grid writes, and on the track grid's profile
// column the opening of that profile. Text(grid, t) is the picked cell's
// entry (a chooser cell's entry is the item's text). A text that is no
// number or a value held at its bound is said as a message.
class LineEditor : public DialogEditor {
public:
    using Ctl = LineCtl;
    // Recalculates one partial connection (the plan's TV calculation).
    using TVAktu = std::function<void(TTeilVerb&)>;
    // Recalculates every partial connection along the line given (the plan
    // walks its TVs: the line knows none).
    using StreckeAktu = std::function<void(const TStrecke&)>;

    // Opens the editor on line FO. FStrecke is the first line of the plan
    // (may be null), KTMZ the line counter shown in the caption, Anzeige the
    // graphic-list switch. Runs the first refresh and chooses the start page
    // by the part of the line that was hit. Plan positions are bound by the
    // plot size of the print settings handed in.
    void Begin(TStrecke* FO, TStrecke* FStrecke, std::int32_t KTMZ, bool Anzeige, StreckeAktu tvAktu);
    // Closing, however it happens: the line is unmarked, every line of the
    // chain renews the rows it takes over from its reference line, and the
    // partial connections along the edited line are recalculated.
    void End();

    void Refresh();
    LineView View() const;

    // --- the verbs of the dialog protocol ---
    void Text(LineCtl c, const EditText& t);
    void Check(LineCtl c, bool on);
    void Color(LineCtl c, TColor color);
    void Choose(LineCtl c, int index, const std::string& text);
    void Click(LineCtl c);
    void Leave(LineCtl c);

    TStrecke* Line() const { return EKO_; }
    LinePage ActivePage() const { return page_; }
    std::int32_t Row(LineGrid g) const { return rows_[std::size_t(g)]; }
    const KmPruefung& Meldungen() const { return meldungen_; }
    // The preview move the last action asked for, once.
    std::optional<PreviewRequest> TakePreviewRequest();
    // The delete button asked to close the dialog.
    bool CloseRequested() const { return close_; }
    // "alles klar" closes the dialog (not while a km is being typed).
    bool OkCloses() const { return okModal_; }

    // Which editor a grid cell opens (row 1 is the first below the header);
    // none without a line.
    CellEditor CellKind(LineGrid g, std::int32_t row, std::int32_t col) const;
    // The entries of a chooser cell and what an edited cell accepts.
    static const std::vector<std::string>& CellItems(CellEditor kind);
    static const FieldRule& CellRule(CellEditor kind);

private:
    // Everything the view lays onto the controls.
    LineDialogView Compute() const;
    // Each verb starts a new action: what the last one cleaned is shown once.
    void NewAction();

    // Pages and grids.
    void SeiteWechseln(LinePage p);
    // A row of a grid was selected (on the track, rope, earthing and
    // conductor grids it refreshes).
    void ZeileWaehlen(LineGrid g, std::int32_t row);
    // Column 6 of the track grid: shows profile r on the page "Fahrleitung".
    void GleisProfilOeffnen(std::int32_t r);
    // A cell editor was left: the line keeps the value it had for a text
    // that is no number; a value held at its bound is stored; both are said.
    void ZelleSetzen(LineGrid g, std::int32_t r, std::int32_t c, const std::string& text);
    void GleisKlasseWaehlen(std::int32_t r, std::int32_t index);
    void LeiterTypWaehlen(std::int32_t r, std::int32_t item);

    // Row buttons.
    void Teilen(LineGrid g);
    void Zusammen(LineGrid g);
    void SeilAnf();
    void SeilEinf();
    void SeilLoe();
    void FehlAnf();
    void FehlEinf();
    void FehlLoe();

    // Km axis: the text changed (cleaned and stored; a text that is no number
    // is shown silver with a message beside it); KmVerlassen when any of the
    // km edits or the cable depth is left.
    EditText KmTextAendern(KmFeld f, EditText t);
    void KmVerlassen();

    // Supply system and frequency.
    void SystemWaehlen(std::int32_t index);
    void FrequenzWaehlen(std::int32_t index);

    // Reference line.
    void BezugWaehlen(const std::string& name);
    void BezugVerlassen();

    // Line data; each returns what its control is to show.
    std::int32_t ZahlSetzen(LineNum f, std::int32_t value);
    EditText TextSetzen(LineText f, EditText t);
    void FarbeSetzen(LineColor f, TColor c);
    void SchalterSetzen(LineFlag f, bool on);
    void StreckeAus();
    void StrLoe();

    // Profile page and panel.
    EditText DezimalAendern(LineDecimal f, EditText t);
    // What the three decimal fields of the profile accept and store.
    static const FieldRule& DezimalRegel(LineDecimal f);
    void DezimalVerlassen(LineDecimal f);
    void QuelleAnf();
    void QuelleLoe();
    void Rauf();
    void Runter();
    void NeuSetzen();
    void KopieWaehlen(std::int32_t index);
    void SpiegelWaehlen(std::int32_t index);
    void VerbBildWaehlen(std::int32_t index);
    void BildAuf();
    void BildAb();
    void BildFinden();
    void BildVersatzFinden();

    TGlOLA* Profil() const;
    void PreviewAuf(const TGlOLA& P);
    void ZeilenBegrenzen();
    std::int32_t GridZeilen(LineGrid g) const;
    void HandlerRegeln();
    // A number edit's rule: the value held at its limit, written into the
    // line; returns what the edit shows.
    std::int32_t ZahlRegel(LineNum f, std::int32_t v);
    void TablePage(LineTablePageView& v, LineGrid g) const;

    TStrecke* EKO_ = nullptr;
    TStrecke* StreckeKette_ = nullptr;
    std::int32_t MaxKTZahl_ = 0;
    bool StrGrafListe_ = false;
    StreckeAktu tvAktu_;

    LinePage page_ = LinePage::Rueckleiter;
    std::array<std::int32_t, 6> rows_{1, 1, 1, 1, 1, 1};
    // The cell of each grid that a Text writes (row, column).
    std::array<std::pair<std::int32_t, std::int32_t>, 6> cells_{};
    std::array<EditText, 4> kmTexts_;
    std::array<bool, 4> kmSilver_{};
    std::string labelFehler_;
    std::array<EditText, 3> dezimal_;
    std::string tabOLACaption_ = "Fahrleitung";
    std::int32_t verbIndex_ = 0;
    bool okModal_ = true;
    bool close_ = false;
    KmPruefung meldungen_;
    std::optional<PreviewRequest> preview_;
    // The control of this action whose text the rules cleaned (caret and
    // selection shown), and a number edit whose text is no number (it keeps
    // what was typed; the line keeps its value).
    LineCtl cleaned_ = LineCtl::Count;
    EditText cleanedText_;
    LineCtl refused_ = LineCtl::Count;
};

} // namespace beb
