#pragma once
#include "core/print/print_walk.h"

#include <QWidget>

namespace beb {
class PlanDocument;
}

namespace beb::gui {

// The print dialog's picture of the printout: the plan drawn through the
// print walk at a small scale, with the frame of the printer's sheet. It
// sizes itself to the larger of plan and sheet at its zoom and lives in a
// scroll area.
class PrintPreview : public QWidget {
    Q_OBJECT
public:
    explicit PrintPreview(QWidget* parent = nullptr);

    // plotX, plotY: the sheet in mm; boxW, boxH: the visible box in pixels
    // that the whole picture is fitted to.
    void setPlan(PlanDocument* doc, const PrintLayout& layout, int plotX, int plotY, int boxW, int boxH);
    double zoom() const { return zoom_; } // pixels per plan millimetre

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    PlanDocument* doc_ = nullptr;
    PrintLayout layout_;
    int plotX_ = 0, plotY_ = 0;
    double zoom_ = 1.0;
};

} // namespace beb::gui
