#pragma once
#include "core/base/atom.h"
#include "core/base/color.h"
#include "core/base/types.h"

#include <cstdint>
#include <map>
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

// What one control of the TV dialog shows. Only the attributes that are set
// are applied; the others stay as the control has them.
struct TVControl {
    std::optional<std::string> text;
    std::optional<bool> checked;
    std::optional<int> index;                       // combo, list or radio selection
    std::optional<std::vector<std::string>> items;  // combo and list contents
    std::optional<TColor> color;                    // colour button value, label font colour
    std::optional<int> minimum, maximum;            // up-down limits
    bool visible = true;
    bool enabled = true;
    bool silver = false;    // edit field turned silver by a rejected value
    bool selectAll = false; // the edit's text is selected
};

struct TVGrid {
    std::vector<std::vector<std::string>> cells; // rows x columns
    std::vector<int> widths;                     // one per column
    int rows() const { return int(cells.size()); }
};

// Pages of the dialog, in their order.
enum class TVPage : int { Anordnung = 0, Fahrstrom = 1, Kurzschluss = 2, Abstand = 3 };

// Everything the TV dialog shows, computed from the edited TV and the editor.
struct TVEditorView {
    std::string caption;
    TVPage page = TVPage::Abstand;
    bool okCloses = true; // Enter closes with "alles klar"
    std::map<std::string, TVControl, std::less<>> controls;
    TVGrid KabelAbstand;   // section grid, row 0 the headers
    int selectedRow = 1;   // grid row whose results the panel shows
    TVGrid SpannungsGrid;  // result grid

    const TVControl& operator[](std::string_view name) const;
    TVControl& at(std::string_view name);
};

// How a user action leaves the dialog.
struct TVOutcome {
    std::string message;      // plain message box with OK
    std::string error;        // the application's error message (a failed conversion)
    bool close = false;       // the dialog closes as with "alles klar"
    int matrixSection = 0;    // > 0: open the coupling-matrix window for this section
};

// Cell editors placed over the section grid.
enum class TVCellEditor { None, EditBezAE, EditkmAb, EditAbstand };
struct TVCellEditorPlace {
    TVCellEditor editor = TVCellEditor::None;
    int width = 0;
    int height = 0;
    std::string text; // the cell's text
};

// Key filters of the dialog's edit fields.
enum class TVKeyFilter { kmAbs, kmMinus, Abstand, Integer };
// Whether a typed character reaches the field (backspace always does).
bool TVKeyAccepted(TVKeyFilter f, char32_t ch);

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
};

// The rules of the TV dialog: one editor per dialog, reused for every TV.
// Open binds it to a plan and a TV; every operation changes the TV at once
// and leaves the view recomputed. The calculation runs in the plan's own
// work area.
class TVEditor {
public:
    TVEditor();

    // The print settings whose plot-size limits bound the positions: the
    // dialog hands in those in use (the standard ones until then).
    void SetPrintSettings(const PrintSettings* s) { settings_ = s; }

    // Opening (the dialog's Edit before it shows itself): marks the TV,
    // copies the plan's TV-number occupancy, resets the sorting choice,
    // refreshes and chooses the page by the TV's TVAnzeige.
    void Open(const TVPlanRefs& plan, TTeilVerb& tv);
    // Closing: unmarks the TV, ends the sorting choice and hands the number
    // occupancy back to the plan.
    void Close();
    bool IsOpen() const { return tv_ != nullptr; }

    TTeilVerb& TV() const { return *tv_; }
    // Full refresh: recalculates the TV, then brings the shown values back in
    // range as the dialog's fields do when they show them.
    void Refresh();
    TVEditorView View() const;

    // Occupancy of TV numbers as the dialog holds it (entry n-1: n taken).
    const std::vector<bool>& TVDIst() const { return TVDIst_; }
    const std::vector<std::string>& Fehlerliste() const { return errors_; }
    std::int32_t Schritt() const { return Schritt_; }
    int SelectedRow() const { return row_; }

    // ---- frame and page "Anordnung" ----
    TVOutcome PageControlTVChange(TVPage page);
    TVOutcome TVNameEditChange(const std::string& text);
    TVOutcome NETextXChange(const std::string& text);
    TVOutcome NETextYChange(const std::string& text);
    TVOutcome NETextWChange(const std::string& text);
    TVOutcome ColorTVChange(TColor c);
    TVOutcome ColorTVHintChange(TColor c);
    TVOutcome CBTVNrChange(int item);
    TVOutcome CBTVStreckeBezugChange(const std::string& lineName);
    TVOutcome StreckenwahlButtonClick();
    TVOutcome ButtonTVLoeClick();
    TVOutcome ButtonTVAusClick();
    TVOutcome CBTVLinksChange(const std::string& designation);
    TVOutcome ButtonTVLinksLoeClick();
    TVOutcome RGLangPlusClick(int item);
    TVOutcome CBTVrechtsClick(bool on);
    TVOutcome CBGegenlaufClick(bool on);
    TVOutcome NEzwgrafChange(const std::string& text);
    TVOutcome NEzwschrittChange(const std::string& text);
    TVOutcome SBGleisRunterClick();
    TVOutcome SBGleisRaufClick();
    TVOutcome RBTVTextAnzeigeClick(int item);
    TVOutcome CBStreckeinTVClick(bool on);

    // ---- section grid and boundary signals ----
    // Selecting a grid cell: which editor opens over it.
    TVCellEditorPlace KabelAbstandSelectCell(int col, int row);
    // Leaving the open cell editor with its text.
    TVOutcome CellEditorExit(const std::string& text);
    // A click into the grid selects a row and shows its results.
    TVOutcome KabelAbstandClick(int row);
    TVOutcome CBSignalFreiChange(const std::string& designation);
    // A click on the boundary-signal list (item index, -1 for none); the
    // error list passes the signal list's current item.
    TVOutcome ListBoxSignalClick(int item);
    TVOutcome SignallosButtonClick();
    TVOutcome ButtonTeilenClick();
    TVOutcome ButtonZusammClick();

    // ---- table position, alignment and sorting ----
    TVOutcome CBNAxyZeigenClick(bool on);
    TVOutcome NENAxZWChange(const std::string& text);
    TVOutcome NENAyZWChange(const std::string& text);
    TVOutcome NENAykmKabelChange(const std::string& text);
    TVOutcome CBSignalStartChange(int item);
    TVOutcome NETVSchrittChange(const std::string& text);
    TVOutcome ButtonTVSortClick();
    TVOutcome ButtonAbgleichClick();
    TVOutcome ButtonStreckenAbgelichClick();
    TVOutcome ButtonMatrixClick();

    // ---- currents and marks ----
    TVOutcome CBBStromClick(bool on);
    TVOutcome CBBildIBChange(int item);
    TVOutcome CBBildIKChange(int item);
    TVOutcome CBBildIK3Change(int item);
    TVOutcome EditIBChange(const std::string& text);
    TVOutcome EditIBExit();
    TVOutcome EditkmIBChange(const std::string& text);
    TVOutcome EditkmIBExit();
    TVOutcome EditkmUfwChange(const std::string& text);
    TVOutcome EditkmUfwExit();
    TVOutcome EditIKChange(const std::string& text);
    TVOutcome EditIKExit();
    TVOutcome EditkmIKChange(const std::string& text);
    TVOutcome EditkmIKExit();
    TVOutcome EditIK3Change(const std::string& text);
    TVOutcome EditIK3Exit();
    TVOutcome EditkmIK3Change(const std::string& text);
    TVOutcome EditkmIK3Exit();
    TVOutcome CBUfwClick(bool on);
    TVOutcome CBKS1Click(bool on);
    TVOutcome CBKS2Click(bool on);
    TVOutcome CCBLinieUfwClick(bool on);
    TVOutcome CCBLinieKS1Click(bool on);
    TVOutcome CCBLinieKS2Click(bool on);
    TVOutcome CCBSSSUfwClick(bool on);
    TVOutcome CCBBlitzKS1Click(bool on);
    TVOutcome CCBBlitzKS2Click(bool on);
    TVOutcome CBoxBlitzKS1Change(TColor c);
    TVOutcome CBoxBlitzKS2Change(TColor c);
    TVOutcome CBNahbereichClick(bool on);
    TVOutcome RGStromAnzeigeClick(int item);
    TVOutcome CBStromZeigenClick(bool on);
    TVOutcome CBTVFahrleitungChange(const std::string& item);
    TVOutcome CBTVFahrleitungExit(const std::string& typed);
    // Position fields: the editor's name (NENAxStrom, NENAyStrom,
    // NENAykmNahBereich, NENAykmNahbereich2, NENAySSSUfw, NENAyBlitzKS1,
    // NENAyBlitzKS2, NENAyVersatzUfw/KS1/KS2, NENAxliVersatzUfw,
    // NENAxMiVersatzUfw, NENAxreVersatzUfw and the same for KS1 and KS2)
    // and its text.
    TVOutcome PositionChange(std::string_view editor, const std::string& text);

    // Texts shared with the tests.
    static constexpr const char* kEingabeZuGross = "Eingabe zu groß (max 1000)";
    static constexpr double kMaxEingabe = 999.999;

private:
    friend struct TVEditorAccess;

    // Refresh steps.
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
    void ViewAnordnung(TVEditorView& v) const;
    void ViewSections(TVEditorView& v) const;
    void ViewLayout(TVEditorView& v) const;
    void ViewCurrents(TVEditorView& v) const;
    void ViewMarks(TVEditorView& v) const;
    void ViewResult(TVEditorView& v) const;

    // Helpers.
    std::vector<TSignal*> Signale(const std::string& designation) const;
    TSignal* Signal(const std::string& designation) const;
    void KVUAllerSignaleLeeren();
    bool ParseNumber(const std::string& field, const std::string& text, double& value, TVOutcome& o);
    // The value check of the current and kilometre fields.
    void Check(const std::string& field, double& value);
    TVOutcome CurrentChange(const std::string& field, const std::string& text, double& target);
    TVOutcome FieldExit(const std::string& field, double value);
    std::int32_t NumberOf(const std::string& field, const std::string& text);
    TVOutcome Full();
    TVOutcome Light() { return {}; }
    void SetWindow(int mark, bool asIfOn);
    TVOutcome InsertRefused(const std::string& text) { TVOutcome o; o.message = text; return o; }

    TVPlanRefs plan_;
    TTeilVerb* tv_ = nullptr;
    TVCalcContext* calc_ = nullptr;

    // State of the dialog form; kept between openings where the form keeps it.
    std::int32_t MaxTVZahl_ = 0;
    std::int32_t TVMaxNr_ = 0;
    std::int32_t Schritt_ = 30;
    bool TVGrafListe_ = false;
    std::vector<bool> TVDIst_;
    TVPage page_ = TVPage::Abstand;
    int row_ = 1;
    int cellCol_ = -1, cellRow_ = -1;
    TVCellEditor cellEditor_ = TVCellEditor::None;
    std::string SignalBezz_;
    bool signallosShown_ = false;
    std::vector<std::string> fahrleitungen_;
    std::map<std::string, std::string, std::less<>> texts_; // edit field texts
    // A whole-number field's refused text (a comma, a letter) stays on show
    // while the field goes on yielding the number it had.
    std::map<std::string, std::string, std::less<>> refused_;
    std::set<std::string, std::less<>> silver_;
    std::string fehlerStrom_;
    bool okCloses_ = true;
    std::string selectAll_;
    std::vector<std::string> errors_;
    // Labels the result panel leaves as they are in some cases.
    bool rfFehlerShown_ = false;
    std::string rfFehlerText_;
    std::string feldstarkText_;
    const PrintSettings* settings_ = &kStandardPrintSettings;
};

// What changes at the start of section a compared with section a - 1.
std::string WechselText(const TTeilVerb& tv, int a);

} // namespace beb
