#pragma once
// Pieces of the title block's drawing, shared by its files. Everything goes
// through the element base's text and shape primitives.
#include "core/base/canvas.h"
#include "core/base/text_fit.h"
#include "core/sheet/schriftfeld.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace beb {

// Logo files the title block knows, looked up like its picture. The planner
// logos belong to the preset planner firms 1 to 4, the contractor logo to
// preset contractor firm 1 (see sheet_tables.h).
inline constexpr std::string_view kBetreiberLogo = "betreiber_logo.bmp";
inline constexpr std::array<std::string_view, 4> kPlanerLogos = {
    "vaziv_logo.bmp",
    "planer2_logo.bmp",
    "planer3_logo.bmp",
    "planer4_logo.bmp",
};
inline constexpr std::string_view kAuftragnehmerLogo = "zizav_logo.bmp";
// The operator's division word and group name beside its logo (layout 2005).
inline constexpr std::string_view kBetreiberBereich = "Netz";
inline constexpr std::string_view kBetreiberKonzern = "Eisenbahninfrastruktur AG";

namespace sheetpaint {

// Alignments of the text primitive, named by the reference point.
constexpr std::int32_t kMitte = 0;       // middle of the top edge
constexpr std::int32_t kGedreht = 1;     // rotated text kept readable, left end
constexpr std::int32_t kLinks = 2;       // left end, top
constexpr std::int32_t kUnten = 3;       // left end, bottom
constexpr std::int32_t kRechts = 4;      // right end, top
constexpr std::int32_t kRechtsUnten = 5; // right end, bottom

enum class Logo : std::size_t { Betreiber, Planer1, Planer2, Planer3, Planer4, Auftragnehmer1, Anzahl };

// The frame rectangle in sheet millimetres.
struct SheetFrame {
    std::int32_t L = 0, T = 0, R = 0, B = 0;
};

// What one call of Paint shares between its pieces.
class PaintContext {
public:
    PaintContext(TSchriftfeld& s, Canvas& c, double zoom, TDarstellung target, bool cover);

    TSchriftfeld& s;
    Canvas& c;
    double zoom;
    TDarstellung target; // what the primitives receive
    bool cover;          // a cover sheet is drawn

    bool Drucker() const;
    // The path of a logo file, "" when it is missing. Looked up once per paint.
    const std::string& LogoPfad(Logo l);

private:
    std::string planDir_;
    std::array<std::optional<std::string>, std::size_t(Logo::Anzahl)> logos_;
};

// Draws through the primitives with one offset added to every point.
class SheetPainter {
public:
    SheetPainter(PaintContext& ctx, double ox, double oy) : ctx(ctx), ox(ox), oy(oy) {}

    PaintContext& ctx;
    double ox, oy;

    void Linie(double x1, double y1, double x2, double y2, std::int32_t breite, TColor farbe,
               TPenStyle stil = TPenStyle::psSolid) const;
    // Outline only.
    void Rechteck(double x1, double y1, double x2, double y2, std::int32_t breite, TColor farbe) const;
    // The four-cornered polygon (x1, y1)-(x2, y2), outlined and filled as given.
    void Viereck(double x1, double y1, double x2, double y2, TColor stift, std::int32_t breite, TPenStyle stil,
                 TColor pinsel, TBrushStyle pinselStil) const;
    void Dreieck(double xa, double ya, double xb, double yb, double xc, double yc, TColor farbe) const;
    // A horizontal text on an opaque background.
    void Text(double x, double y, double h, std::int32_t align, const std::string& text, TColor farbe,
              TColor hinter) const;
    // A text in the title block's colours.
    void Text(double x, double y, double h, std::int32_t align, const std::string& text) const {
        Text(x, y, h, align, text, ctx.s.SchFarbe, ctx.s.SchriftHFarbe);
    }
    void GedrehterText(double x, double y, double h, std::int32_t align, double winkel, const std::string& text,
                       TColor farbe, TColor hinter) const;
    // A text kept within its cell from links to rechts (sheet millimetres,
    // before the offset): smaller, down to kKleinsteHoehe of its height,
    // then cut with "…" (at its end, or inDerMitte in its middle). The
    // alignment tells what room it has: to the right of a left-aligned
    // text, both ways of a centred one.
    void TextIn(double x, double y, double h, std::int32_t align, const std::string& text, double links, double rechts,
                TColor farbe, TColor hinter, bool inDerMitte = false) const;
    void TextIn(double x, double y, double h, std::int32_t align, const std::string& text, double links,
                double rechts) const {
        TextIn(x, y, h, align, text, links, rechts, ctx.s.SchFarbe, ctx.s.SchriftHFarbe);
    }
    static constexpr double kKleinsteHoehe = kKleinsteTextHoehe;
    // A text turned by grad degrees counter-clockwise (0 to 90, as it reads
    // on the sheet), its top-left corner at (x, y), the left edge of its
    // turned box, kept with that box within the cell up to rechts and from
    // oben to unten (sheet millimetres, before the offset): smaller, down to
    // kKleinsteHoehe of its height, then cut with "…"; moved up or down
    // within the cell where its box would leave it there. A text rising to
    // the right climbs with its length, so its length is bounded by the
    // cell's height as well as by its width.
    void GedrehtIn(double x, double y, double h, double grad, const std::string& text, double oben, double rechts,
                   double unten, TColor farbe, TColor hinter, bool inDerMitte = false) const;
    // A bar code centred at x, each character zeichenBreite mm wide.
    void Strichcode(double x, double y, double h, double zeichenBreite, const std::string& text) const;
    void Bild(double x1, double y1, double x2, double y2, const std::string& pfad) const;
    // The logo into the rectangle when its file exists; tells whether it did.
    bool LogoBild(Logo l, double x1, double y1, double x2, double y2) const;
};

// Where the stamps stand: the left edge and top of the title block, and the
// right edge the "Neuer Plan" stamp refers to.
struct StampReference {
    double X0 = 0;
    double top = 0;
    double R = 0;
};

// The title-block picture's drawn size in millimetres: one millimetre per
// pixel, as ever, unless that leaves the frame's room for it (above the
// block: the frame's width and the height above the block; beside the 2006
// block: the width the block leaves); then scaled into that room, its
// proportions kept.
struct BildFlaeche {
    std::int32_t breite = 0, hoehe = 0;
};
BildFlaeche SchriftBildFlaeche(const TSchriftfeld& s, const SheetFrame& f);

// The right edge of the 2006 block: the picture stands beside it unless it
// sits above the block.
std::int32_t Layout2006Right(const TSchriftfeld& s, const SheetFrame& f);

// The common start of both layouts: yellow ground and the crossing out.
void BlockAnfang(const SheetPainter& p, double x0, double y0, double x1, double y1);

void PaintLayout2005(SheetPainter& p, const SheetFrame& f);
void PaintLayout2006(SheetPainter& p, const SheetFrame& f);
// The change notes beside the 2006 block.
void PaintAenderungsSchriften(SheetPainter& p);

// The total-connection table and the labels on the plan, in sheet
// coordinates (no offset).
void PaintGVTabelle(SheetPainter& p);
void PaintGVLabels(SheetPainter& p);

} // namespace sheetpaint
} // namespace beb
