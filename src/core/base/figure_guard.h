#pragma once
#include "core/base/errors.h"

#include <atomic>
#include <string>

namespace beb {

// How many figures were left out since the count was last taken. Parts of a
// sheet are drawn on several threads, hence one shared atomic count.
inline std::atomic<int>& AusgelasseneFiguren() {
    static std::atomic<int> anzahl{0};
    return anzahl;
}

// Draws one figure. A coordinate that overflows the device (a value from a
// plan no dialog would store) leaves that figure out, and the rest of the
// sheet and the printout are drawn. False when the figure was left out; the
// left-out figures are counted so that the window and the tool can tell.
template <class F> bool FigurOhneUeberlauf(F&& zeichnen) {
    try {
        zeichnen();
        return true;
    } catch (const ERangeError&) {
        AusgelasseneFiguren().fetch_add(1, std::memory_order_relaxed);
        return false;
    }
}

// Takes the count and says what it means; "" when no figure was left out.
inline std::string AusgelasseneFigurenNehmen() {
    const int n = AusgelasseneFiguren().exchange(0);
    if (n <= 0) return {};
    return n == 1 ? "1 Figur liegt außerhalb des Zeichenbereichs und fehlt auf dem Blatt."
                  : std::to_string(n) + " Figuren liegen außerhalb des Zeichenbereichs und fehlen auf dem Blatt.";
}

} // namespace beb
