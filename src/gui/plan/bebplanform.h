#pragma once
#include "core/app/zoom.h"
#include "core/plan/plan_document.h"
#include "gui/app/plansubwindow.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QScrollArea;
class QScrollBar;
class QToolButton;

namespace beb {
class MessageService;
}

namespace beb::gui {

class TBebPlanForm;

// The drawing area: the whole plan is painted on every paint event into a
// backing image of the area's size, through QtCanvas.
class PlanPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PlanPaintBox(TBebPlanForm& form);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBebPlanForm& form_;
};

// One plan document window ("Lageplanübersicht") inside the main window:
// the plan on a money-green scroll box under a tool bar with the save
// button and the zoom controls, the plan's "&Datei" menu, the wheel and key
// handling and the close query.
class TBebPlanForm : public PlanSubWindowBase {
    Q_OBJECT
public:
    explicit TBebPlanForm(THauptForm* main);
    ~TBebPlanForm() override;

    std::vector<MenuGroup> menus() const override;
    void NeuesModell() override;
    void LoadFromFile(const QString& fileName) override;

    PlanDocument& document() { return *doc_; }
    const ZoomState& zoomState() const { return zoom_; }
    double PlanZoom() const { return zoom_.Zoom(); }
    // Write side of the zoom property: clamps, sets, then UpdateZooming.
    void SetPlanZoom(double x);
    // Sizes the drawing area to the zoom, moves the zoom bar, shows the zoom, repaints.
    void UpdateZooming();
    // Whether the drag and move-tool repaint timer runs (passed to the title block).
    bool timerRunning() const { return timerRunning_; }

    // The save commands; each returns whether the plan was written.
    bool CmSaveClick();
    bool CmSaveAsClick();
    // Asks for the file name to save under, starting from suggested; empty
    // when cancelled. Tests replace it.
    std::function<QString(QWidget* parent, const QString& suggested)> saveFileChooser;

    // Painting reports: an error is shown once until a paint succeeds again.
    void paintFailed(const QString& text);
    void paintSucceeded() { lastPaintError_.clear(); }

    // Scrolls the plan by whole wheel notches (positive: down).
    void wheelNotches(int notches);

    // Controls, for the tests and the main window's tiling.
    QScrollArea* ScrollBebPlanBox() const { return scrollBox_; }
    PlanPaintBox* Planflaeche() const { return paintBox_; }
    QScrollBar* PlanZoomScrollBar() const { return zoomBar_; }
    QLabel* Label1() const { return label1_; }
    QToolButton* ZoomPlusButton() const { return zoomPlus_; }
    QToolButton* ZoomMinusButton() const { return zoomMinus_; }
    QToolButton* ZoomEinsButton() const { return zoomEins_; }
    QToolButton* SpeicherToolButton() const { return saveButton_; }
    QMenu* DateiMenu() const { return datei_; }

public slots:
    void Zoomplus();
    void Zoomminus();
    void Zoomeins();
    void PlanZoomScrollBarChange(int position);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    MessageService& messages() const;
    void watch(QObject* o);
    void showCaption();
    void FormTasteD(const QKeyEvent& event);

    std::unique_ptr<PlanDocument> doc_;
    ZoomState zoom_;
    bool timerRunning_ = false;
    QString lastPaintError_;
    int wheelRest_ = 0; // eighths of a degree not yet turned into a notch

    QScrollArea* scrollBox_ = nullptr;
    PlanPaintBox* paintBox_ = nullptr;
    QScrollBar* zoomBar_ = nullptr;
    QLabel* label1_ = nullptr;
    QToolButton* saveButton_ = nullptr;
    QToolButton* zoomPlus_ = nullptr;
    QToolButton* zoomMinus_ = nullptr;
    QToolButton* zoomEins_ = nullptr;
    QMenu* datei_ = nullptr;
};

} // namespace beb::gui
