#pragma once

namespace beb {

class PlanDocument;

// The plan window's key handler. While a TV element's cross-section display
// is shown and Shift is held (also when Shift itself is the key), the display
// steps 0 → 1 → 2 → 0; any value of 2 or more, or a negative one from a file,
// returns to 0. Returns whether the window must repaint.
bool QueranzeigeWeiter(PlanDocument& doc, bool shiftHeld);

} // namespace beb
