// Every window of the program on a 1366 x 768 screen: it opens wholly on
// the screen, title bar and all, and a window that fits keeps its size.
#include "core/app/window_fit.h"
#include "core/base/host.h"
#include "core/tv/teilverb.h"
#include "gui/app/application.h"
#include "gui/app/appdialogs.h"
#include "gui/app/helpwindow.h"
#include "gui/app/mainwindow.h"
#include "gui/services/messages.h"
#include "gui/app/plansubwindow.h"
#include "gui/app/screenfit.h"
#include "gui/calc/matrix_window_dialog.h"
#include "recording_messages.h"
#include "core/app/editor_registry.h"
#include "gui_forms.h"

#include "laptop_screen.h"
#include "tv_fixtures.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::RecordingMessages;

TileRect rectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Why the shown window w does not lie wholly on its screen with the frame
// the platform gave it, or empty. (The fit itself reserves a title bar.)
QString offScreen(QWidget* w) {
    WindowFrame frame;
    if (const QWindow* h = w->windowHandle()) {
        const QMargins m = h->frameMargins();
        frame = {m.left(), m.top(), m.right(), m.bottom()};
    }
    const QRect screen = w->screen()->availableGeometry();
    if (WindowOnScreen(rectOf(w->geometry()), frame, rectOf(screen))) return {};
    QString s;
    QDebug(&s) << w->objectName() << w->geometry() << "on" << screen;
    return s;
}

// The captions of d that are cut (narrower than their text needs) and the
// controls that lie outside the window or the area it scrolls.
QStringList CutOrOutside(QDialog& d) {
    QStringList out;
    auto* inhalt = d.findChild<QWidget*>(QStringLiteral("FensterInhalt"));
    QWidget* innen = inhalt ? inhalt : static_cast<QWidget*>(&d);
    const auto widgets = innen->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(&d) || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString text;
        int braucht = 0;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            text = l->text();
            if (!l->wordWrap() && l->textFormat() != Qt::RichText && !text.contains(QLatin1Char('\n')))
                braucht = l->minimumSizeHint().width();
        } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
            // The style's least width and margins of a button are no need
            // of its text: the text, and a little room at its sides.
            auto* b = static_cast<QAbstractButton*>(w);
            text = b->text();
            braucht = b->fontMetrics().horizontalAdvance(text) + 4;
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            text = b->text();
            braucht = b->sizeHint().width();
        }
        if (!text.isEmpty() && !text.contains(QLatin1Char('\n')) && w->width() + 1 < braucht)
            out << QStringLiteral("%1 \"%2\" cut: %3 of %4")
                       .arg(w->objectName(), text)
                       .arg(w->width())
                       .arg(braucht);
        // Within each widget it lies in, up to the window; what a scroll
        // area holds is shown by scrolling.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (qobject_cast<QAbstractScrollArea*>(p->parentWidget())) break;
            const QRect wo(w->mapTo(p, QPoint(0, 0)), w->size());
            if (!p->rect().adjusted(-1, -1, 1, 1).contains(wo)) {
                QString g;
                QDebug(&g) << wo << "in" << p->rect();
                out << w->objectName() + QStringLiteral(" outside ") + p->objectName() + QLatin1Char(' ') + g;
                break;
            }
            if (p == innen) break;
        }
    }
    return out;
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    RecordingMessages msgs;

private slots:
    void initTestCase() {
        useProgramFont(*qApp);
        // 1366 x 768 pixels, at 100 % or, with QT_SCALE_FACTOR, at 150 %.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSizeF pixel = QSizeF(screen->size()) * screen->devicePixelRatio();
        QVERIFY(std::abs(pixel.width() - 1366) <= 2 && std::abs(pixel.height() - 768) <= 2);
    }

    void everyWindowOpensWhollyOnTheScreen() {
        THauptForm main(host, msgs);
        registerApplicationDialogs(main.dialogs());
        main.dialogs().createAll(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QStringList faults;
        if (const QString f = offScreen(&main); !f.isEmpty()) faults << f;
        for (const std::string& name : main.dialogs().createdOrder()) {
            QWidget* d = main.dialogs().find(name);
            if (!d) continue;
            const QSize designed = d->size();
            // Far off the screen, as a window placed for a larger screen would be.
            d->move(1200, 700);
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            if (const QString f = offScreen(d); !f.isEmpty()) faults << f;
            // A dialog that scrolls its content shows it.
            if (auto* r = d->findChild<QWidget*>(QStringLiteral("FensterRollfeld")); r && !r->isVisible())
                faults << QString::fromStdString(name) + QStringLiteral(" scrolls a hidden content");
            if (const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR"); !dir.isEmpty())
                d->grab().save(dir + QStringLiteral("/fit_%1_%2.png")
                                         .arg(QString::fromStdString(name))
                                         .arg(qRound(d->devicePixelRatio() * 100)));
            const QSize frei = d->screen()->availableGeometry().size();
            if (designed.width() <= frei.width() - 12 && designed.height() <= frei.height() - 40)
                QCOMPARE(d->size(), designed);
            d->hide();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every registered dialog, opened on a plan as the program opens it,
    // lies on the screen, with its captions whole and its controls inside
    // the window or the area it scrolls.
    void everyRegisteredDialogFitsWithItsCaptionsWhole() {
        test::GuiPlanWindow w(host, msgs);
        QVERIFY(w.loaded());
        QStringList faults;
        int gesehen = 0;
        for (const EditorEntry& e : Editors()) {
            const QString name = QString::fromUtf8(e.form.data(), qsizetype(e.form.size()));
            const test::GuiForm* f = test::GuiFormByName(e.form);
            if (!f) {
                faults << name + QStringLiteral(": no way to open it");
                continue;
            }
            test::FormVisit v;
            v.seen = [&](QDialog& d) {
                ++gesehen;
                QCoreApplication::processEvents();
                if (const QString o = offScreen(&d); !o.isEmpty()) faults << name + QStringLiteral(": ") + o;
                for (const QString& c : CutOrOutside(d)) faults << name + QStringLiteral(": ") + c;
                // Every page of its tabs as well.
                for (QTabWidget* t : d.findChildren<QTabWidget*>()) {
                    if (!t->isVisibleTo(&d)) continue;
                    const int vorher = t->currentIndex();
                    for (int i = 0; i < t->count(); ++i) {
                        if (i == vorher || !t->isTabEnabled(i)) continue;
                        t->setCurrentIndex(i);
                        QCoreApplication::processEvents();
                        for (const QString& c : CutOrOutside(d))
                            faults << name + QStringLiteral(", ") + t->tabText(i) + QStringLiteral(": ") + c;
                    }
                    t->setCurrentIndex(vorher);
                }
                if (const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR"); !dir.isEmpty())
                    d.grab().save(dir + QStringLiteral("/plan_%1_%2.png").arg(name).arg(qRound(d.devicePixelRatio() * 100)));
            };
            if (!f->open(w, v)) faults << name + QStringLiteral(": not opened");
        }
        QCOMPARE(gesehen, int(Editors().size()));
        for (const QString& f : faults) qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A plan window lies wholly in the main window's area, frame and scroll
    // bars in reach, as it opens and after the main window became smaller.
    void planWindowsLieWhollyInTheMainWindow() {
        THauptForm main(host, msgs);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QStringList faults;
        auto check = [&](const char* when) {
            QCoreApplication::processEvents();
            const QRect area = main.mdiArea()->viewport()->rect();
            for (QMdiSubWindow* w : main.mdiArea()->subWindowList()) {
                if (area.contains(w->geometry())) continue;
                QString g;
                QDebug(&g) << w->geometry() << "in" << area;
                faults << QString::fromLatin1(when) + QLatin1Char(' ') + g;
            }
        };
        for (int i = 0; i < 3; ++i) main.NewWindow();
        check("opened");
        main.resize(main.width() * 2 / 3, main.height() * 2 / 3);
        check("smaller");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A window laid out by a layout, too large for the screen, lays its
    // content out in what the screen leaves: the help text, which scrolls by
    // itself, shows whole and is not scrolled a second time by the window.
    void laidOutWindowTooLargeLaysOutInWhatItHas() {
        ScreenFitter fitter;
        qApp->installEventFilter(&fitter);
        THilfeFenster hilfe;
        hilfe.Zeige({});
        const QSize frei = QGuiApplication::primaryScreen()->availableGeometry().size();
        hilfe.resize(frei + QSize(200, 200));
        hilfe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hilfe));
        QCoreApplication::processEvents();
        qApp->removeEventFilter(&fitter);
        QVERIFY2(offScreen(&hilfe).isEmpty(), qPrintable(offScreen(&hilfe)));
        auto* rollfeld = hilfe.findChild<QScrollArea*>(QStringLiteral("FensterRollfeld"));
        QVERIFY(rollfeld);
        auto* text = hilfe.findChild<QWidget*>(QStringLiteral("HilfeText"));
        QVERIFY(text && text->isVisible());
        const QRect wo(text->mapTo(rollfeld->viewport(), QPoint(0, 0)), text->size());
        QVERIFY2(rollfeld->viewport()->rect().contains(wo),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(wo.x())
                                .arg(wo.y())
                                .arg(wo.width())
                                .arg(wo.height())
                                .arg(rollfeld->viewport()->width())
                                .arg(rollfeld->viewport()->height())));
    }

    // A message box opens centred on the window it speaks for, and a file
    // name too long for the screen loses its middle, not its end.
    void messageBoxesCentreOnTheirWindowAndKeepLongNamesWhole() {
        QWidget parent;
        parent.setGeometry(60, 60, 700, 420);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        ScreenFitter fitter;
        qApp->installEventFilter(&fitter);
        const QString pfad = QStringLiteral("/home/anwender/") + QString(60, QLatin1Char('a')) + QStringLiteral("/") +
                             QString(60, QLatin1Char('b')) + QStringLiteral("/Riesa–Großenhain.beb");
        QString text, tip;
        QRect wo;
        QTimer::singleShot(100, [&] {
            if (auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = mb->text();
                tip = mb->toolTip();
                wo = mb->geometry();
                mb->done(QMessageBox::Ok);
            }
        });
        showMessageBox(&parent, QStringLiteral("Hilfe-Datei nicht gefunden\n") + pfad, MsgKind::Information);
        qApp->removeEventFilter(&fitter);
        QVERIFY(text.startsWith(QStringLiteral("Hilfe-Datei nicht gefunden\n/home/anwender/")));
        QVERIFY(text.endsWith(QStringLiteral("Riesa–Großenhain.beb")));
        QVERIFY(text.contains(QChar(0x2026)));
        QVERIFY(tip.endsWith(pfad));
        const QPoint abstand = wo.center() - parent.geometry().center();
        QVERIFY2(std::abs(abstand.x()) <= 40 && std::abs(abstand.y()) <= 40,
                 qPrintable(QStringLiteral("%1,%2").arg(abstand.x()).arg(abstand.y())));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(wo));
    }

    void couplingMatrixShowsItsPrintButtonWhole() {
        THauptForm main(host, msgs);
        // A section of a catenary with two rails, so that the case computes.
        TTeilVerb tv = test::TVMitKettenwerk();
        tv.TVBRech.Own()[1].SchienenTVzahl = 2;
        tv.TVBRech.Own()[1].Ergebnis.Berechnet();
        tv.ITVB = 0.8;
        TMatteDialog d(&main);
        d.prepare(tv, 1);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY2(offScreen(&d).isEmpty(), qPrintable(offScreen(&d)));
        QPushButton* drucken = d.ButtonDrucken();
        QVERIFY(drucken->isVisible());
        // Within the window, or, where the window is smaller than its
        // content, within what it scrolls.
        auto* inhalt = d.findChild<QWidget*>(QStringLiteral("FensterInhalt"));
        QWidget* innen = inhalt ? inhalt : static_cast<QWidget*>(&d);
        const QRect knopf(drucken->mapTo(innen, QPoint(0, 0)), drucken->size());
        QVERIFY(innen->rect().contains(knopf));
        QVERIFY(drucken->width() >= drucken->fontMetrics().horizontalAdvance(drucken->text()));
        if (const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR"); !dir.isEmpty())
            d.grab().save(dir + QStringLiteral("/fit_matte.png"));
    }
};

BEB_LAPTOP_TEST_MAIN(WindowFitTest)
#include "app_window_fit_test.moc"
