/*
 * Paints the program's picture and window icon in code, and the bevels of two small widgets. The
 * picture's layout scales with the size asked for, though pen widths and small offsets stay in
 * pixels; the icon is fixed at 32 by 32. Later strokes cover earlier ones, so the drawing order
 * matters.
 */
#include "gui/app/picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace beb::gui {

namespace {

const QColor kSilver(192, 192, 192);
const QColor kLight(255, 255, 255);
const QColor kDark(128, 128, 128);

// Lit from the top left when raised, with the colours swapped when lowered. The second pair of
// lines is drawn last and so colours the corners both pairs share.
void bevel(QPainter& p, QRect r, bool raised) {
    p.setPen(raised ? kLight : kDark);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(raised ? kDark : kLight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

QPixmap programPicture(QSize size) {
    QPixmap pm(size);
    const int w = size.width();
    const int h = size.height();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(200, 225, 245));
    sky.setColorAt(1, QColor(235, 245, 235));
    p.fillRect(QRect(QPoint(0, 0), size), sky);

    const double ground = h * 0.78;
    p.fillRect(QRectF(0, ground, w, h - ground), QColor(192, 220, 192));
    // Track.
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawLine(QPointF(0, ground + 4), QPointF(w, ground + 4));
    // Masts and the contact wire in its zigzag.
    const double wire = h * 0.22;
    p.setPen(QPen(QColor(90, 90, 90), 2));
    // Starting at 0.06 w in steps of 0.22 w gives five masts, the last at 0.94 w.
    for (double x = w * 0.06; x < w; x += w * 0.22) p.drawLine(QPointF(x, ground + 4), QPointF(x, wire - 6));
    p.setPen(QPen(QColor(170, 40, 30), 1.5));
    p.drawLine(QPointF(0, wire), QPointF(w, wire));
    // The cable beside the track with the induced voltage as a wave.
    QPainterPath wave;
    const double cable = ground - h * 0.12;
    wave.moveTo(0, cable);
    // 6 pi over the width makes three full waves. Y grows downwards, so the minus sign lets the
    // first half-wave rise: at h = 200 the cable lies at 132 and the wave runs between 116 and
    // 148.
    for (int x = 0; x <= w; x += 2) wave.lineTo(x, cable - std::sin(x / double(w) * 6 * M_PI) * h * 0.08);
    p.setPen(QPen(QColor(20, 90, 160), 1.5));
    p.drawPath(wave);

    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(int(h * 0.32));
    p.setFont(f);
    p.setPen(QColor(0, 60, 30));
    p.drawText(QRectF(0, h * 0.22, w, h * 0.42), Qt::AlignCenter, QStringLiteral("Kelvor"));
    p.end();
    return pm;
}

QIcon programIcon() {
    QPixmap pm(32, 32);
    pm.fill(QColor(192, 220, 192));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawLine(4, 28, 28, 28);
    p.drawLine(9, 28, 9, 5);
    p.drawLine(9, 7, 25, 7);
    p.setPen(QPen(QColor(170, 40, 30), 2));
    p.drawLine(2, 11, 30, 11);
    p.setPen(QPen(QColor(20, 90, 160), 2));
    // Qt counts arc angles in sixteenths of a degree: this is the upper half.
    p.drawArc(QRectF(12, 14, 16, 10), 0, 180 * 16);
    p.end();
    return QIcon(pm);
}

BevelPanel::BevelPanel(QWidget* parent, int borderWidth, bool outerRaised)
    : QWidget(parent), border_(borderWidth), outerRaised_(outerRaised) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSilver);
    setPalette(pal);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    bevel(p, r, outerRaised_);
    // With a border of 2 this starts 3 pixels in: one for the outer line, two left silver.
    bevel(p, r.adjusted(border_ + 1, border_ + 1, -border_ - 1, -border_ - 1), false);
}

// At height 2 the two rows touch; at height 1 the dark line covers the light one.
void BevelLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(kLight);
    p.drawLine(0, 0, width() - 1, 0);
    p.setPen(kDark);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
}

} // namespace beb::gui
