// The sheet under every plan: edge, frame, fold marks, the title-block
// picture, the title block, the total-connection table and labels, the footer
// and the two stamps. It is drawn first on every repaint, so it must stay
// cheap: texts are formatted only when they are drawn, and each logo file is
// looked up once per paint.
#include "core/sheet/sheet_paint.h"

#include "core/base/version.h"
#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/base/file_lookup.h"
#include "core/base/text_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

namespace beb {
namespace sheetpaint {

namespace {
constexpr std::string_view LogoName(Logo l) {
    switch (l) {
    case Logo::Planer1: return kPlanerLogos[0];
    case Logo::Planer2: return kPlanerLogos[1];
    case Logo::Planer3: return kPlanerLogos[2];
    case Logo::Planer4: return kPlanerLogos[3];
    case Logo::Auftragnehmer1: return kAuftragnehmerLogo;
    default: return kBetreiberLogo;
    }
}
} // namespace

PaintContext::PaintContext(TSchriftfeld& s, Canvas& c, double zoom, TDarstellung target, bool cover)
    : s(s), c(c), zoom(zoom), target(target), cover(cover), planDir_(FolderOf(s.PfadDatei)) {}

bool PaintContext::Drucker() const {
    return target == TDarstellung::stDruck || target == TDarstellung::stListDruck ||
           target == TDarstellung::stDeckDruck;
}

const std::string& PaintContext::LogoPfad(Logo l) {
    auto& eintrag = logos_[std::size_t(l)];
    if (!eintrag) eintrag = FindSheetPicture(s.Host(), std::string(LogoName(l)), planDir_);
    return *eintrag;
}

void SheetPainter::Linie(double x1, double y1, double x2, double y2, std::int32_t breite, TColor farbe,
                         TPenStyle stil) const {
    ctx.s.FigurZeichnen(ctx.c, 0, ctx.target, clWhite, TBrushStyle::bsClear, farbe, stil, breite, ox, oy, x1, y1, x2,
                        y2, 0, 0, 0, 0, {}, ctx.zoom);
}

void SheetPainter::Rechteck(double x1, double y1, double x2, double y2, std::int32_t breite, TColor farbe) const {
    ctx.s.FigurZeichnen(ctx.c, 2, ctx.target, clWhite, TBrushStyle::bsClear, farbe, TPenStyle::psSolid, breite, ox,
                        oy, x1, y1, x2, y2, 0, 0, 0, 0, {}, ctx.zoom);
}

void SheetPainter::Viereck(double x1, double y1, double x2, double y2, TColor stift, std::int32_t breite,
                           TPenStyle stil, TColor pinsel, TBrushStyle pinselStil) const {
    ctx.s.FigurZeichnen(ctx.c, 7, ctx.target, pinsel, pinselStil, stift, stil, breite, ox, oy, x1, y1, x2, y1, x2, y2,
                        x1, y2, {}, ctx.zoom);
}

void SheetPainter::Dreieck(double xa, double ya, double xb, double yb, double xc, double yc, TColor farbe) const {
    ctx.s.FigurZeichnen(ctx.c, 6, ctx.target, farbe, TBrushStyle::bsSolid, farbe, TPenStyle::psSolid, 1, ox, oy, xa,
                        ya, xb, yb, xc, yc, 0, 0, {}, ctx.zoom);
}

void SheetPainter::Text(double x, double y, double h, std::int32_t align, const std::string& text, TColor farbe,
                        TColor hinter) const {
    ctx.s.TextZeichnen(ctx.c, 9, ctx.target, hinter, TBrushStyle::bsSolid, farbe, TPenStyle::psSolid, align, false,
                       ox, oy, x, y, h, 0, text, ctx.zoom);
}

void SheetPainter::GedrehterText(double x, double y, double h, std::int32_t align, double winkel,
                                 const std::string& text, TColor farbe, TColor hinter) const {
    ctx.s.TextZeichnen(ctx.c, 10, ctx.target, hinter, TBrushStyle::bsSolid, farbe, TPenStyle::psSolid, align, false,
                       ox, oy, x, y, h, winkel, text, ctx.zoom);
}

void SheetPainter::TextIn(double x, double y, double h, std::int32_t align, const std::string& text, double links,
                          double rechts, TColor farbe, TColor hinter, bool inDerMitte) const {
    if (text.empty()) return;
    const EingepassterText e = TextEinpassen(ctx.c, ctx.target, h, h * kKleinsteHoehe,
                                             ZellenBreite(x, align, links, rechts), text, ctx.zoom, inDerMitte);
    if (e.text.empty()) return;
    Text(x, y, e.hoehe, align, e.text, farbe, hinter);
}

void SheetPainter::GedrehtIn(double x, double y, double h, double grad, const std::string& text, double oben,
                             double rechts, double unten, TColor farbe, TColor hinter, bool inDerMitte) const {
    if (text.empty()) return;
    grad = std::clamp(grad, 0.0, 90.0);
    // A quarter turn is exactly one: its cosine's rounding must not move the text.
    const auto genau = [](double v) { return std::abs(v) < 1e-9 ? 0.0 : v; };
    const double cs = genau(std::cos(grad * std::numbers::pi / 180)),
                 sn = genau(std::sin(grad * std::numbers::pi / 180));
    // The same air to the cell's lines as an upright text keeps.
    constexpr double kLuft = 0.6;
    // The longest text of height hh whose turned box fits: its width runs
    // along the cell by cos, its rise by sin.
    const auto laenge = [&](double hh) {
        double l = std::numeric_limits<double>::max();
        if (cs > 0) l = std::min(l, (rechts - x - kLuft - hh * sn) / cs);
        if (sn > 0) l = std::min(l, (unten - oben - kLuft - hh * cs) / sn);
        return std::max(0.0, l);
    };
    const double kleinste = h * kKleinsteHoehe;
    // A smaller text may be longer: fitted once to the room of the smallest
    // height, and again at the height that gave when that text's own room
    // is shorter.
    EingepassterText e = TextEinpassen(ctx.c, ctx.target, h, kleinste, laenge(kleinste), text, ctx.zoom, inDerMitte);
    if (!e.text.empty() && TextBreite(ctx.c, ctx.target, e.hoehe, e.text, ctx.zoom) > laenge(e.hoehe))
        e = TextEinpassen(ctx.c, ctx.target, e.hoehe, kleinste, laenge(e.hoehe), text, ctx.zoom, inDerMitte);
    if (e.text.empty()) return;
    const double w = TextBreite(ctx.c, ctx.target, e.hoehe, e.text, ctx.zoom);
    // The box reaches w * sin above the anchor and h * cos below it; it
    // moves only when it would leave the cell.
    double yy = y;
    if (y - w * sn < oben)
        yy = oben + kLuft / 2 + w * sn;
    else if (y + e.hoehe * cs > unten)
        yy = unten - kLuft / 2 - e.hoehe * cs;
    // The primitive turns by its angle plus a half turn.
    GedrehterText(x, yy, e.hoehe, kLinks, grad - 180, e.text, farbe, hinter);
}

void SheetPainter::Strichcode(double x, double y, double h, double zeichenBreite, const std::string& text) const {
    ctx.s.TextZeichnen(ctx.c, 12, ctx.target, ctx.s.SchriftHFarbe, TBrushStyle::bsSolid, ctx.s.SchFarbe,
                       TPenStyle::psSolid, kMitte, false, ox, oy, x, y, h, zeichenBreite, text, ctx.zoom);
}

void SheetPainter::Bild(double x1, double y1, double x2, double y2, const std::string& pfad) const {
    ctx.s.FigurZeichnen(ctx.c, 11, ctx.target, clWindow, TBrushStyle::bsClear, ctx.s.SchFarbe, TPenStyle::psSolid, 1,
                        ox, oy, x1, y1, x2, y2, 0, 0, 0, 0, pfad, ctx.zoom);
}

bool SheetPainter::LogoBild(Logo l, double x1, double y1, double x2, double y2) const {
    const std::string& pfad = ctx.LogoPfad(l);
    if (pfad.empty()) return false;
    Bild(x1, y1, x2, y2, pfad);
    return true;
}

namespace {
// The bottom of the title-block picture: the sheet's frame, or the top of the
// block it sits on.
double BildUnten(const TSchriftfeld& s, const SheetFrame& f) {
    if (s.SchBildneben) {
        if (s.schDarst == 0) return f.B - 104;
        if (s.schDarst == 1) return f.B - 60;
    }
    return f.B;
}
} // namespace

BildFlaeche SchriftBildFlaeche(const TSchriftfeld& s, const SheetFrame& f) {
    const double w = std::max(0, s.SchriftBildBreite), h = std::max(0, s.SchriftBildHoehe);
    // The 2006 block moves left by the picture beside it and keeps its 180 mm.
    const double platzB = double(f.R) - f.L - (!s.SchBildneben && s.schDarst == 0 ? 180.0 : 0.0);
    const double platzH = BildUnten(s, f) - f.T;
    if (w <= 0 || h <= 0 || (w <= platzB && h <= platzH)) return {std::int32_t(w), std::int32_t(h)};
    const double m = std::max(0.0, std::min(platzB / w, platzH / h));
    return {std::int32_t(Round(w * m)), std::int32_t(Round(h * m))};
}

std::int32_t Layout2006Right(const TSchriftfeld& s, const SheetFrame& f) {
    return s.SchBildneben ? f.R : SubChecked(f.R, SchriftBildFlaeche(s, f).breite);
}

void BlockAnfang(const SheetPainter& p, double x0, double y0, double x1, double y1) {
    TSchriftfeld& s = p.ctx.s;
    if (s.SchGelbunterlegen) {
        s.SchriftHFarbe = clYellow;
        p.Viereck(x0, y0, x1, y1, clYellow, 0, TPenStyle::psSolid, clYellow, TBrushStyle::bsSolid);
    } else {
        s.SchriftHFarbe = clWhite;
    }
    if (s.SchDurchst) {
        p.Linie(x0, y0, x1, y1, 3, s.SchFarbe);
        p.Linie(x0, y1, x1, y0, 3, s.SchFarbe);
    }
}

namespace {

// Fold marks: where a folded sheet has its creases.
void Falzmarken(const SheetPainter& p, const TSchriftfeld& s, const SheetFrame& f, std::int32_t breite,
                std::int32_t hoehe) {
    const auto senkrecht = [&](double x) {
        p.Linie(x, 0, x, 5, 1, s.SchFarbe);
        p.Linie(x, hoehe - 5, x, hoehe, 1, s.SchFarbe);
    };
    const auto waagerecht = [&](double y) {
        p.Linie(0, y, f.L, y, 1, s.SchFarbe);
        p.Linie(breite - 5, y, breite, y, 1, s.SchFarbe);
    };
    const std::int32_t w = s.PlanBreite;
    if (w > 210) senkrecht(210);
    if (w == 420) senkrecht(115);
    if (w == 780 || w == 1160) senkrecht(305);
    if (w > 430) senkrecht(400);
    if (w > 590) senkrecht(590);
    if (w > 780) senkrecht(780);
    if (w > 1100) senkrecht(970);
    if (s.Planhoehe > 300) waagerecht(hoehe - 297);
    if (s.Planhoehe > 600) waagerecht(hoehe - 594);
}

std::string ZeitText(const TTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return buf;
}

struct BlauerStempel {
    const char* text;
    std::int32_t druck, schirm; // frame widths in mm
};
constexpr BlauerStempel kBlaueStempel[7] = {
    {"EBA", 21, 25},          {"Abnahmeplan", 55, 68}, {"Prüfplan 1", 42, 52}, {"Prüfplan 2", 42, 52},
    {"Nur zur Information", 75, 92}, {"LfB 1", 23, 29}, {"LfB 2", 23, 29},
};

} // namespace
} // namespace sheetpaint

using namespace sheetpaint;

void TSchriftfeld::Paint(Canvas& CanvasRefP, double PZoom, TDarstellung PDarSt, TRect PRrand, std::int32_t breite,
                         std::int32_t hoehe, std::int32_t xxe, std::int32_t yye, bool Takt, TDragModes Modusrah) {
    // 1. Target, frame rectangle and cover flag.
    const bool cover = PDarSt == TDarstellung::stDeckBlatt || PDarSt == TDarstellung::stDeckDruck;
    if (PDarSt == TDarstellung::stDeckBlatt) PDarSt = TDarstellung::stPlan;
    SheetFrame f{20, 5, breite - 5, hoehe - 5};
    if (PDarSt == TDarstellung::stDruck || PDarSt == TDarstellung::stDeckDruck) xxe = yye = 0;
    if (PDarSt == TDarstellung::stDeckDruck) f = {PRrand.Left, PRrand.Top, PRrand.Right, PRrand.Bottom};

    PaintContext ctx(*this, CanvasRefP, PZoom, PDarSt, cover);
    SheetPainter p(ctx, xxe, yye); // sheet drawing, shifted
    SheetPainter blatt(ctx, 0, 0); // table, labels and stamps stay where they are

    // 2. Sheet edge and frame.
    const auto blattRand = [&] { p.Rechteck(0, 0, breite, hoehe, 1, RandFarbe); };
    const auto ablageMarke = [&] { p.Linie(0, hoehe - 149, f.L, hoehe - 149, 1, RandFarbe); };
    const auto rahmenLinien = [&](TColor farbe) {
        p.Linie(f.L, f.T, f.R, f.T, 2, farbe);
        p.Linie(f.R, f.T, f.R, f.B, 2, farbe);
        p.Linie(f.R, f.B, f.L, f.B, 2, farbe);
        p.Linie(f.L, f.B, f.L, f.T, 2, farbe);
    };
    if (PDarSt == TDarstellung::stDeckDruck) {
        SchFarbe = clBlack;
        p.Rechteck(f.L, f.T, f.R, f.B, 2, SchFarbe);
        p.Linie(0, 148, f.L, 148, 1, SchFarbe);
    } else {
        if (PDarSt == TDarstellung::stDruck || !Takt) blattRand();
        ablageMarke();
        if (!Takt) {
            p.Rechteck(f.L, f.T, f.R, f.B, 2, RandFarbe);
        } else if (Modusrah == TDragModes::dmZiehen) {
            blattRand();
            rahmenLinien(clBlue);
        } else if (Modusrah == TDragModes::dmSchieben) {
            rahmenLinien(clRed);
        }

        // 3. Fold marks.
        Falzmarken(p, *this, f, breite, hoehe);

        // 4. The title-block picture, above the block or in the corner.
        if (!SchriftBild.empty()) {
            const double pb = BildUnten(*this, f);
            // Drawn at the size the picture has now: the measure and the
            // drawing are one answer, also after the file changed.
            if (const PictureLookup bild = BildNachschlagen(Host(), FolderOf(PfadDatei));
                bild.state == PictureLookup::Found) {
                SchriftBildBreite = bild.size.width;
                SchriftBildHoehe = bild.size.height;
                const BildFlaeche fl = SchriftBildFlaeche(*this, f);
                p.Bild(double(f.R) - fl.breite, pb - fl.hoehe, f.R, pb, bild.path);
            } else {
                // Said in the picture's place, 40 and 30 mm above its foot,
                // within its width, so that it crosses no cell of the
                // block: where the 2005 block stands in that place, above
                // the block.
                const double w = SchriftBildBreite > 0 ? SchriftBildBreite : double(kBildErsatzBreite);
                const double fuss = (schDarst == 1 && !SchBildneben) ? f.B - 60.0 : pb;
                const double links = std::max(double(f.R) - w, double(f.L)), x = std::max(double(f.R) - 140, links + 1);
                const bool zuGross = bild.state == PictureLookup::TooLarge;
                // A long name loses its middle: what is said stays.
                p.TextIn(x, fuss - 40, 5, kLinks,
                         zuGross ? BildZuGrossText(SchriftBild) : "Bilddatei " + SchriftBild + " fehlt", links, f.R,
                         SchFarbe, clWhite, true);
                p.TextIn(x, fuss - 30, 5, kLinks,
                         zuGross ? std::string(kBildZuGrossGrund)
                                 : std::string("auf dem aktuellen Pfad vom Programm Kelvor.exe."),
                         links, f.R, SchFarbe, clWhite);
            }
        }
    }
    if (PDarSt == TDarstellung::stDeckDruck) ctx.target = TDarstellung::stDruck;

    // 5. The title block; the stamps refer to its top left corner. Without a
    // block of its own the stamps stand where the 2006 block would.
    StampReference ref;
    const std::int32_t r0 = Layout2006Right(*this, f);
    ref.X0 = double(r0) - 180;
    ref.top = (MehrSeite != 0 && !cover) ? f.B - 33.5 : f.B - 104.0;
    ref.R = f.R;
    if (schDarst == 0) {
        PaintLayout2006(p, f);
        PaintAenderungsSchriften(p);
        ref.R = r0;
    } else if (schDarst == 1) {
        PaintLayout2005(p, f);
        ref.X0 = f.R - 163;
        ref.top = f.B - 60;
    }

    // 6. Total connections.
    if (!cover) {
        if (GWZeigen) PaintGVTabelle(blatt);
        PaintGVLabels(blatt);
    }

    // 7. Footer, written upwards along the binding margin.
    const std::string zeit = DateToStr(Host().today()) + " " + ZeitText(Host().timeOfDay());
    // Below the filing mark: a long file name loses its middle there rather
    // than run across the mark and off the sheet.
    const double marke = hoehe - 149;
    p.GedrehtIn(f.L - 4, f.B, 2, 90, zeit + " " + " Kelvor.exe Version:" + std::string(ProgrammVersion) + " ", marke,
                f.L, f.B, RandFarbe, clWhite);
    p.GedrehtIn(f.L - 7, f.B, 2, 90, "Datei: " + PfadDatei, marke, f.L, f.B, RandFarbe, clWhite, true);

    // 8. Stamp height and the "Neuer Plan" stamp.
    BlauStY = Round((long double)ref.top - 17);
    const bool drucker = ctx.Drucker();
    if (NeuRotPlan) {
        if (drucker)
            blatt.Rechteck(ref.R - 80, BlauStY, ref.R - 30, BlauStY + 13, 2, clRed);
        else
            blatt.Rechteck(ref.R - 80, BlauStY + 1, ref.R - 18, BlauStY + 15, 2, clRed);
        blatt.Text(ref.R - 76, BlauStY + 2, 8, kLinks, "Neuer Plan", clRed, SchriftHFarbe);
    }

    // 9. The blue approval stamp.
    if (BlauInfo >= 1 && BlauInfo <= 7) {
        const BlauerStempel& st = kBlaueStempel[BlauInfo - 1];
        BlauStX = Round((long double)ref.X0 - 17);
        const double w = drucker ? st.druck : st.schirm;
        blatt.Viereck(ref.X0, BlauStY, ref.X0 + w, BlauStY + (drucker ? 13 : 15), clNavy, drucker ? 3 : 2,
                      TPenStyle::psSolid, clWhite, TBrushStyle::bsClear);
        blatt.Text(BlauStX + 19, BlauStY + 2, 8, kLinks, st.text, clNavy, SchriftHFarbe);
    }
}

} // namespace beb
