#include "gui/app/bebplanform.h"
#include "gui/print/print_settings.h"

#include "gui/print/print_editor_dialog.h"
#include "gui/sheet/cover_dialog.h"

#include "core/base/display_list.h"
#include "core/base/figure_guard.h"
#include "core/base/numeric.h"
#include "core/plan/hittest.h"
#include "core/sheet/sheet_tools.h"
#include "gui/plan/chooser_dialog.h"
#include "gui/plan/multiselect_dialog.h"
#include "gui/plan/overlapdialog.h"

#include "core/app/closequery.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_keys.h"
#include "core/plan/plan_paint.h"
#include "gui/services/aktionslog.h"
#include "gui/services/file_dialog.h"
#include "gui/app/hints.h"
#include "gui/services/qthost.h"
#include "gui/controls/caption.h"
#include "gui/app/mainwindow.h"
#include "gui/app/memory_policy.h"
#include "gui/canvas/localfiles.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/canvas/text_cache.h"
#include "gui/canvas/workers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace beb::gui {

namespace {

const QColor kMoneyGreen(192, 220, 192);

// The save dialog: default suffix "beb", plan files only, asks before
// replacing an existing file, resizable.
QString askSaveFile(QWidget* parent, const QString& suggested) {
    return chooseSaveFile(parent, QStringLiteral("Speichern unter"), suggested,
                          QStringLiteral("Beeinflussungsdatei (*.beb)"), QStringLiteral("beb"));
}

// The open dialog of "Ufw Datei laden": current-sketch files only.
QString chooseSketchFile(QWidget* parent) {
    return chooseOpenFile(parent, QStringLiteral("Stromskizze laden"), QString(),
                          QStringLiteral("Stromskizzendatei (*.bebufw)"));
}

// A magnifying glass with a plus or a minus for the zoom buttons.
QIcon magnifier(bool plus) {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(230, 240, 255));
    p.drawEllipse(QRectF(2, 2, 11, 11));
    p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 12), QPointF(17.5, 17.5));
    p.setPen(QPen(QColor(0, 0, 160), 1.6));
    p.drawLine(QPointF(4.5, 7.5), QPointF(10.5, 7.5));
    if (plus) p.drawLine(QPointF(7.5, 4.5), QPointF(7.5, 10.5));
    return QIcon(pm);
}

QToolButton* toolButton(QToolBar* bar, const QString& hint) {
    auto* b = new QToolButton(bar);
    b->setAutoRaise(true);
    if (!hint.isEmpty()) {
        setHint(b, hint);
        b->setToolTip(hint.trimmed());
    }
    bar->addWidget(b);
    return b;
}

} // namespace

// ---------------------------------------------------------------------------

PlanPaintBox::PlanPaintBox(TBebPlanForm& form) : form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("Planflaeche"));
    // The plan's keys (Shift steps the cross-section's case) reach the
    // window through the drawing area, which keeps the focus.
    setFocusPolicy(Qt::StrongFocus);
    // A tile painted off this thread is put on the screen where it belongs.
    plan_.arrived = [this](const QRect& r) { update(r); };
    aktionslog::Beschaeftigt(this, [this] { return plan_.pending(); });
    aktionslog::Speicher(this, [this] {
        std::vector<std::pair<const char*, double>> v = plan_.memory();
        const TextCacheSize t = TextCacheNow();
        v.emplace_back("schriften", double(t.fonts));
        v.emplace_back("texte", double(t.texts));
        return v;
    });
    ruhe_ = new QTimer(this);
    ruhe_->setSingleShot(true);
    ruhe_->setInterval(kRuheMs);
    connect(ruhe_, &QTimer::timeout, this, &PlanPaintBox::ruhen);
}

PlanImage::Key PlanPaintBox::key() const {
    const PlanDocument& doc = form_.document();
    PlanImage::Key key;
    key.zoom = form_.PlanZoom();
    key.timerRunning = form_.timerRunning();
    key.dragMode = int(doc.DragMode);
    key.changed = doc.Changed;
    key.fileName = doc.FFileName;
    key.area = size();
    // The screen's own pixels: at 150 % the plan is drawn at 150 %, sharp.
    key.scale = devicePixelRatioF();
    return key;
}

void PlanPaintBox::ruhen() {
    // While a dialog is open the user is not idle: its end paints, and the
    // timer starts again.
    if (plan_.pending() || QApplication::activeModalWidget()) return;
    const QRect sichtbar = visibleRegion().boundingRect();
    MemoryReleaseWhenIdle([this, sichtbar] { plan_.trim(sichtbar); },
                          [](double ms) { aktionslog::SpeicherZeile("freigabe", ms); });
}

void PlanPaintBox::zeigenSofort() {
    // The tiles of what shows are waited for: the notes after opening a
    // plan stand in front of the plan, not of white.
    repaint();
    plan_.settle();
    repaint();
}

namespace {
QRect Bereich(const TRect& r) {
    return r.Right > r.Left && r.Bottom > r.Top ? QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)) : QRect();
}
} // namespace

void PlanPaintBox::overlayMoved() {
    // The overlays stand at the view's corner: scrolled with the plan, what
    // showed of them stays where it was, and where they are now only the
    // strip scrolled in would be painted. Both places are painted whole.
    QImage bild(1, 1, QImage::Format_RGB32);
    QPainter p(&bild);
    QtCanvas mass(p, CanvasMapping::screen());
    DisplayList overlay(mass);
    form_.paintOverlay(overlay);
    const QRect neu = Bereich(overlay.Bounds());
    update(overlay_);
    update(neu);
    overlay_ = neu;
}

void PlanPaintBox::paintEvent(QPaintEvent* event) {
    // The plan from its tiles (the plan recorded anew after an edit), the
    // overlays of the mouse on top, drawn every time.
    const QRect r = event->rect();
    if (r.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const PlanImage::Key k = key();
    try {
        AusgelasseneFiguren().store(0);
        plan_.paint(painter, r, visibleRegion().boundingRect(), k, PlanDrawingOf(form_.document(), k.zoom, k.timerRunning));
        QtCanvas canvas(painter, CanvasMapping::screen());
        // Recorded first, so that its place is known when the plan scrolls.
        DisplayList overlay(canvas);
        form_.paintOverlay(overlay);
        overlay.Replay(canvas);
        overlay_ = Bereich(overlay.Bounds());
        // A figure left out is told once for the window; the rest is drawn.
        form_.paintSucceeded();
        if (const std::string ausgelassen = AusgelasseneFigurenNehmen(); !ausgelassen.empty())
            form_.figuresLeftOut(QString::fromStdString(ausgelassen));
        form_.gemalt(!plan_.pending());
        if (!form_.waitingPicture()) aktionslog::Gemalt();
    } catch (const std::exception& e) {
        // What was drawn up to the error stays; the error is told once.
        form_.paintFailed(QString::fromUtf8(e.what()));
    }
    // Idle once what shows is whole.
    if (plan_.pending())
        ruhe_->stop();
    else
        ruhe_->start();
}

void PlanPaintBox::planChanged() {
    PlanEdited(plan_, form_.document());
    update();
}

void PlanPaintBox::mousePressEvent(QMouseEvent* event) {
    MouseButton b = MouseButton::Left;
    if (event->button() == Qt::RightButton)
        b = MouseButton::Right;
    else if (event->button() == Qt::MiddleButton)
        b = MouseButton::Middle;
    else if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    form_.interaction().MouseDown(b, event->modifiers() & Qt::AltModifier, p.x(), p.y());
}

void PlanPaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    form_.interaction().MouseMove(event->modifiers() & Qt::AltModifier, p.x(), p.y());
    zeigeHinweis();
}

void PlanPaintBox::hinweisAuffrischen() {
    form_.interaction().HinweisAuffrischen();
    zeigeHinweis();
}

void PlanPaintBox::zeigeHinweis() {
    PlanInteraction& in = form_.interaction();
    switch (in.Cursor()) {
    case PlanCursor::Drag: setCursor(Qt::OpenHandCursor); break;
    case PlanCursor::MultiDrag: setCursor(Qt::DragCopyCursor); break;
    case PlanCursor::SizeAll: setCursor(Qt::SizeAllCursor); break;
    case PlanCursor::SizeNS: setCursor(Qt::SizeVerCursor); break;
    default: unsetCursor(); break;
    }
    const QString hint = QString::fromStdString(in.Hinweis());
    setHint(this, hint);
    setToolTip(plainToolTip(hint));
}

void PlanPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    form_.interaction().MouseUp(p.x(), p.y());
}

// ---------------------------------------------------------------------------

std::vector<std::pair<QString, QPoint>> TBebPlanForm::ziele() const {
    // For a script driving the window: the zoom buttons, the middle of what
    // shows, and the first TV table and signal whose middle shows; and the
    // zoom itself, in tenths, as "zoom=30,0".
    std::vector<std::pair<QString, QPoint>> z;
    z.emplace_back(QStringLiteral("zoom"), QPoint(int(std::lround(PlanZoom() * 10)), 0));
    auto mitte = [](const QWidget* w) { return w->mapToGlobal(w->rect().center()); };
    z.emplace_back(QStringLiteral("zoomplus"), mitte(zoomPlus_));
    z.emplace_back(QStringLiteral("zoomminus"), mitte(zoomMinus_));
    z.emplace_back(QStringLiteral("zoomeins"), mitte(zoomEins_));
    const QRect sichtbar = paintBox_->visibleRegion().boundingRect();
    if (sichtbar.isEmpty()) return z;
    z.emplace_back(QStringLiteral("flaeche"), paintBox_->mapToGlobal(sichtbar.center()));
    const double zoom = PlanZoom();
    // A point of the element, where nothing else lies if there is one
    // (then a press takes it at once), else where it is among the first
    // candidates: "tvwahl=k,n" says it is the k-th of n, the button of the
    // overlap chooser to click. The hit test runs on a list of its own; it
    // notes the parts under the point in the elements, as a mouse move does.
    // At most a few elements are tried, so that this stays quick.
    const QRect innen = sichtbar.adjusted(20, 20, -20, -20);
    struct Treffer {
        QPoint p;
        int k = 0, n = 0;
    };
    // Each point is a hit test of the whole plan: on a plan of ten thousand
    // TVs, a signal covered wherever it was tried took minutes, and the
    // script waiting for the places gave up. The search ends after a while
    // with what it found, for the TVs and for the signals each.
    auto frist = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    // A part's frame lies at its offset (a signal's frames at its origin,
    // as the hit test takes them).
    auto punkt = [&](const TRect& r, const TIDText& id, std::optional<Treffer>& best, TPoint off = {}) {
        if (r.Right <= r.Left || r.Bottom <= r.Top) return;
        static constexpr double kTeile[] = {0.5, 0.3, 0.7, 0.1, 0.9, 0.2, 0.8, 0.4, 0.6};
        for (const double fy : kTeile)
            for (const double fx : kTeile) {
                if (std::chrono::steady_clock::now() > frist) return;
                const QPoint p(int((r.Left + off.X + fx * (double(r.Right) - r.Left)) * zoom),
                               int((r.Top + off.Y + fy * (double(r.Bottom) - r.Top)) * zoom));
                if (!innen.contains(p)) continue;
                PlanHitState st;
                ObjekteDrunter(*doc_, st, p.x(), p.y(), false, false);
                const int n = std::min<int>(st.MFAnzahl, int(kMaxKandidaten));
                for (int k = 1; k <= n; ++k)
                    if (st.Kandidat(k).FF == id && (!best || n < best->n)) best = Treffer{p, k, n};
                if (best && best->n == 1) return;
            }
    };
    auto ziel = [&](const char* name, const std::optional<Treffer>& t) {
        if (!t) return;
        z.emplace_back(QString::fromLatin1(name), paintBox_->mapToGlobal(t->p));
        z.emplace_back(QString::fromLatin1(name) + QStringLiteral("wahl"), QPoint(t->k, t->n));
    };
    constexpr int kVersuche = 12;
    std::optional<Treffer> tv;
    int versuche = 0;
    for (const TTeilVerb* t = doc_->TVKette; t && versuche < kVersuche && !(tv && tv->n == 1); t = t->FTVNachF) {
        const QRect r(QPoint(int(t->FPoints.Left * zoom), int(t->FPoints.Top * zoom)),
                      QPoint(int(t->FPoints.Right * zoom), int(t->FPoints.Bottom * zoom)));
        if (!innen.intersects(r)) continue;
        ++versuche;
        for (const TRect* b : {&t->FPoints, &t->Bereich2}) punkt(*b, t->FIndex, tv, t->Null);
    }
    ziel("tv", tv);
    std::optional<Treffer> sig;
    versuche = 0;
    frist = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    // Signals lie under their lines and tables: the first one found will do,
    // as each try is a hit test of the whole plan per point.
    for (const TSignal* s = doc_->Signalkette; s && versuche < kVersuche && !sig; s = s->FSINachF) {
        const QRect r(QPoint(int((s->FPoints.Left + s->Null.X) * zoom), int((s->FPoints.Top + s->Null.Y) * zoom)),
                      QPoint(int((s->FPoints.Right + s->Null.X) * zoom), int((s->FPoints.Bottom + s->Null.Y) * zoom)));
        if (!innen.intersects(r)) continue;
        ++versuche;
        for (const TRect* b : {&s->FPoints, &s->Bereichkm}) punkt(*b, s->FIndex, sig, s->Null);
    }
    ziel("signal", sig);
    return z;
}

// ---------------------------------------------------------------------------

TBebPlanForm::TBebPlanForm(THauptForm* main)
    : PlanSubWindowBase(main), saveFileChooser(askSaveFile), skizzeFileChooser(chooseSketchFile),
      rettungsPlatz_(RettungsPlatz::Belegen(RescueDirOf(main->host()))),
      doc_(std::make_unique<PlanDocument>(main->host())) {
    setObjectName(QStringLiteral("BebPlanForm"));
    // A rescue file of this window's own, in the user's data folder.
    doc_->Dateiretter = rettungsPlatz_.Pfad();
    doc_->Parallel = [](int n, const std::function<void(int)>& job) { OnWorkers(n, job); };
    setWindowIcon(QApplication::windowIcon());

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Tool bar: save, then the zoom controls.
    auto* bar = new QToolBar(QStringLiteral("Gleisplan ändern"), body);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setIconSize(QSize(20, 20));
    saveButton_ = toolButton(bar, QStringLiteral("  Plan speichern"));
    saveButton_->setObjectName(QStringLiteral("SpeicherToolButton"));
    saveButton_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(saveButton_, &QToolButton::clicked, this, [this] { CmSaveClick(); });
    druckButton_ = toolButton(bar, QStringLiteral("  Plan drucken"));
    druckButton_->setObjectName(QStringLiteral("ButtonDrucken"));
    druckButton_->setText(QStringLiteral("Drucken"));
    connect(druckButton_, &QToolButton::clicked, this, [this] { interaction_->DruckGleis(); });
    schiebenButton_ = toolButton(
        bar, QStringLiteral("  Planteil rechts oder unter der Maus nach rechts/links oder rauf/runter verschieben"));
    schiebenButton_->setObjectName(QStringLiteral("ToolButtonSchieben"));
    schiebenButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    schiebenButton_->setCheckable(true);
    connect(schiebenButton_, &QToolButton::clicked, this, [this] { interaction_->ToolButtonSchieben(); });
    bar->addSeparator();
    zoomPlus_ = toolButton(bar, {});
    zoomPlus_->setObjectName(QStringLiteral("SpeedButton2"));
    zoomPlus_->setIcon(magnifier(true));
    connect(zoomPlus_, &QToolButton::clicked, this, &TBebPlanForm::Zoomplus);
    zoomMinus_ = toolButton(bar, {});
    zoomMinus_->setObjectName(QStringLiteral("SpeedButton3"));
    zoomMinus_->setIcon(magnifier(false));
    connect(zoomMinus_, &QToolButton::clicked, this, &TBebPlanForm::Zoomminus);
    zoomEins_ = toolButton(bar, QStringLiteral("  Plan Normalgröße"));
    zoomEins_->setObjectName(QStringLiteral("SpeedButton4"));
    zoomEins_->setText(QStringLiteral("1"));
    connect(zoomEins_, &QToolButton::clicked, this, &TBebPlanForm::Zoomeins);
    zoomBar_ = new QScrollBar(Qt::Horizontal, bar);
    zoomBar_->setObjectName(QStringLiteral("PlanZoomScrollBar"));
    zoomBar_->setRange(0, ZoomBarMax);
    zoomBar_->setPageStep(1);
    zoomBar_->setFixedWidth(120);
    setHint(zoomBar_, QStringLiteral("  Plan vergrößern/verkleinern"));
    zoomBar_->setToolTip(QStringLiteral("Plan vergrößern/verkleinern"));
    connect(zoomBar_, &QScrollBar::valueChanged, this, &TBebPlanForm::PlanZoomScrollBarChange);
    bar->addWidget(zoomBar_);
    label1_ = new QLabel(bar);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setMinimumWidth(150);
    bar->addWidget(label1_);
    inhaltButton_ = toolButton(bar, {});
    inhaltButton_->setObjectName(QStringLiteral("ObjektButton"));
    inhaltButton_->setText(QStringLiteral("In"));
    connect(inhaltButton_, &QToolButton::clicked, this, [this] { showCoverSheet(this, document()); });
    auto* alle = toolButton(bar, {});
    alle->setObjectName(QStringLiteral("SpeedButton1"));
    alle->setText(QStringLiteral("Z"));
    connect(alle, &QToolButton::clicked, this, [this] { interaction_->ObjekteAlle(); });
    auto* format = toolButton(bar, QStringLiteral("  Schriftfeld"));
    format->setObjectName(QStringLiteral("ProjekFormatButton"));
    format->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(format, &QToolButton::clicked, this, [this] { interaction_->ProjekFormat(); });
    layout->addWidget(bar);

    // The drawing area on the money-green scroll box.
    scrollBox_ = new QScrollArea(body);
    scrollBox_->setObjectName(QStringLiteral("ScrollBebPlanBox"));
    QPalette green = scrollBox_->palette();
    green.setColor(QPalette::Window, kMoneyGreen);
    scrollBox_->setPalette(green);
    scrollBox_->setBackgroundRole(QPalette::Window);
    scrollBox_->viewport()->setAutoFillBackground(true);
    paintBox_ = new PlanPaintBox(*this);
    paintBox_->setMouseTracking(true);
    scrollBox_->setWidget(paintBox_);
    for (QScrollBar* bar : {scrollBox_->horizontalScrollBar(), scrollBox_->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, paintBox_, &PlanPaintBox::overlayMoved);
    scrollBox_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(scrollBox_, 1);
    setWidget(body);
    resize(640, 480);

    // The "&Datei" menu that replaces the main window's while this window is active.
    datei_ = new QMenu(QStringLiteral("&Datei"), this);
    datei_->setObjectName(QStringLiteral("PlanDatei"));
    datei_->addAction(QStringLiteral("&Neu"), main, &THauptForm::MDINewClick);
    datei_->addAction(QStringLiteral("Öffnen"), QKeySequence(Qt::Key_F2), main, &THauptForm::MDIOpenClick);
    datei_->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Speichern"), this,
                      [this] { CmSaveClick(); });
    datei_->addAction(QStringLiteral("Speichern &unter"), this, [this] { CmSaveAsClick(); });
    datei_->addAction(QStringLiteral("&Drucken"), this, [this] { interaction_->DruckGleis(); });
    datei_->addAction(QStringLiteral("Inhaltsverzeichnis"), QKeySequence(Qt::Key_F12), this,
                      [this] { showCoverSheet(this, document()); });
    datei_->addSeparator();
    datei_->addAction(QStringLiteral("&Beenden"), main, &THauptForm::FileExit);

    bearb_ = new QMenu(QStringLiteral("Bearbeitung"), this);
    bearb_->setObjectName(QStringLiteral("Bearbeitung"));
    auto checkable = [](QAction* a, bool on) {
        a->setCheckable(true);
        a->setChecked(on);
        return a;
    };
    gvAnzeigeAct_ = checkable(bearb_->addAction(QStringLiteral("Geamtverbindungsanzeige"), QKeySequence(Qt::Key_F7),
                                                this, [this] { interaction_->Geamtverbindungsanzeige(); }),
                              false);
    profilAct_ = checkable(bearb_->addAction(QStringLiteral("Profilanzeige"), QKeySequence(Qt::Key_F8), this,
                                             [this] { interaction_->Profilanzeige(); }),
                           true);
    berechnungAct_ = checkable(bearb_->addAction(QStringLiteral("Berechnung aktiv"), QKeySequence(Qt::Key_F9), this,
                                                 [this] { interaction_->BerechnungAktiv(); }),
                               true);
    bearb_->addAction(QStringLiteral("Schriftfeld"), QKeySequence(Qt::Key_F10), this,
                      [this] { interaction_->ProjekFormat(); });
    bearb_->addAction(QStringLiteral("alle Objekte"), QKeySequence(Qt::Key_F11), this,
                      [this] { interaction_->ObjekteAlle(); });
    einr_ = new QMenu(QStringLiteral("Einrichten"), this);
    einr_->setObjectName(QStringLiteral("Einrichten"));
    grafListeAct_ = checkable(
        einr_->addAction(QStringLiteral("grafische Liste"), this, [this] { interaction_->GrafischeListe(); }), false);
    lageplanAct_ = checkable(
        einr_->addAction(QStringLiteral("Lageplanskizze"), this, [this] { interaction_->Lageplan(); }), true);
    // The menu actions' short-cuts work while the plan window has the focus.
    for (QAction* a : bearb_->actions()) addAction(a);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("BebplanNeu"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { paintBox_->update(); });

    interaction_ = std::make_unique<PlanInteraction>(*doc_, *this, *this, main->messages());
    // The rescue file is written on a thread of its own once the window is
    // idle after an edit; the outcome comes back to this thread.
    interaction_->RettungImHintergrund(&rettung_);
    rettung_.FertigMelden([this] {
        QMetaObject::invokeMethod(this, [this] { interaction_->RettungsErgebnis(); }, Qt::QueuedConnection);
    });
    rettungTimer_ = new QTimer(this);
    rettungTimer_->setSingleShot(true);
    connect(rettungTimer_, &QTimer::timeout, this, [this] {
        rettungNachMalen_ = false;
        interaction_->RettungJetzt();
    });
    showSwitches();
    aktionslog::Ziele(this, [this] { return ziele(); });

    // Shown or activated, the window hands its keys to the drawing area
    // at once, not only after a click into the plan.
    connect(main->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (w == this) paintBox_->setFocus(Qt::ActiveWindowFocusReason);
    });
    setFocusProxy(paintBox_);

    // Key preview and the wheel: the window sees them before its controls.
    watch(this);
    for (QWidget* w : findChildren<QWidget*>()) watch(w);

    zoom_.SetZoom(ZoomStart);
    doc_->FPlanZoom = zoom_.Zoom();
    UpdateZooming();
}

TBebPlanForm::~TBebPlanForm() {
    timer_->stop();
    // An edit whose rescue file is not written yet is written now, and the
    // window waits for the disk.
    rettung_.FertigMelden(nullptr);
    interaction_->RettungAbschliessen(false);
    // The controls go before the document they show.
    QWidget* body = widget();
    setWidget(nullptr);
    delete body;
}

std::vector<MenuGroup> TBebPlanForm::menus() const { return {{0, datei_}, {1, bearb_}, {3, einr_}}; }

MessageService& TBebPlanForm::messages() const { return mainForm()->messages(); }

void TBebPlanForm::watch(QObject* o) { o->installEventFilter(this); }

void TBebPlanForm::childEvent(QChildEvent* event) {
    PlanSubWindowBase::childEvent(event);
    if (event->added() && event->child()->isWidgetType()) watch(event->child());
}

// The caption holds the file name, in the file system's bytes.
void TBebPlanForm::showCaption() { setShownTitle(this, fileNameShown(doc_->Caption)); }

void TBebPlanForm::NeuesModell() {
    doc_->NeuesModell();
    GlobalPrintSettings().NeuerPlanStempel = false;
    showCaption();
    showSwitches();
    UpdateZooming();
}

void TBebPlanForm::LoadFromFile(const QString& fileName) {
    // The window shows at once, its drawing area empty while the plan is
    // read and calculated; then the part in view is drawn first, the rest
    // once idle.
    paintBox_->hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    paintBox_->show();
    // The reader's notes wait until the plan is calculated and painted: a
    // box opened while reading held the calculation until it was closed,
    // and its loop drew the whole sheet uncalculated behind it meanwhile.
    struct Gesammelt : MessageService {
        MessageService& weiter;
        std::vector<std::pair<std::string, MsgKind>> warten;
        explicit Gesammelt(MessageService& w) : weiter(w) {}
        MsgAnswer show(const std::string& text, MsgKind kind) override {
            if (kind == MsgKind::Confirmation) return weiter.show(text, kind);
            warten.emplace_back(text, kind);
            return MsgAnswer::Ok;
        }
        void zeigen() {
            for (const auto& [text, kind] : std::exchange(warten, {})) weiter.show(text, kind);
        }
    } gesammelt(messages());
    try {
        beb::LoadFromFile(*doc_, fileNameFromQt(fileName), gesammelt);
    } catch (const std::exception& e) {
        // A refused file leaves no window: what was read before the damage
        // is no plan to work on, and its caption would still say "wait".
        gesammelt.zeigen();
        messages().show(e.what(), MsgKind::Error);
        closeAgreed_ = true;
        close();
        return;
    }
    SetPlanZoom(doc_->FPlanZoom);
    showCaption();
    showSwitches();
    if (!gesammelt.warten.empty()) {
        // The plan in view first, the notes in front of it.
        paintBox_->zeigenSofort();
        gesammelt.zeigen();
    }
}

// --- zoom -------------------------------------------------------------------

void TBebPlanForm::SetPlanZoom(double x) {
    zoom_.SetZoom(x);
    doc_->FPlanZoom = zoom_.Zoom();
    UpdateZooming();
}

void TBebPlanForm::UpdateZooming() {
    const int w = std::max(0, PlanPixels(doc_->PlanmaxBreite, zoom_.Zoom()));
    const int h = std::max(0, PlanPixels(doc_->PlanmaxHoehe, zoom_.Zoom()));
    paintBox_->setFixedSize(w, h);
    {
        // The bar's own change event is part of ZoomState already.
        const QSignalBlocker block(zoomBar_);
        zoomBar_->setValue(zoom_.BarPosition());
    }
    label1_->setText(QString::fromStdString(zoom_.Label()));
    paintBox_->planChanged();
}

void TBebPlanForm::Zoomplus() {
    zoom_.ZoomIn();
    SetPlanZoom(zoom_.Zoom());
}

void TBebPlanForm::Zoomminus() {
    zoom_.ZoomOut();
    SetPlanZoom(zoom_.Zoom());
}

void TBebPlanForm::Zoomeins() { SetPlanZoom(1); }

void TBebPlanForm::PlanZoomScrollBarChange(int position) {
    zoom_.SetFromBar(position);
    doc_->FPlanZoom = zoom_.Zoom();
    UpdateZooming();
}

void TBebPlanForm::wheelNotches(int notches) {
    QScrollBar* v = scrollBox_->verticalScrollBar();
    v->setValue(v->value() + notches * WheelStep(zoom_.Zoom()));
    paintBox_->update();
}

void TBebPlanForm::figuresLeftOut(const QString& text) {
    if (leftOutTold_) return;
    leftOutTold_ = true;
    QTimer::singleShot(0, this, [this, text] { messages().show(text.toStdString(), MsgKind::Warning); });
}

void TBebPlanForm::paintFailed(const QString& text) {
    // Every paint would fail again the same way: one box, and not from
    // inside the paint event.
    if (text == lastPaintError_) return;
    lastPaintError_ = text;
    QTimer::singleShot(0, this, [this, text] { messages().show(text.toStdString(), MsgKind::Error); });
}

// --- saving -----------------------------------------------------------------

bool TBebPlanForm::CmSaveClick() {
    std::string error;
    bool needsName = false;
    if (CmSave(*doc_, messages(), error, needsName)) return true;
    if (needsName) return CmSaveAsClick();
    if (!error.empty()) messages().show(error, MsgKind::Error); // empty: the user chose not to overwrite
    return false;
}

bool TBebPlanForm::CmSaveAsClick() {
    const QString file = saveFileChooser ? saveFileChooser(this, fileNameToQt(doc_->FFileName)) : QString();
    if (file.isEmpty()) return false;
    std::string error;
    if (!SpeichernUnter(*doc_, fileNameFromQt(file), error)) {
        messages().show(error, MsgKind::Error);
        return false;
    }
    showCaption();
    return true;
}

// --- closing, keys, wheel ---------------------------------------------------

bool TBebPlanForm::CloseQuery() {
    return PlanCloseQuery(doc_->Changed, doc_->FFileName, messages(), [this] { return CmSaveClick(); });
}

bool TBebPlanForm::RettungImLeerlauf() {
    // After the repaint the edit asked for; a window that paints nothing
    // (hidden) writes a quarter second later all the same.
    rettungNachMalen_ = true;
    if (!rettungTimer_->isActive()) rettungTimer_->start(250);
    return true;
}

void TBebPlanForm::gemalt(bool ganz) {
    if (!rettungNachMalen_ || !ganz) return;
    rettungNachMalen_ = false;
    // Zero: when the events waiting now are done.
    rettungTimer_->start(0);
}

void TBebPlanForm::closeEvent(QCloseEvent* event) {
    if (!closeAgreed_ && !CloseQuery()) {
        event->ignore();
        return;
    }
    PlanSubWindowBase::closeEvent(event);
}

void TBebPlanForm::FormTasteD(const QKeyEvent& event) {
    const bool shift = (event.modifiers() & Qt::ShiftModifier) || event.key() == Qt::Key_Shift;
    if (QueranzeigeWeiter(*doc_, shift)) paintBox_->planChanged();
}

bool TBebPlanForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A key travels from the focus widget up through its parents; the
        // window looks at it once, where it starts, and never swallows it.
        QWidget* focus = QApplication::focusWidget();
        const bool focusInside = focus && (focus == this || isAncestorOf(focus));
        if ((focusInside && watched == focus) || (!focusInside && watched == this))
            FormTasteD(*static_cast<QKeyEvent*>(event));
        return false;
    }
    case QEvent::Wheel: {
        // Anywhere over the window the wheel scrolls the plan by whole
        // notches, by the zoom's step alone.
        auto* wheel = static_cast<QWheelEvent*>(event);
        wheelRest_ += wheel->angleDelta().y();
        const int notches = wheelRest_ / 120;
        wheelRest_ -= notches * 120;
        if (notches != 0) wheelNotches(-notches);
        return true;
    }
    default:
        return false;
    }
}

// --- interaction: what needs a person ----------------------------------------

void TBebPlanForm::showSwitches() {
    if (!interaction_) return;
    const PlanInteraction& in = *interaction_;
    const QSignalBlocker b1(schiebenButton_);
    schiebenButton_->setChecked(in.Einf());
    schiebenButton_->setIcon(style()->standardIcon(in.Einf() ? QStyle::SP_ArrowDown : QStyle::SP_ArrowRight));
    berechnungAct_->setChecked(in.BerechnungAktivChecked());
    gvAnzeigeAct_->setChecked(in.GVAnzeigeChecked());
    profilAct_->setChecked(in.ProfilanzeigeChecked());
    grafListeAct_->setChecked(doc_->GrafListe);
    lageplanAct_->setVisible(in.LageplanVisible());
    lageplanAct_->setChecked(in.LageplanChecked());
}

bool TBebPlanForm::NeuObjektAuswahl(TElement& gruppe, TEArt& art, std::string& name) {
    if (neuObjektChooser) return neuObjektChooser(gruppe, art, name);
    auto* dlg = registeredDialog<TNeuObjektAuswahl>();
    return dlg && dlg->Edit(gruppe, art, name);
}

std::int32_t TBebPlanForm::Mehrfachauswahl(const OverlapDialog& d) {
    if (overlapChooser) return overlapChooser(d);
    TOverlapDialog dlg(d, this);
    return dlg.ask();
}

void TBebPlanForm::AlleObjekte(PlanDocument& doc, TElement& gruppe, TIDText& id) {
    if (alleObjekteChooser) return alleObjekteChooser(doc, gruppe, id);
    if (auto* dlg = registeredDialog<TMfach>()) dlg->EditAll(doc, gruppe, id);
}

void TBebPlanForm::Drucken() {
    if (printDialog) return printDialog();
    showPrintDialog(this, *doc_);
}

void TBebPlanForm::Neuzeichnen() {
    // Asked for by the interaction only, which brought the plan up to date.
    paintBox_->planChanged();
    // The status bar names what lies under the mouse as it is after the
    // edit (a renamed element by its new name), without waiting for a move.
    if (paintBox_->underMouse()) paintBox_->hinweisAuffrischen();
}

void TBebPlanForm::OverlayNeuzeichnen() { paintBox_->update(); }

void TBebPlanForm::Pausenbild() {
    pausenbild_ = true;
    paintBox_->repaint();
    pausenbild_ = false;
}

void TBebPlanForm::Timer(bool an) {
    timerRunning_ = an;
    if (an) {
        timer_->start();
        // The timer is part of the kept picture's key: the plan is compared
        // anew without marking any element changed.
        paintBox_->update();
    } else {
        timer_->stop();
    }
}

void TBebPlanForm::Flaechengroesse() { UpdateZooming(); }

void TBebPlanForm::SchalterGeaendert() { showSwitches(); }

void TBebPlanForm::Fehler(const std::string& text) { messages().show(text, MsgKind::Error); }

void TBebPlanForm::Hinweis(const std::string& text) { messages().show(text, MsgKind::Information); }

std::string TBebPlanForm::SkizzeDateiWaehlen() {
    const QString file = skizzeFileChooser ? skizzeFileChooser(this) : QString();
    return fileNameFromQt(file);
}

void TBebPlanForm::paintOverlay(Canvas& c) {
    const int h = scrollBox_->horizontalScrollBar()->value();
    const int xPos = Round(h / 2.0L);
    const int yPos = Round(scrollBox_->verticalScrollBar()->value() / 2.0L);
    // The cross-section pop-up ends at the right edge of what the window
    // shows of the plan (its frame reaches 60 units past xPosQuer).
    const int sichtbar = std::min(scrollBox_->viewport()->width(), paintBox_->width());
    const int xPosQuer = Round((h + sichtbar) / 2.0L) - 60;
    interaction_->PaintOverlay(c, zoom_.Zoom(), xPos, yPos, xPosQuer);
    if (pausenbild_) beb::Pausenbild(*doc_->Schriftfeld, c, TDarstellung::stPlan, xPos, yPos);
}

// Every dialog the plan window opens is one of the application's
// (ApplicationDialogs), made at start-up; one missing is a mistake in the
// program that the dialog-wiring test catches, not something to tell the
// user.
template <class T> T* TBebPlanForm::registeredDialog() {
    T* dlg = mainForm()->dialogs().get<T>();
    Q_ASSERT_X(dlg, "registeredDialog", formNameOf<T>().data());
    return dlg;
}

// The element dialogs are found by their opener: the entry that opens an
// element of the kind names the dialog.
template <class O, class... A> bool TBebPlanForm::openElementDialog(A&&... a) {
    const auto [dlg, open] = mainForm()->dialogs().opener<O>();
    Q_ASSERT_X(dlg && open && *open, "openElementDialog", "no application dialog opens this element");
    return dlg && open && *open && (*open)(dlg, std::forward<A>(a)...);
}

bool TBebPlanForm::editGleis(TGleis& e, PlanDocument& doc, const DialogRequest& r) {
    return openElementDialog<ElementOpener<TGleis>>(e, doc, r);
}

bool TBebPlanForm::editSignal(TSignal& e, PlanDocument& doc, const DialogRequest& r) {
    return openElementDialog<ElementOpener<TSignal>>(e, doc, r);
}

bool TBebPlanForm::editStrecke(TStrecke& e, PlanDocument& doc, const DialogRequest& r) {
    return openElementDialog<ElementOpener<TStrecke>>(e, doc, r);
}

bool TBebPlanForm::editTV(TTeilVerb& e, PlanDocument& doc, const DialogRequest& r,
                          const std::vector<std::string>& olListe) {
    return openElementDialog<TVOpener>(e, doc, r, olListe);
}

bool TBebPlanForm::editStempel(TStempel& e, PlanDocument& doc, const DialogRequest& r) {
    return openElementDialog<ElementOpener<TStempel>>(e, doc, r);
}

bool TBebPlanForm::editSchriftfeld(PlanDocument& doc, std::int32_t& x, std::int32_t& y) {
    return openElementDialog<SchriftfeldOpener>(doc, x, y);
}

} // namespace beb::gui
