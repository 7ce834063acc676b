// The intermediate-values table beside the sketch: per section the length,
// the distance values, the mutual inductance or the profile, the reduction
// factors and the voltages of the three current cases, closed by a sum row.
#include "core/base/numtext.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_paint.h"

#include <array>
#include <string>

namespace beb {

using namespace tvpaint;

namespace {

enum Separator { kNone, kRows, kFull };

// Separator below the header of each column 1..29 (index 0 unused) and its width.
constexpr std::array<Separator, 30> kSeparator = {
    kNone, kFull, kFull, kRows, kRows, kRows, kRows, kRows, kRows, kRows, kFull, kRows, kFull, kFull, kRows,
    kFull, kFull, kRows, kRows, kFull, kFull, kRows, kFull, kFull, kRows, kFull, kFull, kRows, kFull, kNone};

constexpr std::int32_t SeparatorWidth(int k) { return k == 10 || k == 16 || k == 23 ? 2 : 1; }

} // namespace

void TTeilVerb::DrawIntermediateTable(Canvas& c, double z, TDarstellung d) const {
    const Painter p(*this, c, z, d);

    // Column layout.
    const TVMasse m = Masse(d);
    const bool multi = StrBezugSystem && StrBezugSystem->Beproo;
    const std::array<std::int32_t, 30>& w = m.zws;
    // Right edges L(k), the slot after column 10 included.
    std::array<double, 30> R{};
    std::int64_t sum = NAxZW;
    R[0] = double(sum);
    for (int k = 1; k < 30; ++k) {
        sum += w[std::size_t(k)];
        if (k == 10) sum += m.zws10a;
        R[std::size_t(k)] = double(sum);
    }
    const std::int32_t zwb = m.zwb, zwze = m.zwze, zwh = m.zwh;

    const double x0 = NAxZW, y0 = NAyZW, ze = zwze;
    const double xEnd = x0 + zwb;
    const double ySum = y0 + zwh;
    const double yBottom = ySum + ze;
    // Nothing of a table out of view shows: its texts keep within their
    // cells (fitted below), so none of them is measured.
    if (!p.zeigt(std::min(x0, xEnd) - ze, y0 - ze, std::max(x0, xEnd) + ze, yBottom + ze)) return;
    auto width = [&](int k) { return w[std::size_t(k)]; };
    auto mid = [&](int k) { return k == 10 ? R[9] + w[10] / 2.0 : R[std::size_t(k - 1)] + width(k) / 2.0; };
    // A cell's text keeps half a millimetre off its column's lines (a right
    // aligned one ends 1 mm before the right line): a long number shrinks
    // to fit rather than run into the next cell.
    // A text that does not fit even then is cut with "…".
    auto fitted = [&](double x, double top, double dx, std::int32_t align, double breite, const std::string& s) {
        const EingepassterText e = p.eingepasst(3, breite, s);
        p.text(x, top, dx, 1, align, e.hoehe, e.text);
    };
    auto centre = [&](int k, double top, const std::string& s) { fitted(mid(k), top, 0, kTopCentre, width(k) - 1, s); };
    auto right = [&](int k, double top, const std::string& s) {
        fitted(R[std::size_t(k)], top, -1, kTopRight, width(k) - 1.5, s);
    };
    const char* const volt = "#,##0.0 V";
    const char* const fieldStrength = "#,##0.0 V/km";
    const char* const factor = "0.00";

    // 1. Title row.
    std::string title = "Zwischenwerte Teilverbindung " + BezText.t;
    if (!ErderIst) title += "  (rX=1,00)";
    if (!SeileIst) title += "  (rE=1,00)";
    if (StreckeinZWTab)
        title += StrBezugSystem ? "  Strecke: " + StrBezugSystem->BezText.t : std::string("  Bezugsstrecke fehlt");
    fitted(x0 + zwb / 2.0, y0, 0, kTopCentre, zwb - 1, title);
    p.line(x0, y0 + ze, xEnd, y0 + ze, 2);

    // 2. Header row and separators.
    const double yHead = y0 + ze;
    for (int k = 1; k < 30; ++k) {
        const bool has = width(k) > 0;
        std::string h;
        switch (k) {
        case 1: h = "Abschnitt"; break;
        case 2: h = "Länge"; break;
        case 4: h = "a"; break;
        case 5: h = "a/a"; break;
        case 8: h = has ? "rX" : ""; break;
        case 9: h = has ? "X" : ""; break;
        case 10:
            if (StrBezugSystem) h = StrBezugSystem->Beproo ? "Profil" : "Me";
            break;
        case 11: h = multi ? "Nahf" : "rSF"; break;
        case 12: h = "rEF"; break;
        case 13: h = "UF"; break;
        case 14: h = "EF"; break;
        case 15: h = "rKF"; break;
        case 16: h = "UredF"; break;
        case 17: h = "w"; break;
        case 18: h = multi ? "Nahk" : "rSK"; break;
        case 19: h = "rEK"; break;
        case 20: h = "UK"; break;
        case 21: h = "EK"; break;
        case 22: h = "rKK"; break;
        case 23: h = "UredK"; break;
        case 24: h = multi ? "Nahk3" : "rSK3"; break;
        case 25: h = "rEK3"; break;
        case 26: h = "U3K"; break;
        case 27: h = "E3K"; break;
        case 28: h = "rK3K"; break;
        case 29: h = "Ured3K"; break;
        default: break;
        }
        if (k >= 11 && k != 17 && has) h += TV;
        if (k >= 11 && !has) h.clear();
        if (!h.empty()) centre(k, yHead, h);
        if (kSeparator[std::size_t(k)] != kNone) {
            const double x = R[std::size_t(k)];
            p.line(x, yHead, x, kSeparator[std::size_t(k)] == kFull ? yBottom : ySum, SeparatorWidth(k));
        }
    }

    // 3. Section rows.
    const std::size_t n = EntryCount(*this);
    for (std::size_t i = 1; i < n; ++i) {
        const TAbBeleg& B = TVBRech[i];
        const double top = y0 + double(i + 1) * ze;
        if (!p.zeigt(std::min(x0, xEnd), top - ze, std::max(x0, xEnd), top + 2 * ze)) continue; // not formatted unseen
        centre(1, top, SectionName(*this, i));
        p.line(x0, top, xEnd, top, 1);
        right(2, top, FormatFloat("#0.000 km", B.NLaenge));
        right(4, top, FormatFloat("##0.0", multi ? B.KAOLAAbstand : B.NKAbstand) + " m");
        centre(5, top, FormatFloat(factor, B.Abstandverh));
        if (width(8) > 0) centre(8, top, FormatFloat(factor, B.rX));
        if (width(9) > 0) centre(9, top, FormatFloat("0.0000", B.NXX));
        centre(10, top, multi ? IntToStr(B.ABild) : FormatFloat("#,##0.0 μH/km", B.NMM));
        struct Cell {
            int k;
            double v;
            const char* pattern;
            bool alignRight;
        };
        const Cell cells[] = {
            {11, multi ? B.UBProfilNahfaktor : B.rSB, factor, false},
            {12, B.rEB, factor, false},
            {13, B.UB, volt, true},
            {14, B.EB, fieldStrength, true},
            {15, B.rKB, factor, false},
            {16, B.URB, volt, true},
            {17, 0.7, "0.0", false},
            {18, multi ? B.UKProfilNahfaktor : B.rSK, factor, false},
            {19, B.rEK, factor, false},
            {20, B.UK, volt, true},
            {21, B.EK, fieldStrength, true},
            {22, B.rKK, factor, false},
            {23, B.URK, volt, true},
            {24, multi ? B.UK3ProfilNahfaktor : B.rSK3, factor, false},
            {25, B.rEK3, factor, false},
            {26, B.UK3, volt, true},
            {27, B.EK3, fieldStrength, true},
            {28, B.rKK3, factor, false},
            {29, B.URK3, volt, true},
        };
        for (const Cell& cell : cells) {
            if (width(cell.k) <= 0) continue;
            // Voltages, field strengths and reduction factors only as results.
            const bool ergebnis = (cell.k >= 13 && cell.k <= 16) || (cell.k >= 20 && cell.k <= 23) || cell.k >= 26;
            const std::string s = ergebnis ? B.Ergebnis.Zelle([&] { return FormatFloat(cell.pattern, cell.v); })
                                           : FormatFloat(cell.pattern, cell.v);
            if (cell.alignRight)
                right(cell.k, top, s);
            else
                centre(cell.k, top, s);
        }
    }

    // 4. Sum row.
    p.line(x0, ySum, xEnd, ySum, 1);
    centre(1, ySum, "Summe");
    right(2, ySum, Ergebnis.Zelle([&] { return FormatFloat("#0.000 km", GLaenge); }));
    // The method's name runs over the columns up to the next full line.
    const std::string methode = multi ? "Mehrleiter" : "Modul 819.0803";
    fitted(R[3] + 1, ySum, 0, kTopLeft, R[10] - R[3] - 1.5, methode);
    const std::pair<int, double> sums[] = {{13, UTVB}, {16, UTVRB}, {20, UTVK},
                                           {23, UTVRK}, {26, UTVK3}, {29, UTVRK3}};
    for (const auto& [k, v] : sums)
        if (width(k) > 0) right(k, ySum, Ergebnis.Zelle([&, v = v] { return FormatFloat(volt, v); }));

    // 5. Frame.
    p.frame(x0, y0, xEnd, yBottom, 2);
}

} // namespace beb
