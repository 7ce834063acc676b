#pragma once
#include "core/base/atom.h"
#include "core/base/color.h"
#include "core/base/types.h"
#include "core/dialogs/control_view.h"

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

// Every control of the TV dialog that shows something of the TV or starts
// an action, named as the form names its widgets. KabelAbstandSpalte has no
// widget of its own: choosing it picks the column of the section grid's
// chosen row, which opens that cell's editor.
enum class TVCtl : std::uint16_t {
    PageControlTV, ListBoxFehler, GBUErg, LabelAbsAnz, LabelAbverhAnz, LabelXAnz, LabelMAnz, LabelRfKennzahl,
    LabelRfAbschnitte, LabelFeldstark, LabelrFFehlerAnz, SpannungsGrid, LabelTVEnde, LabelFehlerStrom, TVNameEdit,
    NETextX, NETextY, NETextW, ColorTV, ColorTVHint, LabelTVNr, CBTVNr, EditTVNr, CBTVStreckeBezug,
    StreckenwahlButton, ButtonTVLoe, ButtonTVAus, ListBoxSignal, SignallosButton, LabelSigneu, CBSignalFrei,
    LabelSigSteig, GBreTVli, LabelTVLinks, LabelliErderg, CBTVLinks, ButtonTVLinksLoe, RGLangPlus, CBTVrechts,
    CBGegenlauf, NEzwgraf, NEzwschritt, SBGleisRunter, SBGleisRauf, RBTVTextAnzeige, CBStreckeinTV, CBBStrom,
    CBBildIB, LabelIFF, EditIB, LabelIB, EditkmIB, LabelIBkm, EditIB2, LabelIFF2, LabelIB2, CCBKoppelF,
    LabelKoppel, LabelIFKopp, CBTVFahrleitung, EditFahrleitung, GBStromAnz, CBStromZeigen, NENAxStrom, NENAyStrom,
    NENAykmNahBereich, CBUfw, EditkmUfw, CCBLinieUfw, LabelkmNahUfwli, LabelkmNahUfwre, LabelxPlanMiUfw,
    LabelxPlanUfw, LabelVersatzlinksUfw, NENAxliVersatzUfw, LabelVersatzmitteUfw, NENAxMiVersatzUfw,
    LabelVersatzmitteUfw2, LabelVersatzrechtsUfw, NENAxreVersatzUfw, LabelyPlanUfw, NENAyVersatzUfw, CCBSSSUfw,
    LabelySSSUfw, NENAySSSUfw, LabelUfwkm, CBKS1, EditkmIK, EditIK, CCBLinieKS1, LabelkmNahKS1li, LabelkmNahKS1re,
    LabelxMPlanKS1, LabelxPlanNahKS1, LabelVersatzlinksKS1, NENAxliVersatzKS1, LabelVersatzMitteKS1,
    NENAxMiVersatzKS1, LabelVersatzMitteKS12, LabelVersatzrechtsKS1, NENAxreVersatzKS1, LabelyPlanKS1,
    NENAyVersatzKS1, CCBBlitzKS1, LabelyBlitzKS1, NENAyBlitzKS1, CBoxBlitzKS1, LabelOrtKS1, LabelkmKS1, LabelIK,
    LabelkAIK, CBBildIK, CBKS2, EditkmIK3, EditIK3, CCBLinieKS2, LabelkmNahKS2li, LabelkmNahKS2re, LabelxMiPlanKS2,
    LabelxPlanNahKS2, LabelVersatzlinksKS2, NENAxliVersatzKS2, LabelVersatzMitteKS2, NENAxMiVersatzKS2,
    LabelVersatzMitteKS22, LabelVersatzrechtsKS2, NENAxreVersatzKS2, LabelyPlanKS2, NENAyVersatzKS2, CCBBlitzKS2,
    LabelyBlitzKS2, NENAyBlitzKS2, CBoxBlitzKS2, LabelOrtKS2, LabelkmKS2, LabelIK3, LabelkAIK3, CBBildIK3,
    RGStromAnzeige, CBNahbereich, NENAykmNahbereich2, KabelAbstand, KabelAbstandSpalte, EditBezAE, EditkmAb,
    EditAbstand, ButtonTeilen, ButtonZusamm, LabelAbAnzeige, CBNAxyZeigen, NENAxZW, NENAyZW, NENAykmKabel,
    ButtonAbgleich, ButtonStreckenAbgelich, CBSignalStart, LabelTVSort, NETVSchritt, ButtonTVSort, ButtonMatrix, Count
};
std::string_view TVCtlName(TVCtl c);
std::optional<TVCtl> TVCtlByName(std::string_view name);
using TVView = EditorView<TVCtl>;

// What one control shows while the editor composes its view. Only the
// attributes that are set go into the control's view.
struct TVControl {
    std::optional<std::string> text;
    std::optional<bool> checked;
    std::optional<int> index;                       // combo, list or radio selection
    std::optional<std::vector<std::string>> items;  // combo and list contents
    std::optional<TColor> color;                    // colour button value, label font colour
    bool visible = true;
    bool enabled = true;
    bool silver = false;    // edit field turned silver by a rejected value
    bool selectAll = false; // the edit's text is selected
};

// Pages of the dialog, in their order.
enum class TVPage : int { Anordnung = 0, Fahrstrom = 1, Kurzschluss = 2, Abstand = 3 };

// The view as the editor composes it, by control name; View() turns it into
// the dialog's control views.
struct TVNamedView {
    std::map<std::string, TVControl, std::less<>> controls;
    GridView KabelAbstand;  // section grid, row 0 the headers
    GridView SpannungsGrid; // result grid, its first row the column titles

    TVControl& at(std::string_view name);
};

// Cell editors placed over the section grid.
enum class TVCellEditor { None, EditBezAE, EditkmAb, EditAbstand };
struct TVCellEditorPlace {
    TVCellEditor editor = TVCellEditor::None;
    int width = 0;
    int height = 0;
    std::string text; // the cell's text
};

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
class TVEditor : public DialogEditor {
public:
    using Ctl = TVCtl;

    TVEditor();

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
    // Every control as the form shows it: the page, the grids, the texts.
    TVView View() const;

    // --- the verbs of the dialog protocol ---
    void Text(TVCtl c, const EditText& e);
    void Check(TVCtl c, bool on);
    void Color(TVCtl c, TColor color);
    // Combos, lists, radio groups, the page (its index), the section grid's
    // row (1 for the first section) and its column (KabelAbstandSpalte).
    void Choose(TVCtl c, int index, const std::string& text);
    void Click(TVCtl c);
    void Leave(TVCtl c);

    // Enter closes the dialog with "alles klar" (a kilometre field holds it back).
    bool OkCloses() const { return okCloses_; }
    // The section whose coupling matrix the last action asks to show, or 0.
    int MatrixSection() const { return matrixSection_; }

    // Occupancy of TV numbers as the dialog holds it (entry n-1: n taken).
    const std::vector<bool>& TVDIst() const { return TVDIst_; }
    const std::vector<std::string>& Fehlerliste() const { return errors_; }
    std::int32_t Schritt() const { return Schritt_; }
    int SelectedRow() const { return row_; }

    // Texts shared with the tests.
    static constexpr const char* kEingabeZuGross = "Eingabe zu groß (max 1000)";
    static constexpr double kMaxEingabe = 999.999;

private:
    // The per-control actions the verbs dispatch to.
    // ---- frame and page "Anordnung" ----
    void PageControlTVChange(TVPage page);
    void TVNameEditChange(const std::string& text);
    void NETextXChange(const std::string& text);
    void NETextYChange(const std::string& text);
    void NETextWChange(const std::string& text);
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
    void NEzwgrafChange(const std::string& text);
    void NEzwschrittChange(const std::string& text);
    void SBGleisRunterClick();
    void SBGleisRaufClick();
    void RBTVTextAnzeigeClick(int item);
    void CBStreckeinTVClick(bool on);

    // ---- section grid and boundary signals ----
    // Selecting a grid cell: which editor opens over it.
    TVCellEditorPlace KabelAbstandSelectCell(int col, int row);
    // Leaving the open cell editor with its text.
    void CellEditorExit(const std::string& text);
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
    void NENAxZWChange(const std::string& text);
    void NENAyZWChange(const std::string& text);
    void NENAykmKabelChange(const std::string& text);
    void CBSignalStartChange(int item);
    void NETVSchrittChange(const std::string& text);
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
    // Position fields: the editor's name (NENAxStrom, NENAyStrom,
    // NENAykmNahBereich, NENAykmNahbereich2, NENAySSSUfw, NENAyBlitzKS1,
    // NENAyBlitzKS2, NENAyVersatzUfw/KS1/KS2, NENAxliVersatzUfw,
    // NENAxMiVersatzUfw, NENAxreVersatzUfw and the same for KS1 and KS2)
    // and its text.
    void PositionChange(std::string_view editor, const std::string& text);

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
    TVNamedView NamedView() const;
    void ViewAnordnung(TVNamedView& v) const;
    void ViewSections(TVNamedView& v) const;
    void ViewLayout(TVNamedView& v) const;
    void ViewCurrents(TVNamedView& v) const;
    void ViewMarks(TVNamedView& v) const;
    void ViewResult(TVNamedView& v) const;

    // Helpers.
    std::vector<TSignal*> Signale(const std::string& designation) const;
    TSignal* Signal(const std::string& designation) const;
    void KVUAllerSignaleLeeren();
    // Reads a current or kilometre field's text; a text that is no number
    // (other than the beginning of one) is said as an error.
    bool ParseNumber(const std::string& field, const std::string& text, double& value);
    // The value check of the current and kilometre fields.
    void CheckValue(const std::string& field, double& value);
    // A current or kilometre field changed; false when its text was said to be no number.
    bool CurrentChange(const std::string& field, const std::string& text, double& target);
    void FieldExit(const std::string& field, double value);
    std::int32_t NumberOf(const std::string& field, const std::string& text);
    void Full();
    void Light() {}
    void SetWindow(int mark, bool asIfOn);
    void InsertRefused(const std::string& text) { SayNote(text); }
    // Clears what belongs to one action before a verb runs.
    void BeginAction();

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
    // Per action: the matrix asked for, the close.
    int matrixSection_ = 0;
    bool close_ = false;
    // The boundary-signal list's chosen entry (the error list acts on it)
    // and the open cell editor's text.
    int signalRow_ = -1;
    std::vector<std::string> signalItems_;
    int errorRow_ = -1;
    std::vector<std::string> errorItems_;
    std::string cellText_;
    int cellWidth_ = 0;
    // Fields typed into since they were last left: leaving only those
    // hands their text on, as a field that was merely passed changes nothing.
    std::set<TVCtl> edited_;
};

// What changes at the start of section a compared with section a - 1.
std::string WechselText(const TTeilVerb& tv, int a);

} // namespace beb
