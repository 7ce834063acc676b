#pragma once
#include "core/base/atom.h"
#include "core/base/color.h"
#include "core/base/host.h"
#include "core/dialogs/control_view.h"
#include "core/stamp/stamp.h"
#include "core/stamp/stamp_links.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

// The rules of the stamp dialog: one operation per user action on the edited
// stamp and the view the form shows. The form holds no logic of its own.

namespace beb {

// Direction of the vector (dx, dy) in degrees, 0 <= result < 360, measured
// from +x towards +y (with y downwards 90 points down the screen).
double LinienWinkel(double dx, double dy);

// Every control of the stamp dialog whose look or content the rules decide.
enum class StampCtl : int {
    // Tab "Anordnung Text"
    EditZeiBezText, NEZeichTextX, NEZeichTextY, NEZeichTextHoehe, NEZeichTextWinkel,
    ZeichTextColor, ZeichTextColorHint, CheckBoxZeikm, EditkmZeich,
    GBkmZeichen, NEZeikmY, NEZeikmHoehe, NEZeikmWinkel, ColorZeichkm, ColorZeichkmHint, CBkmZeiTextDurch,
    LabelkmZeiX, LabelkmZeiY,
    LabelFehlerZ, CBZeichenart, ButtonZeiLoe,
    GroupBoxZeiText, EditKommZ1, EditKommZ2, EditKommZ3, EditKommZ4, NEZeiTextAbstand, LabelStammBez,
    CBZeichTextDurch, CheckBoxIndexIst, EditIndexText, NEIndexTextAbs, LabelIndexTextAbs, NEIndexX, NEIndexY,
    LabelIndexOrt, ButtonZeiAus,
    CBStamm, ButtonStamm, ButtonSSSaus, ButtonSkizzespeichern,
    CBPfeilIst, GroupBoxPfeil, EditPfeilText, CBPfeilRi, NEPfeilAbsX, NEPfeilAbsY,
    CBBildDatei, GBBild, ButtonBildDatei, NEBildFaktor, CBBildrandZeigen, NERandBreite, ColorCBildRand,
    // Tab "Form Linien"
    NEZeiMX, NEZeiMY, NEZeiTextX2, NEZeiTextY2, CheckBoxA, CheckBoxC, CBKlemmeA, CBKlemmeC, CBUfw, CBSchalter,
    NESchAbsX, NESchAbsY, LabelSchAbs,
    GBSchalter, CBZu, EditSchBez, NESCHBezX, NESchBezY, LabelSchBezOrt,
    GroupBoxLinieA, NEZeiAX, NEZeiAY, NEZeiABreite, NEZeiAAbstand, ColorCZeiA, ColorCZeiAHint, CBZeiAStil,
    LabelZeiAStil, LabelNachbarA, CBNachbarA, ButtonUfwA, CheckBoxB, NEZeiAB, LabelZeiAB, LabelNachbarB, CBNachbarB,
    ButtonUfwB,
    GroupBoxLinieC, NEZeiCX, NEZeiCY, NEZeiCBreite, NEZeiCAbstand, ColorCZeiC, ColorCZeiCHint, CBZeiCStil,
    LabelZeiCStil, LabelNachbarC, CBNachbarC, ButtonUfwC, CheckBoxD, NEZeiCD, LabelZeiCD, LabelNachbarD, CBNachbarD,
    ButtonUfwD,
    Count
};
inline constexpr std::size_t kStampCtlCount = std::size_t(StampCtl::Count);

using StampView = EditorView<StampCtl>;

// The edited stamp and everything the dialog keeps about it.
class StampEditor : public DialogEditor {
public:
    using Ctl = StampCtl;

    static constexpr const char* kFormCaption = "Stempdialog";
    static constexpr const char* kDoppeltSchliessen = "Die doppelte Bezeichnung ist noch zu ändern!";
    static constexpr const char* kZuGross = "Eingabe zu groß (max 1000)";
    static constexpr double kMaxKm = 999.999;
    static constexpr const char* kBildFilter = "Bilddatei (*.bmp)|*.bmp|Alle Dateien (*.*)|*.*";

    // Start of an opening (Edit without the preview): the stamp is marked and
    // not to be deleted, its linked ends follow their partners, then the
    // refresh. The position fields are bound by the plot size of the print
    // settings handed in.
    void Begin(TStempel& ZO, TStempel* ZKette, std::int32_t ZEMZ);
    // End of an opening: the stamp is no longer marked.
    void End();

    TStempel* EZO() const { return ezo_; }
    TStempel* ZeiKette() const { return kette_; }
    std::int32_t MaxZEZahl() const { return maxZE_; }
    bool ZEdoppelt() const { return doppelt_; }

    // The view of every control, from the stamp and the editor's state.
    StampView View() const;

    // --- the verbs of the dialog protocol ---
    // Number, text, km and factor edits; the km and the factor are cleaned
    // to one decimal comma and shown so, caret kept.
    void Text(StampCtl c, const EditText& e);
    void Check(StampCtl c, bool on);
    void Color(StampCtl c, TColor color) {
        Fresh();
        SetColor(c, color);
    }
    // The kind, the line styles, the neighbours of the ends, the stem.
    void Choose(StampCtl c, int item, const std::string& text);
    // The unlink, stem, part and delete buttons (the picture and sketch
    // buttons ask for a file first: the form calls their operations).
    void Click(StampCtl c);
    // Leaving the km edit writes it in its pattern; leaving the name carries it.
    void Leave(StampCtl c);

    // --- one operation per user action ---

    // An integer field changed. Returns the text the field is to hold: the
    // read cleans it (empty becomes "0"), a value above its limit becomes the
    // limit, angles are folded into 0..359.
    std::string SetNumber(StampCtl c, const std::string& text);
    // A plain text field changed: the name (with its double check), lines 1
    // to 4, index, arrow and switch designation (each 50 characters).
    void SetText(StampCtl c, const std::string& text);
    // The name edit was left (or the dialog closes): a changed name that is
    // not doubled is carried into the other stamps, once.
    void NameExit();
    void SetChecked(StampCtl c, bool on);
    void SetColor(StampCtl c, TColor color);
    // A style combo: items 0, 1, 2 = solid, dashed, dotted.
    void SetStyle(StampCtl c, int item);

    // The km edit changed: the text is cleaned to one decimal comma (the
    // edit then holds e.text and e.caret). Returns the conversion error
    // message for a text that is no number; the km then stays as it was.
    std::optional<std::string> KmChanged(EditText& e);
    // The km edit lost the focus: the km text is written in its pattern.
    void KmExit();
    // The picture factor changed (cleaned like the km edit).
    std::optional<std::string> BildFaktorChanged(EditText& e);
    // The picture file chosen in the open dialog: only its name is kept, and
    // its pixel size. False when the file is no readable picture; nothing
    // changes then. Nothing chosen (cancelled): only the refresh.
    bool BildDateiGewaehlt(const std::optional<std::string>& path, const HostServices& host);
    // The open dialog for a picture: folder and the name preset.
    std::string BildDateiVorgabe() const { return ezo_ ? ezo_->StempelBildInhalt : std::string(); }

    // "Zeichenelement ändern": 0 annotation, 1 line, 2 rectangle.
    void ChooseKind(int item);
    // A neighbour combo of end A..D: the entry "L-name".
    void ChooseNeighbour(char ownEnd, const std::string& entry);
    // The unlink button of an end.
    void Unlink(char end);
    // The stem combo; acts only while the stem reference is open.
    void ChooseStem(int item, const std::string& itemText);
    // The stem button ("Bezug ... lösen", "Bezug zuordnen").
    void StemButton();
    // The button ending in " aus" / " an" of a stem: the stem and its parts.
    void StemPartsToggle();
    // "Teil aus": the stamp shown or hidden.
    void PartToggle();
    // The delete button: no partner keeps a link to the stamp, and it is
    // marked for deletion. The form then closes with "alles klar". Refused
    // (false, nothing changes) while the name is doubled, as the close is.
    bool Delete();
    // The close: refused with the message while the name is doubled.
    std::optional<std::string> CloseQuery() const;

    // The sketch file of a stem busbar: the header from the stem as it is
    // now. False with an error text when the file cannot be written.
    bool SkizzeSpeichern(const std::string& path, std::string& error) const;
    // Header values of the sketch file (UfwName, UfwXX, UfwYY), set whenever
    // the stamp shown is a stem busbar.
    const std::string& UfwName() const { return ufwName_; }
    std::int32_t UfwXX() const { return ufwXX_; }
    std::int32_t UfwYY() const { return ufwYY_; }

private:
    // Every action starts without the last one's cleaned text and close.
    void Fresh();
    // The refresh: km text in its pattern, line angles, stem header, frame.
    void Refresh();
    // The preview after a change: the frame.
    void Preview();
    void ZeiFreiNow();
    void StemHeader();
    std::int32_t* IntField(StampCtl c) const;

    TStempel* ezo_ = nullptr;
    TStempel* kette_ = nullptr;
    std::int32_t maxZE_ = 0;
    std::int32_t maxX_ = 1600;
    std::int32_t maxY_ = 1200;
    bool doppelt_ = false;
    std::optional<std::string> bezAlt_; // name before the current name editing
    std::string ufwName_;
    std::int32_t ufwXX_ = 0;
    std::int32_t ufwYY_ = 0;
    // The decimal edit last cleaned, shown as cleaned until another action.
    std::optional<std::pair<StampCtl, EditText>> cleaned_;
    bool close_ = false; // deleted: the dialog closes
    // The error line and the edits it concerns.
    std::string fehler_;
    bool nameSilver_ = false;
    bool kmSilver_ = false;
};

} // namespace beb
