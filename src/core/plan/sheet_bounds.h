#pragma once
// Every element and label stays on its sheet: a drag, the move tool and the
// reader hold what they move at the sheet's edges, and say so.
#include "core/base/types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace beb {

class PlanDocument;
class TAtom;

// The sheet in mm, from (0, 0) to (breite, hoehe).
struct Blatt {
    std::int32_t breite = 0;
    std::int32_t hoehe = 0;
};

// Holds a move (dx, dy) of the frame r (absolute mm, either corner first) so
// that it leaves the sheet no further than it lies beyond it already: a
// frame on the sheet stays on it, one wider than the sheet keeps its left
// (top) edge on it. True when the move was held.
bool AufBlattHalten(const TRect& r, Blatt b, std::int32_t& dx, std::int32_t& dy);

// What the window says when a move was held.
std::string AmBlattrandGehalten(Blatt b);

// The words every note on a place moved onto the sheet holds (the reader's,
// and the window's after an edit).
inline constexpr std::string_view kAufsBlattVerschoben = "auf das Blatt verschoben";

// The frame each element is hit in (absolute mm): signals, TVs, lines and
// stamps, in chain order.
struct ElementRahmen {
    TAtom* element;
    std::string name; // "Signal SI3"
    TRect rahmen;
};
std::vector<ElementRahmen> ElementRahmenAlle(PlanDocument& doc);

// Moves the whole of an element by (dx, dy) and frames it anew.
void ElementVerschieben(TAtom& e, std::int32_t dx, std::int32_t dy);

// An element whose frame lies wholly off the sheet (as a file may hold it:
// it could not be reached with the mouse) is moved just onto it; one note
// each, naming the element and both places.
void ElementeAufsBlatt(PlanDocument& doc, std::vector<std::string>& hinweise);

// A box a switch shows on the sheet (a table, a diagram), switched on and
// laid out as the window lays it out: its frame (absolute mm) and the place
// stored for it, which moves the box by as much as it moves.
struct SchaltKasten {
    std::string name; // "Signal SI2: rF-Diagramm"
    TRect rahmen;
    std::int32_t* x;
    std::int32_t* y;
    TAtom* element; // framed anew after a move; none for the title block's
};
// Every box the plan window shows: the title block's total-connection
// table, each TV's current box and intermediate-values table (the graphic
// list where the plan shows lists), each signal's rF diagram and
// field-strength table.
std::vector<SchaltKasten> SchaltKaestenAlle(PlanDocument& doc);

// A box that lies not wholly on its sheet (as a file may hold its place:
// its texts would be lost on paper) is moved the least way onto it, one
// larger than the sheet with its left or top edge on it; one note each, as
// for an element.
void KaestenAufsBlatt(PlanDocument& doc, std::vector<std::string>& hinweise);

// The move tool: the largest part of (dx, dy) by which `schieben` may move
// the plan (the points beyond its cut, which may be parts of an element: a
// line's label without its rows) without an element's frame or a shown box
// leaving the sheet further than it lies beyond it now. The move is tried
// on the plan and taken back; `schieben` must not throw. True when the move
// was held.
bool SchiebenAufBlattHalten(PlanDocument& doc, const std::function<void(std::int32_t, std::int32_t)>& schieben,
                            std::int32_t& dx, std::int32_t& dy);

} // namespace beb
