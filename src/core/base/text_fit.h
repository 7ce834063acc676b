#pragma once
// Text measured as the text primitive (TAtom::TextZeichnen) would draw it,
// for drawings that fit a text into a cell.
#include "core/base/canvas.h"
#include "core/base/types.h"

#include <string>

namespace beb {

// The width in plan millimetres of the primitive's plain or rotated text of
// this height on the canvas (its font as it stands, upright).
double TextBreite(Canvas& canvas, TDarstellung DarSt, double Height, const std::string& Text, double Zoom);

// The height, at most Height, at which that text is no wider than Breite
// plan millimetres: Height itself when it fits, else that of the next font
// size down that fits (the smallest there is when none does).
double EinpassHoehe(Canvas& canvas, TDarstellung DarSt, double Height, double Breite, const std::string& Text,
                    double Zoom);

// The room in plan millimetres that a text anchored at x by the text
// primitive's alignment (0 centred, 4 and 5 right, the others left) has in
// a cell from links to rechts, keeping a little air to the cell's lines
// (up to two pen widths wide).
double ZellenBreite(double x, std::int32_t Alignment, double links, double rechts);

// How far a text in a cell shrinks before it is cut: to this share of its
// height (smaller is no longer read at a glance).
inline constexpr double kKleinsteTextHoehe = 0.7;

// A text as it is drawn in a cell Breite plan millimetres wide: at its
// height when it fits; else at the next font size down that fits, but not
// below MinHeight; at MinHeight cut at its end with "…" (nothing left when
// not even that fits).
struct EingepassterText {
    std::string text;
    double hoehe = 0;
};
// With inDerMitte the text loses its middle instead (a file's name between
// words that must stay: "Bilddatei … fehlt").
EingepassterText TextEinpassen(Canvas& canvas, TDarstellung DarSt, double Height, double MinHeight, double Breite,
                               const std::string& Text, double Zoom, bool inDerMitte = false);

} // namespace beb
