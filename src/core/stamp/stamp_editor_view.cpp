/*
 * Builds the complete picture of the stamp dialog in one pass: text, visibility, enabling, colours
 * and input rules of the controls, taken from the edited stamp and the editor's own state. View
 * writes into one array of control states, so a later step overrides an earlier one and the order
 * of the blocks is part of the rules. Plain field values and a hidden base state come first, then
 * the links, then what the stamp's kind switches on, then the stem reference and captions. The
 * text of a field still being typed in, or just cleaned, is laid over all that at the end. The
 * stamp itself is only read; link rules that would move its ends run on a copy.
 */
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/stamp/stamp_editor.h"
#include "core/stamp/stamp_fields.h"

#include <cmath>
#include <string>

// What the stamp dialog shows, computed from the stamp and the editor's state.

namespace beb {

namespace {

using C = StampCtl;
using namespace stamp_fields;

// Whole-degree trigonometry of a label offset, kept in range for any stored value.
std::int64_t RoundedOffset(double unit, std::int32_t distance) {
    // The product is taken in long double and checked before rounding, so a unit that is not
    // finite gives an offset of 0 instead of an undefined integer conversion.
    const long double v = (long double)unit * distance;
    return std::isfinite((double)v) ? Round64(v) : 0;
}

// The caption prefix of the current-sketch kinds.
std::string KindPrefix(TEArt a) {
    // Kinds outside these three get an empty prefix, so their captions begin directly with the
    // stamp's name.
    switch (a) {
    case TEArt::UfwGleis: return "Gleis/Oberleitung ";
    case TEArt::UfwSp: return "Speiseleitung ";
    case TEArt::Sammelschiene: return "Sammelschiene ";
    default: return {};
    }
}

// The item numbers are those ChooseKind takes back and follow the order of the items View gives
// CBZeichenart; all three places must change together.
int KindItem(TEArt a) {
    switch (a) {
    case TEArt::Anmerkung: return 0;
    case TEArt::ZeiLinie: return 1;
    case TEArt::ZeiVier: return 2;
    default: return -1; // the combo holds three items; the rest show nothing
    }
}

int StyleItem(TPenStyle s) {
    // Only the first three pen styles have an entry in the style combos. Another stored value
    // gives -1, so the combo shows no choice rather than a wrong one.
    const int v = int(s);
    return v >= 0 && v <= 2 ? v : -1;
}

} // namespace

// ---------------------------------------------------------------- the view

StampView StampEditor::View() const {
    StampView v;
    v.caption = kFormCaption;
    // With no stamp being edited only the form caption is filled in; the close flag and the
    // messages are not passed on either.
    if (!ezo_) return v;
    const TStempel& e = *ezo_;
    const TZeiTe& t = e.ZeiT;
    const TZeiLi& z = e.ZeiL;
    auto& V = v.ctl;
    // The helpers below all write through this reference into the view being built, so the last
    // call for a control decides what it shows.
    auto at = [&](StampCtl c) -> ControlView& { return V[std::size_t(c)]; };
    auto show = [&](StampCtl c, bool on) { at(c).visible = on; };
    auto enable = [&](StampCtl c, bool on) { at(c).enabled = on; };
    auto text = [&](StampCtl c, std::string s) { at(c).text = std::move(s); };
    // A text field holds what the stamp keeps (string[50]): a longer rule
    // would let it take characters the stamp drops unsaid.
    auto feld = [&](StampCtl c, std::string s) {
        at(c).text = std::move(s);
        at(c).rule = FieldRule::Text(kTextCap);
    };
    auto check = [&](StampCtl c, bool on) { at(c).checked = on; };
    auto num = [&](StampCtl c, std::int32_t value) {
        ControlView& cv = at(c);
        cv.text = NumEditText(value);
        if (const auto spec = NumSpecOf(c)) {
            cv.upDown = true;
            // Where the up-down goes below zero a minus can be typed as well.
            cv.rule = spec->minus || spec->udMin < 0 ? kWholeField : FieldRule::Whole(0, kWholeField.max);
            // X and Y fields end at the plot size held by the editor (1600 and 1200 until other
            // values are set); the others use the fixed end from their NumSpec. A control without
            // a NumSpec gets its text only, with no rule and no up-down.
            cv.upDownMin = spec->udMin;
            cv.upDownMax = spec->limit == Limit::X ? maxX_ : spec->limit == Limit::Y ? maxY_ : spec->udMax;
        }
    };
    auto color = [&](StampCtl c, TColor col) { at(c).color = col; };

    // Picture.
    text(C::ButtonBildDatei, e.StempelBildInhalt.empty()
                                 ? std::string("Bilddatei auswählen")
                                 : "Bilddatei:" + e.StempelBildInhalt + "  Größe:" + IntToStr(e.StempelBildBreite) +
                                       "*" + IntToStr(e.StempelBildHoehe));
    check(C::CBBildDatei, e.StempelBildZeigen);
    check(C::CBBildrandZeigen, e.StempelBildRandZeigen);
    text(C::NEBildFaktor, FloatToStr(e.StempelbildFaktor));
    at(C::NEBildFaktor).rule = kBildFaktorRule;
    num(C::NERandBreite, e.StempelBildRandBreite);
    color(C::ColorCBildRand, e.StempelBildRandFarbe);
    show(C::GBBild, e.StempelBildZeigen);

    // Name and label.
    feld(C::EditZeiBezText, e.BezText.t);
    at(C::EditZeiBezText).silver = nameSilver_;
    color(C::ZeichTextColor, e.BezText.Farbe);
    color(C::ZeichTextColorHint, e.BezText.HFarbe);
    num(C::NEZeichTextX, e.BezText.x);
    num(C::NEZeichTextY, e.BezText.y);
    // The label position can be edited on both tabs. These two fields show the same BezText.x and
    // BezText.y as the pair above, so a change made in one pair appears in the other with the next
    // view.
    num(C::NEZeiTextX2, e.BezText.x);
    num(C::NEZeiTextY2, e.BezText.y);
    num(C::NEZeichTextHoehe, e.BezText.h);
    num(C::NEZeichTextWinkel, e.BezText.Winkel);
    check(C::CBZeichTextDurch, e.BezText.durchstr);

    // Km label.
    text(C::EditkmZeich, e.kmText.t);
    // Built on the first call and reused afterwards, since the rule depends on the field and not
    // on the stamp.
    static const FieldRule kmRegel = ZeilenRegel("Stempel", "kmText.km");
    at(C::EditkmZeich).rule = kmRegel;
    // The km keeps what is typed; leaving it writes the pattern.
    at(C::EditkmZeich).keepTyped = true;
    at(C::EditkmZeich).silver = kmSilver_;
    color(C::ColorZeichkm, e.kmText.Farbe);
    color(C::ColorZeichkmHint, e.kmText.HFarbe);
    check(C::CheckBoxZeikm, e.kmText.ist);
    check(C::CBkmZeiTextDurch, e.kmText.durchstr);
    num(C::NEZeikmY, e.kmText.y);
    num(C::NEZeikmHoehe, e.kmText.h);
    num(C::NEZeikmWinkel, e.kmText.Winkel);
    {
        // The labels give the km text's place: the distance y laid off from M in the direction of
        // the angle. With M at (100, 50), y = 20 and angle 0 they read X:120 and Y:50. The sum is
        // formed in 64 bits, so extreme stored values cannot overflow it.
        const double kw = e.kmText.Winkel;
        text(C::LabelkmZeiX, "X:" + IntToStr(std::int64_t(z.ZeiMX) + RoundedOffset(CosDeg(kw), e.kmText.y)));
        text(C::LabelkmZeiY, "Y:" + IntToStr(std::int64_t(z.ZeiMY) + RoundedOffset(SinDeg(kw), e.kmText.y)));
    }
    show(C::GBkmZeichen, e.kmText.ist);
    text(C::LabelFehlerZ, said_.empty() ? fehler_ : said_);
    color(C::LabelFehlerZ, clRed); // the form paints it red

    // Base state of the kind-dependent controls.
    for (StampCtl c : {C::CheckBoxIndexIst, C::EditIndexText, C::CheckBoxA, C::CheckBoxC, C::CheckBoxB, C::CheckBoxD,
                       C::CBUfw, C::CBSchalter, C::GBSchalter, C::NESchAbsX, C::NESchAbsY, C::LabelSchAbs,
                       C::CBZeiAStil, C::LabelZeiAStil, C::CBZeiCStil, C::LabelZeiCStil, C::CBKlemmeA, C::CBKlemmeC,
                       C::CBPfeilIst, C::GroupBoxPfeil})
        show(c, false);
    // The spacing fields stay disabled unless the kind is an annotation or a line, whose case
    // below enables them.
    enable(C::NEZeiAAbstand, false);
    enable(C::NEZeiCAbstand, false);
    // 440 is the base width; the track, feeder and busbar cases below widen the groups.
    at(C::GroupBoxLinieA).width = 440;
    at(C::GroupBoxLinieC).width = 440;
    show(C::GroupBoxLinieA, e.IstZA);
    show(C::GroupBoxLinieC, e.IstZC);
    // ZeiAB is the distance of point B from M along line A, and ZeiCD that of D along line C, so
    // each field appears only while its point is switched on.
    show(C::NEZeiAB, e.IstZB);
    show(C::LabelZeiAB, e.IstZB);
    show(C::NEZeiCD, e.IstZD);
    show(C::LabelZeiCD, e.IstZD);
    check(C::CheckBoxA, e.IstZA);
    check(C::CheckBoxB, e.IstZB);
    check(C::CheckBoxC, e.IstZC);
    check(C::CheckBoxD, e.IstZD);

    // Text fields.
    num(C::NEZeiTextAbstand, t.ZeilenAbstand);
    check(C::CheckBoxIndexIst, e.IstIndex);
    feld(C::EditIndexText, t.IndexText);
    num(C::NEIndexTextAbs, t.IndexAbst);
    num(C::NEIndexX, t.IndexX);
    num(C::NEIndexY, t.IndexY);
    for (StampCtl c : {C::NEIndexX, C::NEIndexY, C::LabelIndexOrt}) show(c, e.IstIndex);
    // The distance field depends on there being an index text, whereas the position fields above
    // depend on the IstIndex switch.
    for (StampCtl c : {C::NEIndexTextAbs, C::LabelIndexTextAbs}) show(c, !t.IndexText.empty());
    feld(C::EditKommZ1, t.KommZ1);
    feld(C::EditKommZ2, t.KommZ2);
    feld(C::EditKommZ3, t.KommZ3);
    feld(C::EditKommZ4, t.KommZ4);
    // KommZ51 holds the switch designation; its position fields are hidden while it is empty.
    feld(C::EditSchBez, t.KommZ51);
    num(C::NESCHBezX, t.SchX);
    num(C::NESchBezY, t.SchY);
    for (StampCtl c : {C::NESCHBezX, C::NESchBezY, C::LabelSchBezOrt}) show(c, !t.KommZ51.empty());
    feld(C::EditPfeilText, t.PfeilText);
    num(C::NEPfeilAbsX, t.PfeilAbsX);
    num(C::NEPfeilAbsY, t.PfeilAbsY);
    check(C::CBPfeilIst, t.PfeilIst);
    check(C::CBPfeilRi, t.PfeilRichtung);

    // Line fields.
    num(C::NEZeiAX, z.ZeiAX);
    num(C::NEZeiAY, z.ZeiAY);
    num(C::NEZeiCX, z.ZeiCX);
    num(C::NEZeiCY, z.ZeiCY);
    num(C::NEZeiMX, z.ZeiMX);
    num(C::NEZeiMY, z.ZeiMY);
    num(C::NEZeiAB, z.ZeiAB);
    num(C::NEZeiCD, z.ZeiCD);
    num(C::NEZeiABreite, z.ZeiABreite);
    num(C::NEZeiCBreite, z.ZeiCBreite);
    num(C::NEZeiAAbstand, z.ZeiAAbstand);
    num(C::NEZeiCAbstand, z.ZeiCAbstand);
    num(C::NESchAbsX, z.SchAbsX);
    num(C::NESchAbsY, z.SchAbsY);
    color(C::ColorCZeiA, z.ZeiAVFarbe);
    color(C::ColorCZeiAHint, z.ZeiAHFarbe);
    color(C::ColorCZeiC, z.ZeiCVFarbe);
    color(C::ColorCZeiCHint, z.ZeiCHFarbe);
    // The order must match StyleItem and SetStyle, which use the positions 0, 1 and 2 as the pen
    // style.
    const std::vector<std::string> styles{"Volllinie", "gestrichelt", "gepunktet"};
    at(C::CBZeiAStil).items = styles;
    at(C::CBZeiAStil).itemIndex = StyleItem(z.ZeiAStift);
    at(C::CBZeiCStil).items = styles;
    at(C::CBZeiCStil).itemIndex = StyleItem(z.ZeiCStift);
    // Both clamp ticks show what is stored in the stamp. The values ZeiFrei works out on the copy
    // below are discarded with it.
    check(C::CBKlemmeA, z.KlemmeA);
    check(C::CBKlemmeC, z.KlemmeC);
    check(C::CBUfw, z.IstTr);
    check(C::CBSchalter, z.IstSch);
    check(C::CBZu, z.IstZu);
    // IstTr is one flag with two captions: this is the general one, and the UfwGleis case below
    // replaces it with "Trenner".
    text(C::CBUfw, "Umformer");

    // Angles of the lines, as the points give them (a refresh stores them).
    text(C::GroupBoxLinieA, "Linie A - Winkel: " + FormatFloat("##0.0", LinienWinkel(double(z.ZeiAX) - z.ZeiMX,
                                                                                       double(z.ZeiAY) - z.ZeiMY)));
    // The direction runs from M to the end point: M (100, 100) and C (100, 150) give 90 degrees.
    // Converting to double before subtracting keeps far-apart coordinates from overflowing.
    text(C::GroupBoxLinieC, "Linie C - Winkel: " + FormatFloat("##0.0", LinienWinkel(double(z.ZeiCX) - z.ZeiMX,
                                                                                       double(z.ZeiCY) - z.ZeiMY)));

    // Links: what ZeiFrei shows, worked out on a copy so that the view
    // moves no end (the refresh and the repaint do that).
    bool fieldsM = true, fieldsA = true, fieldsC = true;
    {
        TStempel probe = e;
        // No chain is passed, so ZeiFrei collects no candidates here. FreieEndenSammeln leaves out
        // the edited stamp by its address, and the copy has another one: called with the copy, it
        // would offer the stamp its own free ends.
        const LinkView lv = ZeiFrei(probe, nullptr);
        std::array<std::vector<std::string>, 4> cand;
        if (kette_) cand = FreieEndenSammeln(kette_, e);
        // Both arrays run A, B, C, D, the order in which LinkView and the candidate lists are
        // indexed.
        const StampCtl combos[4] = {C::CBNachbarA, C::CBNachbarB, C::CBNachbarC, C::CBNachbarD};
        const StampCtl buttons[4] = {C::ButtonUfwA, C::ButtonUfwB, C::ButtonUfwC, C::ButtonUfwD};
        for (std::size_t i = 0; i < 4; ++i) {
            at(combos[i]).items = cand[i];
            show(combos[i], lv.comboVisible[i]);
            show(buttons[i], lv.buttonVisible[i]);
            const std::string& c = lv.buttonCaption[i];
            const std::string& n = lv.buttonName[i];
            // "A-" + the partner's name + " lösen": the name as typed.
            const std::size_t vor = !c.empty() && c[0] == '-' ? 1 : 2; // "-" or "A-"
            // Partner "UW1" linked at its end B gives "B-UW1 lösen": vor is 2, and the caption
            // splits into "B-", "UW1" and " lösen". Without a link letter it is "-UW1 lösen" and
            // vor is 1. The length check keeps the last substr from starting beyond the end, which
            // would throw.
            if (!n.empty() && c.size() >= n.size() + vor)
                NameCaption(at(buttons[i]), c.substr(0, vor), n, c.substr(vor + n.size()));
            else
                text(buttons[i], c);
        }
        show(C::LabelNachbarB, lv.labelNachbarB);
        show(C::LabelNachbarD, lv.labelNachbarD);
        // Kept aside rather than applied at once, because the busbar case below still overrides
        // the A and C results.
        fieldsM = lv.fieldsMEnabled;
        fieldsA = lv.fieldsAEnabled;
        fieldsC = lv.fieldsCEnabled;
    }

    // By kind.
    const TEArt art = e.ZeiArt;
    const std::string prefix = KindPrefix(art);
    at(C::CBZeichenart).items = {"Anmerkung", "Linie", "Viereck"};
    at(C::CBZeichenart).itemIndex = KindItem(art);
    auto switchGroupAndArrow = [&] {
        show(C::CBSchalter, true);
        for (StampCtl c : {C::NESchAbsX, C::NESchAbsY, C::LabelSchAbs}) show(c, true);
        show(C::GBSchalter, z.IstSch);
        show(C::CBPfeilIst, true);
        show(C::GroupBoxPfeil, t.PfeilIst);
    };
    // Each case only switches on what its kind needs on top of the hidden base state, so a control
    // newly shown for one kind must also be hidden there, or it stays visible for the others.
    switch (art) {
    case TEArt::Anmerkung:
    case TEArt::ZeiLinie:
        if (art == TEArt::Anmerkung) {
            show(C::CheckBoxIndexIst, true);
            show(C::EditIndexText, true);
        }
        show(C::CheckBoxA, true);
        show(C::CheckBoxC, true);
        enable(C::NEZeiAAbstand, true);
        enable(C::NEZeiCAbstand, true);
        show(C::CBZeiAStil, e.IstZA);
        show(C::LabelZeiAStil, e.IstZA);
        show(C::CBZeiCStil, e.IstZC);
        show(C::LabelZeiCStil, e.IstZC);
        break;
    case TEArt::ZeiVier:
        // A rectangle uses the controls of line A only.
        show(C::CheckBoxA, true);
        show(C::CBZeiAStil, e.IstZA);
        show(C::LabelZeiAStil, e.IstZA);
        break;
    case TEArt::UfwGleis:
        for (StampCtl c : {C::CheckBoxA, C::CheckBoxC, C::CheckBoxB, C::CheckBoxD}) show(c, true);
        enable(C::NEZeiABreite, false);
        enable(C::NEZeiCBreite, false);
        show(C::CBUfw, true);
        text(C::CBUfw, "Trenner");
        switchGroupAndArrow();
        // Has to follow switchGroupAndArrow, which shows the check box unconditionally; for this
        // kind the switch is offered only while IstTr is set.
        show(C::CBSchalter, z.IstTr);
        at(C::GroupBoxLinieA).width = 900;
        at(C::GroupBoxLinieC).width = 900;
        break;
    case TEArt::UfwSp:
        // Point D gets no check box for this kind.
        for (StampCtl c : {C::CheckBoxA, C::CheckBoxC, C::CheckBoxB}) show(c, true);
        enable(C::NEZeiABreite, false);
        enable(C::NEZeiCBreite, false);
        switchGroupAndArrow();
        show(C::CBKlemmeA, true);
        show(C::CBKlemmeC, true);
        at(C::GroupBoxLinieA).width = 900;
        at(C::GroupBoxLinieC).width = 600;
        break;
    case TEArt::Sammelschiene:
        for (StampCtl c : {C::CheckBoxA, C::CheckBoxC, C::CheckBoxB, C::CheckBoxD}) show(c, true);
        // The ends of a busbar cannot be edited whatever its links say. M keeps the result of the
        // links and is locked when end C is linked to another busbar, because it then stands 18 to
        // the right of that partner.
        fieldsA = false;
        fieldsC = false;
        for (StampCtl c : {C::NEZeiAB, C::NEZeiCD, C::NEZeiABreite, C::NEZeiCBreite}) enable(c, false);
        show(C::CBUfw, true);
        text(C::CBUfw, "Umformer");
        at(C::GroupBoxLinieA).width = 900;
        at(C::GroupBoxLinieC).width = 900;
        break;
    case TEArt::BlitzPfeil: show(C::GroupBoxZeiText, false); break;
    default: break;
    }
    enable(C::NEZeiMX, fieldsM);
    enable(C::NEZeiMY, fieldsM);
    enable(C::NEZeiAX, fieldsA);
    enable(C::NEZeiAY, fieldsA);
    enable(C::NEZeiCX, fieldsC);
    enable(C::NEZeiCY, fieldsC);

    // Stem reference.
    const StemView sv = ZeiStammFrei(kette_, e);
    // ZeiStammFrei hides the combo as soon as StStammBez holds anything; the reference must be
    // released with the button before another stem can be chosen.
    show(C::CBStamm, sv.comboVisible);
    at(C::CBStamm).items = sv.comboItems;
    at(C::CBStamm).placeholder = sv.comboText;
    show(C::ButtonStamm, sv.buttonStammVisible);
    // An empty stammName means that the caption contains no name, as with "Bezug zuordnen", so it
    // is set as plain text.
    if (sv.stammName.empty()) text(C::ButtonStamm, sv.buttonStammCaption);
    else NameCaption(at(C::ButtonStamm), "Bezug ", sv.stammName, " lösen");
    show(C::ButtonSkizzespeichern, sv.buttonSkizzeVisible);
    if (sv.buttonSkizzeCaption.empty()) text(C::ButtonSkizzespeichern, "Skizze speichern");
    // The sketch is the busbar's own: its name, not its reference text.
    else NameCaption(at(C::ButtonSkizzespeichern), "Skizze vom ", e.BezText.t, " speichern");

    // Captions.
    const std::string name = prefix + e.BezText.t;
    NameCaption(at(C::ButtonZeiLoe), prefix, e.BezText.t, " löschen");
    text(C::LabelStammBez, " EZO.StStammBez: " + e.StStammBez);
    show(C::ButtonSSSaus, e.StStammBez == kStamm);
    // The caption names what a click will do: a visible busbar "UW1" reads "Sammelschiene UW1
    // aus", a hidden one "Sammelschiene UW1 an". For a stem the button state follows the stem's
    // own flag, not those of its parts.
    NameCaption(at(C::ButtonSSSaus), prefix, e.BezText.t, e.BezText.ist ? " aus" : " an");
    NameCaption(at(C::ButtonZeiAus), prefix, e.BezText.t, e.BezText.ist ? " aus" : " an");
    v.caption = name + " ändern (Objekt: " + e.FIndex + ")" + " max Anzahl [" + IntToStr(maxZE_) + "]";
    if (numTyped_) {
        // The field keeps what is typed (no number yet, or a refused text)
        // and shows the stamp's number once it is left.
        ControlView& c = at(*numTyped_);
        c.keepTyped = true;
        c.silver = numRefused_;
    }
    // Must stay behind the field values and the typed-in state above. For the km edit it takes
    // back the keepTyped set earlier, so that the cleaned text is shown with its caret and
    // selection.
    if (cleaned_) {
        ControlView& c = at(cleaned_->first);
        c.text = cleaned_->second.text;
        c.keepTyped = false;
        c.caret = cleaned_->second.caret;
        c.selStart = cleaned_->second.selStart;
        c.selLength = cleaned_->second.selLength;
    }
    v.close = close_;
    v.messages = Messages();
    return v;
}

} // namespace beb
