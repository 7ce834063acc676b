/*
 * Draws one stamp onto a canvas in a fixed order: selection marks, text lines, index, lines A and
 * C, picture, rectangle, busbar and km label. Which steps run depends on the stamp's kind (ZeiArt)
 * and its switches. The steps draw through a few local lambdas or straight through FigurZeichnen
 * and TextZeichnen, which receive the zoom and the kind of output with each call. Later steps
 * paint over earlier ones, so their order matters. Painting also changes the stamp itself, since
 * it empties one of its text fields.
 */
#include "core/base/canvas.h"
#include "core/base/errors.h"
#include "core/base/file_lookup.h"
#include "core/base/numeric.h"
#include "core/stamp/stamp.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

// Drawing of one stamp on the plan, in the dialog preview and in print.

namespace beb {

namespace {

// Without the plan's finder a picture is found only as its name stands.
std::string AsItStands(const std::string& name) {
    // An empty result means "not found", which the caller tests for. The error_code overload keeps
    // a failing file check from throwing, so an unreadable path also counts as not found. A
    // relative name is resolved against the working directory.
    if (name.empty()) return {};
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(name), ec) ? name : std::string();
}

// Fills the file argument of each figure that is no picture; only the picture of step 6 passes a
// path.
const std::string kNoFile;
// Index 0 to 3 stands for A to D. The marks in Paint keep pointers to these strings, so they must
// outlive the call.
const std::string kLetters[4] = {"A", "B", "C", "D"};

struct Vec {
    double x = 0, y = 0;
};

// Direction of a real angle in degrees; a damaged angle counts as 0.
Vec Direction(double degrees) {
    // Infinity and NaN both end here and give the direction of angle 0, so no NaN gets into the
    // coordinates computed from it.
    if (!std::isfinite(degrees)) return {1, 0};
    const long double r = (long double)degrees * 3.14159265358979323846264338327950288L / 180;
    return {double(std::cos(r)), double(std::sin(r))};
}

} // namespace

// xm and ym shift only the selection marks of step 2; the other steps draw at the stamp's stored
// coordinates.
void TStempel::Paint(Canvas& CanvasRef, double InitZoom, TDarstellung DarSt, std::int32_t xm, std::int32_t ym) {
    // Either switch being off suppresses the whole stamp, its selection marks included.
    if (!BezText.ist || !StmSkizzeZeigen) return;
    Canvas& c = CanvasRef;
    const double z = InitZoom;

    const double mx = ZeiL.ZeiMX, my = ZeiL.ZeiMY;
    const double ax = ZeiL.ZeiAX, ay = ZeiL.ZeiAY;
    const double cx = ZeiL.ZeiCX, cy = ZeiL.ZeiCY;
    const Vec dirA = Direction(ZeiL.ZeiAWinkel);
    const Vec dirC = Direction(ZeiL.ZeiCWinkel);

    // Plain text (mode 9), red on white unless told otherwise.
    auto plain = [&](double x0, double y0, double x1, double y1, double h, std::int32_t align, TColor fg,
                     const std::string& t) {
        TextZeichnen(c, 9, DarSt, clWhite, TBrushStyle::bsSolid, fg, TPenStyle::psSolid, align, false, x0, y0, x1,
                     y1, h, 0, t, z);
    };
    // The corners of r are offsets from (ox, oy), passed in order around the rectangle, starting
    // at the top left.
    auto outline = [&](const TRect& r, double ox, double oy, std::int32_t width, TColor pen, TColor brush,
                       TBrushStyle bs) {
        FigurZeichnen(c, 7, DarSt, brush, bs, pen, TPenStyle::psDot, width, ox, oy, r.Left, r.Top, r.Right, r.Top,
                      r.Right, r.Bottom, r.Left, r.Bottom, kNoFile, z);
    };
    auto square = [&](double qx, double qy, TColor fill) {
        FigurZeichnen(c, 2, DarSt, fill, TBrushStyle::bsSolid, clBlack, TPenStyle::psSolid, 1, qx, qy, -1, -1, 1, 1,
                      0, 0, 0, 0, kNoFile, z);
    };
    // Both end points are offsets from (ox, oy), not plan coordinates, which is why callers
    // subtract M from an end before passing it.
    auto line = [&](double ox, double oy, double x1, double y1, double x2, double y2, std::int32_t width,
                    TPenStyle style, TColor pen, TColor brush) {
        FigurZeichnen(c, 0, DarSt, brush, TBrushStyle::bsClear, pen, style, width, ox, oy, x1, y1, x2, y2, 0, 0, 0,
                      0, kNoFile, z);
    };
    // A text in the style of the name label (rotated font, mode 10).
    auto labelText = [&](double x0, double y0, double x1, double y1, const std::string& t) {
        TextZeichnen(c, 10, DarSt, BezText.HFarbe, TBrushStyle::bsSolid, BezText.Farbe, TPenStyle::psSolid, 7,
                     BezText.durchstr, x0, y0, x1, y1, BezText.h, BezText.Winkel, t, z);
    };

    // One try spans all the steps, so whatever was drawn before a range error stays on the canvas.
    // Other exceptions leave Paint.
    try {
        // 1. Canvas set-up.
        c.Pen.Width = 1;
        c.Font.Name = "Arial";
        c.Font.Color = clRed;

        // 2. Selection marks.
        if (DarSt == TDarstellung::stPlan && Marked()) {
            // The frames are stored relative to Null, so Null is added back here together with the
            // caller's shift.
            const double xOff = double(xm) + Null.X;
            const double yOff = double(ym) + Null.Y;
            outline(FPoints, xOff, yOff, 1, clRed, clWindow, TBrushStyle::bsClear);
            if (ZiehStempel) {
                // This frame has a solid brush, so it has to come before the stamp's own drawing,
                // which would otherwise be covered.
                outline(FPoints, xOff, yOff, 2, clMaroon, clGray, TBrushStyle::bsSolid);
                // The sum is formed in 64 bits so that two large coordinates cannot overflow. The
                // text gives the stored position, without xm and ym.
                const std::string corner = std::to_string(std::int64_t(FPoints.Left) + Null.X) + "," +
                                           std::to_string(std::int64_t(FPoints.Top) + Null.Y);
                plain(xOff + FPoints.Left, yOff + FPoints.Top, -20, -8, 5, 2, clRed, corner);
            }
            if (kmText.ist) outline(Bereichkm, xOff, yOff, 1, clRed, clWindow, TBrushStyle::bsClear);
            for (const double y : {yOff + FPoints.Top - 3, yOff + FPoints.Bottom + 13})
                TextZeichnen(c, 10, DarSt, clSilver, TBrushStyle::bsSolid, clRed, TPenStyle::psSolid, 7,
                             BezText.durchstr, xOff + FPoints.Left, y, 0, 0, 5, 0, BezText.t, z);
            // The index's hit area is kept relative to Null like the frame, so
            // its outline lies on the index text wherever Null is.
            if (IstIndex) IndexBereichSetzen();
            outline(Bereich2, xOff, yOff, 1, clRed, clWindow, TBrushStyle::bsClear);
            if (ZeiArt != TEArt::Sammelschiene) square(xOff, yOff, ZeiL.ZeiAVFarbe);

            // Points relative to Null. B and D lie on the lines' directions
            // from M, so M's own distance from Null is part of them.
            const double nx = Null.X, ny = Null.Y;
            struct Mark {
                bool on;
                const std::string* letter;
                double x, y;
                TColor fill;
            };
            // Null is subtracted here because xOff and yOff add it again. With Null.X = 100, ZeiMX
            // = 110, ZeiAB = 20 and angle 0, B gets x = 10 + 20 = 30 and is drawn at xm + 130,
            // which is 20 from M. B takes its direction and colour from line A, D from line C.
            const Mark marks[4] = {
                {IstZA, &kLetters[0], ax - nx, ay - ny, ZeiL.ZeiAVFarbe},
                {IstZC, &kLetters[2], cx - nx, cy - ny, ZeiL.ZeiCVFarbe},
                {IstZB, &kLetters[1], mx - nx + ZeiL.ZeiAB * dirA.x, my - ny + ZeiL.ZeiAB * dirA.y, ZeiL.ZeiAVFarbe},
                {IstZD, &kLetters[3], mx - nx + ZeiL.ZeiCD * dirC.x, my - ny + ZeiL.ZeiCD * dirC.y, ZeiL.ZeiCVFarbe},
            };
            for (const Mark& m : marks) {
                if (!m.on) continue;
                const double qx = xOff + m.x, qy = yOff + m.y;
                plain(qx, qy, 0, -7, 4, 0, clBlack, *m.letter);
                square(qx, qy, m.fill);
            }
        }

        // 3. Annotation lines, stepping across the text direction.
        {
            const double w = BezText.Winkel;
            const double za = ZeiT.ZeilenAbstand;
            const double sw = SinDeg(w), cw = CosDeg(w);
            const std::string* zeilen[4] = {&ZeiT.KommZ1, &ZeiT.KommZ2, &ZeiT.KommZ3, &ZeiT.KommZ4};
            for (int k = 1; k <= 4; ++k) {
                const std::string& t = *zeilen[k - 1];
                // An empty line is skipped but keeps its place, so the lines after it do not move
                // up.
                if (t.empty()) continue;
                labelText(BezText.x, BezText.y, k * za * sw, k * za * cw, t);
            }
            // This happens on each pass that gets this far, so text put into KommZ61 does not
            // survive a repaint.
            ZeiT.KommZ61.clear();
        }

        // 4. Index of an annotation.
        if (ZeiArt == TEArt::Anmerkung && !ZeiT.IndexText.empty()) {
            // This shift is not turned with the text's angle, unlike the steps of the annotation
            // lines.
            labelText(double(BezText.x) - ZeiT.IndexAbst, double(BezText.y) + ZeiT.ZeilenAbstand, 0, 0,
                      ZeiT.IndexText);
            // With IstIndex set the index appears a second time, at its own position.
            if (IstIndex) labelText(ZeiT.IndexX, ZeiT.IndexY, 0, 0, ZeiT.IndexText);
        }

        // 5. Lines A and C, single or double.
        if (ZeiArt == TEArt::Anmerkung || ZeiArt == TEArt::ZeiLinie) {
            auto strecke = [&](double ex, double ey, std::int32_t abstand, double winkel, std::int32_t breite,
                               TPenStyle stil, TColor farbe, TColor hint) {
                if (abstand == 0) {
                    line(mx, my, 0, 0, ex - mx, ey - my, breite, stil, farbe, hint);
                    return;
                }
                // Halved as a double so that an odd distance stays symmetric: 5 gives 2.5 to each
                // side.
                const double half = double(abstand) / 2;
                // The two lines are shifted at right angles to the stored angle, not to the drawn
                // line, so the angle must match the direction from M to the end for the distance
                // to come out right. With a distance of 6 and angle 0 the shifts are (0, -3) and
                // (0, 3).
                for (const double turn : {-90.0, 90.0}) {
                    const Vec n = Direction(winkel + turn);
                    const double sx = half * n.x, sy = half * n.y;
                    line(mx, my, sx, sy, ex - mx + sx, ey - my + sy, breite, stil, farbe, hint);
                }
            };
            if (IstZA)
                strecke(ax, ay, ZeiL.ZeiAAbstand, ZeiL.ZeiAWinkel, ZeiL.ZeiABreite, ZeiL.ZeiAStift, ZeiL.ZeiAVFarbe,
                        ZeiL.ZeiAHFarbe);
            if (IstZC)
                strecke(cx, cy, ZeiL.ZeiCAbstand, ZeiL.ZeiCWinkel, ZeiL.ZeiCBreite, ZeiL.ZeiCStift, ZeiL.ZeiCVFarbe,
                        ZeiL.ZeiCHFarbe);
        }

        // 6. Picture of an annotation; its lower edge lies R above M.
        if (ZeiArt == TEArt::Anmerkung && StempelBildZeigen) {
            // The plan's finder takes precedence when the canvas has one; both ways report a
            // missing picture as an empty path.
            const std::string pfad = c.Bilder ? c.Bilder->Find(StempelBildInhalt) : AsItStands(StempelBildInhalt);
            if (!pfad.empty()) {
                const double r = StempelBildRandBreite;
                const double bw = double(StempelBildBreite) * StempelbildFaktor;
                const double bh = double(StempelBildHoehe) * StempelbildFaktor;
                // The frame grows by r on every side of the picture. With r = 2, bw = 40 and bh =
                // 30 it runs from (-2, -32) to (42, 2) around the point 2 above M, so its lower
                // edge meets M's height.
                if (StempelBildRandZeigen)
                    FigurZeichnen(c, 2, DarSt, clWindow, TBrushStyle::bsClear, StempelBildRandFarbe,
                                  TPenStyle::psSolid, StempelBildRandBreite, mx, my - r, -r, -r - bh, r + bw, r, 0,
                                  0, 0, 0, kNoFile, z);
                FigurZeichnen(c, 11, DarSt, clWindow, TBrushStyle::bsClear, StempelBildRandFarbe, TPenStyle::psSolid,
                              1, mx, my - r, 0, -bh, bw, 0, 0, 0, 0, 0, pfad, z);
            } else if (c.Bilder && c.Bilder->TooLarge(StempelBildInhalt)) {
                plain(mx, my, 5, 5, 5, 2, clRed, BildZuGrossText(StempelBildInhalt));
                plain(mx, my, 5, 12, 5, 2, clRed, std::string(kBildZuGrossGrund));
            } else {
                plain(mx, my, 5, 5, 5, 2, clRed, "Bilddatei " + StempelBildInhalt + " fehlt");
                plain(mx, my, 5, 12, 5, 2, clRed, "auf dem aktuellen Pfad vom Programm Kelvor.exe.");
            }
        }

        // 7. Rectangle with the corners M and A.
        if (ZeiArt == TEArt::ZeiVier && IstZA)
            FigurZeichnen(c, 7, DarSt, ZeiL.ZeiAHFarbe, TBrushStyle::bsClear, ZeiL.ZeiAVFarbe, ZeiL.ZeiAStift,
                          ZeiL.ZeiABreite, mx, my, 0, 0, 0, ay - my, ax - mx, ay - my, ax - mx, 0, kNoFile, z);

        // 8. Busbar, with the converter standing across line A.
        if (ZeiArt == TEArt::Sammelschiene) {
            // The busbar's halves have a fixed length of 12 and lie level, whatever the angles and
            // end points of A and C are.
            if (IstZA)
                line(mx, my, 0, 0, 12, 0, 3, TPenStyle::psSolid, ZeiL.ZeiAVFarbe, ZeiL.ZeiAHFarbe);
            if (IstZC)
                line(mx, my, 0, 0, -12, 0, 3, TPenStyle::psSolid, ZeiL.ZeiCVFarbe, ZeiL.ZeiCHFarbe);
            if (ZeiL.IstTr) {
                // For angle 0 this is (0, -1), straight up from M. All parts of the converter are
                // placed at distances along it.
                const Vec e = Direction(ZeiL.ZeiAWinkel - 90);
                const TColor f = ZeiL.ZeiAVFarbe;
                line(mx, my, 0, 0, 5 * e.x, 5 * e.y, 1, ZeiL.ZeiAStift, f, ZeiL.ZeiAHFarbe);
                line(mx, my, 18 * e.x, 18 * e.y, 23 * e.x, 23 * e.y, 1, ZeiL.ZeiAStift, f, ZeiL.ZeiAHFarbe);
                FigurZeichnen(c, 3, DarSt, f, TBrushStyle::bsSolid, f, TPenStyle::psSolid, 1, mx, my, -0.7, -0.7,
                              0.7, 0.7, 0, 0, 0, 0, kNoFile, z);
                // The boxes reach 4 to each side of their centres at 9 and 14. At angle 0 they
                // cover 5 to 13 and 10 to 18, overlapping by 3 and filling the gap between the two
                // line pieces, so these distances must be changed together.
                for (const double d : {9.0, 14.0})
                    FigurZeichnen(c, 3, DarSt, clWindow, TBrushStyle::bsClear, f, ZeiL.ZeiAStift, 1, mx, my,
                                  d * e.x - 4, d * e.y - 4, d * e.x + 4, d * e.y + 4, 0, 0, 0, 0, kNoFile, z);
            }
        }

        // 9. Km label with its tick, placed from M along the label's angle.
        if (kmText.ist) {
            const double kw = kmText.Winkel;
            const double ex = CosDeg(kw), ey = SinDeg(kw);
            const double y0 = kmText.y;
            // Length of the tick, shorter in print. With y0 = 30 and an angle of 90 it runs from
            // (0, 30) to (0, 50), in print to (0, 45).
            const double p = DarSt == TDarstellung::stDruck ? 15 : 20;
            // The offset uses the angle as stored, with y growing downwards, while the font's
            // angle turns the other way; hence -kw, which keeps the text in line with its tick.
            TextZeichnen(c, 10, DarSt, kmText.HFarbe, TBrushStyle::bsSolid, kmText.Farbe, TPenStyle::psSolid, 7,
                         kmText.durchstr, mx, my, y0 * ex, y0 * ey, kmText.h, -kw, kmText.t, z);
            line(mx, my, y0 * ex, y0 * ey, (y0 + p) * ex, (y0 + p) * ey, 1, TPenStyle::psSolid, kmText.Farbe,
                 kmText.HFarbe);
        }
    } catch (const ERangeError&) {
        // Coordinates beyond what the device can take (a damaged plan): the
        // rest of this stamp is not drawn, the plan goes on painting.
    }
}

} // namespace beb
