/*
 * Paints a push button as a colour swatch with an arrow and turns a click into a palette pop-up.
 * The pop-up's answer comes back through FOnSelected into Selected, which takes the colour as it
 * is or first asks moreColors for one. Both ways end in setColor, which stores the colour,
 * repaints and emits OnChange.
 */
#include "gui/controls/colorcombo.h"

#include "gui/canvas/qtcanvas.h"
#include "gui/controls/colorselector.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace beb::gui {

std::optional<TColor> askColor(TColor current, QWidget* parent) {
    const QColor c = QColorDialog::getColor(toQColor(current), parent);
    // A cancelled dialog returns an invalid QColor.
    if (!c.isValid()) return std::nullopt;
    return RGBColor(c.red(), c.green(), c.blue());
}

TColorCombo::TColorCombo(QWidget* parent) : QPushButton(parent), moreColors(askColor) {
    resize(ColorButton::Width, ColorButton::Height);
    // In a dialog a push button is auto-default, and Enter on it would open the palette.
    setAutoDefault(false);
    selector_ = new TColorSelector(this);
    selector_->FOnSelected = [this](TSelectedResult r, TColor c) { Selected(r, c); };
    connect(this, &QPushButton::clicked, this, &TColorCombo::openPalette);
}

void TColorCombo::setColor(TColor c) {
    // Stopping here also ends a loop: an OnChange handler that writes the same colour back causes
    // no second signal.
    if (!value_.SetColor(c)) return;
    update();
    emit OnChange();
}

void TColorCombo::openPalette() {
    // The pop-up is a window of its own, so it is placed in screen coordinates.
    const QPoint tl = mapToGlobal(QPoint(0, 0));
    const TPoint at = ColorButton::PalettePos({tl.x(), tl.y()}, height());
    selector_->move(at.X, at.Y);
    selector_->show();
}

void TColorCombo::Selected(TSelectedResult result, TColor color) {
    if (QWidget* w = window()) w->update();
    switch (result) {
    case TSelectedResult::srOk:
        setColor(color);
        break;
    case TSelectedResult::srMore:
        if (moreColors)
            if (const auto c = moreColors(value_.Color(), this)) setColor(*c);
        break;
    case TSelectedResult::srCancel:
        break;
    }
}

void TColorCombo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool pressed = isDown();
    const QPalette& pal = palette();
    qDrawWinButton(&p, rect(), pal, pressed, &pal.brush(QPalette::Button));
    if (hasFocus()) {
        QStyleOptionFocusRect fr;
        fr.initFrom(this);
        fr.rect = rect().adjusted(2, 2, -2, -2);
        fr.backgroundColor = toQColor(clBtnFace);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, &p, this);
    }
    const ColorButton::Face f = ColorButton::FaceOf({0, 0, width(), height()}, pressed);
    // The swatch: right and bottom edges outside, black outline.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(toQColor(value_.Color()));
    // A one-pixel pen draws a QRect of width w over w + 1 pixels, hence the - 1: a swatch from 4
    // to 20 is drawn with width 15 and covers pixels 4 to 19.
    p.drawRect(QRect(f.swatch.Left, f.swatch.Top, f.swatch.Right - f.swatch.Left - 1, f.swatch.Bottom - f.swatch.Top - 1));
    p.setPen(toQColor(clBtnShadow));
    p.drawLine(f.shadowFrom.X, f.shadowFrom.Y, f.shadowTo.X, f.shadowTo.Y - 1);
    p.setPen(toQColor(ColorPalette::BtnHighlight));
    p.drawLine(f.lightFrom.X, f.lightFrom.Y, f.lightTo.X, f.lightTo.Y - 1);
    const QColor arrow = toQColor(isEnabled() ? clBtnText : clGrayText);
    p.setPen(arrow);
    p.setBrush(arrow);
    const QPoint tri[3] = {{f.arrow[0].X, f.arrow[0].Y}, {f.arrow[1].X, f.arrow[1].Y}, {f.arrow[2].X, f.arrow[2].Y}};
    p.drawPolygon(tri, 3);
}

} // namespace beb::gui
