/*
 * Applies each dialog action straight to one borrowed track and builds the dialog's whole view
 * from that track again on request. Begin has to accept a track first; the actions then write to
 * it and finish with Refresh, which also brings the record in line with its limits and kind, or
 * with Preview, which only renews the frame. A link lives on both tracks, as a pointer and as a
 * text of leg letter, dash and identifier, so linking and unlinking also change the partner and
 * rebuild the list of free legs. Beside the track, the editor remembers which number field still
 * holds its own typed text and whether the name field was emptied.
 */
#include "core/track/track_editor.h"

#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/dialogs/controls.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace beb {

namespace {

using C = TrackCtl;

constexpr std::size_t kNameCap = 50;

// The order A to D is the one LegIndex, LegLetter and TrackLeg use as well; i must be 0 to 3.
TGlSch& Leg(TGleis& g, int i) {
    TGlSch* legs[4] = {&g.GlSchA, &g.GlSchB, &g.GlSchC, &g.GlSchD};
    return *legs[i];
}

// Hands out the pointer itself by reference, so callers can set or clear a link as well as follow
// it.
TGleis*& Nachbar(TGleis& g, int i) {
    TGleis** n[4] = {&g.FGleisA, &g.FGleisB, &g.FGleisC, &g.FGleisD};
    return *n[i];
}

// Other characters, lower case included, give -1, which the callers test before they index with
// the result.
int LegIndex(char letter) {
    switch (letter) {
    case 'A': return 0;
    case 'B': return 1;
    case 'C': return 2;
    case 'D': return 3;
    default: return -1;
    }
}

char LegLetter(int i) { return char('A' + i); }

bool IstGsp(TEArt a) { return a == TEArt::GspRe || a == TEArt::GspLi; }

// A stored length as the whole number its edit shows; a damaged value shows 0.
std::int32_t ShownLength(double lang) {
    // Not-a-number has to go first, because the clamp's comparisons would let it through. The
    // clamp then comes before the rounding, so that a length of 1e12 gives 2147483647 instead of
    // leaving the 32-bit range.
    if (!std::isfinite(lang)) return 0;
    const long double v = std::clamp<long double>(lang, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
    return Round(v);
}

// Winkel360 changes its argument in place; working on a copy lets the result stand inside an
// expression.
std::int32_t Fold(std::int32_t w) {
    TAtom::Winkel360(w);
    return w;
}

// The derailer's leg B follows leg C.
void GspSchenkelB(TGleis& g) {
    if (!IstGsp(g.WeArt)) return;
    // With leg C at 180, a GspRe gets 180 + 225 = 405, folded to 45, and a GspLi gets 315. Taking
    // the remainder before adding keeps the sum small even for a stored angle near the 32-bit
    // limit.
    g.GlSchB.Winkel = Fold(std::int32_t((std::int64_t(g.GlSchC.Winkel) % 360) + (g.WeArt == TEArt::GspRe ? 225 : 135)));
}

} // namespace

// Counts on each leg's seven controls standing together in BEB_TRACK_CONTROLS, in the order of the
// struct's members and with the legs in order A to D. Leg C, for instance, starts 14 places after
// CheckBoxA. A control inserted into one of these rows would shift all that follow.
TrackLegCtls TrackLeg(int i) {
    const int base = int(C::CheckBoxA) + 7 * i;
    return {C(base), C(base + 1), C(base + 2), C(base + 3), C(base + 4), C(base + 5), C(base + 6)};
}

// Read in both directions: View marks the button whose kind the track has, and Click takes the new
// kind from the button pressed.
const std::array<TrackKindButton, 7>& TrackKindButtons() {
    static const std::array<TrackKindButton, 7> k{{
        {C::WeicheBB, TEArt::Weiche, "Weiche"},
        {C::DKWBB, TEArt::DKW, "DKW"},
        {C::EKWBB, TEArt::EKW, "EKW"},
        {C::KreuzungBB, TEArt::Kreuzung, "Kreuzung"},
        {C::KrSpitzenBB, TEArt::KrSpitzen, "Kr mit Spitzen"},
        {C::reGspBB, TEArt::GspRe, "rechte Gleissperre"},
        {C::liGspBB, TEArt::GspLi, "linke Gleissperre"},
    }};
    return k;
}

// ChooseItem casts the item number directly to TGleisArt, so the entries may be reworded but not
// reordered.
const std::vector<std::string>& TrackGleisArtItems() {
    static const std::vector<std::string> items{"Hauptgleis", "Nebengleis", "Gleis persp.", "Gleis a.B.",
                                                "kein Gleis"};
    return items;
}

namespace {
// Must run parallel to TrackAntriebItems. A plain cast would not do here: "ohne" is the last item,
// number 4, but the first value of the enum.
constexpr TAntrieb kAntriebOfItem[5] = {TAntrieb::Fernbed, TAntrieb::Ortsbed, TAntrieb::Dauerversch,
                                        TAntrieb::Nachbarbez, TAntrieb::ohne};
}

const std::vector<std::string>& TrackAntriebItems() {
    static const std::vector<std::string> items{"Fernbedienung", "Ortsbedienung", "Dauerverschluß", "Nachbarbezirk",
                                                "ohne"};
    return items;
}

int AntriebItem(TAntrieb a) {
    for (int i = 0; i < 5; ++i)
        if (kAntriebOfItem[i] == a) return i;
    return -1;
}

// The trailing space belongs to the text, since View puts the name directly behind it; a kind
// without a word of its own leaves the name standing alone.
std::string TrackEditor::KindText(TEArt a) {
    switch (a) {
    case TEArt::Weiche: return "Weiche ";
    case TEArt::DKW: return "DKW ";
    case TEArt::EKW: return "EKW ";
    case TEArt::Kreuzung:
    case TEArt::KrSpitzen: return "Kreuzung ";
    case TEArt::GspRe:
    case TEArt::GspLi: return "Gsp ";
    default: return {};
    }
}

// --- opening and closing ----------------------------------------------------

bool TrackEditor::Begin(TGleis* GO, TGleis* GKette, std::int32_t GLMZ) {
    // No track means no change at all: the editor still holds what it held before.
    if (!GO) return false;
    ego_ = GO;
    kette_ = GKette;
    maxGL_ = GLMZ;
    maxX_ = BlattX();
    maxY_ = BlattY();
    close_ = false;
    LeaveNumber();
    ClearMessages();
    // Marked ahead of the name test, so a nameless track carries the mark too; ego_ is set by
    // then, so End can take it away.
    GO->SetMarked(true);
    if (GO->BezText.t.empty()) {
        // Nothing to show: the plan window drops the track.
        GO->SetFFIndex("tot");
        GO->BezText.t = "tot";
        return false;
    }
    nameBehalten_ = GO->BezText.t;
    nameLeer_ = false;
    // Needs ego_ and kette_ from above, because it walks the chain and leaves out the edited
    // track.
    GEFrei();
    // Opening writes nothing: the track is held within the plot and its kind
    // only by the first change made in the dialog.
    Preview();
    return true;
}

void TrackEditor::End() {
    if (ego_) ego_->SetMarked(false);
}

// --- refresh ----------------------------------------------------------------

void TrackEditor::Refresh() {
    // Expects a track; SetNumber, SetText and Click test for one before they call this.
    TGleis& g = *ego_;
    // Every number field holds what is stored: lengths whole and within the
    // plot, angles folded, positions within the plot.
    for (int i = 0; i < 4; ++i) {
        TGlSch& l = Leg(g, i);
        const std::int32_t shown = std::min(ShownLength(l.Lang), maxY_);
        // Not-a-number is unequal to everything, so a damaged length is overwritten with the 0
        // that ShownLength gives for it.
        if (double(shown) != l.Lang) l.Lang = shown;
        l.Winkel = Fold(l.Winkel);
        // Comes last in the loop because the end point is computed from the length and angle just
        // settled.
        TGleis::SchenkelPunkt(l);
    }
    // Only the upper limits are applied to positions here; a negative coordinate stays as it is.
    g.Null.X = std::min(g.Null.X, maxX_);
    g.Null.Y = std::min(g.Null.Y, maxY_);
    g.BezText.x = std::min(g.BezText.x, maxX_);
    g.BezText.y = std::min(g.BezText.y, maxY_);
    g.BezText.Winkel = Fold(g.BezText.Winkel);

    // Brings the record in line with its kind. It stands behind the loop so that what a kind
    // prescribes wins over the values the loop has just settled.
    switch (g.WeArt) {
    case TEArt::Weiche:
        g.GlSchB.ist = false;
        g.WCD.Ist = false;
        g.WCD.So12Ist = false;
        break;
    case TEArt::Kreuzung:
        // View hides both drive groups for this kind, so a drive chosen under an earlier kind
        // would otherwise stay in the record unseen.
        g.WAB.Antrieb = TAntrieb::ohne;
        g.WCD.Antrieb = TAntrieb::ohne;
        break;
    case TEArt::GspRe:
    case TEArt::GspLi:
        g.GlSchB.ist = true;
        g.WCD.Ist = false;
        g.WCD.So12Ist = false;
        // Leg B of a derailer has a fixed length and takes its angle from leg C, whatever was
        // stored before. Both are set ahead of SchenkelPunkt, as the end point from the loop no
        // longer fits them.
        g.GlSchB.Lang = 4.0;
        GspSchenkelB(g);
        TGleis::SchenkelPunkt(g.GlSchB);
        g.GlSchD.ist = false;
        g.WAB.So12Ist = false;
        break;
    default:
        break;
    }
    Preview();
}

// Does none of the holding and folding of Refresh, which is why Begin can call it on a track
// nobody has changed yet.
void TrackEditor::Preview() {
    if (ego_) ego_->RahmenSetzNeu();
}

// A leg is free when it exists and has no neighbour pointer; a leftover link text alone does not
// count as linked. Leg C of a track with identifier 7 becomes the entry "C-7", the form that
// GESuchen and LegIndex take apart again.
void TrackEditor::GEFrei() {
    frei_.clear();
    for (TGleis* t = kette_; t; t = t->FGENachF) {
        if (t == ego_) continue;
        for (int i = 0; i < 4; ++i)
            if (Leg(*t, i).ist && !Nachbar(*t, i)) frei_.push_back(std::string(1, LegLetter(i)) + "-" + t->FIndex);
    }
}

TGleis* TrackEditor::GESuchen(const std::string& s) const {
    if (s.size() < 2) return nullptr;
    // Skips the leg letter and the dash, so "C-7" looks for the identifier "7". The comparison is
    // exact, so an identifier that was cut short does not find its track.
    const std::string id = s.substr(2);
    TGleis* found = nullptr;
    for (TGleis* t = kette_; t; t = t->FGENachF)
        if (t->FIndex == id) found = t;
    return found;
}

// --- view -------------------------------------------------------------------

TrackView TrackEditor::View() const {
    TrackView v;
    if (!ego_) return v;
    const TGleis& g = *ego_;
    const std::string kind = KindText(g.WeArt);
    const std::string& name = g.BezText.t;
    v.caption = kind + name + " ändern (Objekt: " + g.FIndex + ")" + " max Anzahl [" + IntToStr(maxGL_) + "]";

    // The lower limit decides the up-down and the typing rule alike. The upper one goes to the
    // up-down alone; SetNumber applies the plot limits to typed numbers itself. Taking the larger
    // of both keeps the up-down's range from turning round when the plot limit lies below lo.
    auto number = [&](C c, std::int32_t value, std::int32_t lo, std::int32_t hi, bool upDown = true) {
        ControlView& cv = v[c];
        cv.text = NumEditText(value);
        cv.upDown = upDown;
        cv.upDownMin = lo;
        cv.upDownMax = std::max(lo, hi);
        // A minus can be typed only where the up-down goes below zero.
        cv.rule = lo < 0 ? kWholeField : FieldRule::Whole(0, kWholeField.max);
    };
    v[C::TextEdit].text = nameLeer_ ? std::string() : name;
    // The field holds what the track keeps of a name.
    v[C::TextEdit].rule = FieldRule::Text(kNameCap);
    number(C::NETextX, g.BezText.x, -1000, maxX_);
    number(C::NETextY, g.BezText.y, -1000, maxY_);
    number(C::NETextHoehe, g.BezText.h, 0, 9);
    number(C::NETextWinkel, g.BezText.Winkel, 0, 360);
    v[C::GTextColor].color = g.BezText.Farbe;
    v[C::GTextColorHint].color = g.BezText.HFarbe;
    v[C::BottonWDrehen].text = "Drehen";
    number(C::NumEditMMX, g.Null.X, -1000, maxX_);
    number(C::NumEditMMY, g.Null.Y, -1000, maxY_);

    for (int i = 0; i < 4; ++i) {
        const TrackLegCtls k = TrackLeg(i);
        // Leg and Nachbar exist only for a changeable track; the casts serve reading, and nothing
        // may be written through them here.
        const TGlSch& l = Leg(const_cast<TGleis&>(g), i);
        const bool linked = Nachbar(const_cast<TGleis&>(g), i) != nullptr;
        v[k.check].text = std::string(1, LegLetter(i));
        v[k.check].checked = l.ist;
        // Shows whether the leg exists but takes no click: the track's kind decides that, not the
        // user.
        v[k.check].enabled = false;
        number(k.lang, ShownLength(l.Lang), 0, maxY_);
        number(k.winkel, l.Winkel, 0, 360);
        v[k.lang].visible = v[k.winkel].visible = l.ist;
        v[k.farbe].visible = l.ist;
        v[k.farbe].color = l.VFarbe;
        v[k.art].visible = l.ist;
        v[k.art].items = TrackGleisArtItems();
        // A value beyond the list gives -1 instead of an index past the last item.
        v[k.art].itemIndex = int(l.GleisArt) <= 4 ? int(l.GleisArt) : -1;
        // A free leg offers the free legs of the other tracks; a linked one
        // offers only its unlink button, which names the partner.
        v[k.nachbar].visible = l.ist && !linked;
        v[k.nachbar].items = frei_;
        v[k.loesen].visible = l.ist && linked;
        NameCaption(v[k.loesen], "", l.Nachbar);
    }
    // GspSchenkelB computes this angle from leg C, so a typed one would be overwritten.
    if (IstGsp(g.WeArt)) v[C::NEBWinkel].enabled = false;

    // The button names what a click will do, so a track that is switched on offers " Aus".
    NameCaption(v[C::ButtonWeicheAn], kind, name, g.BezText.ist ? " Aus" : " An");
    NameCaption(v[C::ButtonWeLoe], kind, name, " löschen");

    v[C::CheckBoxSo12].text = "So12";
    v[C::CheckBoxSo12].checked = g.WAB.So12Ist;
    number(C::NESo12Lang, g.WAB.So12Lang, 0, 0, false);
    v[C::NESo12Lang].visible = g.WAB.So12Ist;
    v[C::ColorCombo12].visible = g.WAB.So12Ist;
    v[C::ColorCombo12].color = g.WAB.So12Farbe;
    v[C::CBWALang].text = "Anfang";
    // Stays checked because Click does nothing for this box.
    v[C::CBWALang].checked = true;
    number(C::NEWALang, g.WAB.WALang, 0, 20);
    v[C::ColorComboWA].color = g.WAB.WAFarbe;
    number(C::NEWElang, g.WAB.WELang, 0, 20);
    number(C::NEWAWM, g.WAB.WAWM, 0, 9);

    const bool ohneAB = g.WeArt == TEArt::Kreuzung;
    // Switches and derailers show only the a/b group and a plain crossing shows neither; the
    // remaining kinds show both.
    const bool ohneCD = g.WeArt == TEArt::Weiche || g.WeArt == TEArt::Kreuzung || IstGsp(g.WeArt);
    v[C::GroupBoxWAB].visible = !ohneAB;
    v[C::GroupBoxWAB].text = "Antrieb a/b";
    v[C::GroupBoxWCD].visible = !ohneCD;
    v[C::GroupBoxWCD].text = "Antrieb c/d";
    v[C::AntriebArtAB].items = v[C::AntriebArtCD].items = TrackAntriebItems();
    v[C::AntriebArtAB].itemIndex = AntriebItem(g.WAB.Antrieb);
    v[C::AntriebArtCD].itemIndex = AntriebItem(g.WCD.Antrieb);
    v[C::ColorComboAB].color = g.WAB.AFarbe;
    v[C::ColorComboCD].color = g.WCD.AFarbe;

    for (const TrackKindButton& b : TrackKindButtons()) {
        v[b.ctl].text = b.caption;
        v[b.ctl].checked = g.WeArt == b.art;
    }
    if (typed_) {
        // The field keeps what is typed (no number yet, or a refused text)
        // and shows the track's number once it is left.
        v[*typed_].keepTyped = true;
        v[*typed_].silver = refused_;
    }
    v.close = close_;
    v.messages = Messages();
    return v;
}

// --- user actions -------------------------------------------------------------

void TrackEditor::SetNumber(TrackCtl c, const std::string& text) {
    if (!ego_) return;
    if (NumEditPending(text)) {
        // No number yet: nothing is stored; leaving shows the track's number.
        LeaveNumber();
        // Set after LeaveNumber, which clears typed_ along with the two flags.
        typed_ = c;
        return;
    }
    const std::optional<std::int32_t> read = NumEditParse(text);
    if (!read) {
        // Said once for as long as the field holds a refused text.
        if (typed_ != c || !refused_) {
            typed_ = c;
            refused_ = true;
            SayError(NumEditRefused(text, NumEditRead(View()[c].text)));
        }
        return;
    }
    // Has to be read before LeaveNumber wipes both values; otherwise each further keystroke beyond
    // a limit would bring the message again.
    const bool heldSaid = typed_ == c && held_;
    LeaveNumber();
    // Held within the field's rule first, as each field then holds it within
    // its own limits: no number beyond what the field says it takes is stored.
    const FieldRule rule = View()[c].rule;
    // The rule comes from View, so a field's lowest number is laid down in one place: -3 typed as
    // a leg length becomes 0.
    std::int32_t n = std::clamp(*read, std::int32_t(rule.min), std::int32_t(rule.max));
    TGleis& g = *ego_;
    bool refresh = false;
    bool angle = false;
    switch (c) {
    case C::NETextX:
        n = std::min(n, maxX_);
        g.BezText.x = n;
        refresh = true;
        break;
    case C::NETextY:
        n = std::min(n, maxY_);
        g.BezText.y = n;
        refresh = true;
        break;
    case C::NETextHoehe:
        g.BezText.h = n;
        refresh = true;
        break;
    case C::NETextWinkel:
        angle = true;
        // An entry of 400 is stored as 40. The up-down may reach 360, which folds to 0, so
        // stepping up from 359 goes round.
        n = Fold(n);
        g.BezText.Winkel = n;
        refresh = true;
        break;
    case C::NumEditMMX:
        n = std::min(n, maxX_);
        g.Null.X = n;
        break;
    case C::NumEditMMY:
        n = std::min(n, maxY_);
        g.Null.Y = n;
        break;
    case C::NESo12Lang: g.WAB.So12Lang = n; break;
    case C::NEWALang:
        // One field serves both ends. View shows the value of WAB alone, so WCD has to be kept
        // equal to it.
        g.WAB.WALang = n;
        g.WCD.WALang = n;
        break;
    case C::NEWElang: g.WAB.WELang = n; break;
    case C::NEWAWM: g.WAB.WAWM = n; break;
    default: {
        int leg = -1;
        bool lang = false;
        for (int i = 0; i < 4; ++i) {
            if (TrackLeg(i).lang == c) leg = i, lang = true;
            if (TrackLeg(i).winkel == c) leg = i;
        }
        // The control is not one of the number fields, so there is nothing to store.
        if (leg < 0) return;
        TGlSch& l = Leg(g, leg);
        if (lang) {
            n = std::min(n, maxY_);
            l.Lang = n;
        } else {
            angle = true;
            n = Fold(n);
            l.Winkel = n;
            // Leg C leads a derailer's leg B. The Refresh asked for here then recomputes B's end
            // point as well.
            if (leg == 2) {
                GspSchenkelB(g);
                refresh = true;
            }
        }
        TGleis::SchenkelPunkt(l);
        break;
    }
    }
    // Held at a limit (an angle within the rule folds instead): the field
    // shows what it holds once it is left, and says why once while it holds
    // the entry.
    const bool beyondRule = *read < rule.min || *read > rule.max;
    // A folded angle such as 400 is accepted silently, but -10 breaks the rule, is held at 0 and
    // gets the message.
    if (beyondRule || (!angle && n != *read)) {
        typed_ = c;
        held_ = true;
        // For a non-angle the text is checked against a rule that takes n alone, so the message is
        // about the limit that applied: 5000 with maxX_ at 1600 is read against 1600 to 1600. An
        // angle has only its field's own rule to break.
        const std::string why =
            angle ? FieldRead(rule, text).message : FieldRead(FieldRule::Whole(n, n), text).message;
        if (!heldSaid) SayError(why + "; es bleibt " + IntToStr(n));
    }
    if (refresh)
        Refresh();
    else
        Preview();
}

void TrackEditor::Text(TrackCtl c, const EditText& e) {
    // Typing in another field ends the hold of the earlier one, which then shows the track's
    // number again.
    if (typed_ && typed_ != c) LeaveNumber();
    if (c == C::TextEdit) SetText(e.text);
    else SetNumber(c, e.text);
}

void TrackEditor::Leave(TrackCtl c) {
    if (typed_ == c) LeaveNumber();
    if (c == C::TextEdit) KeepName();
}

// The name is settled before the view reports the closing. The track stays marked until End is
// called.
void TrackEditor::Close(CloseWay) {
    LeaveNumber();
    KeepName();
    close_ = true;
}

void TrackEditor::KeepName() {
    // A track without name is dropped when its dialog opens next: the
    // emptied field gets the last name back.
    if (!ego_ || !nameLeer_) return;
    // SetText left the old name in the track, so dropping the flag is enough to show it again.
    nameLeer_ = false;
    SayError("Ein Gleis braucht eine Bezeichnung; es bleibt " + nameBehalten_ + ".");
    Preview();
}

void TrackEditor::Choose(TrackCtl c, int item, const std::string& text) {
    LeaveNumber();
    // A neighbour combo is read by its text, since its entries change with the free legs; the
    // other combos have fixed lists and go by item number.
    for (int i = 0; i < 4; ++i)
        if (TrackLeg(i).nachbar == c) return ChooseNeighbour(LegLetter(i), text);
    ChooseItem(c, item);
}

void TrackEditor::SetText(const std::string& text) {
    if (!ego_) return;
    const std::string name = cutChars(text, kNameCap);
    // An emptied field keeps the last name, which leaving it (and OK) gives
    // back: the caption and the preview show it meanwhile.
    nameLeer_ = name.empty() && !nameBehalten_.empty();
    if (!nameLeer_) ego_->BezText.t = name;
    if (!name.empty()) nameBehalten_ = name;
    Refresh();
}

void TrackEditor::Color(TrackCtl c, TColor color) {
    LeaveNumber();
    if (!ego_) return;
    TGleis& g = *ego_;
    switch (c) {
    case C::GTextColor: g.BezText.Farbe = color; break;
    case C::GTextColorHint: g.BezText.HFarbe = color; break;
    case C::ColorComboAB: g.WAB.AFarbe = color; break;
    case C::ColorComboCD: g.WCD.AFarbe = color; break;
    case C::ColorCombo12: g.WAB.So12Farbe = color; break;
    case C::ColorComboWA:
        // Kept equal at both ends, like the length that belongs to it.
        g.WAB.WAFarbe = color;
        g.WCD.WAFarbe = color;
        break;
    default:
        for (int i = 0; i < 4; ++i)
            if (TrackLeg(i).farbe == c) Leg(g, i).VFarbe = color;
        break;
    }
    Preview();
}

void TrackEditor::ChooseItem(TrackCtl c, int item) {
    if (!ego_) return;
    TGleis& g = *ego_;
    if (c == C::AntriebArtAB || c == C::AntriebArtCD) {
        // An item number outside 0 to 4, such as -1 for no choice, leaves the drive as it was.
        if (item >= 0 && item < 5) (c == C::AntriebArtAB ? g.WAB : g.WCD).Antrieb = kAntriebOfItem[item];
    } else {
        for (int i = 0; i < 4; ++i)
            if (TrackLeg(i).art == c && item >= 0 && item <= 4) Leg(g, i).GleisArt = TGleisArt(item);
    }
    Preview();
}

void TrackEditor::Click(TrackCtl c) {
    LeaveNumber();
    if (!ego_) return;
    TGleis& g = *ego_;
    switch (c) {
    case C::BottonWDrehen:
        for (int i = 0; i < 4; ++i) {
            TGlSch& l = Leg(g, i);
            // A leg at 300 goes to 390 and folds to 30. A derailer keeps its shape, as its legs B
            // and C turn by the same amount before Refresh derives B again.
            l.Winkel = Fold(std::int32_t((std::int64_t(l.Winkel) % 360) + 90));
            TGleis::SchenkelPunkt(l);
        }
        break;
    case C::ButtonWeicheAn: g.BezText.ist = !g.BezText.ist; break;
    case C::ButtonWeLoe:
        // No partner keeps a link to a track that goes.
        for (int i = 0; i < 4; ++i)
            if (Nachbar(g, i) || !Leg(g, i).Nachbar.empty()) Unlink(LegLetter(i));
        g.SetFFIndex("tot");
        g.BezText.t = "tot";
        close_ = true;
        break;
    case C::CheckBoxSo12:
        // The box switches the markers on where the ends have points; it
        // never takes them away.
        if (g.WAB.Ist && g.WeArt == TEArt::Weiche) g.WAB.So12Ist = true;
        if (g.WCD.Ist) g.WCD.So12Ist = true;
        break;
    case C::CBWALang: break;
    default: {
        for (const TrackKindButton& b : TrackKindButtons())
            if (b.ctl == c) {
                // The kind has to be set first, because WeichenArtSetzen arranges the legs for the
                // current one.
                g.WeArt = b.art;
                g.WeichenArtSetzen();
            }
        for (int i = 0; i < 4; ++i)
            if (TrackLeg(i).loesen == c) {
                Unlink(LegLetter(i));
                // Unlink has already rebuilt the free list and the frame, so the Refresh below is
                // skipped.
                return;
            }
        break;
    }
    }
    Refresh();
}

void TrackEditor::ChooseNeighbour(char X, const std::string& entry) {
    const int x = LegIndex(X);
    if (!ego_ || x < 0) return;
    TGleis& g = *ego_;
    // A leg holds one link: a former partner lets go first.
    if (Nachbar(g, x) || !Leg(g, x).Nachbar.empty()) Unlink(X);
    TGlSch& own = Leg(g, x);
    // The search takes the whole entry: the stored text may be cut short.
    TGleis* t = GESuchen(entry);
    // A track cannot be its own neighbour; such an entry ends in the branch that links nothing.
    if (t == &g) t = nullptr;
    own.Nachbar = cutChars(entry, kIDTextCap);
    Nachbar(g, x) = t;
    const int l = entry.empty() ? -1 : LegIndex(entry[0]);
    if (t && l >= 0) {
        TGlSch& other = Leg(*t, l);
        // The partner gets the link seen from its side: choosing "B-12" on leg A of track 7 writes
        // "A-7" into leg B of track 12.
        other.Nachbar = cutChars(std::string(1, X) + "-" + g.FIndex, kIDTextCap);
        Nachbar(*t, l) = &g;
        // A copy, so that computing the end point does not write to the partner's stored leg.
        TGlSch end = other;
        TGleis::SchenkelPunkt(end);
        TGleis::SchenkelPunkt(own);
        const std::int32_t px = AddChecked(t->Null.X, end.x);
        const std::int32_t py = AddChecked(t->Null.Y, end.y);
        // Only the edited track moves. With the partner at X 100, its leg ending 40 further and
        // the own leg ending at -30, the meeting point is 140 and the track goes to 170. The plot
        // limit comes last and wins, even if the legs then do not meet.
        g.Null.X = std::min(SubChecked(px, own.x), maxX_);
        g.Null.Y = std::min(SubChecked(py, own.y), maxY_);
    } else {
        // A text that names no track links nothing.
        own.Nachbar.clear();
        Nachbar(g, x) = nullptr;
    }
    GEFrei();
    Preview();
}

void TrackEditor::Unlink(char X) {
    const int x = LegIndex(X);
    if (!ego_ || x < 0) return;
    TGleis& g = *ego_;
    TGlSch& own = Leg(g, x);
    // The pointer comes first; the stored text is the fallback for a link that has no pointer.
    TGleis* t = Nachbar(g, x) ? Nachbar(g, x) : GESuchen(own.Nachbar);
    const int l = own.Nachbar.empty() ? -1 : LegIndex(own.Nachbar[0]);
    // The partner's leg is cleared only if it points back here or nowhere; one that has since been
    // linked to a third track keeps its link.
    if (t && l >= 0 && (Nachbar(*t, l) == &g || !Nachbar(*t, l))) {
        Leg(*t, l).Nachbar.clear();
        Nachbar(*t, l) = nullptr;
    }
    // Emptied only now, because the partner and its leg letter were both read from this text
    // above.
    own.Nachbar.clear();
    Nachbar(g, x) = nullptr;
    GEFrei();
    Preview();
}

} // namespace beb
