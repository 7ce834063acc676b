/*
 * Provides a dialog form with a zoomable, scrollable preview of a plan, and the modal loop that
 * lets such a dialog work on a copy of the plan. A PreviewModel holds zoom, centre and box; the
 * handlers change the model first, then applyLayout copies its layout to the surface, zoom bar,
 * label and scroll bars. Paints and bound actions run through a `within` hook, which
 * execOnWorkingCopy points at the copy for one opening and clears afterwards. Painting prefers a
 * prepared image of the exposed part and falls back to drawing directly.
 */
#include "gui/plan/dialogbase.h"

#include "core/plan/plan_document.h"
#include "core/base/display_list.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/controls/control_binder.h"
#include "gui/plan/plan_scene.h"
#include "gui/controls/qstr.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace beb::gui {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, QRect geo) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geo);
    // Inside a QDialog push buttons are auto-default, so Return would press whichever has the
    // focus; switched off, Return stays with the one button set as default.
    b->setAutoDefault(false);
    return b;
}

Qt::CursorShape cursorOf(PreviewCursor c) {
    switch (c) {
    case PreviewCursor::Cross: return Qt::CrossCursor;
    case PreviewCursor::Drag: return Qt::DragMoveCursor;
    case PreviewCursor::SizeAll: return Qt::SizeAllCursor;
    // Leaves the switch for the arrow below, which also catches a value outside the enumeration.
    case PreviewCursor::Default: break;
    }
    return Qt::ArrowCursor;
}

} // namespace

GrundFlaecheWidget::GrundFlaecheWidget(const PreviewModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("Grundflaeche"));
    // White whatever the scroll box's own colour.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Without tracking, Qt reports moves only while a button is held, and the pointer read-out
    // would stand still.
    setMouseTracking(true);
}

void VorschauMalen(QPainter& painter, const PreviewModel& model, const QRect& exposed) {
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The exposed part is recorded (its TVs on the worker threads) and
    // painted as a part of the whole surface's picture, at the screen's own
    // pixels, as the plan window paints its tiles: a plan's corner piled
    // with tables took most of a tenth of a second on one thread.
    const QTransform t = painter.transform();
    const QPaintDevice* geraet = painter.device();
    // Only a widget is painted at its device pixel ratio; other devices count one pixel per
    // surface unit.
    const double scale = geraet && geraet->devType() == QInternal::Widget ? geraet->devicePixelRatioF() : 1.0;
    const PreviewLayout& l = model.Layout();
    const QSize ganz(int(std::ceil(std::max(l.paintWidth, 0) * scale)), int(std::ceil(std::max(l.paintHeight, 0) * scale)));
    // QRect's right and bottom are inclusive, so the far edge is right + 1, rounded outwards and
    // then made inclusive again. At scale 1.5, columns 11 to 19 become pixels floor(16.5) = 16 to
    // ceil(30) - 1 = 29, so partly covered pixels are included.
    const QRect bereich(QPoint(int(std::floor(exposed.left() * scale)), int(std::floor(exposed.top() * scale))),
                        QPoint(int(std::ceil((exposed.right() + 1) * scale)) - 1,
                               int(std::ceil((exposed.bottom() + 1) * scale)) - 1));
    constexpr std::int64_t kMaxPixel = 8'000'000;
    // Only where the surface's pixels are the device's: at a scale between
    // whole numbers a box scrolled to some places lies half a device pixel
    // off, and Qt itself draws what lies there.
    const QTransform d = painter.deviceTransform();
    // The image is used only if the painter does no more than shift, the device adds no more than
    // scaling, and the offset falls on whole pixels; otherwise the image would be resampled. The
    // area is multiplied in 64 bits so that a large region cannot overflow int: 4000 by 2000 still
    // passes, 4000 by 2001 does not.
    if (t.type() <= QTransform::TxTranslate && d.type() <= QTransform::TxScale && d.dx() == std::round(d.dx()) &&
        d.dy() == std::round(d.dy()) && !bereich.isEmpty() && std::int64_t(bereich.width()) * bereich.height() <= kMaxPixel) {
        PreviewDrawing zeichnung(model);
        const PlanDrawing teile(
            [&](Canvas& c) { zeichnung.Begin(c); }, zeichnung.Parts(),
            [&](Canvas& c, std::size_t i) { zeichnung.Part(c, i); }, [&](Canvas& c) { zeichnung.End(c); });
        const QImage bild = PaintOnce(teile, bereich, ganz, scale);
        // A null image is not an error here: control falls through to the direct drawing below.
        if (!bild.isNull()) {
            painter.save();
            // The left factor applies first: image pixels shrink to surface units, then take the
            // painter's shift. At scale 1.5, pixel 15 lands on surface column 10, where it was
            // recorded.
            painter.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale) * t);
            painter.drawImage(bereich.topLeft(), bild);
            painter.restore();
            return;
        }
    }
    QtCanvas canvas(painter, CanvasMapping::screen());
    canvas.NurBereich(painter.combinedTransform().mapRect(QRectF(exposed)));
    PaintPreview(model, canvas);
}

void GrundFlaecheWidget::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    // The lambda refers to the local painter and event, so a hook must run it before returning.
    if (within) within([&] { VorschauMalen(painter, model_, e->rect()); });
    else VorschauMalen(painter, model_, e->rect());
}

int execOnWorkingCopy(QDialog& d, PlanDocument& doc, ElementInHand hand, ControlBinder& binder, bool everyClose,
                      const std::function<bool()>& open, const std::function<void()>& end,
                      GrundFlaecheWidget* preview) {
    // The order matters: both hooks are set before `open` runs, `end` runs on the copy before
    // Commit so that its changes are taken over, and `end` is skipped if the dialog did not show.
    // With everyClose false, a shown dialog that returns Rejected ends without Commit.
    WorkingCopy copy(doc, hand);
    const RunWithin within = [&copy](const std::function<void()>& f) { copy.Run(f); };
    // The dialog outlives this opening: nothing of it runs on the copy after.
    struct Unbind {
        ControlBinder& b;
        GrundFlaecheWidget* p;
        // Declared after copy, this guard is destroyed before it, also when an exception leaves
        // the function, so no hook keeps a reference to a dead copy.
        ~Unbind() {
            b.within = nullptr;
            if (p) p->within = nullptr;
        }
    } unbind{binder, preview};
    binder.within = within;
    if (preview) preview->within = within;
    bool shows = false;
    copy.Run([&] { shows = open(); });
    int r = QDialog::Rejected;
    if (shows) {
        r = d.exec();
        copy.Run(end);
    }
    if (!shows || everyClose || r == QDialog::Accepted) copy.Commit();
    return r;
}

void TQuellEdit::Within(const std::function<void()>& f) {
    // Asks the preview's hook, which execOnWorkingCopy sets and clears, so the dialog keeps no
    // second state of its own.
    if (flaeche_->within) flaeche_->within(f);
    else f();
}

void GrundFlaecheWidget::mouseMoveEvent(QMouseEvent* e) { emit mouseMoved(e->position().toPoint()); }

void GrundFlaecheWidget::mousePressEvent(QMouseEvent* e) { emit mousePressed(e->position().toPoint()); }

TQuellEdit::TQuellEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    resize(654, 549);
    QFont f(resolveFontFamily("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);

    ok_ = button(this, "OKButton", QStringLiteral("alles klar"), {576, 8, 73, 25});
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    cancel_ = button(this, "CancelBtn", QStringLiteral("Abbruch"), {576, 40, 73, 25});
    // Hidden but already wired to reject, so a dialog that shows it through CancelBtn() needs no
    // connection.
    cancel_->hide();
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    hilfe_ = button(this, "HilfeButton", QStringLiteral("Hilfe"), {576, 72, 73, 25});
    hilfe_->hide();

    label(this, "FormatLabel", QStringLiteral("Plangröße"), 512, 8);
    breiteHoehe_ = label(this, "BreiteHoehenLabel", QString(), 512, 20);
    label(this, "LaufLabel", QStringLiteral("Mauszeiger"), 512, 40);
    maus_ = label(this, "MausLabel", QString(), 512, 52);
    label(this, "KreuzLabel", QStringLiteral("Fenstermitte"), 512, 72);
    mitte_ = label(this, "MitteLabel", QString(), 512, 84);

    plus_ = button(this, "PlusButton", QStringLiteral("+"), {512, 104, 25, 17});
    minus_ = button(this, "MinusButton", QStringLiteral("-"), {544, 104, 25, 17});
    eins_ = button(this, "ZoomEinsButton", QStringLiteral("1"), {576, 104, 25, 17});
    label(this, "ZoomLabel", QStringLiteral("Faktor"), 608, 104);

    zoomBar_ = new QScrollBar(Qt::Horizontal, this);
    zoomBar_->setObjectName(QStringLiteral("GZoomScrollBar"));
    zoomBar_->setGeometry(512, 128, 97, 17);
    zoomBar_->setRange(PreviewModel::BarMin, PreviewModel::BarMax);
    zoomBar_->setPageStep(0);
    // Set before valueChanged is connected below, so the starting value does not reach the model
    // as a zoom change.
    zoomBar_->setValue(1);

    zoomLabel_ = label(this, "GZoomLabel", QStringLiteral("1"), 624, 125);
    QFont bold = zoomLabel_->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    zoomLabel_->setFont(bold);
    zoomLabel_->setMinimumWidth(30);

    ssss_ = label(this, "LabelSSSS", QStringLiteral("sss"), 512, 165);
    ssss_->hide();

    box_ = new QScrollArea(this);
    box_->setObjectName(QStringLiteral("GrundScrollBox"));
    box_->setGeometry(0, 0, 500, 400);
    box_->setBackgroundRole(QPalette::Dark);
    QPalette pal = box_->palette();
    pal.setColor(QPalette::Dark, toQColor(clMoneyGreen));
    box_->setPalette(pal);
    box_->setWidgetResizable(false);
    box_->horizontalScrollBar()->setSingleStep(40);
    box_->verticalScrollBar()->setSingleStep(33);
    flaeche_ = new GrundFlaecheWidget(model_, box_);
    flaeche_->resize(0, 0);
    box_->setWidget(flaeche_);
    // Wheel events over the preview reach the scroll area's viewport, so the filter has to sit
    // there and not on the box.
    box_->viewport()->installEventFilter(this);
    box_->setFocus();

    connect(plus_, &QPushButton::clicked, this, [this] {
        model_.PlusButtonClick();
        applyLayout();
    });
    connect(minus_, &QPushButton::clicked, this, [this] {
        model_.MinusButtonClick();
        applyLayout();
    });
    connect(eins_, &QPushButton::clicked, this, [this] {
        model_.ZoomEinsButtonClick();
        applyLayout();
    });
    connect(zoomBar_, &QScrollBar::valueChanged, this, [this](int v) {
        model_.GZoomScrollBarChange(v);
        applyLayout();
    });
    connect(flaeche_, &GrundFlaecheWidget::mouseMoved, this, &TQuellEdit::MausBewegt);
    connect(flaeche_, &GrundFlaecheWidget::mousePressed, this, &TQuellEdit::MausGedrueckt);

    // Must come last, since laying out touches the surface, zoom bar, zoom label and scroll bars
    // created above.
    EditGFlaecheMax();
}

void TQuellEdit::GFlaecheSetzen(int F, std::int32_t BB, std::int32_t HH, std::int32_t GX, std::int32_t GY, bool DD,
                                const PreviewEdited& edited, const PreviewChains& chains) {
    // The model is set first because the texts and the box geometry are read back from it. The box
    // gets its geometry before applyLayout, as the scroll ranges depend on its size.
    model_.GFlaecheSetzen(F, BB, HH, GX, GY, DD, edited, chains);
    breiteHoehe_->setText(qs(model_.BreiteHoehenText()));
    breiteHoehe_->adjustSize();
    mitte_->setText(qs(model_.MitteText()));
    mitte_->adjustSize();
    const TRect& b = model_.Box;
    box_->setGeometry(b.Left, b.Top, model_.BoxWidth(), model_.BoxHeight());
    applyLayout();
}

void TQuellEdit::GFlaecheSetzen(int F, PlanDocument& doc, std::int32_t GX, std::int32_t GY,
                                const PreviewEdited& edited) {
    GFlaecheSetzen(F, doc.PlanmaxBreite, doc.PlanmaxHoehe, GX, GY, doc.GrafListe, edited, PreviewChains::Of(doc));
}

void TQuellEdit::GFlaecheVerschieben(std::int32_t Z, std::int32_t GX, std::int32_t GY) {
    model_.GFlaecheVerschieben(Z, GX, GY);
    applyLayout();
}

// Refreshes only the size text and the layout; the box keeps its geometry from GFlaecheSetzen.
void TQuellEdit::PlanGroesseSetzen(std::int32_t BB, std::int32_t HH) {
    model_.PlanGroesseSetzen(BB, HH);
    breiteHoehe_->setText(qs(model_.BreiteHoehenText()));
    breiteHoehe_->adjustSize();
    applyLayout();
}

void TQuellEdit::EditGFlaecheMax() {
    model_.EditGFlaecheMax();
    applyLayout();
}

// Resizes the surface before scrolling, because the scroll ranges follow its size and a position
// set earlier could be clamped to the old range.
void TQuellEdit::applyLayout() {
    const PreviewLayout& l = model_.Layout();
    flaeche_->resize(std::max(0, l.paintWidth), std::max(0, l.paintHeight));
    flaeche_->update();
    {
        // Unblocked, setValue would emit valueChanged, whose handler feeds the value back into the
        // model and calls applyLayout again.
        const QSignalBlocker block(zoomBar_);
        zoomBar_->setValue(l.zoomBar);
    }
    zoomLabel_->setText(qs(l.zoomLabel));
    zoomLabel_->adjustSize();
    applyScroll();
}

void TQuellEdit::applyScroll() {
    // The scroll bars clamp the positions to their ranges.
    const PreviewLayout& l = model_.Layout();
    box_->horizontalScrollBar()->setValue(l.horzPosition);
    box_->verticalScrollBar()->setValue(l.vertPosition);
}

void TQuellEdit::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The scroll ranges follow the paint box only once it is shown.
    applyScroll();
}

void TQuellEdit::keyPressEvent(QKeyEvent* e) {
    // Esc closes every dialog with "alles klar".
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Goes through the button, so everything connected to its clicked signal runs as for a
        // mouse press; QDialog's own Esc handling would reject.
        ok_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TQuellEdit::wheel(QWheelEvent* e) {
    // Qt counts 120 units to a wheel notch, and fine wheels send less at a time, so the remainder
    // is kept between events. Three events of -50 add up to -150: one step is made and -30 stays
    // for the next event.
    wheelRest_ += e->angleDelta().y();
    QScrollBar* v = box_->verticalScrollBar();
    while (wheelRest_ <= -120) {
        wheelRest_ += 120;
        // Both loops add the step, so the direction lies in the value WheelStep returns.
        v->setValue(v->value() + model_.WheelStep(true));
    }
    while (wheelRest_ >= 120) {
        wheelRest_ -= 120;
        v->setValue(v->value() + model_.WheelStep(false));
    }
}

void TQuellEdit::wheelEvent(QWheelEvent* e) {
    wheel(e);
    // Accepted so that the event does not travel on to a parent widget.
    e->accept();
}

bool TQuellEdit::eventFilter(QObject* watched, QEvent* e) {
    // The wheel over the preview scrolls by the form's step, not the box's own.
    if (watched == box_->viewport() && e->type() == QEvent::Wheel) {
        wheel(static_cast<QWheelEvent*>(e));
        // Stops the event here; passed on, the scroll area would scroll a second time by its own
        // step.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TQuellEdit::MausBewegt(QPoint pos) {
    // The position is in surface pixels; cursor and texts need the plan point, which the model
    // derives from its current layout.
    const TPoint p = model_.PlanPoint(pos.x(), pos.y());
    flaeche_->setCursor(cursorOf(model_.CursorAt(p)));
    maus_->setText(qs(PreviewModel::PointText(p)));
    maus_->adjustSize();
    ssss_->setText(qs(PreviewModel::MoveDiagnostic(p)));
}

void TQuellEdit::MausGedrueckt(QPoint pos) {
    const TPoint p = model_.PlanPoint(pos.x(), pos.y());
    maus_->setText(qs(PreviewModel::PointText(p)));
    maus_->adjustSize();
    // Goes to a label the constructor hides, and replaces the text left by the last move.
    ssss_->setText(qs(PreviewModel::DownDiagnostic(p)));
}

} // namespace beb::gui
