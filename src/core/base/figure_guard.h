#pragma once
#include "core/base/errors.h"

namespace beb {

// Draws one figure. A coordinate that overflows the device (a value from a
// plan no dialog would store) leaves that figure out, and the rest of the
// sheet and the printout are drawn. False when the figure was left out.
template <class F> bool FigurOhneUeberlauf(F&& zeichnen) {
    try {
        zeichnen();
        return true;
    } catch (const ERangeError&) {
        return false;
    }
}

} // namespace beb
