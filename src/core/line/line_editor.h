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
#include <vector>

namespace beb {

class TStrecke;
class TTeilVerb;
struct TGlOLA;

// The eight pages of the line dialog, in their order.
enum class LinePage : std::uint8_t { Anordnung, Kappa, Gleise, OLA, Rueckleiter, Erdung, Fehlstelle, Strecke };
inline constexpr int kLinePageCount = 8;

// Integer edits of the dialog.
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

struct CheckView {
    bool checked = false;
    bool visible = true;
    bool enabled = true;
};
struct ButtonView {
    std::string caption;
    bool visible = true;
};
struct NumView {
    std::int32_t value = 0;
    bool visible = true;
};
// A grid (GridView): the header row and one row per table element
// 1 .. count-1; its current row is 0 when the grid has only its header.

// One section-table page.
struct TablePageView {
    GridView grid;
    std::vector<std::string> fehler;
    std::string steig;
    CheckView cbBezug, cbAnf, cbEnde;
    ButtonView btnTeilen, btnZusam, btnAnf, btnEinf, btnLoe;
    NumView neX1, neYkm;
    bool positionen = true; // the plan-position labels and edits
};

// Everything the form shows.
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
    ButtonView bezugButton;
    std::string streckeAusCaption, strLoeCaption;

    // "Kappa", "Gleise", "Rückleiterseile", "Erdung rX", "Fehlstelle"
    TablePageView kappa, gleis, seil, erder, fehl;
    std::int32_t freq = 0;
    std::int32_t system = 0;
    bool systemzeile = false;
    bool mehrleiter = false;

    // "Fahrleitung"
    GridView ola;
    ButtonView quelleLoe, quelleAnf;
    bool rauf = false, runter = false;
    std::string leiterZahl, seilZahl;
    EditText kabeltiefe;
    bool kabelAn = false;
    std::vector<std::string> kopieItems;
    std::string kopieText;

    // The profile panel
    bool panelVisible = false;
    bool bildNull = false;
    NumView naxOLA, nayOLA;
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

    // "alles klar" closes the dialog (not while a km is being typed).
    bool okCloses = true;
};

// Where the preview is to go: zoom and plan centre.
struct PreviewRequest {
    std::int32_t zoom = 0;
    TPoint centre;
    bool operator==(const PreviewRequest&) const = default;
};

// The rules of the line dialog. It edits one line in place: every operation
// writes into the line at once (there is no cancel) and most end with the
// refresh, which keeps the line's derived data current (reference kms, last
// sections closed at the line end, the shown profile sorted) and recalculates
// every partial connection that runs along the line. View() computes what the
// form shows. One editor serves the dialog for the whole run; the active page
// and the grids' current rows carry over from one opening to the next.
class LineEditor {
public:
    // Recalculates one partial connection (the plan's TV calculation).
    using TVAktu = std::function<void(TTeilVerb&)>;
    // Recalculates every partial connection along the line given (the plan
    // walks its TVs: the line knows none).
    using StreckeAktu = std::function<void(const TStrecke&)>;

    // Opens the editor on line FO. FStrecke is the first line of the plan
    // (may be null), KTMZ the line counter shown in the caption, Anzeige the
    // graphic-list switch. Runs the first refresh and chooses the start page
    // by the part of the line that was hit.
    void Begin(TStrecke* FO, TStrecke* FStrecke, std::int32_t KTMZ, bool Anzeige, StreckeAktu tvAktu);
    // Closing, however it happens: the line is unmarked, every line of the
    // chain renews the rows it takes over from its reference line, and the
    // partial connections along the edited line are recalculated.
    void End();

    // Plot-size limits for typed plan positions (from the print settings).
    std::int32_t maxGrenzeX = 1600;
    std::int32_t maxGrenzeY = 1200;

    void Refresh();
    LineDialogView View() const;

    TStrecke* Line() const { return EKO_; }
    LinePage ActivePage() const { return page_; }
    std::int32_t Row(LineGrid g) const { return rows_[std::size_t(g)]; }
    const KmPruefung& Meldungen() const { return meldungen_; }
    // The preview move the last operation asked for, once.
    std::optional<PreviewRequest> TakePreviewRequest();
    // The delete button asked to close the dialog.
    bool CloseRequested() const { return close_; }

    // Pages and grids.
    void SeiteWechseln(LinePage p);
    // A cell or row of a grid was selected (a click on the track, rope,
    // earthing and conductor grids refreshes).
    void ZeileWaehlen(LineGrid g, std::int32_t row);
    // Column 6 of the track grid: shows profile r on the page "Fahrleitung".
    void GleisProfilOeffnen(std::int32_t r);
    // A cell editor was left. Throws std::invalid_argument for a text that is
    // no number; the line keeps the value it had. A value held at its bound
    // (plan x at the sheet edge, conductor data) is stored and the answer
    // says so; it is empty otherwise.
    std::string ZelleSetzen(LineGrid g, std::int32_t r, std::int32_t c, const std::string& text);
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

    // Km axis: the text changed (cleaned and stored; throws for no number);
    // KmVerlassen when any of the km edits or the cable depth is left.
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

private:
    TGlOLA* Profil() const;
    void PreviewAuf(const TGlOLA& P);
    void ZeilenBegrenzen();
    std::int32_t GridZeilen(LineGrid g) const;
    void HandlerRegeln();
    // A number edit's rule: the value held at its limit, written into the
    // line; returns what the edit shows.
    std::int32_t ZahlRegel(LineNum f, std::int32_t v);
    void TablePage(TablePageView& v, LineGrid g) const;

    TStrecke* EKO_ = nullptr;
    TStrecke* StreckeKette_ = nullptr;
    std::int32_t MaxKTZahl_ = 0;
    bool StrGrafListe_ = false;
    StreckeAktu tvAktu_;

    LinePage page_ = LinePage::Rueckleiter;
    std::array<std::int32_t, 6> rows_{1, 1, 1, 1, 1, 1};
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
};

} // namespace beb
