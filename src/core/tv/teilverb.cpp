/*
 * Gives a new partial connection its default geometry, placeholder boundaries and result records,
 * and later moves it. The hit frame derives from the label and entry 0 of TVAbschnitt, so
 * construction and Schieben set those first and the frame last. Moving and framing use checked
 * sums that throw. The rest folds angles, sizes result records and counts chain members at a
 * signal.
 */
#include "core/tv/teilverb.h"

#include "core/base/cp1252.h"

#include "core/base/errors.h"
#include "core/base/numeric.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace beb {

namespace {

TAbschnitt MissingSignalEntry(std::int32_t x) {
    TAbschnitt a;
    a.ist = true;
    a.Typ = TAbschnittArt::NFehlt;
    a.AnfBez = "Signal fehlt";
    a.EndBez = "Signal fehlt";
    a.Kabelseite = true;
    a.Gleichlauf = true;
    a.NAxKabel = x;
    return a;
}

// Grows v by d when it lies beyond the threshold; a sum that does not fit
// is the overflow error.
void Shift(std::int32_t& v, std::int32_t threshold, std::int32_t d) {
    if (v > threshold) v = AddChecked(v, d);
}

} // namespace

TTeilVerb::TTeilVerb() {
    FElement = TElement::TVerb;
    Null = TPoint{0, 0};
    Basis = TPoint{0, 0};
    BezText.ist = true;
    BezText.t = "Signale";
    BezText.x = 30;
    BezText.y = 130;
    BezText.w = 400;
    BezText.Farbe = clBlue;
    BezText.HFarbe = clWhite;
    FIndex = BezText.t.substr(0, kIDTextCap);

    TV = "1";
    TVFrequenz = true;
    BStrom = true;
    LangPlus = true;
    ZWZeigen = true;
    TVSkizzeZeigen = true;

    NAxZW = 50;
    NAyZW = 120;
    NAykmZW = 94;
    NAxGL = NAxZW;
    NAyGL = NAyZW;
    NAxIA = 350;
    NAyIA = 50;
    NAyUfw = 115;
    NAyKS1 = NAyUfw + 5;
    NAyKS2 = NAyUfw + 10;
    NAykmNahBereich = 73;
    NAyVersatzUfw = 5;
    NAyVersatzKS1 = 10;
    NAyVersatzKS2 = 5;
    NAx1KS1 = 230;
    NAxMKS1 = 260;
    NAx2KS1 = 260;
    NAx1KS2 = 260;
    NAxMKS2 = 260;
    NAx2KS2 = 290;
    BlitzKS1Color = clRed;
    BlitzKS2Color = clRed;

    MEingabeU = 2;
    TVSortStart = -1;

    zwgraf = 16;
    zwschritt = 9;
    zwschrift = 34;
    // With zwgraf 16 this gives (8 + 1) * 4 = 36; zwgraf must be set before.
    zwgleis = (Round(zwgraf / 2.0L) + 1) * 4;

    ZeigerBreite = 200;
    ZeigerHoehe = 100;
    ZeigerReal = 50;
    ZeigerImag = 10;
    NAxZeiger = 5;
    NAyZeiger = 5;

    TVAbschnittZahl = 2;
    // Entry 0 is the right end, at x 200. The number of entries, TVAbschnittZahl and the size of
    // TVBRech must agree, here 2.
    TVAbschnitt = {MissingSignalEntry(200), MissingSignalEntry(0)};
    TVBRech.resize(2);

    SetMarked(false);
    // The frame of a new TV follows from the defaults alone: worked out once,
    // as reading a plan makes thousands of TVs.
    static const std::pair<TRect, TRect> frame = [this] {
        // Runs for the first TV constructed; later ones copy its frame, so nothing that differs
        // between new TVs may enter it. The defaults span x 30 to 200 and y 128 to 132 before the
        // margin.
        RahmenSetzNeu();
        return std::pair{FPoints, Bereichkm};
    }();
    FPoints = frame.first;
    Bereichkm = frame.second;
}

void TTeilVerb::RahmenSetzNeu() {
    if (TVAbschnitt.empty()) throw ERangeError();
    const std::int32_t x1 = BezText.x;
    const std::int32_t x2 = TVAbschnitt[0].NAxKabel;
    const std::int32_t y1 = SubChecked(BezText.y, 2);
    const std::int32_t y2 = AddChecked(BezText.y, 2);
    // The frame adds a margin of 5 on every side: check that it fits first.
    SubChecked(std::min(x1, x2), 5);
    // The sums are dropped: these calls exist to throw before RahmenSetzen runs, so a failure
    // leaves the old frame.
    AddChecked(std::max(x1, x2), 5);
    SubChecked(y1, 5);
    AddChecked(y2, 5);
    RahmenSetzen(x1, x2, y1, y2);
}

void TTeilVerb::Schieben(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    if (TVAbschnitt.empty()) throw ERangeError();
    if (y1 != 0) {
        Shift(BezText.y, y0, y1);
        Shift(NAykmZW, y0, y1);
        Shift(NAyZW, y0, y1);
        Shift(NAyGL, y0, y1);
        Shift(NAyIA, y0, y1);
        Shift(NAySSSUfw, y0, y1);
        Shift(NAyBlitzKS1, y0, y1);
        Shift(NAyBlitzKS2, y0, y1);
        Shift(NAykmNahBereich, y0, y1);
        // The marks are drawn their offset above their stored height.
        Shift(NAyUfw, SubChecked(y0, NAyVersatzUfw), y1);
        // Lowering the threshold by the offset tests the drawn position. With the defaults 120 and
        // offset 10, a y0 of 125 gives threshold 115, so the mark moves although 120 is below 125.
        Shift(NAyKS1, SubChecked(y0, NAyVersatzKS1), y1);
        Shift(NAyKS2, SubChecked(y0, NAyVersatzKS2), y1);
    }
    if (x1 != 0) {
        Shift(BezText.x, x0, x1);
        Shift(BezText.w, x0, x1);
        for (std::size_t i = 1; i < TVAbschnitt.size(); ++i) Shift(TVAbschnitt[i].NAxKabel, x0, x1);
        Shift(TVAbschnitt[0].NAxKabel, x0, x1);
        Shift(NAxZW, x0, x1);
        Shift(NAxGL, x0, x1);
        Shift(NAxIA, x0, x1);
        Shift(NAxliUfw, SubChecked(x0, NAxliVersatzUfw), x1);
        Shift(NAxMUfw, SubChecked(x0, NAxMVersatzUfw), x1);
        Shift(NAxreUfw, SubChecked(x0, NAxreVersatzUfw), x1);
        Shift(NAxliKS1, SubChecked(x0, NAxliVersatzKS1), x1);
        Shift(NAxMKS1, SubChecked(x0, NAxMVersatzKS1), x1);
        Shift(NAxreKS1, SubChecked(x0, NAxreVersatzKS1), x1);
        Shift(NAxliKS2, SubChecked(x0, NAxliVersatzKS2), x1);
        Shift(NAxMKS2, SubChecked(x0, NAxMVersatzKS2), x1);
        Shift(NAxreKS2, SubChecked(x0, NAxreVersatzKS2), x1);
    }
    // Not reached when a Shift above throws, so the frame then keeps its old position.
    RahmenSetzNeu();
}

// The sign is kept: 725 becomes 5 and -400 becomes -40, while 360 and -360 both give 0. Infinity
// becomes NaN.
void TTeilVerb::Winkel360(long double& W) {
    // Repeated subtraction of 360 is exact, so the remainder gives the same
    // result without looping over huge values (or forever over infinity).
    if (W >= 360 || W <= -360) W = std::fmod(W, 360.0L);
    if (W == 0) W = 0; // no negative zero
}

void TTeilVerb::ResizeResults() {
    // A negative count would turn into a huge size in the cast below.
    if (TVAbschnittZahl < 0) throw ERangeError();
    TVBRech.resize(std::size_t(TVAbschnittZahl));
}

// An entry matches by signal identifier or by label, with the key first cut to kBezCap. Entries of
// other kinds do not count, and a null chain gives 0.
std::int32_t TVsMitGrenzeAn(const TTeilVerb* kette, const std::string& id, const std::string& key) {
    std::int32_t n = 0;
    for (const TTeilVerb* t = kette; t; t = t->FTVNachF)
        for (const TAbschnitt& a : t->TVAbschnitt)
            if (a.Typ == TAbschnittArt::NSignal &&
                (a.TVBezugSignaltext == id || a.AnfBez == cutChars(key, TAbschnitt::kBezCap))) {
                ++n;
                // TVs are counted, not entries: one with the signal at both ends counts once.
                break;
            }
    return n;
}

} // namespace beb
