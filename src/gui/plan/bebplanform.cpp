#include "gui/plan/bebplanform.h"

#include "gui/print/druckdialog.h"

#include "core/app/closequery.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_keys.h"
#include "core/plan/plan_paint.h"
#include "gui/app/hints.h"
#include "gui/app/mainwindow.h"
#include "gui/canvas/qtcanvas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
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
#include <exception>

namespace beb::gui {

namespace {

const QColor kMoneyGreen(192, 220, 192);

// The save dialog: default suffix "beb", plan files only, asks before
// replacing an existing file, resizable.
QString chooseSaveFile(QWidget* parent, const QString& suggested) {
    QFileDialog dlg(parent, QStringLiteral("Speichern unter"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(QStringLiteral("beb"));
    dlg.setNameFilter(QStringLiteral("Beeinflussungsdatei(*.beb) (*.beb)"));
    dlg.setOption(QFileDialog::DontConfirmOverwrite, false);
    dlg.setSizeGripEnabled(true);
    if (!suggested.isEmpty()) {
        const QFileInfo info(suggested);
        dlg.setDirectory(info.absolutePath());
        dlg.selectFile(info.fileName());
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().front();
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
}

void PlanPaintBox::paintEvent(QPaintEvent* event) {
    // The exposed part is drawn into a backing image first; the plan is drawn
    // whole each time, nothing is kept between paints.
    const QRect r = event->rect();
    if (r.isEmpty()) return;
    QImage img(r.size(), QImage::Format_RGB32);
    if (img.isNull()) return;
    img.fill(Qt::white);
    {
        QPainter painter(&img);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.translate(-r.topLeft());
        QtCanvas canvas(painter, CanvasMapping::screen());
        try {
            PaintPlan(form_.document(), canvas, form_.PlanZoom(), form_.timerRunning());
            form_.paintSucceeded();
        } catch (const std::exception& e) {
            // What was drawn up to the error stays; the error is told once.
            form_.paintFailed(QString::fromUtf8(e.what()));
        }
    }
    QPainter(this).drawImage(r.topLeft(), img);
}

// ---------------------------------------------------------------------------

TBebPlanForm::TBebPlanForm(THauptForm* main)
    : PlanSubWindowBase(main), saveFileChooser(chooseSaveFile),
      doc_(std::make_unique<PlanDocument>(main->host())) {
    setObjectName(QStringLiteral("BebPlanForm"));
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
    scrollBox_->setWidget(paintBox_);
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
    datei_->addAction(QStringLiteral("&Drucken"), this, [this] { showPrintDialog(this, document()); });
    datei_->addSeparator();
    datei_->addAction(QStringLiteral("&Beenden"), main, &THauptForm::FileExit);

    // Key preview and the wheel: the window sees them before its controls.
    watch(this);
    for (QWidget* w : findChildren<QWidget*>()) watch(w);

    zoom_.SetZoom(ZoomStart);
    doc_->FPlanZoom = zoom_.Zoom();
    UpdateZooming();
}

TBebPlanForm::~TBebPlanForm() {
    // The controls go before the document they show.
    QWidget* body = widget();
    setWidget(nullptr);
    delete body;
}

std::vector<MenuGroup> TBebPlanForm::menus() const { return {{0, datei_}}; }

MessageService& TBebPlanForm::messages() const { return mainForm()->messages(); }

void TBebPlanForm::watch(QObject* o) { o->installEventFilter(this); }

void TBebPlanForm::childEvent(QChildEvent* event) {
    PlanSubWindowBase::childEvent(event);
    if (event->added() && event->child()->isWidgetType()) watch(event->child());
}

void TBebPlanForm::showCaption() { setWindowTitle(QString::fromStdString(doc_->Caption)); }

void TBebPlanForm::NeuesModell() {
    doc_->NeuesModell();
    showCaption();
    UpdateZooming();
}

void TBebPlanForm::LoadFromFile(const QString& fileName) {
    try {
        beb::LoadFromFile(*doc_, fileName.toStdString(), messages());
    } catch (const std::exception& e) {
        // The window keeps the waiting caption and what could be read.
        messages().show(e.what(), MsgKind::Error);
        UpdateZooming();
        return;
    }
    SetPlanZoom(doc_->FPlanZoom);
    showCaption();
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
    paintBox_->update();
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
    if (CmSave(*doc_, error, needsName)) return true;
    if (needsName) return CmSaveAsClick();
    messages().show(error, MsgKind::Error);
    return false;
}

bool TBebPlanForm::CmSaveAsClick() {
    const QString file = saveFileChooser ? saveFileChooser(this, QString::fromStdString(doc_->FFileName)) : QString();
    if (file.isEmpty()) return false;
    std::string error;
    if (!SpeichernUnter(*doc_, file.toStdString(), error)) {
        messages().show(error, MsgKind::Error);
        return false;
    }
    showCaption();
    return true;
}

// --- closing, keys, wheel ---------------------------------------------------

void TBebPlanForm::closeEvent(QCloseEvent* event) {
    if (!PlanCloseQuery(doc_->Changed, doc_->FFileName, messages(), [this] { return CmSaveClick(); })) {
        event->ignore();
        return;
    }
    PlanSubWindowBase::closeEvent(event);
}

void TBebPlanForm::FormTasteD(const QKeyEvent& event) {
    const bool shift = (event.modifiers() & Qt::ShiftModifier) || event.key() == Qt::Key_Shift;
    if (QueranzeigeWeiter(*doc_, shift)) paintBox_->update();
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

} // namespace beb::gui
