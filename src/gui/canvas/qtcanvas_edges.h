#pragma once
#include <QPainter>

namespace beb::gui {

// Figures are drawn with sharp edges, as the original's; the painter's own
// setting comes back afterwards.
class EdgeSmoothing {
public:
    explicit EdgeSmoothing(QPainter& p) : p_(p), war_(p.testRenderHint(QPainter::Antialiasing)) {
        if (war_) p_.setRenderHint(QPainter::Antialiasing, false);
    }
    ~EdgeSmoothing() {
        if (war_) p_.setRenderHint(QPainter::Antialiasing, true);
    }
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

private:
    QPainter& p_;
    bool war_;
};

} // namespace beb::gui
