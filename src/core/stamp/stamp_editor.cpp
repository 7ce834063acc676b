/*
 * Carries the user's actions in a stamp dialog into one TStempel that the caller lends. Begin must
 * run first, because it stores the stamp and chain pointers that the other methods work on. An
 * input such as Text, Check or Choose first drops leftover state through Fresh, then writes its
 * value, and normally ends in Preview or Refresh so that the frame matches the data. A typed name
 * goes into the stamp at once, but reaches the other stamps only through NameExit. A doubled name,
 * tracked in doppelt_, holds that step back and can block Close and Delete. Outcomes such as
 * close_, fileAsked_ and the messages are kept in members.
 */
#include "core/stamp/stamp_editor.h"
#include "core/stamp/stamp_fields.h"

#include "core/base/cp1252.h"
#include "core/base/file_lookup.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/dialogs/value_rules.h"
#include "core/stamp/ufw_file.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>
#include <optional>

namespace beb {

namespace {

using C = StampCtl;
using namespace stamp_fields;

// Longer picture names are cut to this many characters, the room the string[255] of
// StempelBildInhalt has in the file.
constexpr std::size_t kBildCap = 255;

// Limits instead of wrapping. Callers add their offset in 64 bits first, so 2147483647 + 9 is a
// valid 2147483656 here and comes back as 2147483647.
std::int32_t Sat32(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// NumSpecOf has no entry for these two controls, so without this test Text would treat them as
// plain text and Change could not tell them apart.
bool IsFloatField(StampCtl c) { return c == C::EditkmZeich || c == C::NEBildFaktor; }

} // namespace

namespace stamp_fields {

// An empty result means the control holds no whole number, and Text picks SetNumber or SetText by
// it. A control given a spec here also needs a case in IntField, because SetNumber writes through
// that pointer without testing it.
std::optional<NumSpec> NumSpecOf(StampCtl c) {
    using C = StampCtl;
    // The last 0 among the numbers is not the upper bound: with Limit::X or Limit::Y, SetNumber
    // takes the sheet size, so these positions run from 0 to maxX_ or maxY_.
    const NumSpec posX{Limit::X, 0, 0, 0, Follow::Preview, false, false};
    const NumSpec posY{Limit::Y, 0, 0, 0, Follow::Preview, false, false};
    switch (c) {
    case C::NEZeichTextX:
    case C::NEZeiTextX2:
    case C::NEIndexX:
    case C::NESCHBezX: return posX;
    case C::NEZeichTextY:
    case C::NEZeiTextY2:
    case C::NEIndexY:
    case C::NESchBezY: return posY;
    case C::NEZeichTextHoehe: return NumSpec{Limit::Const, 35, 0, 35};
    case C::NEZeichTextWinkel: return NumSpec{Limit::None, 0, 0, 359, Follow::Preview, true};
    // With Limit::None the up-down's own upper end is the bound, so 1500 is held at 1000 and -1200
    // at -1000.
    case C::NEZeikmY: return NumSpec{Limit::None, 0, -1000, 1000, Follow::Preview, false, true};
    case C::NEZeikmHoehe: return NumSpec{Limit::None, 0, 0, 100, Follow::Preview, false, true};
    case C::NEZeikmWinkel: return NumSpec{Limit::None, 0, 0, 359, Follow::Preview, true, true};
    case C::NEZeiTextAbstand: return NumSpec{Limit::Const, 20, 0, 20};
    case C::NEIndexTextAbs: return NumSpec{Limit::Const, 50, 0, 50};
    case C::NEPfeilAbsX:
    case C::NEPfeilAbsY: return NumSpec{Limit::Const, 200, 0, 200};
    case C::NERandBreite: return NumSpec{Limit::None, 0, 0, 35, Follow::Refresh};
    // The lower end of -1000 lets the middle point lie off the sheet, while the upper end is still
    // the sheet size and not the 0 given here.
    case C::NEZeiMX: return NumSpec{Limit::X, 0, -1000, 0, Follow::Refresh};
    case C::NEZeiMY: return NumSpec{Limit::Y, 0, -1000, 0, Follow::Refresh};
    case C::NESchAbsX:
    case C::NESchAbsY: return NumSpec{Limit::Const, 100, -100, 100};
    case C::NEZeiAX:
    case C::NEZeiCX: return NumSpec{Limit::X, 0, 0, 0, Follow::Refresh};
    case C::NEZeiAY:
    case C::NEZeiCY: return NumSpec{Limit::Y, 0, 0, 0, Follow::Refresh};
    case C::NEZeiABreite:
    case C::NEZeiCBreite: return NumSpec{Limit::Const, 35, 1, 35};
    case C::NEZeiAAbstand: return NumSpec{Limit::Const, 8, 0, 8};
    case C::NEZeiCAbstand: return NumSpec{Limit::Const, 8, 0, 8, Follow::Preview, false, true};
    case C::NEZeiAB:
    case C::NEZeiCD: return NumSpec{Limit::X, 0, 0, 0};
    default: return std::nullopt;
    }
}

} // namespace stamp_fields

// Returns degrees from the signs of both differences. The arctangent of the quotient gives only
// the acute angle, and the branches move it into the right quadrant: (-1, 1) gives 45 and becomes
// 135, (1, -1) becomes 315, and (-1, 0) becomes 180.
double LinienWinkel(double dx, double dy) {
    constexpr double pi = std::numbers::pi;
    // Vertical lines are settled first, since the quotient below would divide by zero. Two
    // coinciding points also end here and give 270.
    if (dx == 0) return dy <= 0 ? 270.0 : 90.0;
    double e = std::fabs(std::atan(dy / dx));
    if (dy > 0 && dx < 0)
        e = pi - e;
    else if (dy <= 0 && dx < 0)
        e = pi + e;
    else if (dy < 0 && dx > 0)
        e = 2 * pi - e;
    return e * 180.0 / pi;
}


// ---------------------------------------------------------------- opening

void StampEditor::Begin(TStempel& ZO, TStempel* ZKette, std::int32_t ZEMZ) {
    // Both pointers are borrowed, so the stamp and the chain must stay alive for as long as the
    // editor is used on them.
    ezo_ = &ZO;
    kette_ = ZKette;
    maxZE_ = ZEMZ;
    // The sheet size is read once per opening. SetNumber and BildFaktorChanged check against these
    // copies.
    maxX_ = BlattX();
    maxY_ = BlattY();
    bezAlt_.reset();
    cleaned_.reset();
    close_ = false;
    fileAsked_ = StampFile::None;
    inHand_.reset();
    numTyped_.reset();
    numRefused_ = false;
    ClearMessages();
    fehler_.clear();
    said_.clear();
    nameSilver_ = false;
    kmSilver_ = false;
    // A stamp that opens with another's name (a new busbar named after one
    // that exists, a plan from elsewhere) cannot close until it is renamed.
    doppelt_ = ZKette && NameDoppelt(ZKette, ZO, ZO.BezText.t);
    // Becomes true only when the name is doubled and this stamp is itself in the chain. Together
    // with nameOffen_ it lets Eingesperrt make an exception for a stamp that was already doubled
    // in the plan.
    offenDoppelt_ = false;
    nameOffen_ = ZO.BezText.t;
    if (doppelt_) {
        nameSilver_ = true;
        fehler_ = "Bezeichnung " + ZO.BezText.t + " bereits vorhanden";
        std::string andere;
        // One walk answers two questions: whether this stamp is in the chain, and which other
        // stamps bear its name, listed by FIndex for the warning.
        for (const TStempel* s = ZKette; s; s = s->FStempelNachF) {
            offenDoppelt_ = offenDoppelt_ || s == &ZO;
            if (s != &ZO && s->BezText.t == ZO.BezText.t) andere += (andere.empty() ? "" : ", ") + s->FIndex;
        }
        if (offenDoppelt_)
            SayWarning("Die Bezeichnung " + ZO.BezText.t + " trägt auch Stempel " + andere +
                       ". Bitte diesen oder den anderen Stempel umbenennen: Verbindungen werden nach der "
                       "Bezeichnung gewählt.");
    }
    ZO.SetMarked(true);
    // An earlier deletion mark must go, or End would skip passing on a changed name.
    ZO.Stempeltot = false;
    // Opening writes nothing into the plan: linked ends follow their
    // partners on every repaint, and the km text and the line angles are
    // written by the first change (the view shows the angles as the points
    // give them).
    Preview();
}

// A doubled name blocks closing unless the stamp was in the chain with that very name when it was
// opened. Opened as a second "A" it may close unchanged; renamed to an existing "B" it is blocked,
// and going back to "A" lifts the block.
bool StampEditor::Eingesperrt() const {
    return doppelt_ && !(offenDoppelt_ && ezo_ && ezo_->BezText.t == nameOffen_);
}

void StampEditor::End() {
    if (!ezo_) return;
    // A deleted stamp passes no name on to the others.
    if (!ezo_->Stempeltot) NameExit();
    ezo_->SetMarked(false);
}

void StampEditor::NameExit() {
    // While the name is doubled the old name stays remembered. Typing from "K1" over a taken "K2"
    // to a free "K3" therefore passes on K1 to K3 in one step, and the taken name never reaches
    // the other stamps.
    if (!ezo_ || !bezAlt_ || doppelt_) return;
    const std::string alt = *bezAlt_;
    // Emptied before the name is passed on, so a second call, as in Close after Leave, does
    // nothing.
    bezAlt_.reset();
    if (kette_ && alt != ezo_->BezText.t) BezeichnungWeitergeben(kette_, *ezo_, alt, ezo_->BezText.t);
}

void StampEditor::ZeiFreiNow() {
    if (ezo_) ZeiFrei(*ezo_, kette_);
}

void StampEditor::StemHeader() {
    if (!ezo_) return;
    const StemView s = ZeiStammFrei(kette_, *ezo_);
    // For a stamp that is no stem the three values keep what they last held. SkizzeSpeichern later
    // hands them to the sketch file.
    if (s.isStem) {
        ufwName_ = s.UfwName;
        ufwXX_ = s.UfwXX;
        ufwYY_ = s.UfwYY;
    }
}

// The light update: it renews the stem values and the frame but leaves the km text and the line
// angles as stored. Refresh does those first and then comes here.
void StampEditor::Preview() {
    if (!ezo_) return;
    StemHeader();
    ezo_->RahmenSetzNeu();
}

void StampEditor::Refresh() {
    if (!ezo_) return;
    TStempel& e = *ezo_;
    e.kmText.t = FormatFloat("#,##0.000", e.kmText.km);
    TZeiLi& z = e.ZeiL;
    // The conversion to double comes before the subtraction, so coordinates far apart cannot
    // overflow an integer. With the middle at (100, 100), an end at (109, 100) gets 0 degrees and
    // one at (91, 100) gets 180.
    z.ZeiAWinkel = LinienWinkel(double(z.ZeiAX) - z.ZeiMX, double(z.ZeiAY) - z.ZeiMY);
    z.ZeiCWinkel = LinienWinkel(double(z.ZeiCX) - z.ZeiMX, double(z.ZeiCY) - z.ZeiMY);
    Preview();
}

// ---------------------------------------------------------------- the verbs

void StampEditor::Fresh(StampCtl c) {
    // Results of the previous action last only until the next one, so an unanswered file request
    // or a pending close is dropped here.
    cleaned_.reset();
    close_ = false;
    fileAsked_ = StampFile::None;
    // Further typing in the same number field keeps its state, which is how SetNumber knows that a
    // refusal has already been reported.
    if (numTyped_ && *numTyped_ != c) LeaveNumber();
}

void StampEditor::LeaveNumber() {
    numTyped_.reset();
    numRefused_ = false;
}

void StampEditor::Change(StampCtl c) {
    // Whole-number fields are left out because SetNumber manages said_ itself. Clearing it here
    // would wipe the refusal message at the next keystroke, and it would not be given again.
    if (IsFloatField(c) || !NumSpecOf(c)) said_.clear();
}

void StampEditor::Text(StampCtl c, const EditText& e) {
    Fresh(c);
    Change(c);
    if (!ezo_) return;
    // Remembered so that Close can finish this field as if the user had left it.
    inHand_ = c;
    if (IsFloatField(c)) {
        // The handlers take the text by reference and may rewrite it, so they work on a copy,
        // which cleaned_ then keeps.
        EditText t = e;
        const std::optional<std::string> err = c == C::EditkmZeich ? KmChanged(t) : BildFaktorChanged(t);
        cleaned_.emplace(c, t);
        // An empty error text means that the input was refused without a message to show.
        if (err && !err->empty()) SayError(*err);
    } else if (NumSpecOf(c)) {
        SetNumber(c, e.text);
    } else {
        SetText(c, e.text);
    }
}

void StampEditor::Check(StampCtl c, bool on) {
    Fresh(c);
    Change(c);
    SetChecked(c, on);
}

void StampEditor::Color(StampCtl c, TColor color) {
    Fresh(c);
    Change(c);
    SetColor(c, color);
}

void StampEditor::Choose(StampCtl c, int item, const std::string& text) {
    Fresh(c);
    Change(c);
    switch (c) {
    case C::CBZeichenart: ChooseKind(item); break;
    case C::CBZeiAStil:
    case C::CBZeiCStil: SetStyle(c, item); break;
    case C::CBNachbarA: ChooseNeighbour('A', text); break;
    case C::CBNachbarB: ChooseNeighbour('B', text); break;
    case C::CBNachbarC: ChooseNeighbour('C', text); break;
    case C::CBNachbarD: ChooseNeighbour('D', text); break;
    case C::CBStamm: ChooseStem(item, text); break;
    default: break;
    }
}

void StampEditor::Click(StampCtl c) {
    Fresh(c);
    Change(c);
    if (!ezo_) return;
    switch (c) {
    case C::ButtonUfwA: Unlink('A'); break;
    case C::ButtonUfwB: Unlink('B'); break;
    case C::ButtonUfwC: Unlink('C'); break;
    case C::ButtonUfwD: Unlink('D'); break;
    case C::ButtonStamm: StemButton(); break;
    case C::ButtonSSSaus: StemPartsToggle(); break;
    case C::ButtonZeiAus: PartToggle(); break;
    // The button only records which kind of file is wanted. The path comes back later through
    // FileChosen.
    case C::ButtonBildDatei: fileAsked_ = StampFile::Picture; break;
    case C::ButtonSkizzespeichern: fileAsked_ = StampFile::Sketch; break;
    case C::ButtonZeiLoe:
        // Then "alles klar", which is refused while the name is doubled:
        // the deletion is refused whole then.
        if (Delete()) close_ = true;
        else SayError(kDoppeltSchliessen);
        break;
    default: break;
    }
}

void StampEditor::Leave(StampCtl c) {
    if (!ezo_) return;
    if (inHand_ == c) inHand_.reset();
    if (numTyped_ == c) {
        // C::Count stands for no field, so Fresh sees a different control and drops the typed
        // number state. Passing c itself would keep it.
        Fresh(C::Count);
        return;
    }
    if (c == C::EditkmZeich) {
        // Drops the cleaned text of the edit before the km label is written anew.
        Fresh(c);
        KmExit();
    } else if (c == C::NEBildFaktor) {
        // A refused factor's text goes; the field shows the stamp's factor.
        Fresh(c);
    } else if (c == C::EditZeiBezText) {
        // A new name is carried into the other stamps once it is taken, not per keystroke.
        NameExit();
    }
}

void StampEditor::Close(CloseWay) {
    Fresh(C::Count);
    if (!ezo_) {
        close_ = true;
        return;
    }
    // Tested before the field in hand is finished, so a refused close leaves that edit open.
    if (Eingesperrt()) {
        SayError(kDoppeltSchliessen);
        return;
    }
    if (inHand_) Leave(*inHand_);
    NameExit();
    // Must stay last, because Leave can run Fresh, which sets close_ back to false.
    close_ = true;
}

bool StampEditor::FileChosen(const std::optional<std::string>& path, const HostServices& host) {
    // Copied first, because Fresh resets fileAsked_. False is returned without a stamp, when the
    // picture gives no size or when saving the sketch fails; a cancelled choice counts as true.
    const StampFile asked = fileAsked_;
    Fresh(C::Count);
    if (!ezo_) return false;
    switch (asked) {
    case StampFile::Picture: return BildDateiGewaehlt(path, host);
    case StampFile::Sketch: {
        if (!path) return true;
        std::string error;
        if (SkizzeSpeichern(*path, error)) return true;
        SayError(error);
        return false;
    }
    case StampFile::None: break;
    }
    return true;
}

// ---------------------------------------------------------------- fields

std::int32_t* StampEditor::IntField(StampCtl c) const {
    // Needs a stamp, as ezo_ is not tested here. Some controls share one number: NEZeichTextX and
    // NEZeiTextX2 both edit BezText.x.
    TStempel& e = *ezo_;
    switch (c) {
    case C::NEZeichTextX:
    case C::NEZeiTextX2: return &e.BezText.x;
    case C::NEZeichTextY:
    case C::NEZeiTextY2: return &e.BezText.y;
    case C::NEZeichTextHoehe: return &e.BezText.h;
    case C::NEZeichTextWinkel: return &e.BezText.Winkel;
    case C::NEZeikmY: return &e.kmText.y;
    case C::NEZeikmHoehe: return &e.kmText.h;
    case C::NEZeikmWinkel: return &e.kmText.Winkel;
    case C::NEZeiTextAbstand: return &e.ZeiT.ZeilenAbstand;
    case C::NEIndexTextAbs: return &e.ZeiT.IndexAbst;
    case C::NEIndexX: return &e.ZeiT.IndexX;
    case C::NEIndexY: return &e.ZeiT.IndexY;
    case C::NEPfeilAbsX: return &e.ZeiT.PfeilAbsX;
    case C::NEPfeilAbsY: return &e.ZeiT.PfeilAbsY;
    case C::NERandBreite: return &e.StempelBildRandBreite;
    case C::NEZeiMX: return &e.ZeiL.ZeiMX;
    case C::NEZeiMY: return &e.ZeiL.ZeiMY;
    case C::NESchAbsX: return &e.ZeiL.SchAbsX;
    case C::NESchAbsY: return &e.ZeiL.SchAbsY;
    case C::NESCHBezX: return &e.ZeiT.SchX;
    case C::NESchBezY: return &e.ZeiT.SchY;
    case C::NEZeiAX: return &e.ZeiL.ZeiAX;
    case C::NEZeiAY: return &e.ZeiL.ZeiAY;
    case C::NEZeiCX: return &e.ZeiL.ZeiCX;
    case C::NEZeiCY: return &e.ZeiL.ZeiCY;
    case C::NEZeiABreite: return &e.ZeiL.ZeiABreite;
    case C::NEZeiCBreite: return &e.ZeiL.ZeiCBreite;
    case C::NEZeiAAbstand: return &e.ZeiL.ZeiAAbstand;
    case C::NEZeiCAbstand: return &e.ZeiL.ZeiCAbstand;
    case C::NEZeiAB: return &e.ZeiL.ZeiAB;
    case C::NEZeiCD: return &e.ZeiL.ZeiCD;
    default: return nullptr;
    }
}

void StampEditor::SetNumber(StampCtl c, const std::string& text) {
    const auto spec = NumSpecOf(c);
    if (!ezo_ || !spec) return;
    std::int32_t* field = IntField(c);
    if (NumEditPending(text)) {
        // No number yet: nothing is stored; leaving shows the stamp's number.
        LeaveNumber();
        said_.clear();
        numTyped_ = c;
        return;
    }
    // Text that is no whole number keeps the number the stamp has, with one
    // message for as long as the field holds it.
    const std::optional<std::int32_t> read = NumEditParse(text);
    if (!read) {
        // The message is new only for a field not yet refused. If the text becomes merely pending
        // in between, the state is reset and the next bad text is reported again.
        if (numTyped_ != c || !numRefused_) {
            LeaveNumber();
            numTyped_ = c;
            numRefused_ = true;
            said_ = NumEditRefused(text, *field);
        }
        return;
    }
    if (numTyped_ == c) LeaveNumber();
    std::int32_t v = *read;
    // Bounded at both ends where it is stored: below by the up-down's lower
    // end, above by the field's limit, or by the up-down where the field has
    // none. Angles are folded instead.
    const std::int32_t limit = spec->limit == Limit::X   ? maxX_
                               : spec->limit == Limit::Y ? maxY_
                               : spec->limit == Limit::Const ? spec->max
                                                             : spec->udMax;
    said_.clear();
    if (spec->fold) {
        TAtom::Winkel360(v);
    } else {
        // The maximum keeps the upper bound from falling below the lower one, which std::clamp
        // requires. On a sheet 800 wide, 900 typed for NEZeiMX is held at 800 with a message, and
        // -1200 at -1000.
        const FieldRule limits = FieldRule::Whole(spec->udMin, std::max(spec->udMin, limit));
        const std::int32_t held = std::clamp(v, spec->udMin, std::max(spec->udMin, limit));
        // Held at the limit: the field shows it and the error line says why.
        if (held != v) said_ = FieldRead(limits, IntToStr(v)).message;
        v = held;
    }
    *field = v;

    TStempel& e = *ezo_;
    TZeiLi& z = e.ZeiL;
    if (c == C::NEZeiMX) {
        // The hit areas are relative to Null, so it must follow the middle point before the frame
        // is computed again below.
        e.Null.X = z.ZeiMX;
        if (e.ZeiArt == TEArt::Sammelschiene) {
            // A busbar's ends hang on its middle, 9 to each side: a middle of 100 puts A at 109
            // and C at 91. Refresh then derives their angles from these points.
            z.ZeiAX = Sat32(std::int64_t(z.ZeiMX) + 9);
            z.ZeiCX = Sat32(std::int64_t(z.ZeiMX) - 9);
        }
    } else if (c == C::NEZeiMY) {
        e.Null.Y = z.ZeiMY;
        if (e.ZeiArt == TEArt::Sammelschiene) {
            z.ZeiAY = z.ZeiMY;
            z.ZeiCY = z.ZeiMY;
        }
    }
    if (spec->follow == Follow::Refresh)
        Refresh();
    else
        Preview();
}

void StampEditor::SetText(StampCtl c, const std::string& text) {
    if (!ezo_) return;
    TStempel& e = *ezo_;
    TZeiTe& t = e.ZeiT;
    // The cut applies to the plain text fields. The name goes uncut to NameAendern.
    const std::string cut = cutChars(text, kTextCap);
    switch (c) {
    case C::EditZeiBezText:
        // The name before the editing began is the one carried on when the
        // edit is left; the keystrokes in between carry nothing.
        if (!bezAlt_) bezAlt_ = e.BezText.t;
        doppelt_ = NameAendern(kette_, e, text);
        if (doppelt_) {
            nameSilver_ = true;
            fehler_ = "Bezeichnung " + e.BezText.t + " bereits vorhanden";
        } else if (const auto getragen = WeitergabeDoppelt(kette_, e, *bezAlt_, e.BezText.t)) {
            // The new name is free, but a name it is carried into is not.
            doppelt_ = true;
            nameSilver_ = true;
            fehler_ = "Bezeichnung " + *getragen + " bereits vorhanden";
        } else {
            nameSilver_ = false;
            fehler_.clear();
        }
        break;
    case C::EditKommZ1: t.KommZ1 = cut; break;
    case C::EditKommZ2: t.KommZ2 = cut; break;
    case C::EditKommZ3: t.KommZ3 = cut; break;
    case C::EditKommZ4: t.KommZ4 = cut; break;
    case C::EditPfeilText: t.PfeilText = cut; break;
    case C::EditIndexText: t.IndexText = cut; break;
    case C::EditSchBez: t.KommZ51 = cut; break;
    default: return;
    }
    Preview();
}

void StampEditor::SetChecked(StampCtl c, bool on) {
    if (!ezo_) return;
    TStempel& e = *ezo_;
    Follow follow = Follow::Preview;
    switch (c) {
    case C::CBZeichTextDurch: e.BezText.durchstr = on; break;
    // The km label's strike-through follows its box like the name's does.
    case C::CBkmZeiTextDurch: e.kmText.durchstr = on; break;
    case C::CBKlemmeA: e.ZeiL.KlemmeA = on; break;
    case C::CBKlemmeC: e.ZeiL.KlemmeC = on; break;
    case C::CBPfeilRi: e.ZeiT.PfeilRichtung = on; break;
    // An end switched on or off follows its link at once (its clamp mark
    // too), as OK and the plan's links give it.
    case C::CheckBoxA:
    case C::CheckBoxC:
        (c == C::CheckBoxA ? e.IstZA : e.IstZC) = on;
        ZeiFreiNow();
        follow = Follow::Refresh;
        break;
    case C::CheckBoxIndexIst: e.IstIndex = on; break;
    case C::CBPfeilIst: e.ZeiT.PfeilIst = on; break;
    // B and D only store their flag and redraw, unlike A and C, which also go through ZeiFreiNow.
    case C::CheckBoxB: e.IstZB = on; follow = Follow::Refresh; break;
    case C::CheckBoxD: e.IstZD = on; follow = Follow::Refresh; break;
    case C::CheckBoxZeikm: e.kmText.ist = on; follow = Follow::Refresh; break;
    case C::CBUfw: e.ZeiL.IstTr = on; follow = Follow::Refresh; break;
    case C::CBSchalter: e.ZeiL.IstSch = on; follow = Follow::Refresh; break;
    case C::CBZu: e.ZeiL.IstZu = on; follow = Follow::Refresh; break;
    case C::CBBildDatei: e.StempelBildZeigen = on; follow = Follow::Refresh; break;
    case C::CBBildrandZeigen: e.StempelBildRandZeigen = on; follow = Follow::Refresh; break;
    default: return;
    }
    if (follow == Follow::Refresh)
        Refresh();
    else
        Preview();
}

void StampEditor::SetColor(StampCtl c, TColor color) {
    if (!ezo_) return;
    TStempel& e = *ezo_;
    switch (c) {
    case C::ZeichTextColor: e.BezText.Farbe = color; break;
    case C::ZeichTextColorHint: e.BezText.HFarbe = color; break;
    case C::ColorZeichkm: e.kmText.Farbe = color; break;
    case C::ColorZeichkmHint: e.kmText.HFarbe = color; break;
    case C::ColorCZeiA: e.ZeiL.ZeiAVFarbe = color; break;
    case C::ColorCZeiAHint: e.ZeiL.ZeiAHFarbe = color; break;
    case C::ColorCZeiC: e.ZeiL.ZeiCVFarbe = color; break;
    case C::ColorCZeiCHint: e.ZeiL.ZeiCHFarbe = color; break;
    case C::ColorCBildRand:
        e.StempelBildRandFarbe = color;
        Refresh();
        return;
    default: return;
    }
    Preview();
}

void StampEditor::SetStyle(StampCtl c, int item) {
    // The item is cast straight to a pen style, so an index outside 0 to 2, such as -1 for no
    // selection, must be turned away first.
    if (!ezo_ || item < 0 || item > 2) return;
    const TPenStyle s = TPenStyle(item);
    if (c == C::CBZeiAStil)
        ezo_->ZeiL.ZeiAStift = s;
    else if (c == C::CBZeiCStil)
        ezo_->ZeiL.ZeiCStift = s;
    else
        return;
    Refresh();
}

std::optional<std::string> StampEditor::KmChanged(EditText& e) {
    if (!ezo_) return std::nullopt;
    TAtom::Komma2(e);
    double km = 0;
    if (!TryStrToFloat(e.text, km)) {
        // The text is already known to be unreadable. The throwing variant is called only to
        // obtain its error message.
        try {
            (void)StrToFloat(e.text);
        } catch (const std::exception& x) {
            return std::string(x.what());
        }
        return std::string();
    }
    TBezText& k = ezo_->kmText;
    k.km = km;
    // A km that is too large is held at the maximum rather than refused, so the caller gets no
    // error and the notice goes through fehler_ and kmSilver_.
    if (k.km > kMaxKm) {
        k.km = kMaxKm;
        fehler_ = kZuGross;
        kmSilver_ = true;
    } else {
        fehler_.clear();
        kmSilver_ = false;
    }
    // The label shows the km kept, as leaving the field writes it, not the
    // text in the making (the field keeps that).
    Refresh();
    return std::nullopt;
}

void StampEditor::KmExit() { Refresh(); }

std::optional<std::string> StampEditor::BildFaktorChanged(EditText& e) {
    if (!ezo_) return std::nullopt;
    TAtom::Komma2(e);
    double f = 0;
    if (!TryStrToFloat(e.text, f)) {
        try {
            (void)StrToFloat(e.text);
        } catch (const std::exception& x) {
            return std::string(x.what());
        }
        return std::string();
    }
    // Outside the field's rule the stamp keeps its factor.
    if (const FieldValue r = FieldRead(kBildFaktorRule, e.text); !r.ok)
        return r.message + "; es bleibt " + FloatToStr(ezo_->StempelbildFaktor);
    // Nor may the picture grow beyond what the plot takes.
    const double breite = f * std::max(0, ezo_->StempelBildBreite), hoehe = f * std::max(0, ezo_->StempelBildHoehe);
    // The two products above serve only the message: a picture of 300 by 200 with factor 2 is
    // reported as 600 × 400 mm. A refused factor returns before the assignment, so the old one
    // stays.
    if (f > BildFaktorMax(ezo_->StempelBildBreite, ezo_->StempelBildHoehe, maxX_, maxY_))
        return "Das Bild wäre mit dem Faktor " + FloatToStr(f) + " " + FloatToStr(std::round(breite)) + " × " +
               FloatToStr(std::round(hoehe)) + " mm groß, größer als die Zeichenfläche (" + std::to_string(maxX_) +
               " × " + std::to_string(maxY_) + " mm); es bleibt " + FloatToStr(ezo_->StempelbildFaktor);
    ezo_->StempelbildFaktor = f;
    Refresh();
    return std::nullopt;
}

bool StampEditor::BildDateiGewaehlt(const std::optional<std::string>& path, const HostServices& host) {
    if (!ezo_) return false;
    if (!path) {
        // A cancelled choice keeps the picture and still counts as handled.
        Refresh();
        return true;
    }
    const auto size = host.pictureSize(*path);
    // Without a readable size nothing is stored, so name, width and height change together or not
    // at all.
    if (!size) return false;
    // The plan holds the name in Windows-1252: one it cannot hold is
    // refused rather than kept with "?" and never found again.
    const PlanPfad name = PicturePathForPlan(BareName(*path));
    if (name.text.empty()) {
        SayError("Der Name der Bilddatei " + BareName(*path) + " enthält Zeichen, die der Plan nicht speichern kann (" +
                 name.ohne + "). Bitte die Datei umbenennen; das Bild bleibt, wie es war.");
        // True although the name was refused, since the user has already been told.
        return true;
    }
    ezo_->StempelBildInhalt = cutChars(name.text, kBildCap);
    ezo_->StempelBildBreite = size->width;
    ezo_->StempelBildHoehe = size->height;
    Refresh();
    return true;
}

// ---------------------------------------------------------------- actions

void StampEditor::ChooseKind(int item) {
    if (!ezo_ || item < 0 || item > 2) return;
    // A name still being typed is passed on before the prefix changes it.
    NameExit();
    TStempel& e = *ezo_;
    std::string rest = e.BezText.t;
    // Removes everything up to and including the first hyphen, so "Linie-7" leaves "7" and becomes
    // "Viereck-7". A name without a hyphen is kept whole: "K1" becomes "Anmerkung-K1".
    if (const long p = posChars("-", rest); p > 0) deleteChars(rest, 1, p);
    static const TEArt kinds[3] = {TEArt::Anmerkung, TEArt::ZeiLinie, TEArt::ZeiVier};
    static const char* prefixes[3] = {"Anmerkung-", "Linie-", "Viereck-"};
    e.ZeiArt = kinds[item];
    e.BezText.t = cutChars(prefixes[item] + rest, kTextCap);
    // The new name may be another stamp's: reported and blocking the close
    // as a typed one (carried on only when the user gives a name of its own).
    doppelt_ = kette_ && NameDoppelt(kette_, e, e.BezText.t);
    nameSilver_ = doppelt_;
    if (doppelt_) fehler_ = "Bezeichnung " + e.BezText.t + " bereits vorhanden";
    // The new kind resets the geometry, so the links are applied after it, and the angles and
    // frame are computed last from the final points.
    e.StempelArtSetzen();
    ZeiFreiNow();
    Refresh();
}

void StampEditor::ChooseNeighbour(char ownEnd, const std::string& entry) {
    if (!ezo_) return;
    // Checked before anything is linked, so a choice that would close a ring leaves the neighbours
    // as they were.
    if (const auto ring = NachbarRingText(kette_, *ezo_, ownEnd, entry)) {
        SayError(*ring);
        Refresh();
        return;
    }
    // An end that follows a partner at the edge of the plan's range is held
    // within it, and says so.
    std::vector<std::string> gehalten;
    NachbarWaehlen(kette_, *ezo_, ownEnd, entry, &gehalten);
    for (const std::string& h : gehalten) SayNote(h);
    ZeiFreiNow();
    Refresh();
}

void StampEditor::Unlink(char end) {
    if (!ezo_) return;
    LinkLoesen(*ezo_, end);
    ZeiFreiNow();
    Refresh();
}

void StampEditor::ChooseStem(int item, const std::string& itemText) {
    if (!ezo_) return;
    StammWaehlen(*ezo_, item, itemText);
    Refresh();
}

void StampEditor::StemButton() {
    if (!ezo_) return;
    StammLoesen(*ezo_);
    Refresh();
}

void StampEditor::StemPartsToggle() {
    if (!ezo_) return;
    StammTeileSchalten(kette_, *ezo_);
    // A stem that is not yet in the chain switches with its parts too.
    bool inChain = false;
    for (const TStempel* s = kette_; s && !inChain; s = s->FStempelNachF) inChain = s == ezo_;
    if (!inChain && ezo_->StStammBez == kStamm) ezo_->BezText.ist = !ezo_->BezText.ist;
    Refresh();
}

void StampEditor::PartToggle() {
    if (!ezo_) return;
    ezo_->BezText.ist = !ezo_->BezText.ist;
    Preview();
}

bool StampEditor::Delete() {
    // While the name is doubled the dialog cannot close, so the deletion is
    // refused whole: the links stay, and a later close deletes nothing.
    if (!ezo_ || Eingesperrt()) return false;
    // The links are released before the mark is set. The mark also makes End skip the renaming of
    // others.
    LinksZumStempelLoesen(kette_, *ezo_);
    ezo_->Stempeltot = true;
    return true;
}

bool StampEditor::SkizzeSpeichern(const std::string& path, std::string& error) const {
    // The qualifier is needed because the member of the same name would otherwise hide the free
    // function.
    return beb::SkizzeSpeichern(path, kette_, ufwName_, ufwXX_, ufwYY_, error);
}

} // namespace beb
