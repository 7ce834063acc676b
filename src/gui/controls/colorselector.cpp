/*
 * Shows the sixteen colours in a pop-up window and turns mouse and key events into one answer. The
 * handlers translate Qt's positions and keys for logic_, which decides what was hit; a close it
 * returns goes through select, which hides the window and calls FOnSelected. done_ spans one
 * opening: showEvent clears it, select sets it, and hideEvent reads it to tell a choice from a
 * closing without one.
 */
#include "gui/controls/colorselector.h"

#include "gui/canvas/qtcanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <qdrawutil.h>

namespace beb::gui {

namespace {
QRect toQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }
// Rounding down keeps a point just outside the left or top edge outside: -0.4 becomes -1, where a
// cast would give 0.
TPoint toTPoint(const QPointF& p) { return {int(std::floor(p.x())), int(std::floor(p.y()))}; }
} // namespace

TColorSelector::TColorSelector(QWidget* owner) : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("ColorSelector"));
    setWindowTitle(QStringLiteral("ColorSelector"));
    setFixedSize(ColorPalette::Width, ColorPalette::Height);
    // Without tracking Qt sends moves only while a button is held, and the outline could not
    // follow a free mouse.
    setMouseTracking(true);
    // A press outside the pop-up only closes it.
    setAttribute(Qt::WA_NoMouseReplay);
}

void TColorSelector::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    qDrawWinButton(&p, rect(), pal, false, &pal.brush(QPalette::Button));
    for (int i = 0; i < 16; ++i) {
        const QRect cell = toQRect(ColorPalette::Cell(i));
        qDrawWinPanel(&p, cell, pal, true);
        p.fillRect(cell.adjusted(2, 2, -2, -2), toQColor(ColorPalette::Colors()[std::size_t(i)]));
    }
    p.setPen(toQColor(clBtnShadow));
    p.drawLine(3, ColorPalette::SeparatorShadowY, width() - 3, ColorPalette::SeparatorShadowY);
    p.setPen(toQColor(ColorPalette::BtnHighlight));
    p.drawLine(3, ColorPalette::SeparatorHighlightY, width() - 3, ColorPalette::SeparatorHighlightY);
    const QRect more = toQRect(ColorPalette::MoreButton());
    qDrawWinButton(&p, more, pal, false, &pal.brush(QPalette::Button));
    p.setPen(pal.color(QPalette::ButtonText));
    p.drawText(more, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
               QString::fromUtf8(ColorPalette::MoreCaption.data(), qsizetype(ColorPalette::MoreCaption.size())));
    if (logic_.ActColor >= 0) {
        // The outline under the mouse: an unfilled frame around the cell.
        const TRect o = ColorPalette::Outline(logic_.ActColor);
        p.setPen(toQColor(ColorPalette::WindowFrame));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(o.Left, o.Top, o.Right - o.Left - 1, o.Bottom - o.Top - 1));
    }
}

void TColorSelector::mouseMoveEvent(QMouseEvent* e) {
    if (logic_.MouseMove(toTPoint(e->position()))) update();
}

void TColorSelector::mousePressEvent(QMouseEvent* e) {
    // Other buttons choose nothing: inside the pop-up they are ignored, outside they cancel.
    if (e->button() != Qt::LeftButton) {
        if (!rect().contains(e->position().toPoint())) select(ColorSelectorLogic::CancelMode());
        return;
    }
    if (auto c = logic_.LeftDown(toTPoint(e->position()))) select(*c);
}

void TColorSelector::mouseReleaseEvent(QMouseEvent* e) {
    // The release can still arrive after its press has closed the pop-up; done_ keeps it from
    // logic_.
    if (e->button() != Qt::LeftButton || done_) return;
    if (auto c = logic_.LeftUp(toTPoint(e->position()))) select(*c);
}

void TColorSelector::keyPressEvent(QKeyEvent* e) {
    const int key = e->key() == Qt::Key_Escape ? 27 : e->key() == Qt::Key_A ? 65 : 0;
    if (auto c = logic_.KeyDown(key)) select(*c);
}

void TColorSelector::showEvent(QShowEvent* e) {
    done_ = false;
    QWidget::showEvent(e);
}

void TColorSelector::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Closed by the system (the mouse taken away, the window left): no choice.
    if (!done_) select(ColorSelectorLogic::CancelMode());
}

void TColorSelector::select(PaletteClose c) {
    if (done_) return;
    // Set before hide(), which runs hideEvent at once and would otherwise report a cancel ahead of
    // the real answer. The callback comes last, so a dialog it opens finds the pop-up already
    // gone.
    done_ = true;
    hide();
    if (FOnSelected) FOnSelected(c.result, c.color);
}

} // namespace beb::gui
