// Pictures named by a plan: decoded once per file and size however many
// stamps show them, and a file Qt cannot decode is missing everywhere, with
// a German cause and no line of Qt's own.
#include "core/base/recording_canvas.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_paint.h"
#include "core/sheet/schriftfeld.h"
#include "gui/services/qthost.h"
#include "gui/canvas/localfiles.h"
#include "gui/canvas/pictures.h"
#include "gui/canvas/qtcanvas.h"
#include "process_dir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

#include <string>

using namespace beb;
using namespace beb::gui;

// Colours no plan drawing uses, so that only the pictures show them.
const QColor kRot(170, 17, 153);
const QColor kBlau(17, 170, 68);

class CanvasPicturesTest : public QObject {
    Q_OBJECT

    QtHost host;
    std::string dir;

    std::string file(const char* name) const { return dir + "/" + name; }

    static void savePicture(const std::string& path, QSize size, QColor colour) {
        QImage pic(size, QImage::Format_RGB32);
        pic.fill(colour);
        QVERIFY(pic.save(fileNameToQt(path), "PNG"));
    }

    static QImage paint(PlanDocument& doc) {
        QImage img(1300, 900, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        QtCanvas canvas(p);
        PaintPlan(doc, canvas, 3);
        return img;
    }

    static bool shows(const QImage& img, QColor colour) {
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                if (img.pixelColor(x, y) == colour) return true;
        return false;
    }

private slots:
    void init() {
        dir = (beb::test::ProcessDir() / QTest::currentTestFunction()).string();
        QDir().mkpath(fileNameToQt(dir));
        ForgetPictures();
    }

    void manyStampsWithOnePictureDecodeItOnce() {
        const std::string png = file("gross.png");
        savePicture(png, {900, 900}, kRot);
        PlanDocument doc(host);
        doc.NeuesModell();
        for (int i = 0; i < 20; ++i) {
            TStempel* s = doc.NewStempel();
            s->FIndex = "ZE" + std::to_string(i + 1);
            s->ZeiArt = TEArt::Anmerkung;
            s->BezText.ist = true;
            s->Null = {30 + 18 * i, 150};
            s->StempelBildZeigen = true;
            s->StempelBildInhalt = png;
            s->StempelBildBreite = 900;
            s->StempelBildHoehe = 900;
            s->StempelbildFaktor = 0.015; // 13,5 mm
            doc.StempelAdd(s);
        }
        doc.SkizzeZeigenSetzenAlle(true);

        const std::size_t before = PictureDecodes();
        QVERIFY(shows(paint(doc), kRot));
        QCOMPARE(PictureDecodes() - before, std::size_t(1)); // examined once, every size scaled from it
        paint(doc);
        QCOMPARE(PictureDecodes() - before, std::size_t(1));

        // A new file under the name is read again, once.
        QFile::remove(fileNameToQt(png));
        savePicture(png, {900, 900}, kBlau);
        const QImage blue = paint(doc);
        QVERIFY(shows(blue, kBlau));
        QVERIFY(!shows(blue, kRot));
        QCOMPARE(PictureDecodes() - before, std::size_t(2));
    }

    void aPictureQtRefusesIsMissingEverywhere() {
        // Any line Qt writes about a picture fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const int limit = QImageReader::allocationLimit();

        savePicture(file("gut.png"), {320, 140}, Qt::green);
        savePicture(file("riesig.png"), {1200, 1000}, Qt::green); // 4,6 MB decoded: over a 1 MB limit
        QFile text(fileNameToQt(file("text.bmp")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("kein Bild, nur Text\n");
        text.close();
        {
            QFile full(fileNameToQt(file("gut.png")));
            QVERIFY(full.open(QIODevice::ReadOnly));
            QFile cut(fileNameToQt(file("halb.png")));
            QVERIFY(cut.open(QIODevice::WriteOnly));
            cut.write(full.read(40)); // the header and no pixels
        }
        struct Case {
            const char* name;
            bool readable;
            std::string cause;
        } const cases[] = {
            {"gut.png", true, ""},
            {"riesig.png", false, "das Bild ist mit 1200 × 1000 Bildpunkten zu groß (höchstens 1 MB entpackt)"},
            {"text.bmp", false, "es ist kein lesbares Bild"},
            {"halb.png", false, "es ist kein lesbares Bild"},
            {"fehlt.png", false, "sie ist nicht vorhanden"},
        };
        QImageReader::setAllocationLimit(1);
        for (const Case& c : cases) {
            const std::string path = file(c.name);
            const PictureAnswer a = ExaminePicture(path);
            QCOMPARE(a.readable, c.readable);
            QCOMPARE(a.cause, c.cause);
            // The measure: the host's one answer.
            QCOMPARE(host.pictureSize(path).has_value(), c.readable);
            if (c.readable) {
                QCOMPARE(a.size, QSize(320, 140));
            }

            // The title block draws the picture at its size, or says it is missing.
            TSchriftfeld s(host);
            s.schDarst = 0;
            s.SchBildneben = true;
            s.SchriftBild = path;
            s.EPSchriftfeld = true;
            RecordingCanvas rc;
            s.Paint(rc, 1, TDarstellung::stPlan, TRect{20, 5, 415, 292}, 420, 297, 0, 0, false,
                    TDragModes::dmNichts);
            // A picture too large to decode is said to be so, not missing.
            const bool tooLarge = std::string(c.name) == "riesig.png";
            bool drawn = false, missing = false, large = false;
            for (const auto& call : rc.Calls()) {
                drawn = drawn || call.line.rfind("StretchDraw", 0) == 0;
                // Said with the name, whose middle a long path may lose.
                const auto sagt = [&](const std::string& ende) {
                    const std::string& t = call.text;
                    return t.rfind("Bilddatei " + path.substr(0, 4), 0) == 0 && t.size() >= ende.size() &&
                           t.compare(t.size() - ende.size(), ende.size(), ende) == 0;
                };
                missing = missing || sagt(" fehlt");
                large = large || sagt(" ist zu groß");
            }
            QCOMPARE(drawn, c.readable);
            QCOMPARE(missing, !c.readable && !tooLarge);
            QCOMPARE(large, tooLarge);
            if (c.readable) {
                QCOMPARE(s.SchriftBildBreite, 320);
            }

            // The drawing on Qt's canvas decodes nothing it refused.
            QImage img(50, 50, QImage::Format_RGB32);
            img.fill(Qt::white);
            {
                QPainter p(&img);
                QtCanvas canvas(p);
                canvas.StretchDraw(TRect{0, 0, 50, 50}, path);
            }
            QCOMPARE(img.pixelColor(25, 25) == QColor(Qt::green), c.readable);
        }
        QImageReader::setAllocationLimit(limit);
    }
};

QTEST_MAIN(CanvasPicturesTest)
#include "canvas_pictures_test.moc"
