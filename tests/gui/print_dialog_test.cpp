/*
 * Qt tests that drive the print dialog and the options dialog through their own widgets, then
 * check the settings, the settings file, the preview and the PDF that result. A dialog is built on
 * a host whose folders lie in a temporary directory and on a PrintSettings owned by the test;
 * prepare() then hands it a plan and an area before a printout or a preview is looked at. Message
 * boxes, the file choice and the printer set-up are callbacks on the dialog, which tests replace
 * with lambdas that record the call and answer at once. The temporary directory is shared by the
 * whole run, and only the settings file is removed before each test.
 */
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "gui/app/appdialogs.h"
#include "gui/print/print_editor_dialog.h"
#include "gui/print/options_editor_dialog.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/print/printjob.h"
#include "screenshot.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <vector>

using namespace beb;
using namespace beb::gui;

namespace {

// A program folder in a temporary folder; the folder is writable.
class DirHost : public DefaultHost {
public:
    // Empty until init() fills it, so a dialog has to be built on the host after that.
    std::string dir;
    std::string programDir() const override { return dir; }
    std::string writableDir() const override { return dir; }
};

// A file that is missing or cannot be opened gives an empty array, the same as an empty file;
// where the difference matters the tests ask QFile::exists().
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file. QVERIFY returns from this helper only: a failed open marks the test as
// failed, but the calling test still runs on.
void writeAll(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

class PrintDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    DirHost host;

    // Lies in the folder the host reports, so what a test writes here is what the dialog reads,
    // and what the dialog saves is read back here.
    QString ini() const { return tmp.filePath(QStringLiteral("beb.ini")); }

private slots:
    // Qt Test calls this slot before each test function, so no test sees the settings file of the
    // one before it.
    void init() {
        QVERIFY(tmp.isValid());
        host.dir = tmp.path().toStdString();
        // The result is ignored on purpose of the state alone: when there is no file to remove,
        // the wanted state is already there.
        QFile::remove(ini());
    }

    void startsFromTheSettingsFileAndShowsThePdfSheet() {
        // Has to be written before the dialog is built: the values are expected in s right after
        // the constructor, before prepare() is called.
        writeAll(ini(), "[Drucker]\nPlottmaxX=1189\nPlottmaxY=841\n[Stempel]\nNeuerPlan=0\n");
        PrintSettings s;
        s.SchriftFaktor = 1.3;
        TDruckerDialog d(nullptr, &host, &s);
        QCOMPARE(s.maxGrenzeX, 1189);
        QCOMPARE(s.NeuerPlanStempel, false);
        QCOMPARE(s.SchriftFaktor, 1.2); // the first query selects "PDF-Datei"
        QCOMPARE(d.NEmaxGrenzeX()->text(), QStringLiteral("1189"));
        // The factor is shown with a decimal comma and one digit, whatever the C++ value looks
        // like: 1.2 becomes "1,2".
        QCOMPARE(d.EditSchriftFaktor()->text(), QStringLiteral("1,2"));
        QCOMPARE(d.RGDrucker()->checkedId(), 1);

        PlanDocument doc(host);
        doc.NeuesModell();
        d.prepare(doc, 594, 420, false);
        // The caption carries both the sheet of the plan and the area to print; here the area is
        // the whole sheet, so 594x420 stands twice.
        QCOMPARE(d.DruckButton()->text(), QStringLiteral("vom Plan 594x420 Bereich 594x420 plotten"));
        QCOMPARE(d.DruckerEinrichten()->text(), QStringLiteral("PDF-Datei Plottformat einrichten oder Drucker wählen"));
    }

    // The controls edit a copy: the application's settings take it only
    // with the printout.
    void controlsEditACopyThatPrintingTakes() {
        PrintSettings s;
        TDruckerDialog d(nullptr, &host, &s);
        std::vector<EditorMessage> said;
        d.showMessage = [&said](const EditorMessage& m) { said.push_back(m); };
        PlanDocument doc(host);
        doc.NeuesModell();
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, false);
        // Button ids and printer kinds run differently: button 0 stands for DruckerArt 2 with
        // factor 2.3, button 1 for DruckerArt 1 with factor 1.2. Each change of kind brings its
        // own factor into the field.
        d.RGDrucker()->button(0)->click();
        QCOMPARE(int(d.editor().Edited().DruckerArt), 2);
        QCOMPARE(d.editor().Edited().SchriftFaktor, 2.3);
        QCOMPARE(d.EditSchriftFaktor()->text(), QStringLiteral("2,3"));
        d.RGDrucker()->button(1)->click();
        QCOMPARE(int(d.editor().Edited().DruckerArt), 1);
        QCOMPARE(d.EditSchriftFaktor()->text(), QStringLiteral("1,2"));

        d.EditSchriftFaktor()->clear();
        // The "x" is refused by the field and the comma stays. A comma alone is no number, so the
        // edited factor keeps 1.2 until the "8" below makes it ",8", which reads as 0.8.
        QTest::keyClicks(d.EditSchriftFaktor(), QStringLiteral(",x"));
        QCOMPARE(d.EditSchriftFaktor()->text(), QStringLiteral(","));
        QCOMPARE(d.editor().Edited().SchriftFaktor, 1.2); // not a number: the factor stays
        QTest::keyClicks(d.EditSchriftFaktor(), QStringLiteral("8"));
        QCOMPARE(d.editor().Edited().SchriftFaktor, 0.8);

        d.NEmaxGrenzeX()->selectAll();
        // The limit acts while typing: 2, 20 and 200 pass, and only the fourth key makes 2000,
        // which is over 1600 and is cut. That is why the field gives one message and not four.
        QTest::keyClicks(d.NEmaxGrenzeX(), QStringLiteral("2000"));
        QCOMPARE(d.NEmaxGrenzeX()->text(), QStringLiteral("1600"));
        QCOMPARE(d.editor().Edited().maxGrenzeX, 1600);
        d.NEmaxGrenzeY()->selectAll();
        // Likewise 1, 13 and 130 pass and 1300 is cut to 1200, the second message.
        QTest::keyClicks(d.NEmaxGrenzeY(), QStringLiteral("1300"));
        QCOMPARE(d.NEmaxGrenzeY()->text(), QStringLiteral("1200"));
        QCOMPARE(d.editor().Edited().maxGrenzeY, 1200);
        QCOMPARE(said.size(), std::size_t(2)); // each cut to the largest plot, said once
        d.NEmaxGrenzeY()->selectAll();
        QTest::keyClicks(d.NEmaxGrenzeY(), QStringLiteral("841"));
        // By now the copy has factor 0.8 and height 841, yet the caller's settings still equal the
        // defaults.
        QCOMPARE(s, PrintSettings{});

        // Stands in for the file dialog, which would otherwise wait for a user.
        d.pdfFileChooser = [this](QWidget*, const QString&) { return tmp.filePath(QStringLiteral("plan.pdf")); };
        d.DruckButtonClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(s.SchriftFaktor, 0.8);
        QCOMPARE(s.maxGrenzeY, 841);
    }

    // A factor typed without its comma covered the PDF with text 80 times
    // its size: it is put back with one word, and nothing prints.
    void aRefusedFactorIsPutBackBeforeAnythingPrints() {
        PrintSettings s;
        TDruckerDialog d(nullptr, &host, &s);
        std::vector<EditorMessage> said;
        d.showMessage = [&said](const EditorMessage& m) { said.push_back(m); };
        PlanDocument doc(host);
        doc.NeuesModell();
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, false);
        bool asked = false;
        // Returns an empty name, as a cancelled choice does; the flag shows whether printing got
        // as far as asking for a file.
        d.pdfFileChooser = [&asked](QWidget*, const QString&) {
            asked = true;
            return QString();
        };
        d.EditSchriftFaktor()->selectAll();
        QTest::keyClicks(d.EditSchriftFaktor(), QStringLiteral("12"));
        // Typing alone brings no message. The field only turns grey, and the refusal is spoken
        // when printing is tried.
        QVERIFY(said.empty());
        QCOMPARE(d.EditSchriftFaktor()->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
        d.DruckButtonClick();
        QVERIFY(!asked);
        QCOMPARE(said.size(), std::size_t(1));
        QCOMPARE(said[0].kind, MessageKind::Error);
        QCOMPARE(d.EditSchriftFaktor()->text(), QStringLiteral("1,2"));
        // The layout for the printout has to agree with the corrected field, otherwise the text
        // would look right in the dialog and print at another size.
        QCOMPARE(d.editor().Layout().SchriftFaktor, 1.2);
    }

    // "Abbruch", Esc and the close box leave the settings and their file as
    // they were; each printout updates an existing file, and only that.
    void onlyAPrintoutUpdatesTheSettingsFile() {
        PrintSettings s;
        PlanDocument doc(host);
        doc.NeuesModell();
        // QCOMPARE inside a lambda leaves the lambda only, so after a failure here the test itself
        // goes on to its next check.
        const auto print = [&](TDruckerDialog& d) {
            d.pdfFileChooser = [this](QWidget*, const QString&) { return tmp.filePath(QStringLiteral("plan.pdf")); };
            d.DruckButtonClick();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        };
        {
            TDruckerDialog d(nullptr, &host, &s);
            d.prepare(doc, 420, 297, false);
            print(d);
        }
        // The printout was accepted, but with no settings file there beforehand none is created.
        QVERIFY(!QFile::exists(ini()));

        // Holds a comment and no sections, so the checks below can tell an untouched file from a
        // rewritten one and see that foreign lines survive.
        writeAll(ini(), "; mine\n");
        TDruckerDialog d(nullptr, &host, &s);
        auto* cancel = d.findChild<QPushButton*>(QStringLiteral("Cancel"));
        QVERIFY(cancel);
        const std::function<void()> closes[] = {
            [&d] { d.reject(); },
            [&d] { QTest::keyClick(&d, Qt::Key_Escape); },
            [cancel] { cancel->click(); },
            [&d] {
                d.show();
                d.close(); // the window's close box
            },
        };
        // One dialog goes through all the ways of closing, with prepare() before each. Both fields
        // are changed every time, so a value that leaked out would show in s or in the file.
        for (const auto& close : closes) {
            d.prepare(doc, 420, 297, false);
            d.NEmaxGrenzeX()->setText(QStringLiteral("841"));
            d.EditSchriftFaktor()->setText(QStringLiteral("2"));
            close();
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(s, PrintSettings{});
            QCOMPARE(readAll(ini()), QByteArray("; mine\n"));
        }

        d.prepare(doc, 420, 297, false);
        d.NEmaxGrenzeX()->setText(QStringLiteral("841"));
        print(d);
        // Only the width was changed, yet the other plot settings are written too, with the values
        // in force. The user's line stays at the top and the new sections follow it.
        // PlottmaxY=1200 also shows that nothing was left over from the cancelled rounds.
        QCOMPARE(readAll(ini()), QByteArray("; mine\n[Drucker]\nDruckFormat=2\nPlottmaxX=841\nPlottmaxY=1200\n"
                                             "[Stempel]\nNeuerPlan=1\n"));
        // The next printout in the same run updates the same file.
        d.prepare(doc, 420, 297, false);
        d.NEmaxGrenzeY()->setText(QStringLiteral("594"));
        print(d);
        // The width is not typed again: 841 comes from the settings, which took it with the
        // printout before.
        QVERIFY(readAll(ini()).contains("PlottmaxX=841\nPlottmaxY=594\n"));
    }

    void printsThePlanToAPdfFile() {
        PrintSettings s;
        TDruckerDialog d(nullptr, &host, &s);
        PlanDocument doc(host);
        doc.NeuesModell();
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, false);
        const QString out = tmp.filePath(QStringLiteral("plan.pdf"));
        QString suggested;
        // The parameter s is the suggested file name and hides the settings of the same name
        // outside the lambda.
        d.pdfFileChooser = [&](QWidget*, const QString& s) {
            suggested = s;
            return out;
        };
        // No button has been pressed: the PDF file is the kind a new dialog starts with.
        QVERIFY(d.printsToPdf());
        d.DruckButtonClick();
        QCOMPARE(suggested, QStringLiteral("Plan.pdf"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const QByteArray pdf = readAll(out);
        // PDF sizes are in points of 1/72 inch: 420 mm / 25.4 * 72 = 1190.55, which the file gives
        // as 1191.
        QVERIFY(pdf.startsWith("%PDF"));
        // One A3 landscape page: 420 x 297 mm.
        QVERIFY(pdf.contains("/MediaBox [0 0 1191"));

        // Cancelling the file choice prints nothing and keeps the dialog open.
        QFile::remove(out);
        // Clears the Accepted left by the printout above; without it the last check would look at
        // an old result.
        d.setResult(0);
        d.pdfFileChooser = [](QWidget*, const QString&) { return QString(); };
        d.DruckButtonClick();
        QVERIFY(!QFile::exists(out));
        QCOMPARE(d.result(), 0);
    }

    void previewIsTheBasesWithItsZoom() {
        PrintSettings s;
        TDruckerDialog d(nullptr, &host, &s);
        PlanDocument doc(host);
        doc.NeuesModell();
        d.prepare(doc, 420, 297, false);
        d.show();
        // The sizes, the visibility checks and the picture below need a window that is really on
        // the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        test::shot(d, "druckdialog.png");
        // Fitted by the box height: 400 / 420; the sheet is the plan's (PDF).
        QVERIFY(qAbs(d.Preview().FGrundZoom - 400.0 / 420) < 1e-9);
        QCOMPARE(d.GrundFlaeche()->size(), QSize(399, 282)); // truncated, as the paint box always was
        QCOMPARE(d.GZoomLabel()->text(), QStringLiteral("1,0"));
        QCOMPARE(d.BreiteHoehenLabel()->text(), QStringLiteral("420,297"));
        QCOMPARE(d.MitteLabel()->text(), QStringLiteral("0,0"));
        QVERIFY(d.PlusButton()->isVisible() && d.MinusButton()->isVisible() && d.ZoomEinsButton()->isVisible());
        QVERIFY(!d.OKButton()->isVisible());
        QVERIFY(d.DruckButton()->isDefault());

        // Counts pixels of the preview as drawn. A red pixel is not counted as ink as well, so the
        // frame alone cannot satisfy the check for the plan. Both counters start again at zero on
        // each call.
        auto redAndInk = [&](int& red, int& ink) {
            const QImage img = d.GrundFlaeche()->grab().toImage();
            red = ink = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
                    else if (qGray(c.rgb()) < 200) ++ink;
                }
        };
        int red = 0, ink = 0;
        redAndInk(red, ink);
        QVERIFY(red > 500); // the print-area frame over the sheet
        QVERIFY(ink > 100); // the plan: title block, line, signals

        // Zoomed in, the plan grows and the mouse reads plan millimetres.
        QTest::mouseClick(d.PlusButton(), Qt::LeftButton);
        QCOMPARE(d.GZoomLabel()->text(), QStringLiteral("1,1"));
        // The button adds 0.1 to the fitted zoom and not to the rounded label: 0.952 + 0.1 =
        // 1.052, and 420 * 1.052 = 442. The label rounds 1.052 up to "1,1".
        QCOMPARE(d.GrundFlaeche()->width(), 442);
        d.GZoomScrollBar()->setValue(4);
        QCOMPARE(d.GZoomLabel()->text(), QStringLiteral("4,0"));
        QCOMPARE(d.GrundFlaeche()->size(), QSize(1680, 1188));
        // The position is in pixels of the preview; at zoom 4 the point 400, 200 is 100, 50 mm on
        // the plan. sendEvent() delivers it at once, so the label can be read on the next line.
        QMouseEvent move(QEvent::MouseMove, QPointF(400, 200), d.GrundFlaeche()->mapToGlobal(QPointF(400, 200)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(d.GrundFlaeche(), &move);
        QCOMPARE(d.MausLabel()->text(), QStringLiteral("100,50"));
        // A wheel notch down scrolls by ten times the zoom.
        QScrollBar* v = d.GrundScrollBox()->verticalScrollBar();
        const int before = v->value();
        // One notch is an angle delta of 120, negative for down. At zoom 4 that makes 10 * 4 = 40
        // steps of the scroll bar.
        QWheelEvent down(QPointF(50, 50), d.GrundScrollBox()->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                         QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(d.GrundScrollBox()->viewport(), &down);
        QCOMPARE(v->value(), before + 40);
        QTest::mouseClick(d.ZoomEinsButton(), Qt::LeftButton);
        // This button sets a zoom of exactly 1, one pixel per millimetre, which differs from the
        // fitted 399 x 282 although the label shows "1,0" for both.
        QCOMPARE(d.GrundFlaeche()->size(), QSize(420, 297));

        // Esc leaves without printing; the next opening fits again.
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        d.prepare(doc, 420, 297, false);
        QCOMPARE(d.GZoomLabel()->text(), QStringLiteral("1,0"));
    }

    void setUpSwitchesThePreviewToTheGraphicList() {
        PrintSettings s;
        TDruckerDialog d(nullptr, &host, &s);
        PlanDocument doc(host);
        d.prepare(doc, 420, 297, false);
        bool asked = false;
        // Returning false means the set-up was left without a choice. The preview has to switch
        // all the same.
        d.printerSetup = [&](QWidget*, QPrinter&) {
            asked = true;
            return false;
        };
        d.DruckerEinrichtenClick();
        QVERIFY(asked);
        QVERIFY(d.editor().PreviewGrafListe());
        QVERIFY(d.Preview().Gr1Liste);
        QVERIFY(!d.editor().Layout().DrGrafListe); // the printout keeps the plan's switch
    }

    // A text prints at one height whatever resolution the device reports:
    // with the plotter's factor on a printer at 300, 600 or 1200 dpi, near
    // the height the PDF file's factor gives. Measured on the title block's
    // "B" (6 mm), as the printout's canvas sizes it for the printer kind.
    void aTextPrintsAtOneHeightOnEveryDevice() {
        PlanDocument doc(host);
        doc.NeuesModell();
        doc.Schriftfeld->schDarst = 0; // the block of 2006, with its letter
        // The em height of the letter, in millimetres.
        class Messen : public QtCanvas {
        public:
            using QtCanvas::QtCanvas;
            // Stays 0 when the letter is not drawn at all, which the check for more than 2 mm
            // below turns into a failure before anything is divided by it.
            double mm = 0;
            void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override {
                // Measured before the text is passed on, with the font then set on the canvas: an
                // extent of 60 units would be 6 mm.
                if (text == "B") mm = TextExtent(text).cy / 10.0; // logical units are 0.1 mm
                QtCanvas::TextOut(x, y, text);
            }
        };
        // Prints the plan once for a device of the given resolution and printer kind and returns
        // the measured height. The kind has to be set before PrinterKindAtStart(), and the factor
        // is read from the settings after it.
        const auto height = [&](double dpi, std::uint8_t art) {
            PrintSettings s;
            s.DruckerArt = art;
            PrinterKindAtStart(s);
            PrintLayout l;
            l.SchriftFaktor = s.SchriftFaktor;
            l.SchriftDpi = PrintTextDpi(art);
            // The picture can be tiny because only the extent reported by the canvas counts, not
            // the pixels painted.
            QImage img(8, 8, QImage::Format_RGB32);
            QPainter p(&img);
            Messen c(p, CanvasMapping::metric(dpi, l.SchriftDpi));
            PrintPlan(doc, c, l);
            return c.mm;
        };
        const double pdf = height(600, 1);
        QVERIFY2(pdf > 2, qPrintable(QStringLiteral("%1 mm").arg(pdf)));
        // Were the size to follow the resolution, 1200 dpi against 300 dpi would be off by a
        // factor of 4, far outside the 5 % allowed within a kind. Between the two kinds 10 % is
        // allowed.
        for (const double dpi : {300.0, 600.0, 1200.0}) {
            const double plotter = height(dpi, 2);
            // A device's whole pixels round the size by a little, no more.
            QVERIFY2(std::abs(plotter / height(300, 2) - 1) < 0.05, qPrintable(QStringLiteral("%1 dpi").arg(dpi)));
            QVERIFY2(std::abs(height(dpi, 1) / pdf - 1) < 0.05, qPrintable(QStringLiteral("%1 dpi").arg(dpi)));
            QVERIFY2(std::abs(plotter / pdf - 1) < 0.1,
                     qPrintable(QStringLiteral("%1 dpi: %2 / %3 mm").arg(dpi).arg(plotter).arg(pdf)));
        }
    }

    // The page chosen in the printer set-up holds for the sheet it was chosen
    // for, and a page smaller than that sheet is told; a sheet of another
    // size prints on its own size, as it did before any set-up.
    void aPageChosenInTheSetUpHoldsOnlyForItsSheet() {
        PrintSettings s;
        TDruckerDialog d(nullptr, &host, &s);
        std::vector<EditorMessage> said;
        d.showMessage = [&said](const EditorMessage& m) { said.push_back(m); };
        PlanDocument doc(host);
        doc.NeuesModell();
        const QString pdf = tmp.filePath(QStringLiteral("seite.pdf"));
        d.pdfFileChooser = [&](QWidget*, const QString&) { return pdf; };
        // The page of the PDF in millimetres.
        const auto page = [&] {
            // Turns points into whole millimetres: an A4 width of 595 points is 595 * 25.4 / 72 =
            // 209.9, so 210. Without a match the invalid QSize() is returned, which equals none of
            // the expected sizes.
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                    .match(QString::fromLatin1(readAll(pdf)));
            return m.hasMatch() ? QSize(qRound(m.captured(1).toDouble() * 25.4 / 72),
                                        qRound(m.captured(2).toDouble() * 25.4 / 72))
                                : QSize();
        };

        d.prepare(doc, 420, 297, false);
        QSizeF offered;
        d.printerSetup = [&](QWidget*, QPrinter& p) {
            // Read before the page is replaced, so it is the size the dialog put on the printer
            // itself.
            offered = p.pageLayout().fullRect(QPageLayout::Millimeter).size();
            p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
            return true;
        };
        d.DruckerEinrichtenClick();
        QCOMPARE(offered.toSize(), QSize(420, 297)); // the set-up offers the sheet's size
        d.DruckButtonClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(page(), QSize(210, 297));
        // The smaller page brings one warning, and the printout is still made on the page the user
        // chose.
        QCOMPARE(said.size(), std::size_t(1));
        QCOMPARE(said[0].kind, MessageKind::Warning);
        QVERIFY(said[0].text.find("kleiner als das Blatt des Plans (420 x 297 mm)") != std::string::npos);

        said.clear();
        // The same dialog and printer with another sheet: the A4 page must not carry over, and
        // with the page fitting again there is nothing to warn about.
        d.prepare(doc, 594, 420, false);
        d.DruckButtonClick();
        QCOMPARE(page(), QSize(594, 420));
        QVERIFY(said.empty());
    }

    void optionsComeBackHoweverTheDialogCloses() {
        PrintSettings s;
        TOption o(nullptr, &s);
        bool gl = true, san = false;
        // Edit() does not return until the dialog closes, so the closing has to be queued
        // beforehand; the timer fires inside the dialog's event loop.
        QTimer::singleShot(0, &o, [&o] { o.close(); });
        o.Edit(gl, san, 0);
        QCOMPARE(gl, true);
        QCOMPARE(san, false);

        // gl and san go in and come back by reference. The click turns gl from true to false, and
        // the new value is returned even though the dialog is then rejected.
        QTimer::singleShot(0, &o, [&o] {
            o.CCBGrafListe()->click();
            o.reject();
        });
        o.Edit(gl, san, 0);
        QCOMPARE(gl, false);
        QCOMPARE(san, false);

        // The plot size reaches the settings with "alles klar" only.
        auto* x = o.findChild<QLineEdit*>(QStringLiteral("NEmaxGrenzeX"));
        auto* ok = o.findChild<QPushButton*>(QStringLiteral("OkButton"));
        QVERIFY(x && ok);
        // The order matters: the rejected round has to find and leave the default 1600, which
        // could no longer be told apart once the confirmed round has stored 841.
        for (const bool confirm : {false, true}) {
            o.prepare(gl, san);
            x->setText(QStringLiteral("841"));
            if (confirm) ok->click();
            else o.reject();
            QCOMPARE(s.maxGrenzeX, confirm ? 841 : 1600);
        }
    }

    // Both types can be fetched from the registry after createAll(), so
    // registerApplicationDialogs() has to have entered them.
    void bothDialogsAreApplicationWide() {
        DialogRegistry r;
        registerApplicationDialogs(r);
        QWidget owner;
        r.createAll(&owner);
        QVERIFY(r.get<TDruckerDialog>());
        QVERIFY(r.get<TOption>());
    }

    void showPrintDialogWithoutMainWindowOpensItsOwn() {
        PlanDocument doc(host);
        doc.NeuesModell();
        bool shown = false;
        // Queued before showPrintDialog(), which blocks while its dialog is open. The slot finds
        // that dialog as the active modal widget, checks its title and rejects it, which lets the
        // call return.
        QTimer::singleShot(0, [&shown] {
            if (auto* d = qobject_cast<TDruckerDialog*>(QApplication::activeModalWidget())) {
                shown = d->windowTitle() == QStringLiteral("Drucken");
                d->reject();
            }
        });
        showPrintDialog(nullptr, doc);
        QVERIFY(shown);
    }
};

// Supplies main() with the application object the widgets need. The moc file has to be included at
// the end because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PrintDialogTest)
#include "print_dialog_test.moc"
