// Drawing of what belongs to a signal's rF cable: the cable line to the
// partner signal, the reduction-factor diagram and the field-strength table,
// with their hit rectangles and selection frames. Everything stands at its
// stored plan position, whatever the symbol's origin.
#include "core/signal/signal.h"

#include "core/base/canvas.h"
#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/base/text_fit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace beb {

namespace {

using TD = TDarstellung;

const std::string kNoFile;

// Scale of the diagram: one diagram unit is this many plan units.
constexpr double kRF = 0.88;

// Position of a field strength (V/km) on the logarithmic axis; 10 V/km is 0.
double uOf(double E) { return 100.0 * std::log10(E / 10.0); }

// Limits a stored point or row count to what its list really holds, so loops that use it cannot
// run past the end. A count of 5 over 3 entries gives 3, a negative one gives 0.
std::int32_t countOf(std::int32_t n, std::size_t available) {
    return std::clamp<std::int64_t>(n, 0, std::int64_t(available));
}

// The numbers 1 to 4 are in the same order as the table's system blocks and the sys argument of
// SummenGrund. A number outside 0 to 4 yields an empty text, so the row then shows just the name.
const char* SystemText(std::int32_t ord) {
    switch (ord) {
    case 0: return " ohne Zuordnung";
    case 1: return " zentrales Netz/16,7Hz";
    case 2: return " dezentrales Netz/16,7Hz";
    case 3: return " 3.System/50Hz";
    case 4: return " 4.System/16,7Hz";
    default: return "";
    }
}

// A frame polygon through the corners of r, base (0, 0).
void RectPolygon(const TAtom& a, Canvas& c, double zoom, const TRect& r, TColor pen, std::int32_t width, TColor fill,
                 TBrushStyle style) {
    // With base (0, 0) the corners are taken as absolute plan coordinates. Bereich3 can be passed
    // as it is, whereas Bereich2 is relative to Null and must be shifted first.
    a.FigurZeichnen(c, 7, TD::stPlan, fill, style, pen, TPenStyle::psDot, width, 0, 0, r.Left, r.Top, r.Right, r.Top,
                    r.Right, r.Bottom, r.Left, r.Bottom, kNoFile, zoom);
}

} // namespace

// Single source of the table's dimensions for both the drawing and the frames. Example for the
// plan window with two contributions and one system: ze = 6, zu = 12, one block of 25, b = 4 * 26
// + 70 = 174 and h = 12 + 12 + 25 = 49. In print, with ze = 5, the same table is 10 + 10 + 21 = 41
// high.
TSignal::FeldTabelle TSignal::FeldTabelleMasse(TDarstellung DarSt) const {
    FeldTabelle m;
    const std::int32_t n = countOf(KVUZahl, KVU.size());
    m.ze = (DarSt == TD::stDruck || DarSt == TD::stListDruck) ? 5 : 6;
    m.zu = n * m.ze;
    // A system takes up room as soon as one of its three voltages is positive: four rows plus one
    // unit that sets it off from what stands above. Otherwise the height is 0, which the drawing
    // takes as the sign to leave the block out.
    auto block = [&](double b, double k, double k3) { return (b > 0 || k > 0 || k3 > 0) ? 4 * m.ze + 1 : 0; };
    m.z = {block(UBZ, UKZ, UK3Z), block(UBD, UKD, UK3D), block(UB50, UK50, UK350), block(UBS4, UKS4, UK3S4)};
    m.s1 = 70;
    m.s2 = 26;
    m.b = 4 * m.s2 + m.s1;
    // The two extra rows are the title and the column heads.
    m.h = 2 * m.ze + m.zu + m.z[0] + m.z[1] + m.z[2] + m.z[3];
    return m;
}

TRect TSignal::RFDiagrammBox() const {
    using L = std::int64_t;
    // The diagram's zero point is (NAxrF, NAyrF) and y grows downwards, so the box reaches 100 up
    // and 10 down. For (500, 300) it runs from 490 to 675 across and from 200 to 310 down. The
    // sums are formed in 64 bits and limited on the way back, so an extreme stored position cannot
    // overflow.
    const L l = L(NAxrF) - 10, t = L(NAyrF) - 100;
    return TRect{Saturiert32(l), Saturiert32(t), Saturiert32(l + 185), Saturiert32(t + 110)};
}

TRect TSignal::FeldTabelleBox() const {
    // The window's layout is used here even if the table is also printed, where its rows are
    // lower.
    const FeldTabelle m = FeldTabelleMasse(TD::stPlan);
    using L = std::int64_t;
    return TRect{NAxFeldStark, NAyFeldStark, Saturiert32(L(NAxFeldStark) + m.b), Saturiert32(L(NAyFeldStark) + m.h)};
}

// Brings the stored frames in line with the current positions, switches and voltages. Bereich3
// depends on the partner's origin too, so it goes stale when the partner moves, not just when this
// signal does.
void TSignal::BereicheSetzen() {
    Winkel360(SMast.Winkel);
    const FeldTabelle m = FeldTabelleMasse(TD::stPlan);
    using L = std::int64_t;
    // Both boxes are taken relative to Null here. KabelRahmenZeichnen adds Null again, so the two
    // places must keep the same convention.
    const L dl = L(NAxrF) - 10 - Null.X, dt = L(NAyrF) - 100 - Null.Y;
    const L tl = L(NAxFeldStark) - Null.X, tt = L(NAyFeldStark) - Null.Y;
    L l = dl, t = dt, r = dl + 185, b = dt + 110; // the diagram
    if (FeldstarkZeigen) {
        // With both shown, the frame is the smallest rectangle around diagram and table, including
        // whatever space lies between them.
        if (rfZeigen) {
            l = std::min(l, tl);
            t = std::min(t, tt);
            r = std::max(r, tl + m.b);
            b = std::max(b, tt + m.h);
        } else {
            // Without the diagram its box must not count, so the table's box replaces the starting
            // values instead of widening them.
            l = tl, t = tt, r = tl + m.b, b = tt + m.h;
        }
    }
    // A frame of nothing shown is empty, not the one of an earlier state.
    Bereich2 = rfZeigen || FeldstarkZeigen ? TRect{Saturiert32(l), Saturiert32(t), Saturiert32(r), Saturiert32(b)}
                                           : TRect{};
    // A band along the cable line, from 6 above to 8 below: at SigyRf = 100 it spans 94 to 108,
    // which takes in the earthing symbols that reach 7 below the line. Left is this signal and
    // Right the partner, so Left is the greater value when the partner stands further left.
    Bereich3 = KabelNachbar ? TRect{Null.X, Saturiert32(L(SKabel.SigyRf) - 6), KabelNachbar->Null.X,
                                    Saturiert32(L(SKabel.SigyRf) + 8)}
                            : TRect{};
}

void TSignal::KabelRahmenZeichnen(Canvas& c, double zoom) const {
    if (rfZeigen || FeldstarkZeigen) {
        // Drawn before diagram and table, so it is their background.
        const TRect r{AddChecked(Null.X, Bereich2.Left), AddChecked(Null.Y, Bereich2.Top),
                      AddChecked(Null.X, Bereich2.Right), AddChecked(Null.Y, Bereich2.Bottom)};
        RectPolygon(*this, c, zoom, r, clBlue, 1, clSilver, TBrushStyle::bsSolid);
    }
    if (KabelNachbar) RectPolygon(*this, c, zoom, Bereich3, clRed, 1, clWhite, TBrushStyle::bsClear);
    // While the cable is being dragged, a filled frame covers the plain one, with the band's left
    // and top position written at its corner.
    if (ZiehrFKabel) {
        RectPolygon(*this, c, zoom, Bereich3, clMaroon, 2, clGray, TBrushStyle::bsSolid);
        TextZeichnen(c, 9, TD::stPlan, clWhite, TBrushStyle::bsSolid, clRed, TPenStyle::psSolid, 2, false,
                     Bereich3.Left, Bereich3.Top, 2, -8, 5, 0,
                     IntToStr(Bereich3.Left) + "," + IntToStr(Bereich3.Top), zoom);
    }
}

// Needs a partner: KabelNachbar is read without a test, for the line's far end as well as for the
// label.
void TSignal::KabelZeichnen(Canvas& c, double zoom, TDarstellung DarSt) const {
    const double y0 = SKabel.SigyRf, xa = Null.X, xb = KabelNachbar->Null.X;
    const TColor col = SKabel.VFarbe;
    auto line = [&](double x1, double y1, double x2, double y2) {
        FigurZeichnen(c, 0, DarSt, clWindow, TBrushStyle::bsClear, col, TPenStyle::psSolid, 1, 0, 0, x1, y1, x2, y2, 0,
                      0, 0, 0, kNoFile, zoom);
    };
    auto text = [&](double dy, const std::string& t) {
        TextZeichnen(c, 9, DarSt, clWhite, TBrushStyle::bsSolid, col, TPenStyle::psSolid, 3, false, xa, y0, 5, dy, 3,
                     0, t, zoom);
    };

    line(xa, y0, xb, y0);
    // With KabelueberKZ the cable's name gets a line of its own above the label; otherwise it
    // leads the label itself. Name "K1" and rfFName "X" then give "K1 X  (" followed by the
    // partner's key and ")".
    if (KabelBezZeigen && KabelueberKZ) text(-4.5, KabelBez);
    std::string label;
    if (KabelBezZeigen && !KabelueberKZ) label = KabelBez + " ";
    if (KennzahlZeigen) label += rfFName + " ";
    label += " (" + KabelNachbar->SignalKey() + ")";
    text(-0.5, label);
    for (double x : {xa, xb})
        FigurZeichnen(c, 3, DarSt, col, TBrushStyle::bsSolid, col, TPenStyle::psSolid, 1, x, y0, -1, -1, 1, 1, 0, 0,
                      0, 0, kNoFile, zoom);
    // Each end gets a stem 5 long and three bars, 6, 4 and 2 wide, below it.
    if (SKabel.Erdung) {
        for (double x : {xa, xb}) {
            line(x, y0, x, y0 + 5);
            line(x - 3, y0 + 5, x + 3, y0 + 5);
            line(x - 2, y0 + 6, x + 2, y0 + 6);
            line(x - 1, y0 + 7, x + 1, y0 + 7);
        }
    }
}

// Works in diagram units, with the zoom reduced by kRF. The origin is divided by kRF so that the
// reduced zoom puts it back at its plan position: NAxrF = 440 becomes X = 500, and 500 * 0.88 is
// 440 again.
void TSignal::RFDiagrammZeichnen(Canvas& c, double InitZoom, TDarstellung DarSt) const {
    const double zoom = kRF * InitZoom;
    const double X = NAxrF / kRF, Y = NAyrF / kRF;
    const TColor col = SKabel.VFarbe, bgc = SKabel.HFarbe;
    const double uE = uOf(800);

    // A pen of -1 stands for the cable's own colour.
    auto line = [&](double x1, double y1, double x2, double y2, std::int32_t w, TColor pen = -1) {
        FigurZeichnen(c, 0, DarSt, clWindow, TBrushStyle::bsClear, pen == -1 ? col : pen, TPenStyle::psSolid, w, X, Y,
                      x1, y1, x2, y2, 0, 0, 0, 0, kNoFile, zoom);
    };
    auto text = [&](double x, double y, std::int32_t align, const std::string& t, TColor fg = -1) {
        TextZeichnen(c, 9, DarSt, bgc, TBrushStyle::bsSolid, fg == -1 ? col : fg, TPenStyle::psSolid, align, false, X,
                     Y, x, y, 3, 0, t, zoom);
    };
    auto rotated = [&](double x, double y, double h, const char* t) {
        TextZeichnen(c, 10, DarSt, bgc, TBrushStyle::bsSolid, col, TPenStyle::psSolid, 2, false, X, Y, x, y, h, -90, t,
                     zoom);
    };
    // Takes its own base point, because the axis arrows hang on the diagram's origin and the curve
    // marks on their curve point.
    auto triangle = [&](double bx, double by, double x1, double y1, double x2, double y2, double x3, double y3,
                        TColor fill) {
        FigurZeichnen(c, 6, DarSt, fill, TBrushStyle::bsSolid, fill, TPenStyle::psSolid, 1, bx, by, x1, y1, x2, y2, x3,
                      y3, 0, 0, kNoFile, zoom);
    };
    auto whiteBox = [&](double l, double t, double r, double b) {
        FigurZeichnen(c, 2, DarSt, clWhite, TBrushStyle::bsSolid, clWhite, TPenStyle::psSolid, 1, X, Y, l, t, r, b, 0,
                      0, 0, 0, kNoFile, zoom);
    };

    // Axis and vertical grid.
    line(-2, 0, uE, 0, 2);
    // Equal steps in field strength move closer together on the logarithmic axis: 10 lies at 0, 20
    // at about 30 and 100 at 100.
    for (int E = 10; E <= 100; E += 10) {
        const double u = uOf(E);
        line(u, -100, u, 2, 2);
        text(u - 2, 8, 3, FormatFloat("#0", E));
    }
    for (int E = 200; E <= 800; E += 100) {
        const double u = uOf(E);
        line(u, -100, u, 2, 2);
        // The number 700 is left out for want of room: its line is less than 6 units from that of
        // 800, while 600 and 800 are about 12.5 apart.
        if (E != 700) text(u - 3, 8, 3, FormatFloat("#0", E));
    }
    auto thin = [&](int from, int to, int step) {
        for (int E = from; E <= to; E += step) {
            const double u = uOf(E);
            line(u, -100, u, 0, 1);
        }
    };
    // Thin lines between the numbered ones, in steps that suit how tightly the axis is packed
    // there. They end on the axis, whereas the thick ones reach 2 below it.
    thin(550, 750, 100);
    thin(110, 290, 10);
    thin(320, 480, 20);
    thin(55, 95, 10);
    thin(11, 29, 1);
    thin(32, 48, 2);

    // Horizontal grid with the reduction factors.
    text(-4, -2, 4, FormatFloat("0", 0));
    for (int n = 1; n <= 10; ++n) {
        line(-2, -10 * n, uE, -10 * n, 2);
        text(-4, -10 * n - 2, 4, FormatFloat("0.0", n / 10.0));
        line(-1, -10 * n + 5, uE, -10 * n + 5, 1);
    }

    // Axis arrows over the grid.
    whiteBox(168, -10, 186, -1);
    // The white box drawn just before wipes out the grid, so arrow and caption must follow it.
    triangle(X, Y, 185, -8, 181, -9, 181, -7, col);
    line(169, -8, 185, -8, 1);
    text(170, -7, 2, "E [V/km]");
    whiteBox(4, -99, 11, -82);
    triangle(X, Y, 9, -97, 8, -93, 10, -93, col);
    line(9, -95, 9, -83, 1);
    rotated(4, -88, 3, "r");
    rotated(5, -90, 2, "K");

    // A curve: lines between the points, then a mark on each point. A field
    // strength of 0 or below has no place on the logarithmic axis.
    auto curve = [&](const std::vector<std::int32_t>& xs, const std::vector<double>& ys, std::int32_t count,
                     TColor pen, bool squares) {
        // The shorter of the two lists also bounds the count, since each point needs an x and a y.
        const std::int32_t n = countOf(count, std::min(xs.size(), ys.size()));
        for (std::int32_t i = 0; i + 1 < n; ++i) {
            // One unusable end drops the whole segment; the other end still gets its mark below.
            if (xs[i] <= 0 || xs[i + 1] <= 0) continue;
            line(uOf(xs[i]), -100 * ys[i], uOf(xs[i + 1]), -100 * ys[i + 1], 2, pen);
        }
        // A second pass, so that no later segment runs over a mark. A point at 100 V/km with
        // factor 0.4 is marked at (100, -40) from the origin.
        for (std::int32_t i = 0; i < n; ++i) {
            if (xs[i] <= 0) continue;
            const double px = X + uOf(xs[i]), py = Y - 100 * ys[i];
            if (squares)
                FigurZeichnen(c, 7, DarSt, pen, TBrushStyle::bsSolid, pen, TPenStyle::psSolid, 1, px, py, -0.6, -0.6,
                              0.6, -0.6, 0.6, 0.6, -0.6, 0.6, kNoFile, zoom);
            else
                triangle(px, py, 0, -1, -1, 1, 1, 1, pen);
        }
    };
    curve(rfxWerte, rfyWerte, rfAnzahl, clRed, true);

    // The fixed words take 43 characters, so a name of the full 50 characters just fits into 93.
    text(0, -106, 2, cutChars(" Reduktionsfaktor - Werteverlauf, Kennzahl " + rfFName, 93));

    // The flat two-point default carries no 50 Hz information.
    if (rF50Zeigen && rfAnz5 > 2) {
        curve(rfxWert5, rfyWert5, rfAnz5, clBlue, false);
        text(110, -106, 2, " 16,7 Hz", clRed);
        text(130, -106, 2, " 50 Hz", clBlue);
    }
}

// Like KabelZeichnen it needs a partner, whose key stands in the title. The layout is measured for
// the actual target, so row heights in print differ from those in the window.
void TSignal::FeldstaerkeTabelleZeichnen(Canvas& c, double zoom, TDarstellung DarSt) const {
    const std::int32_t n = countOf(KVUZahl, KVU.size());
    const FeldTabelle m = FeldTabelleMasse(DarSt);

    const double X = NAxFeldStark, Y = NAyFeldStark;
    const TColor col = SKabel.VFarbe, bgc = SKabel.HFarbe;
    auto line = [&](double x1, double y1, double x2, double y2) {
        FigurZeichnen(c, 0, DarSt, clWindow, TBrushStyle::bsClear, col, TPenStyle::psSolid, 2, X, Y, x1, y1, x2, y2, 0,
                      0, 0, 0, kNoFile, zoom);
    };
    const double b = m.b, ze = m.ze, h = m.h;
    // Right edges of the Betrieb, Kurzschluß and KS+3km columns.
    const double edge[3] = {m.s1 + 1.0 * m.s2, m.s1 + 2.0 * m.s2, m.s1 + 3.0 * m.s2};
    // Every text keeps within its cell (from links to rechts): smaller,
    // then cut with "…".
    auto text = [&](double x, double y, std::int32_t align, const std::string& t, double links = 0,
                    double rechts = -1) {
        // Without limits, as for the title, a text may use the full width of the table.
        if (rechts < links) links = 0, rechts = b;
        const EingepassterText e = TextEinpassen(c, DarSt, 3, 3 * kKleinsteTextHoehe,
                                                 ZellenBreite(x, align, links, rechts), t, zoom);
        if (e.text.empty()) return;
        TextZeichnen(c, 9, DarSt, bgc, TBrushStyle::bsSolid, col, TPenStyle::psSolid, align, false, X, Y, x, y,
                     e.hoehe, 0, e.text, zoom);
    };
    // The cell of column k: 0 the names, 1 to 3 the cases, 4 the length.
    const auto von = [&](int k) { return k == 0 ? 0.0 : m.s1 + (k - 1) * double(m.s2); };
    // Together with von this gives the cells 0 to 70, 70 to 96, 96 to 122, 122 to 148 and 148 to
    // 174.
    const auto bis = [&](int k) { return k == 4 ? b : m.s1 + k * double(m.s2); };

    line(0, 0, b, 0);
    std::string title = "Kabel ";
    if (KabelBezZeigen) title += KabelBez + " ";
    title += SignalKey() + " - " + KabelNachbar->SignalKey() + " (" + rfFName + ") ";
    text(b / 2, 1, 0, title);
    line(0, ze, b, ze);
    line(0, 0, 0, h);

    static const char* const heads[5] = {"Bezeichnung", "Betrieb", "Kurzschluß", "KS+3km", "Kabellänge"};
    text(m.s1 / 2.0, ze + 1, 0, heads[0], von(0), bis(0));
    line(m.s1, ze, m.s1, h);
    // The inner dividers start below the title, which runs across all columns. The right border
    // starts at the very top.
    for (int k = 1; k <= 4; ++k) {
        text(m.s1 + (k - 0.5) * m.s2, ze + 1, 0, heads[k], von(k), bis(k));
        if (k < 4)
            line(edge[k - 1], ze, edge[k - 1], h);
        else
            line(b, 0, b, h);
    }
    line(0, 2 * ze + m.zu, b, 2 * ze + m.zu);

    // One row per contribution.
    for (std::int32_t i = 0; i < n; ++i) {
        const TrFFeld& e = KVU[std::size_t(i)];
        // Rows 0 and 1 hold the title and the heads, so the first contribution starts at 2 * ze.
        const double y = (i + 2) * ze;
        line(0, y, b, y);
        text(2, y + 1, 2, e.Bez + " " + SystemText(e.SystemOrd), von(0), bis(0));
        // A TV without valid voltages, or a case it switched off, shows
        // that, not the nought it gave.
        for (int k = 0; k < 3; ++k) text(edge[k] - 7.5, y + 1, 4, BeitragText(e, k, "#,##0.0 V"), von(k + 1), bis(k + 1));
        text(b - 1.5, y + 1, 4, FormatFloat("#,##0.000 km", e.ll1), von(4), bis(4));
        if (e.LPlus) text(b - 22, y + 1, 4, "+", von(4), bis(4));
    }

    // One block per system that carries a positive voltage: rows U, E, rFK
    // and rU, columns B, K and K3.
    struct Block {
        std::int32_t height;
        const char* name;
        double v[4][3];
    };
    // The order must stay that of FeldTabelle::z and of the system numbers, because the index plus
    // 1 is passed to SummenGrund.
    const Block blocks[4] = {
        {m.z[0], "zentrales Netz", {{UBZ, UKZ, UK3Z}, {EBZ, EKZ, EK3Z}, {rFKBZ, rFKKZ, rFKK3Z}, {rUBZ, rUKZ, rUK3Z}}},
        {m.z[1], "dezentrales Netz", {{UBD, UKD, UK3D}, {EBD, EKD, EK3D}, {rFKBD, rFKKD, rFKK3D}, {rUBD, rUKD, rUK3D}}},
        {m.z[2], "3.System",
         {{UB50, UK50, UK350}, {EB50, EK50, EK350}, {rFKB50, rFKK50, rFKK350}, {rUB50, rUK50, rUK350}}},
        {m.z[3], "4.System",
         {{UBS4, UKS4, UK3S4}, {EBS4, EKS4, EK3S4}, {rFKBS4, rFKKS4, rFKK3S4}, {rUBS4, rUKS4, rUK3S4}}}};
    // inset is the distance of the value from its column's right edge. The 7.5 of the voltage rows
    // equals that of the contributions, so sums stand under their terms.
    struct Row {
        const char* label;
        const char* pattern;
        double inset;
    };
    static const Row rows[4] = {{"Gesamtspannung ", "#,##0.0 V", 7.5},
                                {"Feldstärke ", "#,##0.0 V/km", 1},
                                {"Reduktion ", "0.00", 9},
                                {"red. Spannung ", "#,##0.0 V", 7.5}};
    double legy = (n + 2) * ze + 1;
    // Sums over a contribution that is no result, or over a case switched
    // off, are none either.
    for (int sys = 1; sys <= 4; ++sys) {
        const Block& bl = blocks[sys - 1];
        if (bl.height <= 0) continue;
        // Fetched once per case and used for all four rows, since field strength, factor and
        // reduced voltage follow from the sum and fall with it.
        const std::string grund[3] = {SummenGrund(sys, 0), SummenGrund(sys, 1), SummenGrund(sys, 2)};
        const double top = legy;
        line(0, top, b, top);
        for (int r = 0; r < 4; ++r) {
            const double y = top + r * ze;
            if (r >= 1) line(0, y, b, y);
            text(2, y + 1, 2, std::string(rows[r].label) + bl.name, von(0), bis(0));
            for (int k = 0; k < 3; ++k)
                text(edge[k] - rows[r].inset, y + 1, 4,
                     grund[k].empty() ? FormatFloat(rows[r].pattern, bl.v[r][k]) : grund[k], von(k + 1), bis(k + 1));
            // The length belongs to the cable and not to a system, so each block shows the same
            // value, in its first row.
            if (r == 0) text(b - 1.5, y + 1, 4, FormatFloat("#,##0.000 km", Feldlaenge), von(4), bis(4));
        }
        line(0, top + 4 * ze, b, top + 4 * ze);
        // The height includes the one spare unit, so the next block's top line stays clear of this
        // one's closing line.
        legy += bl.height;
    }
}

} // namespace beb
