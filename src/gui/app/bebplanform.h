#pragma once
#include "core/plan/zoom.h"
#include "core/plan/mouse_edit.h"
#include "core/plan/plan_document.h"
#include "core/plan/rescue_writer.h"
#include "gui/app/plansubwindow.h"
#include "gui/plan/plan_image.h"

#include <QWidget>

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QScrollArea;
class QScrollBar;
class QTimer;
class QToolButton;

namespace beb {
class MessageService;
}

namespace beb::gui {

class TBebPlanForm;

// The drawing area: the plan as tiles kept between edits (PlanImage), with
// the mouse's overlays painted over it on every paint event.
class PlanPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PlanPaintBox(TBebPlanForm& form);

    // How long the window stays idle, what shows whole, before it gives
    // memory back: zoom clicks in a row come faster.
    static constexpr int kRuheMs = 2000;

    // The plan may look different: draw it anew at the next paint.
    void planChanged();
    // The hint and cursor of what lies under the mouse, taken afresh where
    // it moved last.
    void hinweisAuffrischen();
    // Paints at once and waits for the tiles of what shows.
    void zeigenSofort();
    // The plan scrolled: the overlays are painted whole where they were and
    // where they are.
    void overlayMoved();
    // Where the overlays were painted last.
    QRect overlayArea() const { return overlay_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Shows the interaction's hint and cursor.
    void zeigeHinweis();
    // What the kept picture depends on besides the plan, as it is now.
    PlanImage::Key key() const;
    // The window has been idle a while: memory goes back.
    void ruhen();

    TBebPlanForm& form_;
    PlanImage plan_;
    QTimer* ruhe_ = nullptr;
    QRect overlay_; // where the overlays were painted last
};

// One plan document window ("Lageplanübersicht") inside the main window:
// the plan on a money-green scroll box under a tool bar with the save
// button and the zoom controls, the plan's "&Datei" menu, the wheel and key
// handling and the close query.
class TBebPlanForm : public PlanSubWindowBase, public PlanUi, public ElementDialogs {
    Q_OBJECT
public:
    explicit TBebPlanForm(THauptForm* main);
    ~TBebPlanForm() override;

    std::vector<MenuGroup> menus() const override;
    void NeuesModell() override;
    void LoadFromFile(const QString& fileName) override;
    bool CloseQuery() override;

    PlanDocument& document() { return *doc_; }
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

    // The mouse and command interaction of this window.
    PlanInteraction& interaction() { return *interaction_; }

    // The modal questions, replaceable by tests.
    std::function<bool(TElement&, TEArt&, std::string&)> neuObjektChooser;
    std::function<std::int32_t(const OverlapDialog&)> overlapChooser;
    std::function<void(PlanDocument&, TElement&, TIDText&)> alleObjekteChooser;
    std::function<void()> printDialog;
    // Asks for the current-sketch file to load; empty when cancelled.
    std::function<QString(QWidget* parent)> skizzeFileChooser;

    // PlanUi
    bool NeuObjektAuswahl(TElement& gruppe, TEArt& art, std::string& name) override;
    std::int32_t Mehrfachauswahl(const OverlapDialog& d) override;
    void AlleObjekte(PlanDocument& doc, TElement& gruppe, TIDText& id) override;
    void Drucken() override;
    void Neuzeichnen() override;
    void OverlayNeuzeichnen() override;
    void Pausenbild() override;
    void Timer(bool an) override;
    void Flaechengroesse() override;
    void SchalterGeaendert() override;
    void Fehler(const std::string& text) override;
    void Hinweis(const std::string& text) override;
    std::string SkizzeDateiWaehlen() override;
    bool RettungImLeerlauf() override;

    // ElementDialogs
    bool editGleis(TGleis& e, PlanDocument& doc, const DialogRequest& r) override;
    bool editSignal(TSignal& e, PlanDocument& doc, const DialogRequest& r) override;
    bool editStrecke(TStrecke& e, PlanDocument& doc, const DialogRequest& r) override;
    bool editTV(TTeilVerb& e, PlanDocument& doc, const DialogRequest& r,
                const std::vector<std::string>& olListe) override;
    bool editStempel(TStempel& e, PlanDocument& doc, const DialogRequest& r) override;
    bool editSchriftfeld(PlanDocument& doc, std::int32_t& x, std::int32_t& y) override;

    // Drawn over the plan on every paint.
    void paintOverlay(Canvas& c);
    // Places a script driving the window may click (see gui/services/aktionslog.h).
    std::vector<std::pair<QString, QPoint>> ziele() const;
    bool waitingPicture() const { return pausenbild_; }

    // A paint is done: a rescue file waiting for it is written once the
    // window is idle with its picture whole (ganz), so that the tiles still
    // to come do not wait for its bytes.
    void gemalt(bool ganz);

    // Painting reports: an error is shown once until a paint succeeds again.
    void paintFailed(const QString& text);
    void paintSucceeded() { lastPaintError_.clear(); }
    // Figures the drawing could not hold: told once for the window (a
    // drawing taken from the cache counts none, so no count is compared).
    void figuresLeftOut(const QString& text);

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
    QMenu* BearbeitungMenu() const { return bearb_; }
    QMenu* EinrichtenMenu() const { return einr_; }
    QToolButton* ToolButtonSchieben() const { return schiebenButton_; }
    QToolButton* ButtonDrucken() const { return druckButton_; }
    QToolButton* ObjektButton() const { return inhaltButton_; }
    QAction* BerechnungAktivAction() const { return berechnungAct_; }
    QAction* LageplanAction() const { return lageplanAct_; }
    QAction* GrafListeAction() const { return grafListeAct_; }
    QTimer* BebplanNeu() const { return timer_; }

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

    // The application's dialog of class T.
    template <class T> T* registeredDialog();
    // The dialog with an opener of kind O, opened with it on (a...).
    template <class O, class... A> bool openElementDialog(A&&... a);
    void showSwitches();

    // Held while the window lives, and after its last rescue write.
    RettungsPlatz rettungsPlatz_;
    std::unique_ptr<PlanDocument> doc_;
    // Before the interaction, which hands it the rescue file's bytes.
    RettungsSchreiber rettung_;
    std::unique_ptr<PlanInteraction> interaction_;
    QTimer* rettungTimer_ = nullptr;
    bool rettungNachMalen_ = false;
    bool pausenbild_ = false;
    ZoomState zoom_;
    bool timerRunning_ = false;
    QString lastPaintError_;
    bool leftOutTold_ = false;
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
    QMenu* bearb_ = nullptr;
    QMenu* einr_ = nullptr;
    QToolButton* schiebenButton_ = nullptr;
    QToolButton* druckButton_ = nullptr;
    QToolButton* inhaltButton_ = nullptr;
    QAction* gvAnzeigeAct_ = nullptr;
    QAction* profilAct_ = nullptr;
    QAction* berechnungAct_ = nullptr;
    QAction* grafListeAct_ = nullptr;
    QAction* lageplanAct_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace beb::gui
