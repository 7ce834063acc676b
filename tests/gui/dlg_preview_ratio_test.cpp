// Every dialog's preview shows at a screen scale of 125 %, 150 % and 200 %
// what it shows at 100 %: the program runs again at each scale and pictures
// the preview of each form as the screen would show it, and each picture,
// brought back to the size of the 100 % one, must ink the same places.
#include "core/base/host.h"
#include "gui/app/application.h"
#include "gui_forms.h"
#include "plan_test_support.h"
#include "process_dir.h"
#include "recording_messages.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScrollArea>
#include <QtTest>

#include <fstream>
#include <string_view>

using namespace beb;

namespace {

// The forms that show a preview, and the name of their preview surface.
struct Preview {
    std::string_view form;
    const char* surface;
};
constexpr Preview kPreviews[] = {
    {"TSignalElemEdit", "Grundflaeche"}, {"TStreckenElemEdit", "Grundflaeche"}, {"TTVElemEdit", "Grundflaeche"},
    {"TStempdialog", "Grundflaeche"},    {"TGleisElemEdit", "Grundflaeche"},    {"TPlanbez", "Grundflaeche"},
    {"TDruckerDialog", "Grundflaeche"},  {"TDeckBlatt", "DeckerFlaeche"},
};

const char* const kRatioVar = "BEB_PREVIEW_RATIO";
const char* const kOutVar = "BEB_PREVIEW_OUT";

// A screen large enough for every dialog at 200 %, so that no window is
// fitted smaller at one scale than at another.
void UseLargeScreen() {
    const std::filesystem::path file = beb::test::ProcessDir() / "large_screen.json";
    std::ofstream(file) << R"({"screens": [{"name": "Gross", "x": 0, "y": 0, "width": 3840, "height": 2400, )"
                        << R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray(file.c_str()));
}

// Pictures of the visible part of every preview, at the screen's device
// pixels, into dir as <form>.png; the forms that did not show are listed.
QStringList Picture(const QString& dir) {
    DefaultHost host = beb::test::FixedHost();
    beb::test::RecordingMessages msgs;
    beb::test::GuiPlanWindow w(host, msgs);
    QStringList missing;
    if (!w.loaded()) return {QStringLiteral("plan")};
    for (const Preview& p : kPreviews) {
        const beb::test::GuiForm* f = beb::test::GuiFormByName(p.form);
        beb::test::FormVisit v;
        bool pictured = false;
        v.seen = [&](QDialog& d) {
            QApplication::processEvents();
            auto* surface = d.findChild<QWidget*>(QString::fromLatin1(p.surface));
            if (!surface || !surface->parentWidget()) return;
            QWidget* viewport = surface->parentWidget();
            QImage img = viewport->grab().toImage();
            img.setDevicePixelRatio(1);
            pictured = img.save(dir + QLatin1Char('/') + QString::fromLatin1(p.form.data(), qsizetype(p.form.size())) +
                                QStringLiteral(".png"));
        };
        if (!f || !f->open(w, v) || !pictured) missing << QString::fromLatin1(p.form.data(), qsizetype(p.form.size()));
    }
    return missing;
}

// How dark a block of the picture is, 0 (white) to 255.
double Ink(const QImage& img, int x0, int y0, int n) {
    double sum = 0;
    int count = 0;
    for (int y = y0; y < std::min(y0 + n, img.height()); ++y)
        for (int x = x0; x < std::min(x0 + n, img.width()); ++x) {
            sum += 255 - qGray(img.pixel(x, y));
            ++count;
        }
    return count ? sum / count : 0;
}

// Blocks of 8 x 8 pixels that one picture inks and the other leaves (nearly)
// white: a line, a text or an element that is missing.
QStringList Missing(const QImage& at1, const QImage& scaled) {
    constexpr int kBlock = 8;
    QStringList out;
    // Drawn at the screen's own pixels, a thin line or a glyph's edge may
    // fall into the block beside the one it takes at 100 %: the most ink of
    // a block and its neighbours counts.
    auto umher = [&](const QImage& img, int x, int y) {
        double m = 0;
        for (int dy = -kBlock; dy <= kBlock; dy += kBlock)
            for (int dx = -kBlock; dx <= kBlock; dx += kBlock)
                if (x + dx >= 0 && y + dy >= 0) m = std::max(m, Ink(img, x + dx, y + dy, kBlock));
        return m;
    };
    for (int y = 0; y < at1.height(); y += kBlock)
        for (int x = 0; x < at1.width(); x += kBlock) {
            const double a = Ink(at1, x, y, kBlock), b = Ink(scaled, x, y, kBlock);
            if ((a > 12 && umher(scaled, x, y) < a / 4) || (b > 12 && umher(at1, x, y) < b / 4))
                out << QStringLiteral("%1,%2 (%3 / %4)").arg(x).arg(y).arg(a, 0, 'f', 0).arg(b, 0, 'f', 0);
        }
    return out;
}

} // namespace

class PreviewRatioTest : public QObject {
    Q_OBJECT

private slots:
    void everyPreviewShowsAtEveryScaleWhatItShowsAt100() {
        // With BEB_SCREENSHOT_DIR the pictures stay there, for looking at.
        const QString keep = qEnvironmentVariable("BEB_SCREENSHOT_DIR");
        const QString base = keep.isEmpty() ? QString::fromStdString(beb::test::ProcessDir().string()) : keep;
        const QString dir1 = base + QStringLiteral("/r1");
        QVERIFY(QDir().mkpath(dir1));
        const QStringList missing1 = Picture(dir1);
        QVERIFY2(missing1.isEmpty(), qPrintable(missing1.join(QLatin1Char(' '))));

        for (const char* ratio : {"1.25", "1.5", "2"}) {
            const QString dir = base + QStringLiteral("/r") + QLatin1String(ratio);
            QVERIFY(QDir().mkpath(dir));
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kRatioVar), QLatin1String(ratio));
            env.insert(QString::fromLatin1(kOutVar), dir);
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(child.waitForFinished(300000));
            QCOMPARE(child.exitCode(), 0);

            const double r = QByteArray(ratio).toDouble();
            for (const Preview& p : kPreviews) {
                const QString name = QString::fromLatin1(p.form.data(), qsizetype(p.form.size())) + QStringLiteral(".png");
                const QImage at1(dir1 + QLatin1Char('/') + name);
                const QImage atR(dir + QLatin1Char('/') + name);
                QVERIFY2(!at1.isNull() && !atR.isNull(), qPrintable(name));
                // The same part of the plan, at r device pixels a pixel.
                QVERIFY2(std::abs(atR.width() - at1.width() * r) <= r + 1 &&
                             std::abs(atR.height() - at1.height() * r) <= r + 1,
                         qPrintable(QStringLiteral("%1 at %2: %3x%4 against %5x%6")
                                        .arg(name, QLatin1String(ratio))
                                        .arg(atR.width())
                                        .arg(atR.height())
                                        .arg(at1.width())
                                        .arg(at1.height())));
                const QImage back = atR.scaled(at1.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                const QStringList diff = Missing(at1.convertToFormat(QImage::Format_RGB32),
                                                 back.convertToFormat(QImage::Format_RGB32));
                QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("%1 at %2: %3 blocks differ, first %4")
                                                        .arg(name, QLatin1String(ratio))
                                                        .arg(diff.size())
                                                        .arg(diff.mid(0, 5).join(QStringLiteral("; ")))));
            }
        }
    }
};

int main(int argc, char** argv) {
    const QByteArray ratio = qgetenv(kRatioVar);
    UseLargeScreen();
    if (!ratio.isEmpty()) qputenv("QT_SCALE_FACTOR", ratio);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    beb::gui::useProgramFont(app);
    if (!ratio.isEmpty()) {
        // The child: pictures at this scale, for the test in the parent.
        const QStringList missing = Picture(qEnvironmentVariable(kOutVar));
        return missing.isEmpty() ? 0 : 1;
    }
    PreviewRatioTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "dlg_preview_ratio_test.moc"
