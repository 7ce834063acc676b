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
#define BEB_STAMP_CONTROLS(X)                                                                                         \
    /* Tab "Anordnung Text" */                                                                                        \
    X(EditZeiBezText, Edit) X(NEZeichTextX, Edit) X(NEZeichTextY, Edit) X(NEZeichTextHoehe, Edit)                     \
    X(NEZeichTextWinkel, Edit) X(ZeichTextColor, Color)                                                               \
    X(ZeichTextColorHint, Color) X(CheckBoxZeikm, Check) X(EditkmZeich, Edit) X(GBkmZeichen, Group)                   \
    X(NEZeikmY, Edit) X(NEZeikmHoehe, Edit)                                                                           \
    X(NEZeikmWinkel, Edit) X(ColorZeichkm, Color) X(ColorZeichkmHint, Color) X(CBkmZeiTextDurch, Check)               \
    X(LabelkmZeiX, Label) X(LabelkmZeiY, Label)                                                                       \
    X(LabelFehlerZ, Label) X(CBZeichenart, Combo) X(ButtonZeiLoe, Button) X(GroupBoxZeiText, Group)                   \
    X(EditKommZ1, Edit) X(EditKommZ2, Edit) X(EditKommZ3, Edit)                                                       \
    X(EditKommZ4, Edit) X(NEZeiTextAbstand, Edit) X(LabelStammBez, Label) X(CBZeichTextDurch, Check)                  \
    X(CheckBoxIndexIst, Check) X(EditIndexText, Edit)                                                                 \
    X(NEIndexTextAbs, Edit) X(LabelIndexTextAbs, Label) X(NEIndexX, Edit) X(NEIndexY, Edit)                           \
    X(LabelIndexOrt, Label) X(ButtonZeiAus, Button) X(CBStamm, Combo)                                                 \
    X(ButtonStamm, Button) X(ButtonSSSaus, Button) X(ButtonSkizzespeichern, Button) X(CBPfeilIst, Check)              \
    X(GroupBoxPfeil, Group) X(EditPfeilText, Edit)                                                                    \
    X(CBPfeilRi, Check) X(NEPfeilAbsX, Edit) X(NEPfeilAbsY, Edit) X(CBBildDatei, Check) X(GBBild, Group)              \
    X(ButtonBildDatei, Button) X(NEBildFaktor, Edit)                                                                  \
    X(CBBildrandZeigen, Check) X(NERandBreite, Edit) X(ColorCBildRand, Color)                                         \
    /* Tab "Form Linien" */                                                                                           \
    X(NEZeiMX, Edit) X(NEZeiMY, Edit) X(NEZeiTextX2, Edit) X(NEZeiTextY2, Edit) X(CheckBoxA, Check)                   \
    X(CheckBoxC, Check) X(CBKlemmeA, Check) X(CBKlemmeC, Check) X(CBUfw, Check)                                       \
    X(CBSchalter, Check) X(NESchAbsX, Edit) X(NESchAbsY, Edit) X(LabelSchAbs, Label) X(GBSchalter, Group)             \
    X(CBZu, Check) X(EditSchBez, Edit) X(NESCHBezX, Edit)                                                             \
    X(NESchBezY, Edit) X(LabelSchBezOrt, Label) X(GroupBoxLinieA, Group) X(NEZeiAX, Edit) X(NEZeiAY, Edit)            \
    X(NEZeiABreite, Edit) X(NEZeiAAbstand, Edit)                                                                      \
    X(ColorCZeiA, Color) X(ColorCZeiAHint, Color) X(CBZeiAStil, Combo) X(LabelZeiAStil, Label)                        \
    X(LabelNachbarA, Label) X(CBNachbarA, Combo) X(ButtonUfwA, Button)                                                \
    X(CheckBoxB, Check) X(NEZeiAB, Edit) X(LabelZeiAB, Label) X(LabelNachbarB, Label) X(CBNachbarB, Combo)            \
    X(ButtonUfwB, Button) X(GroupBoxLinieC, Group) X(NEZeiCX, Edit)                                                   \
    X(NEZeiCY, Edit) X(NEZeiCBreite, Edit) X(NEZeiCAbstand, Edit) X(ColorCZeiC, Color) X(ColorCZeiCHint, Color)       \
    X(CBZeiCStil, Combo) X(LabelZeiCStil, Label)                                                                      \
    X(LabelNachbarC, Label) X(CBNachbarC, Combo) X(ButtonUfwC, Button) X(CheckBoxD, Check) X(NEZeiCD, Edit)           \
    X(LabelZeiCD, Label) X(LabelNachbarD, Label)                                                                      \
    X(CBNachbarD, Combo) X(ButtonUfwD, Button)
BEB_CONTROLS(StampCtl, int, BEB_STAMP_CONTROLS)
inline constexpr std::size_t kStampCtlCount = std::size_t(StampCtl::Count);

// The file a stamp dialog's button asks for before it can act.
enum class StampFile : std::uint8_t {
    None,
    Picture, // "Bilddatei auswählen": a picture to open
    Sketch,  // "Skizze speichern": where to write the stem's sketch
};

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
    // End of an opening: a name given is carried on, and the stamp is no
    // longer marked.
    void End();

    TStempel* EZO() const { return ezo_; }

    // The view of every control, from the stamp and the editor's state.
    StampView View() const;

    // --- the verbs of the dialog protocol ---
    // Number, text, km and factor edits; the km and the factor are cleaned
    // to one decimal comma and shown so, caret kept. A whole number above its
    // limit becomes the limit, angles fold into 0..359; a text that is no
    // whole number is refused with one message in the error line, and an
    // emptied field stores nothing (leaving it shows the stamp's number).
    void Text(StampCtl c, const EditText& e);
    void Check(StampCtl c, bool on);
    void Color(StampCtl c, TColor color);
    // The kind, the line styles, the neighbours of the ends (their entry
    // "L-name"), the stem.
    void Choose(StampCtl c, int item, const std::string& text);
    // The unlink, stem, part and delete buttons; the picture and sketch
    // buttons ask for a file (FileAsked), which the dialog answers.
    void Click(StampCtl c);
    // Leaving the km edit writes it in its pattern; leaving the name carries it.
    void Leave(StampCtl c);
    // "alles klar" (and every other way): refused with its message while the
    // name is doubled; otherwise the field in hand is left and it closes.
    void Close(CloseWay how);

    // The file the last action asked for (None: no file).
    StampFile FileAsked() const { return fileAsked_; }
    // The file dialog's answer: a path, or nothing when it was cancelled. A
    // picture keeps only its name and its pixel size; false when it is no
    // readable picture (nothing changes then; the dialog says why). A sketch
    // is written with the stem as it is now; a failure is an error message.
    bool FileChosen(const std::optional<std::string>& path, const HostServices& host);
    // The open dialog for a picture: the name preset.
    std::string BildDateiVorgabe() const { return ezo_ ? ezo_->StempelBildInhalt : std::string(); }

private:
    // --- one operation per user action ---
    // An integer field changed: the read value, held at its limit or folded.
    void SetNumber(StampCtl c, const std::string& text);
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
    bool BildDateiGewaehlt(const std::optional<std::string>& path, const HostServices& host);
    bool SkizzeSpeichern(const std::string& path, std::string& error) const;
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
    // marked for deletion. Refused (false, nothing changes) while the name
    // is doubled, as the close is.
    bool Delete();

    // Every action starts without the last one's cleaned text, close and
    // file request; an action on another control leaves the number field
    // typed in before.
    void Fresh(StampCtl c);
    // A change on a control other than a number field: what the error line
    // said of the last number entry is done with.
    void Change(StampCtl c);
    // The number field typed in no longer holds a text of its own.
    void LeaveNumber();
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
    // A stamp of the plan that opened with another's name (a plan read with
    // a double): it may close and be deleted as long as it keeps that name,
    // so that the user can leave it and rename either stamp.
    bool offenDoppelt_ = false;
    std::string nameOffen_;
    // The name is doubled in a way that keeps the dialog open.
    bool Eingesperrt() const;
    std::optional<std::string> bezAlt_; // name before the current name editing
    std::string ufwName_;
    std::int32_t ufwXX_ = 0;
    std::int32_t ufwYY_ = 0;
    // The decimal edit last cleaned, shown as cleaned until another action.
    std::optional<std::pair<StampCtl, EditText>> cleaned_;
    bool close_ = false; // deleted or closed: the dialog closes
    StampFile fileAsked_ = StampFile::None;
    // The field typed in last and not left yet (closing leaves it).
    std::optional<StampCtl> inHand_;
    // The number field that holds a text of its own (none yet, or refused).
    std::optional<StampCtl> numTyped_;
    bool numRefused_ = false;
    // The error line and the edits it concerns.
    std::string fehler_;
    // Why a number entry was refused or held at a limit: shown in the error
    // line over fehler_ until the next change, also after the field is left.
    std::string said_;
    bool nameSilver_ = false;
    bool kmSilver_ = false;
};

} // namespace beb
