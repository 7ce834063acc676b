// Drawing of a line: selection frames, the header with its bands (soil
// conductivity, tracks, return ropes, extra earthing), the km discontinuities
// and the plan line. The profile windows follow in line_profile_paint.cpp.
//
// Everything goes through the element primitives in plan units; they scale by
// the zoom and mirror y for the printer.
#include "core/base/canvas.h"
#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/base/text_fit.h"
#include "core/line/strecke.h"

#include <algorithm>
#include <string>
#include <vector>

namespace beb {

namespace {

using TD = TDarstellung;

constexpr double kPfeil = 1.0; // arrow unit A
const std::string kKeinBild;   // no picture file for the shape primitive

// The drawing styles of the band diagram, bound to one line and one paint call.
class BandPainter {
public:
    // The colours are copied once from the line's label, while the line and the canvas are held by
    // reference and must outlive the painter.
    BandPainter(const TStrecke &s, Canvas &c, double zoom, TD darSt)
        : s_(s), c_(c), z_(zoom), d_(darSt), vf_(s.BezText.Farbe), hf_(s.BezText.HFarbe) {}

    // Leader length of the km marks.
    double P = 20;

    // Uses the height set for the line's label, unlike the section texts and km labels, which have
    // their own sizes.
    void rowLabel(double x, double y, const std::string &t) const {
        s_.TextZeichnen(c_, 9, d_, hf_, TBrushStyle::bsSolid, vf_, TPenStyle::psSolid, 3, false, x, y, 0, 0,
                        s_.BezText.h, 0, t, z_);
    }
    // A section's text stands vor mm before the section's end xe; in a
    // section from xa narrower than that it starts at xa. Either way it
    // keeps within the section: smaller, then cut with "…".
    void sectionText(double xa, double xe, double vor, double y, const std::string &t) const {
        // With vor = 20, a section from 100 to 200 starts its text at 180. A section from 100 to
        // 110 would give 90, outside it, so the text starts at 100.
        const double x = std::max(xe - vor, xa);
        // Fitting starts at height 3 and may shrink to 3 * kKleinsteTextHoehe. The width is
        // measured from the x just found, so x has to be settled first.
        const EingepassterText e =
            TextEinpassen(c_, d_, 3, 3 * kKleinsteTextHoehe, ZellenBreite(x, 2, xa, xe), t, z_);
        // Nothing of the text fitted, so no empty text box is painted over the band.
        if (e.text.empty()) return;
        s_.TextZeichnen(c_, 9, d_, hf_, TBrushStyle::bsSolid, vf_, TPenStyle::psSolid, 2, false, x, y, 0, 0, e.hoehe,
                        0, e.text, z_);
    }
    void bandLine(double xa, double ya, double xb, double yb) const {
        s_.FigurZeichnen(c_, 0, d_, hf_, TBrushStyle::bsClear, vf_, TPenStyle::psSolid, 1, 0, 0, xa, ya, xb, yb, 0, 0,
                         0, 0, kKeinBild, z_);
    }
    // The text is turned by -90 degrees and runs along the leader line, so neighbouring marks need
    // little room in x.
    void kmLabel(double x, double y, const std::string &t) const {
        s_.TextZeichnen(c_, 10, d_, hf_, TBrushStyle::bsSolid, vf_, TPenStyle::psSolid, 7, false, x, y, 0, 0, 4, -90, t,
                        z_);
    }

    // The stroke is 5 high and crosses the band line, which lies at r - 3.
    void tick(double x, double r) const { bandLine(x, r - 5, x, r); }
    // Tip at x, body to the right.
    void startArrow(double x, double r) const { arrow(x, r, kPfeil); }
    // Tip at x, body to the left.
    void endArrow(double x, double r) const { arrow(x, r, -kPfeil); }
    // The leader runs from ykm towards larger y over the length P. P must therefore be set for the
    // target before a mark is drawn.
    void kmMark(double x, const std::string &t, double ykm) const {
        kmLabel(x, ykm, t);
        bandLine(x, ykm, x, ykm + P);
    }

private:
    // A triangle with its tip on the band line at r - 3. The sign of a only turns it: a = 1 puts
    // the base at x + 3, a = -1 at x - 3. The height uses kPfeil, so it is the same both ways.
    void arrow(double x, double r, double a) const {
        s_.FigurZeichnen(c_, 6, d_, vf_, TBrushStyle::bsSolid, vf_, TPenStyle::psSolid, 1, 0, 0, x, r - 3, x + 3 * a,
                         r - 3 - 0.5 * kPfeil, x + 3 * a, r - 3 + 0.5 * kPfeil, 0, 0, kKeinBild, z_);
    }

    const TStrecke &s_;
    Canvas &c_;
    double z_;
    TD d_;
    TColor vf_;
    TColor hf_;
};

// "12,500", or "12,500 (112,500)" with the reference km.
std::string kmAngabe(double km, double bkm, bool mitBezug) {
    std::string t = FormatFloat("#,##0.000", km);
    if (mitBezug) t += " (" + FormatFloat("#,##0.000", bkm) + ")";
    return t;
}

// Expects the track class, not a number of tracks. An unknown class gives an empty text, which
// leaves the section without a label when no profile is named.
std::string gleisKlasseKurz(std::int32_t k) {
    switch (k) {
    case kGleisZweigleisig:
    case kGleisEingleisig: return "1-2 Gl";
    case kGleis3bis6: return "3-6 Gl";
    case kGleisAb7: return " >7 Gl";
    default: return {};
    }
}

// The long form for a line with a single track section. The caller tests for the empty result and
// then leaves the row out.
std::string gleisKlasseLang(std::int32_t k) {
    switch (k) {
    case kGleisZweigleisig:
    case kGleisEingleisig: return "ein-/zweigleisige Strecke";
    case kGleis3bis6: return "Strecke mit 3-6 Gleisen";
    case kGleisAb7: return "Strecke mit mehr als 7 Gleisen";
    default: return {};
    }
}

// A system value without a case adds nothing, and the reference line is named only when one is
// attached.
std::string systemText(const TStrecke &s) {
    std::string t = s.Frequenz ? "Elektrische Traktion 15 kV 16,7 Hz" : "Elektrische Traktion 25 kV/Starkstrom 50 Hz";
    switch (s.OLSystem) {
    case kSystemZentral: t += ", zentrales Netz"; break;
    case kSystemDezentral: t += ", dezentrales Netz"; break;
    case kSystem3: t += ", 3.System"; break;
    case kSystem4: t += ", 4.System"; break;
    default: break;
    }
    if (s.StreckeBezugObj) t += "   Bezug: " + s.StreckeBezugObj->BezText.t;
    return t;
}

// One band of the Kappa / Gleise / Erder pattern with at least two sections.
struct BandDef {
    double r;          // row y
    const char *label; // row label
    std::int32_t x1;   // band start
    std::int32_t ykm;  // km row
    // anf and ende switch only the marks at the two outer ends; the marks between sections are
    // drawn regardless. bez adds the reference km in brackets to each mark of the band.
    bool anf, ende, bez;
};

// Element 0 of the table is not a section, and tab[1] is read without a test, so the table needs
// at least two elements. Sections join without gaps: only the end of each is looked up, and it
// becomes the start of the next. With a start of 100 and ends of 150, 220 and 300, the texts get
// 100-150, 150-220 and 220-300.
template <class T, class EndX, class SecText>
void bandZeichnen(const BandPainter &bp, const TStrecke &s, const std::vector<T> &tab, const BandDef &b, EndX endX,
                  SecText secText) {
    const std::size_t n = tab.size();
    bp.rowLabel(s.BezText.x, b.r, b.label);
    // The band line runs to the end of the line, not to the end of the last section.
    bp.bandLine(b.x1, b.r - 3, s.Ende, b.r - 3);
    if (b.anf) {
        bp.tick(b.x1, b.r);
        bp.startArrow(b.x1, b.r);
        bp.kmMark(b.x1, kmAngabe(tab[1].Anfkm, tab[1].AnfBkm, b.bez), b.ykm);
    }
    double xa = b.x1;
    for (std::size_t i = 1; i < n; ++i) {
        const double x = endX(tab[i]);
        secText(i, xa, x);
        xa = x;
        // An inner boundary closes one section and opens the next, so it gets an arrow to each
        // side but only one km mark, taken from the end of the section on the left.
        if (i < n - 1) {
            bp.startArrow(x, b.r);
            bp.tick(x, b.r);
            bp.endArrow(x, b.r);
            bp.kmMark(x, kmAngabe(tab[i].Endkm, tab[i].EndBkm, b.bez), b.ykm);
        } else if (b.ende) {
            bp.tick(x, b.r);
            bp.endArrow(x, b.r);
            bp.kmMark(x, kmAngabe(tab[i].Endkm, tab[i].EndBkm, b.bez), b.ykm);
        }
    }
}

// Unlike the other bands, each rope section has its own start and end in x, so gaps between ropes
// are possible. Hence bandZeichnen does not fit, and both ends of a section are marked separately.
void seileZeichnen(const BandPainter &bp, const TStrecke &s) {
    const double r = s.BezText.y + 15.0;
    const double ykm = s.NAykmSeile;
    const std::int32_t n = s.SeilZahl();
    if (n <= 1) {
        bp.rowLabel(s.BezText.x, r, "keine Rückleiterseile vorhanden");
        return;
    }
    bp.rowLabel(s.BezText.x, r, "Rückleiterseile vorhanden:");
    for (std::int32_t i = 1; i < n; ++i) {
        const TSeilDaten &z = s.Seil[std::size_t(i)];
        const double xa = z.NAx1Seil;
        const double xe = z.NAx2Seil;
        // The line is left out only for a single rope section with both outer marks switched off;
        // the row label then stands alone.
        if (s.SeilkmAnfZeigen || s.SeilkmEndeZeigen || n > 2) bp.bandLine(xa, r - 3, xe, r - 3);
        // The flag governs only the start of the first section. With two sections and both flags
        // off, the end of section 1 and the start of section 2 are still marked.
        if ((i == 1 && s.SeilkmAnfZeigen) || i > 1) {
            bp.kmLabel(xa, ykm, kmAngabe(z.Anfkm, z.AnfBkm, s.SeilkmBezZeigen));
            bp.tick(xa, r);
            bp.startArrow(xa, r);
            bp.bandLine(xa, ykm, xa, ykm + bp.P);
        }
        // Mirror image of the start: only the end of the last section depends on its flag.
        if ((i == n - 1 && s.SeilkmEndeZeigen) || i < n - 1) {
            bp.kmLabel(xe, ykm, kmAngabe(z.Endkm, z.EndBkm, s.SeilkmBezZeigen));
            bp.bandLine(xe, ykm, xe, ykm + bp.P);
            bp.tick(xe, r);
            bp.endArrow(xe, r);
        }
    }
}

// Header text rows and the four bands. A table without its section 1 (a
// damaged file) leaves its row empty.
void kopfUndBaender(BandPainter &bp, const TStrecke &s, TD darSt) {
    const double x = s.BezText.x;
    const double y = s.BezText.y;

    // One section counts only with rXX below 1.0; several always count. The size test comes first,
    // so Erder[1] is not touched when the table is too short.
    const bool erderZeigt = s.ErderZahl() > 2 || (s.ErderZahl() >= 2 && s.Erder[1].rXX < 1.0);
    // The earthing row stands at y + 20. When it is shown, the system text moves from there to y +
    // 25.
    const double E = erderZeigt ? 5 : 0;
    const std::string N = cutChars("Strecke: " + s.BezText.t, 59);
    if (s.SystemzeileAn) {
        bp.rowLabel(x, y, N);
        bp.rowLabel(x, y + 20 + E, systemText(s));
    } else {
        // N has at most 59 characters, so the limit of 62 leaves room for the three blanks that
        // separate it from the system text.
        bp.rowLabel(x, y, cutChars(N + "   ", 62) + systemText(s));
    }

    // Must be set before the first band is drawn, because the km marks take their leader length
    // from it.
    bp.P = darSt == TD::stDruck ? 15 : 20;

    // Soil conductivity.
    {
        const double r = y + 5;
        // More than two elements means at least two sections and a band with boundaries. Exactly
        // two means one section over the line, for which a plain text is enough.
        if (s.KappaZahl() > 2) {
            bandZeichnen(
                bp, s, s.Kappa,
                BandDef{r, "Erdleitfähigkeit:", s.NAx1Kappa, s.NAykmKappa, s.KakmAnfZeigen, s.KakmEndeZeigen,
                        s.KappakmBezZeigen},
                [](const TKappaDaten &z) { return double(z.NAx2Kappa); },
                [&](std::size_t i, double xa, double xe) {
                    bp.sectionText(xa, xe, 20, r - 5, " " + FloatToStr(s.Kappa[i].Kappa) + " S/m ");
                });
        } else if (s.KappaZahl() == 2) {
            bp.rowLabel(x, r, "Erdleitfähigkeit: " + FloatToStr(s.Kappa[1].Kappa) + " S/m");
        }
    }

    // Track count, with the profile numbers when the multi-conductor calculation is on.
    {
        const double r = y + 10;
        if (s.GleisZahl() > 2) {
            bandZeichnen(
                bp, s, s.Gleis,
                BandDef{r, "Anzahl der Gleise:", s.NAx1Gleise, s.NAykmGleise, s.GlkmAnfZeigen, s.GlkmEndeZeigen,
                        s.GleiskmBezZeigen},
                [](const TGleisDaten &z) { return double(z.NAx2Gleis); },
                [&](std::size_t i, double xa, double xe) {
                    const std::string C = gleisKlasseKurz(s.Gleis[i].GleisAnzahl);
                    // The profile list can be shorter than the track table, so a missing profile
                    // is treated like one without a picture.
                    const TGlOLA *P = i < s.GlOLA.size() ? &s.GlOLA[i] : nullptr;
                    // The plain track class is shown when the multi-conductor calculation is off,
                    // or when the section has neither its own picture nor a reference to another
                    // profile.
                    if (!s.Beproo || !P || (!P->IstBild && P->BildBezug1 <= 0)) {
                        bp.sectionText(xa, xe, 20, r - 5, C);
                        return;
                    }
                    // A reference names the other section's number: BildBezug1 = 2 on a section
                    // with one or two tracks gives "Profil 2/1-2 Gl". The start is 25 before the
                    // section end instead of 20, as the text is longer.
                    if (P->BildBezug1 > 0)
                        bp.sectionText(xa, xe, 25, r - 5, "Profil " + IntToStr(P->BildBezug1) + "/" + C);
                    // A section with its own picture is named by its index in the table, so
                    // section 4 reads "Profil 4/" and its class.
                    if (P->IstBild) bp.sectionText(xa, xe, 28, r - 5, "Profil " + IntToStr(long(i)) + "/" + C);
                });
        } else if (s.GleisZahl() == 2) {
            const std::string t = gleisKlasseLang(s.Gleis[1].GleisAnzahl);
            if (!t.empty()) bp.rowLabel(x, r, t);
        }
    }

    seileZeichnen(bp, s);

    // Extra earthing.
    {
        const double r = y + 20;
        if (s.ErderZahl() > 2) {
            bandZeichnen(
                bp, s, s.Erder,
                BandDef{r, "zusätzliche Erder vorhanden:", s.NAx1Erder, s.NAykmErder, s.ErderkmAnfZeigen,
                        s.ErderkmEndeZeigen, s.ErderkmBezZeigen},
                [](const TErderDaten &z) { return double(z.NAx2Erder); },
                [&](std::size_t i, double xa, double xe) {
                    bp.sectionText(xa, xe, 20, r - 5, FormatFloat(" rX=0.00 ", s.Erder[i].rXX));
                });
        } else if (s.ErderZahl() == 2 && s.Erder[1].rXX < 1.0) {
            bp.rowLabel(x, r, "zusätzlichen Erder vorhanden, rX =" + FormatFloat("0.00", s.Erder[1].rXX));
        }
    }
}

} // namespace

void TStrecke::Paint(Canvas &c, double InitZoom, TDarstellung DarSt, std::int32_t xm, std::int32_t ym) {
    // 1. Origin and canvas.
    TPoint o{0, 0};
    switch (DarSt) {
    case TD::stPlan:
    case TD::stListe:
    case TD::stDruck:
    // The origin goes only into the frame rectangles; the header, bands and plan line are drawn
    // with an offset of 0, 0.
    case TD::stListDruck: o = TPoint{AddChecked(Null.X, xm), AddChecked(Null.Y, ym)}; break;
    case TD::stEdit: o = TPoint{100, 100}; break;
    default: break;
    }
    // Pen and font are set before the early returns, so the canvas is changed even when nothing is
    // drawn.
    c.Pen.Width = 1;
    c.Font.Name = "Arial";
    c.Font.Color = clRed;

    // Only the plan, list and print targets are ever painted; the others
    // would place nothing vertically.
    const bool plan = DarSt == TD::stPlan;
    const bool screen = plan || DarSt == TD::stListe;
    const bool druck = DarSt == TD::stDruck || DarSt == TD::stListDruck;
    if (!screen && !druck) return;
    if (!BezText.ist || !StrSkizzeZeigen) return;

    // 2./3. Selection frames, filled grey with the corner's coordinates while dragged.
    auto rahmen = [&](const TRect &R, bool gezogen) {
        // The corners are passed clockwise from the top left. While dragging, the grey frame is
        // drawn over this one, and the coordinates come last so that they stay readable.
        FigurZeichnen(c, 7, DarSt, clMoneyGreen, TBrushStyle::bsSolid, clGreen, TPenStyle::psDot, 1, o.X, o.Y, R.Left,
                      R.Top, R.Right, R.Top, R.Right, R.Bottom, R.Left, R.Bottom, kKeinBild, InitZoom);
        if (!gezogen) return;
        FigurZeichnen(c, 7, DarSt, clGray, TBrushStyle::bsSolid, clMaroon, TPenStyle::psDot, 2, o.X, o.Y, R.Left, R.Top,
                      R.Right, R.Top, R.Right, R.Bottom, R.Left, R.Bottom, kKeinBild, InitZoom);
        TextZeichnen(c, 9, DarSt, clWhite, TBrushStyle::bsSolid, clRed, TPenStyle::psSolid, 2, false, R.Left, R.Top, 2,
                     -8, 5, 0, IntToStr(R.Left) + "," + IntToStr(R.Top), InitZoom);
    };
    if (Marked()) {
        // The frame round FPoints belongs to the plan alone, the one round Bereich2 to plan and
        // list. Both conditions are false when printing, so a selection does not reach the paper.
        if (plan) rahmen(FPoints, ZiehStreckenDaten);
        if (screen) rahmen(Bereich2, ZiehStreckenAnzeige);
    }

    BandPainter bp(*this, c, InitZoom, DarSt);

    // 4. Header and bands: not in the graphic list.
    if (plan || DarSt == TD::stDruck) kopfUndBaender(bp, *this, DarSt);

    // 5. Kilometre discontinuities.
    if (FehlerZahl() > 1) {
        // Set again because the header, which also sets it, is skipped for the graphic list. Here
        // the printed list gets the short leader as well.
        bp.P = druck ? 15 : 20;
        const double ykm = NAykmFehler;
        // Element 0 is not a discontinuity, so drawing starts at 1, matching the test for more
        // than one element.
        for (std::size_t i = 1; i < Fehler.size(); ++i) {
            const TkmFehler &f = Fehler[i];
            const double x = f.NAxFehler;
            bp.kmMark(x, kmAngabe(f.Fehlkm, f.FehlBkm, FehlerkmBezZeigen), ykm);
            // The texts are upright, so the word and the difference stand beside the km mark as
            // further columns, 8 and 14 to the right.
            bp.kmLabel(x + 8, ykm, "Fehler");
            bp.kmLabel(x + 14, ykm, FormatFloat("#0.000", f.Differenzkm));
        }
    }

    // 6. Plan line with its station names and reference legs.
    {
        const TPlanStrecke &p = PlanStrecke;
        // The plan line has colours of its own in PlanStrecke, so it does not go through the band
        // painter, which is bound to those of the label.
        auto linie = [&](double xa, double ya, double xb, double yb) {
            FigurZeichnen(c, 0, DarSt, p.HFarbe, TBrushStyle::bsClear, p.VFarbe, TPenStyle::psSolid, 1, 0, 0, xa, ya,
                          xb, yb, 0, 0, 0, 0, kKeinBild, InitZoom);
        };
        auto station = [&](double x, double y, const std::string &t) {
            TextZeichnen(c, 9, DarSt, p.HFarbe, TBrushStyle::bsSolid, p.VFarbe, TPenStyle::psSolid, 3, false, x, y, 0,
                         0, 3, 0, t, InitZoom);
        };
        const double gy = p.GleisY;
        linie(p.GleisX, gy, p.GleisW, gy);
        // Each end has two name rows, the second 5 further in y. The right names start 3 beyond
        // the line's end, the left ones at their own position GleisA.
        station(p.GleisW + 3.0, gy + 2 * kPfeil, p.StreckeRe);
        station(p.GleisW + 3.0, gy + 2 * kPfeil + 5, p.StreckeRe2);
        station(p.GleisA, gy + 2 * kPfeil, p.StreckeLi);
        station(p.GleisA, gy + 2 * kPfeil + 5, p.StreckeLi2);
        // Each leg goes straight from an end of the plan line to the height NAyBezug, and each
        // side has its own switch.
        if (BezLinieLi) linie(p.GleisX, gy, p.GleisX, NAyBezug);
        if (BezLinieRe) linie(p.GleisW, gy, p.GleisW, NAyBezug);
    }

    // 7. Profile windows.
    ProfileZeichnen(c, InitZoom, DarSt);
}

} // namespace beb
