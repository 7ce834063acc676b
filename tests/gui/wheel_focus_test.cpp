// The mouse wheel changes only a control that has the focus: over any other
// combo box, number field, date or slider of any form, a notch changes
// nothing the plan keeps, and scrolls what holds the control.
#include "gui/controls/wheel_focus.h"
#include "gui_forms.h"
#include "recording_messages.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>


using namespace beb;
using namespace beb::test;

namespace {

// One notch down over w, at its middle.
void Notch(QWidget* w) {
    const QPointF at = QPointF(w->rect().center());
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
    QApplication::processEvents();
}

// What a value control shows.
QString Value(QWidget* w) {
    if (auto* c = qobject_cast<QComboBox*>(w)) return QString::number(c->currentIndex()) + c->currentText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->text();
    if (auto* s = qobject_cast<QAbstractSlider*>(w)) return QString::number(s->value());
    return {};
}

} // namespace

class WheelFocusTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { gui::installWheelFocusRule(*qApp); }

    void unfocusedComboScrollsItsAreaFocusedOneChanges() {
        QScrollArea area;
        auto* inner = new QWidget;
        auto* layout = new QVBoxLayout(inner);
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        auto* spin = new QSpinBox;
        spin->setRange(0, 10);
        auto* other = new QSpinBox;
        layout->addWidget(combo);
        layout->addWidget(spin);
        layout->addWidget(other);
        inner->setMinimumHeight(2000);
        area.setWidget(inner);
        area.resize(200, 200);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        other->setFocus();
        QApplication::processEvents();

        Notch(combo);
        Notch(spin);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(spin->value(), 0);
        QVERIFY(area.verticalScrollBar()->value() > 0);

        combo->setFocus();
        QApplication::processEvents();
        Notch(combo);
        QCOMPARE(combo->currentIndex(), 1);
    }

    // Every form as the program opens it: a notch over each value control
    // that has not the focus leaves what it shows.
    void noFormChangesAValueUnderTheWheel() {
        DefaultHost host;
        RecordingMessages messages;
        GuiPlanWindow w(host, messages);
        QVERIFY(w.loaded());
        for (const GuiForm& f : GuiForms()) {
            QStringList geaendert;
            FormVisit v;
            v.seen = [&](QDialog& d) {
                // The focus on the dialog itself: no control has it.
                d.setFocus();
                QApplication::processEvents();
                const QList<QWidget*> all = d.findChildren<QWidget*>();
                for (QWidget* c : all) {
                    if (!c->isVisible() || !c->isEnabled() || c->hasFocus()) continue;
                    if (!qobject_cast<QComboBox*>(c) && !qobject_cast<QAbstractSpinBox*>(c) &&
                        !(qobject_cast<QAbstractSlider*>(c) && !qobject_cast<QScrollBar*>(c)))
                        continue;
                    const QString vor = Value(c);
                    Notch(c);
                    if (Value(c) != vor) geaendert << c->objectName();
                }
            };
            f.open(w, v);
            QVERIFY2(geaendert.isEmpty(), qPrintable(QString::fromUtf8(f.form.data(), qsizetype(f.form.size())) +
                                                     QStringLiteral(": ") + geaendert.join(QStringLiteral(", "))));
        }
    }
};

QTEST_MAIN(WheelFocusTest)
#include "wheel_focus_test.moc"
