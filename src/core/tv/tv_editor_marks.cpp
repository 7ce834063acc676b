/*
 * Runs the current and mark controls of the TV editor: the traction current, and three marks
 * handled by one set of rules through a table of member pointers and control ids. A typed number
 * goes through ReadDecimal into the TV; CurrentChange may then move the mark's km window and
 * recalculates, and leaving the field formats it and runs a full refresh. Base positions stay
 * apart from the user's offsets: the fields show the sum, and PositionChange turns a typed sum
 * back into an offset. ResetMarkOffsets, ClampShownValues and SetMarkTexts bring stored values and
 * texts into line, while the View methods only read the TV.
 */
#include "core/base/atom.h"
#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_editor.h"

#include <algorithm>
#include <array>
#include <optional>

namespace beb {

namespace {

using C = TVCtl;
using I = std::int32_t TTeilVerb::*;
using D = double TTeilVerb::*;
using B = bool TTeilVerb::*;

// The three marks (feeding station, short circuit, short circuit 3 km on)
// share their rules; each names its fields and controls here. Count stands
// for a control the mark does not have.
constexpr C kKeins = C::Count;
// Members are applied to a TV as t.*m.sw. strom and bild are null for the mark that has no such
// field, so they must be tested before use. The table fills this struct by position: swapping two
// neighbours of the same type still compiles and silently exchanges their fields.
struct Mark {
    int id; // 0 Ufw, 1 KS1, 2 KS2
    B sw, zeigen, symbol;
    D Mkm, Anfkm, Endkm, MBkm, kmli, kmre, strom;
    // nah, nah1 and nah2 are position codes for the middle, left and right line. NAxli, NAxM,
    // NAxre and NAy are bases; liV, MV, reV and NAyV are the offsets added to them. symY is an
    // absolute height with no base.
    I nah, nah1, nah2, NAx1, NAx2, NAxli, NAxM, NAxre, liV, MV, reV, NAy, NAyV, symY, bild;
    std::int32_t yOffDefault;
    C cSwitch, cKm, cStrom, cBild, cLinie;
    C cLi, cMi, cRe, lLi, lMi, lMi2, lRe, cY;
    C lKmLi, lKmRe, lMitte;
    const char* mitteText;
    C lX, lY;
    C cSym, cSymY, lSymY, cColor;
    std::array<C, 4> labels; // enabled with the switch
};

// SetWindow and the click handlers pick a row by its number, so the rows must stay in the order of
// id.
const std::array<Mark, 3>& Marks() {
    static const std::array<Mark, 3> m{{
        {0, &TTeilVerb::TUfw, &TTeilVerb::UfwZeigen, &TTeilVerb::SSSUfw, &TTeilVerb::MkmUfw, &TTeilVerb::AnfkmUfw,
         &TTeilVerb::EndkmUfw, &TTeilVerb::MBkmUfw, &TTeilVerb::kmNahUfwli, &TTeilVerb::kmNahUfwre, nullptr,
         &TTeilVerb::NahUfw, &TTeilVerb::NahUfw1, &TTeilVerb::NahUfw2, &TTeilVerb::NAx1Ufw, &TTeilVerb::NAx2Ufw,
         &TTeilVerb::NAxliUfw, &TTeilVerb::NAxMUfw, &TTeilVerb::NAxreUfw, &TTeilVerb::NAxliVersatzUfw,
         &TTeilVerb::NAxMVersatzUfw, &TTeilVerb::NAxreVersatzUfw, &TTeilVerb::NAyUfw, &TTeilVerb::NAyVersatzUfw,
         &TTeilVerb::NAySSSUfw, nullptr, 5, C::CBUfw, C::EditkmUfw, kKeins, kKeins, C::CCBLinieUfw,
         C::NENAxliVersatzUfw, C::NENAxMiVersatzUfw, C::NENAxreVersatzUfw, C::LabelVersatzlinksUfw,
         C::LabelVersatzmitteUfw, C::LabelVersatzmitteUfw2, C::LabelVersatzrechtsUfw, C::NENAyVersatzUfw,
         C::LabelkmNahUfwli, C::LabelkmNahUfwre, C::LabelxPlanMiUfw, "Ufw km=", C::LabelxPlanUfw, C::LabelyPlanUfw,
         C::CCBSSSUfw, C::NENAySSSUfw, C::LabelySSSUfw, kKeins, {C::LabelUfwkm, kKeins, kKeins, kKeins}},
        {1, &TTeilVerb::TKS1, &TTeilVerb::KS1Zeigen, &TTeilVerb::BlitzKS1, &TTeilVerb::MkmKS1, &TTeilVerb::AnfkmKS1,
         &TTeilVerb::EndkmKS1, &TTeilVerb::MBkmKS1, &TTeilVerb::kmNahKS1li, &TTeilVerb::kmNahKS1re, &TTeilVerb::ITVK,
         &TTeilVerb::NahKS1, &TTeilVerb::NahKS11, &TTeilVerb::NahKS12, &TTeilVerb::NAx1KS1, &TTeilVerb::NAx2KS1,
         &TTeilVerb::NAxliKS1, &TTeilVerb::NAxMKS1, &TTeilVerb::NAxreKS1, &TTeilVerb::NAxliVersatzKS1,
         &TTeilVerb::NAxMVersatzKS1, &TTeilVerb::NAxreVersatzKS1, &TTeilVerb::NAyKS1, &TTeilVerb::NAyVersatzKS1,
         &TTeilVerb::NAyBlitzKS1, &TTeilVerb::BildIK, 10, C::CBKS1, C::EditkmIK, C::EditIK, C::CBBildIK,
         C::CCBLinieKS1, C::NENAxliVersatzKS1, C::NENAxMiVersatzKS1, C::NENAxreVersatzKS1, C::LabelVersatzlinksKS1,
         C::LabelVersatzMitteKS1, C::LabelVersatzMitteKS12, C::LabelVersatzrechtsKS1, C::NENAyVersatzKS1,
         C::LabelkmNahKS1li, C::LabelkmNahKS1re, C::LabelxMPlanKS1, "1.KS km=", C::LabelxPlanNahKS1,
         C::LabelyPlanKS1, C::CCBBlitzKS1, C::NENAyBlitzKS1, C::LabelyBlitzKS1, C::CBoxBlitzKS1,
         {C::LabelOrtKS1, C::LabelkmKS1, C::LabelIK, C::LabelkAIK}},
        {2, &TTeilVerb::TKS2, &TTeilVerb::KS2Zeigen, &TTeilVerb::BlitzKS2, &TTeilVerb::MkmKS2, &TTeilVerb::AnfkmKS2,
         &TTeilVerb::EndkmKS2, &TTeilVerb::MBkmKS2, &TTeilVerb::kmNahKS2li, &TTeilVerb::kmNahKS2re, &TTeilVerb::ITVK3,
         &TTeilVerb::NahKS2, &TTeilVerb::NahKS21, &TTeilVerb::NahKS22, &TTeilVerb::NAx1KS2, &TTeilVerb::NAx2KS2,
         &TTeilVerb::NAxliKS2, &TTeilVerb::NAxMKS2, &TTeilVerb::NAxreKS2, &TTeilVerb::NAxliVersatzKS2,
         &TTeilVerb::NAxMVersatzKS2, &TTeilVerb::NAxreVersatzKS2, &TTeilVerb::NAyKS2, &TTeilVerb::NAyVersatzKS2,
         &TTeilVerb::NAyBlitzKS2, &TTeilVerb::BildIK3, 10, C::CBKS2, C::EditkmIK3, C::EditIK3, C::CBBildIK3,
         C::CCBLinieKS2, C::NENAxliVersatzKS2, C::NENAxMiVersatzKS2, C::NENAxreVersatzKS2, C::LabelVersatzlinksKS2,
         C::LabelVersatzMitteKS2, C::LabelVersatzMitteKS22, C::LabelVersatzrechtsKS2, C::NENAyVersatzKS2,
         C::LabelkmNahKS2li, C::LabelkmNahKS2re, C::LabelxMiPlanKS2, "2.KS km=", C::LabelxPlanNahKS2,
         C::LabelyPlanKS2, C::CCBBlitzKS2, C::NENAyBlitzKS2, C::LabelyBlitzKS2, C::CBoxBlitzKS2,
         {C::LabelOrtKS2, C::LabelkmKS2, C::LabelIK3, C::LabelkAIK3}},
    }};
    return m;
}

// Codes 4 and 5 mean that a side line lies outside the TV: 4 holds it at or below the start's x -
// 5, 5 at or above the end's x + 5. The offset fields of the side lines are shown only for these
// codes.
bool Aussen(std::int32_t nah) { return nah == 4 || nah == 5; }

std::string Drei(double v) { return FormatFloat("##0.000", v); }

// A text that begins a number (a sign, a comma) and is no refusal yet.
bool Beginning(const std::string& t) { return t == "-" || t == "," || t == "-,"; }

// BildIB holds a position in this list, so reordering the entries changes what a stored number
// shows. The same goes for the list below, which KS1 and KS2 share.
const std::vector<std::string> kBilderIB = {"Ansatz 819.0803 Bild 11", "Ansatz 819.0803 Bild 12",
                                            "Ansatz 819.0803 Bild 13", "Ansatz 819.0803 Bild 14",
                                            "prozentuale Aufteilung"};
const std::vector<std::string> kBilderIK = {"Ansatz 819.0803 Bild 15", "Ansatz 819.0803 Bild 16",
                                            "Ansatz 819.0803 Bild 17", "prozentuale Aufteilung"};

} // namespace

// ---- refresh ----

void TVEditor::ResetMarkOffsets() {
    // Drops the side offsets when their line is not shown or does not lie outside the TV.
    // Otherwise an old offset would still count in the sum when the line appears again.
    TTeilVerb& t = *tv_;
    for (const Mark& m : Marks()) {
        const bool on = t.*m.sw;
        // Switching a mark off also clears its line flag, so switching it on again does not bring
        // the line back by itself.
        if (!on) t.*m.zeigen = false;
        const bool lines = on && t.*m.zeigen;
        if (!(lines && Aussen(t.*m.nah1))) t.*m.liV = 0;
        if (!(lines && Aussen(t.*m.nah2))) t.*m.reV = 0;
        const bool mitte = t.*m.nah == 3;
        // The middle offset has its own rule for each mark. Ufw keeps it only with the line shown
        // and nah 3, KS1 with the mark switched on and nah 3, while KS2 loses it only when its
        // line is shown with another nah. A switched-off KS2 with MV = 7 keeps the 7; a
        // switched-off KS1 goes to 0.
        switch (m.id) {
        case 0:
            if (!(lines && mitte)) t.*m.MV = 0;
            break;
        case 1:
            if (!(on && mitte)) t.*m.MV = 0;
            break;
        default:
            if (lines && !mitte) t.*m.MV = 0;
            break;
        }
    }
}

void TVEditor::ClampShownValues() {
    // The fields clamp what they show as they clamp what is typed. Sums of
    // stored numbers are taken in 64 bits: a plan's file may hold any.
    TTeilVerb& t = *tv_;
    const std::int32_t maxX = BlattX();
    const std::int32_t maxY = BlattY();
    if (t.NAxIA > maxX) t.NAxIA = maxX;
    if (t.NAyIA > maxY) t.NAyIA = maxY;
    if (t.NAykmNahBereich > maxY) t.NAykmNahBereich = maxY;
    // Entry 0 is the TV's end and entry 1 its start; both must exist when this runs.
    const std::int64_t x0 = t.TVAbschnitt[0].NAxKabel, x1 = t.TVAbschnitt[1].NAxKabel;
    for (const Mark& m : Marks()) {
        if (t.*m.symY > maxY) t.*m.symY = maxY;
        // The offset gives way, not the base: with maxY = 300, NAy = 290 and NAyV = 20 the sum 310
        // is too large, so NAyV becomes 10.
        if (std::int64_t(t.*m.NAyV) + t.*m.NAy > maxY) t.*m.NAyV = Sat(std::int64_t(maxY) - t.*m.NAy);
        const bool lines = t.*m.sw && t.*m.zeigen;
        if (!lines) continue;
        // With a start x of 100 and code 4, a line at 90 with an offset of 10 adds up to 100,
        // which is above 95, so the offset shrinks to 5.
        auto seite = [&](std::int32_t nah, I line, I off) {
            const std::int64_t v = std::int64_t(t.*line) + t.*off;
            if (nah == 4 && v > x1 - 5) t.*off = Sat(x1 - 5 - t.*line);
            if (nah == 5 && v < x0 + 5) t.*off = Sat(x0 + 5 - t.*line);
        };
        seite(t.*m.nah1, m.NAxli, m.liV);
        seite(t.*m.nah2, m.NAxre, m.reV);
        if (t.*m.nah == 3) {
            std::int64_t v = std::int64_t(t.*m.NAxM) + t.*m.MV;
            // The sum is held between NAx1 and NAx2, the upper bound deciding last, and the offset
            // is worked out again from it.
            if (v < t.*m.NAx1) v = t.*m.NAx1;
            if (v > t.*m.NAx2) v = t.*m.NAx2;
            t.*m.MV = Sat(v - t.*m.NAxM);
        }
    }
}

// Gives the number that a mark's position field shows, the counterpart of PositionChange. The sums
// are taken in 64 bits because base and offset may both be near the 32-bit limits. A control that
// belongs to no mark gives 0.
std::int64_t TVEditor::MarkShown(TVCtl c) const {
    const TTeilVerb& t = *tv_;
    for (const Mark& m : Marks()) {
        if (c == m.cSymY) return t.*m.symY;
        if (c == m.cY) return std::int64_t(t.*m.NAyV) + t.*m.NAy;
        if (c == m.cLi) return std::int64_t(t.*m.NAxli) + t.*m.liV;
        if (c == m.cMi) return std::int64_t(t.*m.NAxM) + t.*m.MV;
        if (c == m.cRe) return std::int64_t(t.*m.NAxre) + t.*m.reV;
    }
    return 0;
}

void TVEditor::SetMarkTexts() {
    TTeilVerb& t = *tv_;
    // A field whose shown value changes runs its check, which takes back a
    // rejected value's silver and message, or clamps a value too large.
    auto zeige = [&](C field, double& value) {
        auto it = texts_.find(field);
        if (it != texts_.end()) {
            // What the user typed stays as it is while it still reads as the stored value: 12,5 is
            // not rewritten as 12,500 for a stored 12.5.
            const FieldValue shown = FieldRead(RuleOf(field), it->second);
            if (shown.number && shown.value == value) return;
        }
        // The text comes first, because CheckValue may replace it with the limit and lower the
        // TV's own value through the reference.
        texts_[field] = Drei(value);
        CheckValue(field, value);
    };
    zeige(C::EditIB, t.ITVB);
    zeige(C::EditkmIB, t.kmTVB);
    for (const Mark& m : Marks()) {
        zeige(m.cKm, t.*m.Mkm);
        if (m.strom) zeige(m.cStrom, t.*m.strom);
    }
}

// ---- views ----

void TVEditor::ViewCurrents(TVView& v) const {
    const TTeilVerb& t = *tv_;
    v[C::CBBStrom].checked = t.BStrom;
    ControlView& bildIB = v[C::CBBildIB];
    bildIB.items = kBilderIB;
    bildIB.itemIndex = t.BildIB;
    bildIB.visible = t.BStrom;
    for (C c : {C::EditIB2, C::LabelIFF2, C::LabelIB2, C::CCBKoppelF, C::LabelKoppel, C::LabelIFKopp,
                C::EditFahrleitung})
        v[c].visible = false;
    v[C::LabelIFF].text = "IF";
    const bool rail = Rech(row_).TVRail;
    ControlView& rg = v[C::RGStromAnzeige];
    ControlView& nahb = v[C::CBNahbereich];
    rg.visible = rail;
    nahb.visible = rail;
    // With TVRail set, the KS lines can be switched only while the near zone is on. This matches
    // CBNahbereichClick, which clears both line flags when the zone goes off. Without TVRail they
    // can be switched at any time.
    v[C::CCBLinieKS1].enabled = !rail || t.NahbereichAn;
    v[C::CCBLinieKS2].enabled = !rail || t.NahbereichAn;
    nahb.checked = t.NahbereichAn;
    rg.itemIndex = t.FahrKurz3;
    for (C c : {C::EditkmIB, C::EditIB, C::LabelIBkm, C::LabelIB}) v[c].enabled = t.BStrom;
    v[C::CBTVFahrleitung].items = fahrleitungen_;
    v[C::CBStromZeigen].checked = t.StromZeigen;
    v[C::GBStromAnz].visible = !TVGrafListe_;
}

void TVEditor::ViewMarks(TVView& v) const {
    const TTeilVerb& t = *tv_;
    const std::int64_t x0 = t.TVAbschnitt[0].NAxKabel, x1 = t.TVAbschnitt[1].NAxKabel;
    // Shows or hides a control the mark may not have.
    const auto zeigen = [&](C c, bool on) {
        if (c != kKeins) v[c].visible = on;
    };
    for (const Mark& m : Marks()) {
        const bool on = t.*m.sw;
        const bool lines = on && t.*m.zeigen;
        v[m.cSwitch].checked = on;
        if (m.bild) {
            ControlView& b = v[m.cBild];
            b.items = kBilderIK;
            b.itemIndex = t.*m.bild;
            b.enabled = on;
        }
        v[m.cSym].checked = t.*m.symbol;
        if (m.cColor != kKeins) v[m.cColor].color = m.id == 1 ? t.BlitzKS1Color : t.BlitzKS2Color;
        ControlView& linie = v[m.cLinie];
        linie.visible = on;
        linie.checked = t.*m.zeigen;
        for (C l : m.labels)
            if (l != kKeins) v[l].enabled = on;

        // Near-zone kilometres; a TV that takes its current elsewhere shows none for KS1 and KS2.
        const bool km = on && (m.id == 0 || !t.StromKNehmer);
        ControlView& li = v[m.lKmLi];
        ControlView& re = v[m.lKmRe];
        li.visible = km;
        re.visible = km;
        // The x is base plus offset, the same sum that MarkShown gives, so label and field agree.
        li.text = "links km=" + Drei(t.*m.kmli) + "/xPlan=" + IntToStr(std::int64_t(t.*m.NAxli) + t.*m.liV);
        re.text = "rechts km=" + Drei(t.*m.kmre) + "/xPlan=" + IntToStr(std::int64_t(t.*m.NAxre) + t.*m.reV);
        if (m.id == 1) v[m.lX].visible = km;

        ControlView& mitte = v[m.lMitte];
        mitte.visible = on && t.*m.nah == 3;
        mitte.text = std::string(m.mitteText) + Drei(t.*m.MBkm) + "/xPlan=" + IntToStr(std::int64_t(t.*m.NAxM) + t.*m.MV);

        // From here on the controls need the line to be shown; the km labels above do not. lX was
        // set above for KS1 and is hidden again here, so this block has to come after it.
        if (!lines) {
            for (C c : {m.lX, m.lY, m.cY, m.cSym, m.cSymY, m.lSymY, m.lLi, m.cLi, m.lRe, m.cRe, m.lMi, m.lMi2, m.cMi,
                        m.cColor})
                zeigen(c, false);
            continue;
        }
        for (C c : {m.cSymY, m.lSymY, m.cColor}) zeigen(c, t.*m.symbol);
        // The limits printed are those PositionChange enforces: with a start x of 100 the label
        // says max 95.
        auto seite = [&](std::int32_t nah, C label, C editor) {
            const bool aussen = Aussen(nah);
            v[label].visible = aussen;
            v[editor].visible = aussen;
            if (nah == 5) v[label].text = "min " + IntToStr(x0 + 5);
            if (nah == 4) v[label].text = "max " + IntToStr(x1 - 5);
        };
        seite(t.*m.nah1, m.lLi, m.cLi);
        seite(t.*m.nah2, m.lRe, m.cRe);
        const bool mi = t.*m.nah == 3;
        for (C c : {m.lMi, m.lMi2, m.cMi}) v[c].visible = mi;
        v[m.lMi].text = "min " + IntToStr(t.*m.NAxli);
        v[m.lMi2].text = "max " + IntToStr(t.*m.NAxre);
    }
}

// ---- operations ----

void TVEditor::CheckValue(TVCtl field, double& value) {
    // value is changed in place, so the caller stores the limit and not the number typed. Only the
    // upper limit is tested here; ReadDecimal deals with the lower one. A value within the limit
    // takes back an earlier refusal.
    if (value > kMaxEingabe) {
        value = kMaxEingabe;
        texts_[field] = "999,999";
        Refuse(field, kEingabeZuGross);
    } else {
        Accept(field);
    }
}

// Returns a value only when there is something to store. Text that merely begins a number and text
// that is no number give nullopt, and the TV keeps its value. A number out of range is refused in
// the field but still returned, held at the bound.
std::optional<double> TVEditor::ReadDecimal(TVCtl field, const std::string& text, double current) {
    EditText e{text, int(charCount(text)), 0, 0};
    TAtom::Komma2(e);
    texts_[field] = e.text;
    // A minus sign or a comma is how a number begins: nothing is stored yet.
    if (Beginning(e.text)) {
        Accept(field);
        return std::nullopt;
    }
    const FieldRule rule = RuleOf(field);
    const FieldValue v = FieldRead(rule, e.text);
    if (!v.number) {
        Refuse(field, v.message + "; es bleibt " + Drei(current));
        return std::nullopt;
    }
    double value = v.value;
    // A number held at the rule's upper bound arrives as not ok and equal to rule.max. Raising it
    // to kMaxEingabe + 1 sends it through the clamping branch of CheckValue, which sets the limit,
    // the text and the message in one place.
    if (value > kMaxEingabe || (!v.ok && value == rule.max)) {
        value = kMaxEingabe + 1;
        CheckValue(field, value);
    } else if (!v.ok) {
        // Held at the lower bound, which the field shows.
        texts_[field] = Drei(value);
        Refuse(field, v.message);
    } else {
        Accept(field);
    }
    return value;
}

// Stores a typed number and returns whether it did. target has to be written before SetWindow,
// which reads the mark's km from the TV to place the window. A negative window number moves none.
bool TVEditor::CurrentChange(TVCtl field, const std::string& text, double& target, int window) {
    const std::optional<double> v = ReadDecimal(field, text, target);
    if (!v) return false;
    target = *v;
    if (window >= 0) SetWindow(window, false);
    // The results shown are computed with what is typed, as OK takes it.
    Recalc();
    return true;
}

void TVEditor::FieldExit(TVCtl field, double value) {
    // Left with a text that is no number: the field shows the TV's value
    // again and the label says why.
    const FieldValue read = FieldRead(RuleOf(field), FieldDecimalComma(texts_[field]));
    // The typed text was read just above and is overwritten here; in the other order a text that
    // is no number would go unnoticed.
    texts_[field] = FormatFloat("#,##0.000", value);
    Full();
    // The message is set after Full, so that nothing the refresh writes to these members can
    // replace it.
    if (!read.number) {
        silver_.erase(field);
        fehlerStrom_ = read.message + "; es bleibt " + texts_[field];
    }
}

// Sets the km window of mark 0, 1 or 2 to 3 km on either side of its km. Mkm = 12.5 gives 9.5 to
// 15.5 on a rising line and 15.5 to 9.5 on a falling one. asIfOn gives this window to a
// switched-off mark too, which is otherwise parked.
void TVEditor::SetWindow(int mark, bool asIfOn) {
    TTeilVerb& t = *tv_;
    const Mark& m = Marks()[std::size_t(mark)];
    if (!asIfOn && !(t.*m.sw)) {
        // A switched-off mark parks its window far outside every line.
        t.*m.Anfkm = -1100;
        t.*m.Endkm = 1100;
        return;
    }
    // The direction of the reference line, also while a boundary signal is
    // missing (the calculation copies it only for complete TVs).
    const bool steigt = t.StrBezugSystem ? t.StrBezugSystem->PlanStrecke.Steigung : t.kmSteig;
    const double M = t.*m.Mkm;
    t.*m.Anfkm = steigt ? M - 3 : M + 3;
    t.*m.Endkm = steigt ? M + 3 : M - 3;
}

void TVEditor::CBBStromClick(bool on) {
    tv_->BStrom = on;
    return Full();
}

void TVEditor::CBBildIBChange(int item) {
    tv_->BildIB = item;
    return Full();
}

void TVEditor::CBBildIKChange(int item) {
    tv_->BildIK = item;
    return Full();
}

void TVEditor::CBBildIK3Change(int item) {
    tv_->BildIK3 = item;
    return Full();
}

// Each keystroke that makes a number is stored and calculated at once; leaving the field then
// formats the stored value. The traction current has no km window, so none is passed.
void TVEditor::EditIBChange(const std::string& text) { CurrentChange(C::EditIB, text, tv_->ITVB); }
void TVEditor::EditIBExit() { return FieldExit(C::EditIB, tv_->ITVB); }
void TVEditor::EditkmIBChange(const std::string& text) { CurrentChange(C::EditkmIB, text, tv_->kmTVB); }
// Leaving the traction-current kilometre shows it again; the short
// circuit's window stays as it is.
void TVEditor::EditkmIBExit() { return FieldExit(C::EditkmIB, tv_->kmTVB); }

void TVEditor::EditkmUfwChange(const std::string& text) {
    // A lone minus stores nothing, yet holds Enter back as every number does.
    if (!CurrentChange(C::EditkmUfw, text, tv_->MkmUfw) && texts_[C::EditkmUfw] != "-") return;
    // Reached after a stored number or a lone minus; a lone comma has already returned above and
    // holds nothing.
    holding_ = C::EditkmUfw;
}

void TVEditor::EditkmUfwExit() {
    // The window has to be set before FieldExit, which runs the full refresh. Typing did not move
    // it, since the change handler passes no window.
    SetWindow(0, true);
    return FieldExit(C::EditkmUfw, tv_->MkmUfw);
}

void TVEditor::EditIKChange(const std::string& text) { CurrentChange(C::EditIK, text, tv_->ITVK); }
void TVEditor::EditIKExit() { return FieldExit(C::EditIK, tv_->ITVK); }

void TVEditor::EditkmIKChange(const std::string& text) {
    // Passing window 1 makes the KS1 window follow every number stored while typing. With KS1
    // switched off, SetWindow parks it instead.
    if (CurrentChange(C::EditkmIK, text, tv_->MkmKS1, 1)) holding_ = C::EditkmIK;
}

void TVEditor::EditkmIKExit() {
    // Unlike typing, leaving the field gives KS1 its window around the km even while the mark is
    // switched off.
    SetWindow(1, true);
    return FieldExit(C::EditkmIK, tv_->MkmKS1);
}

void TVEditor::EditIK3Change(const std::string& text) {
    if (CurrentChange(C::EditIK3, text, tv_->ITVK3)) holding_ = C::EditIK3;
}

void TVEditor::EditIK3Exit() {
    SetWindow(2, true);
    return FieldExit(C::EditIK3, tv_->ITVK3);
}

void TVEditor::EditkmIK3Change(const std::string& text) {
    if (CurrentChange(C::EditkmIK3, text, tv_->MkmKS2, 2)) holding_ = C::EditkmIK3;
}

void TVEditor::EditkmIK3Exit() { return FieldExit(C::EditkmIK3, tv_->MkmKS2); }

namespace {
// A y offset of 0 counts as not set and takes the mark's default, 5 for Ufw and 10 for KS1 and
// KS2, whichever way the switch goes.
void Schalten(TTeilVerb& t, const Mark& m, bool on) {
    t.*m.sw = on;
    if (t.*m.NAyV == 0) t.*m.NAyV = m.yOffDefault;
}
} // namespace

void TVEditor::CBUfwClick(bool on) {
    // The switch must be stored first, because SetWindow with asIfOn false looks at it to choose
    // between the real and the parked window. The two KS handlers below depend on the same order.
    Schalten(*tv_, Marks()[0], on);
    SetWindow(0, false);
    return Full();
}

void TVEditor::CBKS1Click(bool on) {
    Schalten(*tv_, Marks()[1], on);
    SetWindow(1, false);
    return Full();
}

void TVEditor::CBKS2Click(bool on) {
    Schalten(*tv_, Marks()[2], on);
    SetWindow(2, false);
    return Full();
}

void TVEditor::CCBLinieUfwClick(bool on) {
    tv_->UfwZeigen = on;
    return Full();
}

void TVEditor::CCBLinieKS1Click(bool on) {
    tv_->KS1Zeigen = on;
    return Full();
}

void TVEditor::CCBLinieKS2Click(bool on) {
    tv_->KS2Zeigen = on;
    return Full();
}

// A symbol height of 0 counts as not placed and becomes GleisY - 20, so a GleisY of 150 gives 130.
// Without a reference line it stays 0.
void TVEditor::CCBSSSUfwClick(bool on) {
    tv_->SSSUfw = on;
    Full();
    // Shown at the next refresh, as the field was filled before.
    if (tv_->StrBezugSystem && tv_->NAySSSUfw == 0)
        tv_->NAySSSUfw = Sat(std::int64_t(tv_->StrBezugSystem->PlanStrecke.GleisY) - 20);
}

void TVEditor::CCBBlitzKS1Click(bool on) {
    tv_->BlitzKS1 = on;
    // Here too 0 stands for no height yet: NAyKS1 = 100 gives 85. KS2 takes 20 off instead of 15.
    if (tv_->NAyBlitzKS1 == 0) tv_->NAyBlitzKS1 = Sat(std::int64_t(tv_->NAyKS1) - 15);
    return Full();
}

void TVEditor::CCBBlitzKS2Click(bool on) {
    tv_->BlitzKS2 = on;
    if (tv_->NAyBlitzKS2 == 0) tv_->NAyBlitzKS2 = Sat(std::int64_t(tv_->NAyKS2) - 20);
    return Full();
}

void TVEditor::CBoxBlitzKS1Change(TColor c) {
    tv_->BlitzKS1Color = c;
    // A new colour ends in Light instead of Full, after the TV's frame has been set anew.
    tv_->RahmenSetzNeu();
    return Light();
}

void TVEditor::CBoxBlitzKS2Change(TColor c) {
    tv_->BlitzKS2Color = c;
    tv_->RahmenSetzNeu();
    return Light();
}

void TVEditor::CBNahbereichClick(bool on) {
    tv_->NahbereichAn = on;
    // Switching the near zone on again does not restore the two lines. The Ufw line is left alone
    // in both directions.
    if (!on) {
        tv_->KS1Zeigen = false;
        tv_->KS2Zeigen = false;
    }
    return Full();
}

// Stores the choice and starts no refresh.
void TVEditor::RGStromAnzeigeClick(int item) { tv_->FahrKurz3 = item; }

void TVEditor::CBStromZeigenClick(bool on) {
    if (on && !tv_->StromZeigen)
        KastenPlatzieren(&TTeilVerb::StromZeigen, &TVMasse::Bereichkm, tv_->NAxIA, tv_->NAyIA,
                         "Der Kasten der Ströme");
    tv_->StromZeigen = on;
    return Full();
}

// Moves the anchor x, y by the distance between where the box would be drawn and the place
// PlatzFuer gives. The difference is used because anchor and box corner need not coincide:
// box.Left = 280, a place at 250 and x = 285 give x = 255. Both callers run this before they set
// the flag in the TV.
void TVEditor::KastenPlatzieren(bool TTeilVerb::*schalter, TRect TVMasse::*bereich, std::int32_t& x, std::int32_t& y,
                                const std::string& was) {
    // The box as the window would lay it out once shown; a TV that draws
    // no box (no sketch, no sections) keeps its place.
    TTeilVerb probe(*tv_);
    // Only the copy is switched, so the TV itself still counts as hidden while the box is
    // measured.
    probe.*schalter = true;
    const TRect box = probe.Masse(TDarstellung::stPlan).*bereich;
    if (box.Right <= box.Left || box.Bottom <= box.Top) return;
    const TRect platz = PlatzFuer(box, was);
    x = Saturiert32(std::int64_t(x) + platz.Left - box.Left);
    y = Saturiert32(std::int64_t(y) + platz.Top - box.Top);
}

void TVEditor::CBTVFahrleitungChange(const std::string& item) {
    // The TV takes the text as FieldEnter returns it, while the field keeps what was typed. The
    // full refresh waits until the field is left.
    tv_->FahrltgKBez = FieldEnter(RuleOf(C::CBTVFahrleitung), item).text;
    texts_[C::CBTVFahrleitung] = item;
}

void TVEditor::CBTVFahrleitungExit(const std::string& typed) {
    tv_->FahrltgKBez = FieldEnter(RuleOf(C::CBTVFahrleitung), typed).text;
    return Full();
}

// Takes a number typed into a position field: finds the quantity that c edits, limits the number
// and stores it. For a mark's lines it stores the offset from the base, so that the field shows
// the same number again. A control that matches nothing changes nothing.
void TVEditor::PositionChange(TVCtl c, std::int32_t v) {
    TTeilVerb& t = *tv_;
    const std::int32_t maxX = BlattX();
    const std::int32_t maxY = BlattY();
    auto bisY = [&](std::int32_t& target) {
        target = std::min(v, maxY);
        return Full();
    };
    if (c == C::NENAxStrom) {
        t.NAxIA = std::min(v, maxX);
        return Full();
    }
    if (c == C::NENAyStrom) return bisY(t.NAyIA);
    // Two fields edit this one height.
    if (c == C::NENAykmNahBereich || c == C::NENAykmNahbereich2) return bisY(t.NAykmNahBereich);
    // The lines' x and the TV's ends come from the calculation; their sums
    // with a typed number are taken in 64 bits.
    const std::int64_t x0 = t.TVAbschnitt[0].NAxKabel, x1 = t.TVAbschnitt[1].NAxKabel;
    std::int64_t w = v;
    for (const Mark& m : Marks()) {
        if (c == m.cSymY) return bisY(t.*m.symY);
        if (c == m.cY) {
            // With NAy = 100, typing 120 stores 20, and MarkShown adds up to 120 again.
            t.*m.NAyV = Sat(std::int64_t(std::min(v, maxY)) - t.*m.NAy);
            return Full();
        }
        // A line outside the TV keeps 5 mm off the TV's start or end.
        auto seite = [&](std::int32_t nah, I line, I off) {
            // Typing 98 under code 4 with a start x of 100 gives 95; with the line at 80 the
            // stored offset is 15. Other codes are not limited here.
            if (nah == 4 && w > x1 - 5) w = x1 - 5;
            if (nah == 5 && w < x0 + 5) w = x0 + 5;
            t.*off = Sat(w - t.*line);
            return Full();
        };
        if (c == m.cLi) return seite(t.*m.nah1, m.NAxli, m.liV);
        if (c == m.cRe) return seite(t.*m.nah2, m.NAxre, m.reV);
        if (c == m.cMi) {
            if (!(t.*m.sw)) return;
            // std::clamp requires a lower bound that is not above the upper one. When NAx2 lies
            // below NAx1, std::max makes both bounds equal and the result is NAx1.
            w = std::clamp<std::int64_t>(w, t.*m.NAx1, std::max(t.*m.NAx1, t.*m.NAx2));
            t.*m.MV = Sat(w - t.*m.NAxM);
            return Full();
        }
    }
}

} // namespace beb
