#pragma once
#include <QPainter>

namespace beb::gui {

// Figures are drawn with sharp edges, as the original's; the painter's own
// setting comes back afterwards.
class KantenGlaettung {
public:
    explicit KantenGlaettung(QPainter& p) : p_(p), war_(p.testRenderHint(QPainter::Antialiasing)) {
        if (war_) p_.setRenderHint(QPainter::Antialiasing, false);
    }
    ~KantenGlaettung() {
        if (war_) p_.setRenderHint(QPainter::Antialiasing, true);
    }
    KantenGlaettung(const KantenGlaettung&) = delete;
    KantenGlaettung& operator=(const KantenGlaettung&) = delete;

private:
    QPainter& p_;
    bool war_;
};

} // namespace beb::gui
