// The title block of the guideline layout of 2006: 180 x 104 mm in the
// bottom right corner of the frame (left of the picture when the picture
// stands beside it), and the change notes that only this layout shows.
#include "core/base/cp1252.h"
#include "core/base/figure_guard.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/sheet/sheet_paint.h"

#include <algorithm>

namespace beb::sheetpaint {

namespace {

constexpr double kSchrift = 1.875; // the small label font

// Planner field: logo and texts by the preset planner firm.
void Planerfeld(const SheetPainter& p, double X0, double Ys) {
    const TSchriftfeld& s = p.ctx.s;
    const double x = X0 + 1;
    const double rechts = X0 + 36; // the field's right line
    switch (s.PlanerFirmenIndex) {
    case 1:
        if (!p.LogoBild(Logo::Planer1, X0 + 25, Ys + 1, X0 + 34, Ys + 10)) return;
        p.Text(x, Ys + 3, 2.5, kLinks, "Planverfasser");
        p.TextIn(x, Ys + 5.5, 3.125, kLinks, s.Planverfasser1, X0, X0 + 25); // beside the logo
        p.TextIn(x, Ys + 10, 3.125, kLinks, s.Planverfasser2, X0, rechts);
        p.TextIn(x, Ys + 18, 3.125, kUnten, s.Planverfasser3, X0, rechts);
        return;
    case 2:
    case 3: {
        const Logo l = s.PlanerFirmenIndex == 2 ? Logo::Planer2 : Logo::Planer3;
        if (!p.LogoBild(l, X0 + 11, Ys + 1, X0 + 35, Ys + 15)) return;
        const double d = s.PlanerFirmenIndex == 2 ? 0 : 2;
        p.Text(x, Ys + 1 + d, 2.5, kLinks, "Planver-");
        p.Text(x, Ys + 4 + d, 2.5, kLinks, "fasser");
        p.TextIn(x, Ys + 15.3, kSchrift, kUnten, s.Planverfasser2, X0, rechts);
        p.TextIn(x, Ys + 19.3, kSchrift, kUnten, s.Planverfasser3, X0, rechts);
        return;
    }
    case 4:
        if (!p.LogoBild(Logo::Planer4, X0 + 1, Ys + 5, X0 + 35, Ys + 14)) return;
        p.Text(x, Ys + 3, 2.5, kLinks, "Planverfasser");
        p.TextIn(x, Ys + 15.3, kSchrift, kUnten, s.Planverfasser2, X0, rechts);
        p.TextIn(x, Ys + 19.3, kSchrift, kUnten, s.Planverfasser3, X0, rechts);
        return;
    default: {
        // Firm 5 and every other value: the operator's logo.
        if (!p.LogoBild(Logo::Betreiber, X0 + 26, Ys + 1, X0 + 34, Ys + 7)) return;
        const bool f5 = s.PlanerFirmenIndex == 5;
        p.Text(x, Ys + 3, 2.5, kLinks, "Planverfasser");
        // Below the logo for firm 5; else it overlaps the logo's foot only.
        p.TextIn(x, Ys + (f5 ? 8.5 : 5.5), 3.125, kLinks, s.Planverfasser1, X0, rechts);
        p.TextIn(x, Ys + 14, kSchrift, kUnten, s.Planverfasser2, X0, rechts);
        p.TextIn(x, Ys + 18, kSchrift, kUnten, s.Planverfasser3, X0, rechts);
        return;
    }
    }
}

} // namespace

void PaintLayout2006(SheetPainter& p, const SheetFrame& f) {
    TSchriftfeld& s = p.ctx.s;
    const std::int32_t r0 = Layout2006Right(s, f);
    const double R0 = r0, B = f.B;
    const double X0 = R0 - 180, xm = R0 - 123.5, xn = R0 - 80.5, xb = R0 - 54;
    const double Y0 = B - 104, Yc = B - 33.5, Ys = Yc + 13.5;
    const TColor fa = s.SchFarbe;

    // 1. Common start and the hit rectangle; a multi-sheet plan shows only
    // the lower strip.
    BlockAnfang(p, X0, Y0, R0, B);
    s.FPoints = TRect{SubChecked(r0, 180), s.MehrSeite != 0 ? Round((long double)Yc) : f.B - 104, r0, f.B};

    // 2. Always: right edge and the lower strip's outline.
    p.Linie(R0, Y0, R0, B, 2, fa);
    p.Linie(X0, Yc, R0, Yc, 2, fa);
    p.Linie(X0, Yc, X0, B, 2, fa);

    // 3. The upper part, unless only the lower strip is shown.
    if (s.MehrSeite == 0 || p.ctx.cover) {
        // 4. Upper frame.
        p.Linie(X0, Y0, R0, Y0, 2, fa);
        p.Linie(X0, Y0, X0, B, 2, fa);
        p.Linie(X0, Y0 + 14.5, R0, Y0 + 14.5, 2, fa);
        p.Linie(xb, Y0 + 14.5, xb, Y0 + 33, 2, fa);
        p.Linie(X0, Y0 + 29, R0, Y0 + 29, 2, fa);

        // 5. Draft or as built, and the bar code.
        p.Text(xb + 2, Y0 + 16.5, 6, kLinks, s.EntwurfBest ? "E" : "B");
        if (charCount(s.Barcode) == 10) {
            const std::string code = "*" + s.Barcode + "*";
            // Centred 24 mm from the block's right edge: the whole code,
            // start and stop included, keeps 2 mm clear of both edges.
            p.Strichcode(xb + 30, Y0 + 16.5, 8.75, 44.0 / double(charCount(code)), code);
            p.Text(xb + 30, Y0 + 25, 2.5, kMitte, code);
        }

        // 6. Change table.
        const double yh = Yc - 3;
        // The heads fill their narrow columns. Centred, each has its whole
        // column: at a zoom that rounds the font up (3 and 4 do, by a
        // fifteenth) a head set in from the left edge no longer fitted and
        // was shrunk to a size no one could read.
        const auto kopf = [&](const char* text, double links, double rechts) {
            p.TextIn((links + rechts) / 2, yh, kSchrift, kMitte, text, links, rechts);
        };
        kopf("Index", X0, X0 + 5.5);
        kopf("Änderung", X0 + 5.5, xm - 36.8);
        kopf("Bear./Dat", xm - 36.8, xm - 27.6);
        kopf("Gepr./Dat", xm - 27.6, xm - 18.4);
        kopf("Abnah./Dat", xm - 18.4, xm - 9.2);
        kopf("Übern./Dat", xm - 9.2, xm);
        p.Linie(X0, Y0 + 66.5, xm, Y0 + 66.5, 2, fa);
        p.Linie(X0, Y0 + 34.5, xm, Y0 + 34.5, 2, fa);
        for (int k = 1; k <= 3; ++k) p.Linie(X0, Y0 + 34.5 + 8 * k, xm, Y0 + 34.5 + 8 * k, 1, fa);
        for (int k = 1; k <= 7; ++k) p.Linie(X0 + 20, Y0 + 34.5 + 4 * k, xm, Y0 + 34.5 + 4 * k, 1, fa);
        for (int k = 1; k <= 4; ++k) p.Linie(xm - 9.2 * k, Y0 + 34.5, xm - 9.2 * k, Yc, 1, fa);
        p.Linie(X0 + 5.5, Y0 + 34.5, X0 + 5.5, Yc, 1, fa);
        p.Linie(xm, Y0 + 29, xm, Yc, 2, fa);
        p.Linie(xn, Y0 + 29, xn, Yc, 2, fa);
        for (int k = 1; k <= 4; ++k) {
            if (s.AendAnzahl < k || std::size_t(k) > s.Aend.size()) break;
            const TAendZeile& a = s.Aend[std::size_t(k - 1)];
            if (a.AendZeile1.empty()) continue;
            const double y1 = Yc - 8 * k - 2.5, y2 = Yc - 8 * k + 1.5;
            const TColor vf = a.AendVFarbe, hf = s.SchriftHFarbe;
            p.TextIn(X0 + 2.5, y1, kSchrift, kLinks, IntToStr(k), X0, X0 + 5.5, vf, hf);
            p.TextIn(X0 + 6, y1, kSchrift, kLinks, a.AendZeile1, X0, xm - 36.8, vf, hf);
            p.TextIn(X0 + 6, y2, kSchrift, kLinks, a.AendZeile2, X0, xm - 36.8, vf, hf);
            // Four columns of 9.2 mm: name over date.
            const std::string* spalten[4][2] = {{&a.Bearber, &a.AendBeDatum},
                                                {&a.Prafer, &a.AendPrDatum},
                                                {&a.Abnahme, &a.AendAbDatum},
                                                {&a.UebereinS, &a.AendUeDatum}};
            static constexpr double kSpalte[4] = {36, 27, 17.8, 8.8};
            for (int j = 0; j < 4; ++j) {
                const double rechts = xm - 9.2 * (3 - j);
                p.TextIn(xm - kSpalte[j], y1, kSchrift, kLinks, *spalten[j][0], xm - 36.8, rechts, vf, hf);
                p.TextIn(xm - kSpalte[j], y2, kSchrift, kLinks, *spalten[j][1], xm - 36.8, rechts, vf, hf);
            }
        }

        // 7. Contractor, client, references.
        p.Linie(xm, Y0 + 48.5, R0, Y0 + 48.5, 2, fa);
        p.Linie(xm, Y0 + 53, R0, Y0 + 53, 2, fa);
        p.Linie(xn, Y0 + 56.5, R0, Y0 + 56.5, 2, fa);
        p.Linie(xn, Y0 + 60.5, R0, Y0 + 60.5, 2, fa);
        p.Linie(xn, Y0 + 33, R0, Y0 + 33, 2, fa);
        p.Linie(R0 - 35, Y0 + 33, R0 - 35, Y0 + 48.5, 2, fa);
        p.Linie(R0 - 35, Y0 + 39, R0, Y0 + 39, 2, fa);
        p.Linie(xn + 16.5, Y0 + 29, xn + 16.5, Y0 + 33, 2, fa);
        p.Linie(R0 - 23, Y0 + 29, R0 - 23, Y0 + 33, 2, fa);
        p.Linie(R0 - 2, Y0 + 29, R0 - 2, Y0 + 33, 2, fa);
        p.Linie(xn + 40.32, Y0 + 48.5, xn + 40.32, Y0 + 53, 2, fa);
        const bool anLogo = s.ANFirmenIndex == 1 ? p.LogoBild(Logo::Auftragnehmer1, xm + 30, Y0 + 30, xm + 38, Y0 + 38)
                                                 : p.LogoBild(Logo::Betreiber, xm + 30, Y0 + 30, xm + 42, Y0 + 39);
        // Texts beside a logo end before it.
        const double anRechts = anLogo ? xm + 30 : xn;
        p.Text(xm + 1, Y0 + 34, 2.5, kUnten, "Auftragnehmer");
        p.TextIn(xm + 1, Y0 + 39, 3.125, kUnten, s.Auftragnehmer1, xm, anRechts);
        p.TextIn(xm + 1, Y0 + 43.5, 3.125, kUnten, s.Auftragnehmer2, xm, xn);
        p.TextIn(xm + 1, Y0 + 47, 2.5, kUnten, s.Auftragnehmer3, xm, xn);
        p.TextIn(xm + 1, Y0 + 50, kSchrift, kLinks, cutChars("Beruhend auf: " + s.Beruhend, 64), xm, xn);
        const bool bhLogo = p.LogoBild(Logo::Betreiber, xm + 30, Y0 + 54, xm + 42, Y0 + 63);
        const double bhRechts = bhLogo ? xm + 30 : xn;
        p.Text(xm + 1, Y0 + 54, 2.5, kLinks, "Bauherr");
        p.TextIn(xm + 1, Y0 + 57.5, 3.125, kLinks, s.Bauherr1, xm, bhRechts);
        p.TextIn(xm + 1, Y0 + 62, 3.125, kLinks, s.Bauherr2, xm, xn); // below the logo but its foot
        p.TextIn(xm + 1, Y0 + 66, 2.5, kLinks, s.Bauherr3, xm, xn);
        if (!s.Ersatzfuer.empty())
            p.TextIn(xn + 1, Y0 + 50, kSchrift, kLinks, cutChars("Ersatz für: " + s.Ersatzfuer, 62), xn, xn + 40.32);
        if (!s.Ersatzdurch.empty())
            p.TextIn(xn + 41.5, Y0 + 50, kSchrift, kLinks, cutChars("Ersetzt durch: " + s.Ersatzdurch, 65),
                     xn + 40.32, R0);

        // 8. Revision columns and the plan number.
        for (int k = 1; k <= 7; ++k) p.Linie(xn + 10.08 * k, Y0 + 53, xn + 10.08 * k, Y0 + 60.5, 2, fa);
        for (int k = 1; k <= 8; ++k) {
            if (s.IndexAnzahl < k || std::size_t(k) > s.Indexx.size()) break;
            const TIndexSpalte& ix = s.Indexx[std::size_t(k - 1)];
            if (ix.IndexText.empty()) continue;
            const double x = xn + 10.08 * (k - 1);
            const double rechts = std::min(R0, x + 10.08);
            p.TextIn(x + 4, Y0 + 54, kSchrift, kLinks, ix.IndexText, x, rechts, ix.IndexVFarbe, s.SchriftHFarbe);
            p.TextIn(x + 0.7, Y0 + 57.5, kSchrift, kLinks, ix.IndexDatum, x, rechts, ix.IndexVFarbe, s.SchriftHFarbe);
        }
        p.TextIn(xn + 40, Y0 + 62.5, 5, kMitte, s.Plannummer.t, xn, R0);
    }

    // 9. Planner field.
    Planerfeld(p, X0, Ys);

    // 10. Signatures.
    p.Linie(X0, Yc + 5, X0 + 20, Yc + 5, 2, fa);
    p.Linie(X0, Ys, X0 + 36, Ys, 2, fa);
    p.Linie(X0 + 20, Yc, X0 + 20, Ys, 2, fa);
    p.Linie(X0 + 36, Yc, X0 + 36, B, 2, fa);
    p.Linie(X0 + 36, B - 10, R0, B - 10, 2, fa);
    p.Linie(X0 + 36, B - 15, xm + 21, B - 15, 2, fa);
    p.Linie(xm + 21, Yc, xm + 21, B - 10, 2, fa);
    p.Linie(X0 + 36, Ys, xm + 21, Ys, 1, fa);
    p.Linie(X0 + 20, Yc + 4.5, xm + 21, Yc + 4.5, 1, fa);
    p.Linie(X0 + 20, Yc + 9, xm + 21, Yc + 9, 1, fa);
    p.Linie(xm, Yc, xm, B - 10, 1, fa);
    p.Text(X0 + 21, Yc + 1, 2.5, kLinks, "Erstellt");
    p.Text(X0 + 21, Yc + 5.5, 2.5, kLinks, "Geprüft");
    p.Text(X0 + 21, Yc + 10, 2.5, kLinks, "Freigegeben");
    p.Text(X0 + 46, Ys + 1, 2.5, kMitte, "Datum");
    if (!s.Bearbeiter.empty()) p.TextIn(X0 + 46, Yc + 1, 2.5, kMitte, s.BearbDatum, X0 + 36, xm);
    if (!s.Pruefer.empty()) p.TextIn(X0 + 46, Yc + 5.5, 2.5, kMitte, s.PruefDatum, X0 + 36, xm);
    if (!s.Einsteller.empty()) p.TextIn(X0 + 46, Yc + 10, 2.5, kMitte, s.UebereinDatum, X0 + 36, xm);
    p.Text(xm + 10, Ys + 1, 2.5, kMitte, "Name");
    p.TextIn(xm + 10, Yc + 1, 2.5, kMitte, s.Bearbeiter, xm, xm + 21);
    p.TextIn(xm + 10, Yc + 5.5, 2.5, kMitte, s.Pruefer, xm, xm + 21);
    p.TextIn(xm + 10, Yc + 10, 2.5, kMitte, s.Einsteller, xm, xm + 21);

    // 11. Title field.
    const double xt = xm + 72.5;
    const double tl = xm + 21; // the title field's left line
    p.TextIn(xt, Yc + 7, 5, kMitte, s.Bahnhof2.t, tl, R0);
    if (p.ctx.cover) {
        p.Text(xt, Yc + 13.5, 3.75, kMitte, "Beeinflussungsberechnung");
        p.Text(xt, Yc + 18, 3.75, kMitte, "Inhaltsverzeichnis");
    } else {
        p.TextIn(xt, Yc + 1, 5, kMitte, s.Bahnhof1.t, tl, R0);
        p.TextIn(xt, Yc + 13.5, 3.75, kMitte, s.Bahnhof3.t, tl, R0);
        p.TextIn(xt, Yc + 18, 3.75, kMitte, s.Bahnhof4.t, tl, R0);
    }

    // 12. Line and sheet.
    p.Linie(R0 - 41.5, B - 10, R0 - 41.5, B, 2, fa);
    p.Linie(R0 - 26.5, B - 10, R0 - 26.5, B, 2, fa);
    p.TextIn(X0 + 87.5, B - 8, 6.25, kMitte, s.BauStrecke.t, X0 + 36, R0 - 41.5);
    p.TextIn(R0 - 24, B - 8, 5, kLinks, p.ctx.cover ? std::string("Blatt 1+") : cutChars("Blatt " + s.Blatt.t, 56),
             R0 - 26.5, R0);
    if (s.EntwurfBest) {
        // The issue: change row and revision, both counted from 1.
        const long long aend = (long long)s.AendZahl + 1, index = (long long)s.Indexzahl + 1;
        p.TextIn(R0 - 40, B - 8, 5, kLinks, "0" + IntToStr(aend) + ".0" + IntToStr(index), R0 - 41.5, R0 - 26.5);
    }
}

void PaintAenderungsSchriften(SheetPainter& p) {
    const TSchriftfeld& s = p.ctx.s;
    if (s.SchAnzahl < 2) return;
    for (std::size_t k = 1; k < std::size_t(s.SchAnzahl) && k < s.SchAD.size(); ++k) {
        const TAendSchrift& e = s.SchAD[k];
        if (!e.ist) continue;
        // A note whose place overflows the device is left out; the others,
        // and the rest of the sheet, are drawn.
        FigurOhneUeberlauf([&] {
            const double x = e.x, y = e.y, w = e.w;
            const TColor vf = e.VSchFarbe, hf = e.HSchFarbe;
            p.Viereck(x, y, x + w, y + 30, vf, 2, TPenStyle::psSolid, hf, TBrushStyle::bsSolid);
            p.Linie(x, y + 8, x + w, y + 8, 1, vf);
            p.Linie(x, y + 13, x + w, y + 13, 1, vf);
            p.Linie(x, y + 18, x + w, y + 18, 1, vf);
            p.Linie(x + 20, y + 8, x + 20, y + 18, 1, vf);
            p.Linie(x + 40, y + 8, x + 40, y + 18, 1, vf);
            p.Text(x + 2, y + 9, 2.5, kLinks, "Erstellt", vf, hf);
            p.Text(x + 2, y + 14, 2.5, kLinks, "Geprüft", vf, hf);
            p.TextIn(x + 30, y + 9, 2.5, kMitte, e.SchBeDatum, x + 20, x + 40, vf, hf);
            p.TextIn(x + 30, y + 14, 2.5, kMitte, e.SchPrDatum, x + 20, x + 40, vf, hf);
            p.TextIn(x + 50, y + 9, 2.5, kMitte, e.SchBearber, x + 40, x + w, vf, hf);
            p.TextIn(x + 50, y + 14, 2.5, kMitte, e.SchPrafer, x + 40, x + w, vf, hf);
            p.TextIn(x + 2, y + 2.5, 3.75, kLinks, e.SchAnlass, x, x + w, vf, hf);
            p.TextIn(x + 3, y + 20, 3.75, kLinks, e.SchZeile1, x, x + w, vf, hf);
            p.TextIn(x + 3, y + 25, 3.75, kLinks, e.SchZeile2, x, x + w, vf, hf);
            if (e.Durch) {
                p.Linie(x, y, x + w, y + 30, 1, vf);
                p.Linie(x, y + 30, x + w, y, 1, vf);
            }
        });
    }
}

} // namespace beb::sheetpaint
