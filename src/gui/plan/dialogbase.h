#pragma once
#include "core/plan/preview.h"
#include "core/plan/working_copy.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPainter;
class QPushButton;
class QScrollArea;
class QScrollBar;

namespace beb {
class PlanDocument;
}

namespace beb::gui {

class ControlBinder;
class GrundFlaecheWidget;

// Where a dialog's actions, views and preview paints run.
using RunWithin = std::function<void(const std::function<void()>&)>;

// Runs dialog d's modal loop on a working copy of doc (WorkingCopy): `open`
// first, then every action and view of binder and every paint of preview
// (if any) on the copy, and after the loop `end` on it. The plan takes the
// copy where the dialog closed as confirmed, or on every close where
// everyClose (a dialog that closes only as confirmed), and where `open`
// says the dialog does not show (it marked its element for the window to
// drop). Returns exec()'s result (Rejected where the dialog did not show).
int execOnWorkingCopy(QDialog& d, PlanDocument& doc, ElementInHand hand, ControlBinder& binder, bool everyClose,
                      const std::function<bool()>& open, const std::function<void()>& end,
                      GrundFlaecheWidget* preview = nullptr);

// Paints the part exposed (surface coordinates) of the preview surface,
// whose painter is the surface's own: only what can show there is drawn,
// the plan at zoom 5 being many times the box that shows it.
void VorschauMalen(QPainter& painter, const PreviewModel& model, const QRect& exposed);

// The preview surface: the whole plan at the preview zoom.
class GrundFlaecheWidget : public QWidget {
    Q_OBJECT
public:
    GrundFlaecheWidget(const PreviewModel& model, QWidget* parent);

signals:
    void mouseMoved(QPoint pos);
    void mousePressed(QPoint pos);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

public:
    // Where a paint runs (a dialog's working copy); unset: in place.
    RunWithin within;

private:
    const PreviewModel& model_;
};

// The base form of every element dialog and of the print dialog: the preview
// of the whole plan with the edited element drawn last, the zoom buttons, the
// zoom bar, the mouse wheel, and "alles klar", which also answers Esc. A
// derived dialog calls GFlaecheSetzen once per opening, before it shows
// itself, and repaints the preview after each change (GrundFlaeche()->update()).
class TQuellEdit : public QDialog {
    Q_OBJECT
public:
    explicit TQuellEdit(QWidget* parent = nullptr);

    // F: 1 track, 2 signal, 3 print (GX, GY = plot size), 4 title block, 5 TV,
    // 6 line, 7 stamp. BB, HH: plan size; GX, GY: the plan point to centre on;
    // DD: graphic list.
    void GFlaecheSetzen(int F, std::int32_t BB, std::int32_t HH, std::int32_t GX, std::int32_t GY, bool DD,
                        const PreviewEdited& edited, const PreviewChains& chains);
    // The same with the plan size, chains and graphic-list switch of a plan.
    void GFlaecheSetzen(int F, PlanDocument& doc, std::int32_t GX, std::int32_t GY, const PreviewEdited& edited = {});
    void GFlaecheVerschieben(std::int32_t Z, std::int32_t GX, std::int32_t GY);
    // Lays the preview out again for the current zoom and centre.
    void EditGFlaecheMax();
    // The preview shows a plan of the new size (see PreviewModel).
    void PlanGroesseSetzen(std::int32_t BB, std::int32_t HH);

    const PreviewModel& Preview() const { return model_; }
    QWidget* GrundFlaeche() const { return flaeche_; }
    // execOnWorkingCopy for this dialog, with its preview.
    int ExecOnWorkingCopy(PlanDocument& doc, ElementInHand hand, ControlBinder& binder, bool everyClose,
                          const std::function<bool()>& open, const std::function<void()>& end) {
        return execOnWorkingCopy(*this, doc, hand, binder, everyClose, open, end, flaeche_);
    }
    // Runs f where the dialog's actions run: on the plan's working copy
    // while the dialog is open on one, else in place.
    void Within(const std::function<void()>& f);
    QScrollArea* GrundScrollBox() const { return box_; }
    QPushButton* OKButton() const { return ok_; }
    QPushButton* CancelBtn() const { return cancel_; }
    QPushButton* HilfeButton() const { return hilfe_; }
    QPushButton* PlusButton() const { return plus_; }
    QPushButton* MinusButton() const { return minus_; }
    QPushButton* ZoomEinsButton() const { return eins_; }
    QScrollBar* GZoomScrollBar() const { return zoomBar_; }
    QLabel* GZoomLabel() const { return zoomLabel_; }
    QLabel* MausLabel() const { return maus_; }
    QLabel* MitteLabel() const { return mitte_; }
    QLabel* BreiteHoehenLabel() const { return breiteHoehe_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void applyLayout();
    void applyScroll();
    void wheel(QWheelEvent* e);
    void MausBewegt(QPoint pos);
    void MausGedrueckt(QPoint pos);

    PreviewModel model_;
    QScrollArea* box_;
    GrundFlaecheWidget* flaeche_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* hilfe_;
    QPushButton* plus_;
    QPushButton* minus_;
    QPushButton* eins_;
    QScrollBar* zoomBar_;
    QLabel* zoomLabel_;
    QLabel* breiteHoehe_;
    QLabel* maus_;
    QLabel* mitte_;
    QLabel* ssss_;
    int wheelRest_ = 0;
};

} // namespace beb::gui
