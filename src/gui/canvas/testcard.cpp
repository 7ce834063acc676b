#include "gui/canvas/testcard.h"

#include "core/base/atom.h"

#include <string>

namespace beb::gui {

namespace {

using BS = TBrushStyle;
using PS = TPenStyle;

struct Card {
    Canvas& c;
    double zoom;
    TDarstellung target;
    TAtom atom;

    void text(std::uint8_t mode, double x, double y, double h, double angle, std::int32_t align,
              const std::string& t, TColor color = clBlack, TColor bg = clWhite, BS bs = BS::bsClear,
              bool strike = false) {
        atom.TextZeichnen(c, mode, target, bg, bs, color, PS::psSolid, align, strike, x, y, 0, 0, h, angle, t, zoom);
    }
    void shape(std::uint8_t kind, double x, double y, std::initializer_list<double> pts, TColor pen = clBlack,
               TColor bg = clWhite, BS bs = BS::bsSolid, PS ps = PS::psSolid, std::int32_t width = 1,
               const std::string& name = {}) {
        double p[8] = {};
        int i = 0;
        for (double v : pts) p[i++] = v;
        atom.FigurZeichnen(c, kind, target, bg, bs, pen, ps, width, x, y, p[0], p[1], p[2], p[3], p[4], p[5], p[6],
                           p[7], name, zoom);
    }
    void line(double x1, double y1, double x2, double y2, TColor color = clBlack, PS ps = PS::psSolid,
              std::int32_t width = 1) {
        shape(0, 0, 0, {x1, y1, x2, y2}, color, clWhite, BS::bsClear, ps, width);
    }
    // A small red cross marks the point a text is anchored at.
    void anchor(double x, double y) {
        line(x - 3, y, x + 3, y, clRed);
        line(x, y - 3, x, y + 3, clRed);
    }
    void heading(double x, double y, const std::string& t) { text(9, x, y, 3.5, 0, 3, t, clNavy); }
};

} // namespace

void drawTestCard(Canvas& canvas, double zoom, TDarstellung target) {
    Card k{canvas, zoom, target, TAtom{}};
    k.c.Font.Name = "Arial";
    k.c.Font.Bold = false;

    // Frame of the sheet.
    k.shape(2, 0, 0, {2, 2, kTestCardWidthMm - 2, kTestCardHeightMm - 2}, clGray, clWhite, BS::bsClear);
    k.text(9, 8, 10, 5, 0, 3, "Testkarte der Zeichenelemente", clBlack);

    // Texts in the four directions. The angle passed is the escapement minus
    // 180 degrees; each text reads away from the red cross, the first with its
    // lower left, the second with its upper right corner on it.
    k.heading(8, 22, "Drehung (Modus 10): linke untere / rechte obere Ecke am Kreuz");
    const int esc[4] = {0, 90, 180, 270};
    for (int i = 0; i < 4; ++i) {
        const double x = 40 + i * 62, y = 55;
        k.anchor(x, y);
        const std::string e = std::to_string(esc[i]) + "°";
        k.text(10, x, y, 3, esc[i] - 180, 3, e + " links unten", clBlue);
        k.text(10, x, y, 3, esc[i] - 180, 4, e + " rechts oben", clGreen);
    }

    // Plain texts with every alignment code. Code 1 turns this horizontal text
    // over on the screen (left top) but not on the printer (left bottom).
    k.heading(8, 92, "Ausrichtung (Modus 9), Code 0 bis 6; Code 6 färbt rot");
    const char* names[7] = {"0 Mitte oben", "1 nach Winkel", "2 links oben", "3 links unten",
                            "4 rechts oben", "5 rechts unten", "6 rot"};
    for (int a = 0; a < 7; ++a) {
        const double x = 25 + a * 38, y = 104;
        k.anchor(x, y);
        k.c.TextAlign = TA_LEFT | TA_TOP;
        k.text(9, x, y, 3, 0, a, names[a], clBlack, clYellow, BS::bsSolid);
    }

    // Code 7 turns texts over that would read upside down; the angle is the
    // one the stamps and labels pass.
    k.heading(8, 118, "Code 7 (Modus 10), Winkel 0, 45, 90, -90, 180");
    const double angles7[5] = {0, 45, 90, -90, 180};
    for (int i = 0; i < 5; ++i) {
        const double x = 30 + i * 30, y = 140;
        k.anchor(x, y);
        k.text(10, x, y, 3, angles7[i], 7, "W " + std::to_string(int(angles7[i])), clPurple);
    }

    // Pies and arcs run counter-clockwise from the first radial (S) to the second (E).
    k.heading(190, 118, "Torte, Bogen: S nach E im Gegenuhrzeigersinn");
    struct PieCase {
        double sx, sy, ex, ey;
    };
    const PieCase pies[2] = {{12, 0, 0, -12}, {0, -12, 12, 0}};
    for (int i = 0; i < 2; ++i) {
        const double cx = 205 + i * 40, cy = 140;
        const PieCase& p = pies[i];
        k.shape(4, cx, cy, {-10, -10, 10, 10, p.sx, p.sy, p.ex, p.ey}, clBlack, clAqua);
        k.shape(5, cx, cy + 32, {-10, -10, 10, 10, p.sx, p.sy, p.ex, p.ey}, clMaroon, clWhite, BS::bsClear,
                PS::psSolid, 2);
        for (double dy : {0.0, 32.0}) {
            k.text(9, cx + p.sx * 1.1, cy + dy + p.sy * 1.1, 3, 0, 0, "S", clRed);
            k.text(9, cx + p.ex * 1.1, cy + dy + p.ey * 1.1, 3, 0, 3, "E", clBlue);
        }
    }
    k.shape(4, 280, 140, {-12, -6, 12, 6, 12, 0, -12, -6}, clBlack, clLime);

    // Bar code as the title block draws it, with the same text below.
    k.heading(8, 152, "Strichcode (Modus 12), Code 39");
    // Each character is 8 mm wide, as the bar-code font's cell was.
    k.text(12, 62, 160, 8.75, 0, 0, "*0123456789*");
    k.text(9, 62, 173, 3, 0, 0, "*0123456789*");
    k.text(12, 150, 160, 8.75, 0, 0, "*BEB-39*");
    k.text(9, 150, 173, 3, 0, 0, "*BEB-39*");

    // Shapes and styles.
    k.heading(8, 184, "Figuren, Stifte, Füllungen");
    k.shape(2, 10, 188, {0, 0, 14, 10}, clBlack, clYellow);
    k.shape(1, 28, 188, {42, 198}, clBlack, clMoneyGreen);
    k.shape(3, 46, 188, {0, 0, 16, 10}, clBlue, clSkyBlue);
    k.shape(6, 66, 188, {0, 10, 7, 0, 14, 10}, clBlack, clFuchsia);
    k.shape(7, 84, 188, {0, 0, 14, 2, 12, 10, 2, 8}, clBlack, clSilver, BS::bsDiagCross);
    k.shape(8, 102, 188, {0, 0, 10, 10}, clRed, clRed);
    const PS styles[5] = {PS::psSolid, PS::psDash, PS::psDot, PS::psDashDot, PS::psDashDotDot};
    for (int i = 0; i < 5; ++i) k.line(120, 188 + i * 2.5, 170, 188 + i * 2.5, clBlack, styles[i]);
    k.line(175, 188, 175, 200, clNavy, PS::psSolid, 3);
    k.text(10, 182, 194, 3.5, -180, 3, "durchgestrichen", clBlack, clWhite, BS::bsClear, true);
    k.c.Font.StrikeOut = false; // the canvas font keeps it otherwise
    k.text(9, 235, 194, 3, 0, 3, "Bild fehlt:", clBlack);
    k.shape(11, 255, 188, {0, 0, 20, 10}, clBlack, clWhite, BS::bsClear, PS::psSolid, 1, "gibt-es-nicht.bmp");
    k.shape(2, 255, 188, {0, 0, 20, 10}, clGray, clWhite, BS::bsClear, PS::psDot);
}

} // namespace beb::gui
