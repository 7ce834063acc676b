// Drives the plan window in its own process as a user would
// and lets the window's own action log (BEB_AKTIONSLOG) time each action:
// opening, wheel notches, scrolling by a screen, zoom steps in and out, the whole sheet at zoom 1,
// scrolling at a large zoom, and zooming around for the memory it keeps;
// then idle, and a zoom step after.
//
//   BEB_AKTIONSLOG=log.txt [BEB_BILDER=folder] [BEB_TEXTPRUEFUNG=1] fenster_treiben PLAN [zoomschritte]
//
// At the end it prints how the texts came by their glyphs' places (shaped
// in full, or their glyphs from another zoom placed at the new one); with
// BEB_TEXTPRUEFUNG each text placed so is also shaped in full and compared,
// and any that differs fails the run.
// Runs on any display (xvfb-run, or QT_QPA_PLATFORM=offscreen); the window
// is 1600 x 1000 pixels. Each action ends when the log has its line.
#include "core/base/host.h"
#include "gui/services/aktionslog.h"
#include "gui/app/application.h"
#include "gui/app/mainwindow.h"
#include "gui/app/plansubwindow.h"
#include "gui/app/bebplanform.h"
#include "gui/canvas/qtcanvas.h"

#include <QAbstractButton>
#include <QFile>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace beb;
using namespace beb::gui;

QString logDatei;

int Zeilen() {
    QFile f(logDatei);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    int n = 0;
    while (!f.atEnd())
        if (f.readLine().startsWith("aktion=")) ++n;
    return n;
}

// Runs the loop until the log has one more action than before.
void Warten(int vorher) {
    QTimer wecker;
    wecker.start(5);
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (Zeilen() <= vorher && std::chrono::steady_clock::now() < ende)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Each action is begun in the log as the program begins its own (it ends
// once the plan window painted and the loop is idle), then done.
void Tun(const char* art, const std::function<void()>& tun) {
    const int vorher = Zeilen();
    aktionslog::Beginn(art);
    tun();
    Warten(vorher);
}

// Leaves the window idle for ms, its loop running.
void Ruhen(int ms) {
    QTimer wecker;
    wecker.start(5);
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < ende) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Klick(QAbstractButton* b, const char* art) {
    Tun(art, [b] { b->click(); });
}

void Rad(QWidget* w, int notches) {
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    for (int i = 0; i < std::abs(notches); ++i)
        Tun("rad", [&] {
            QWheelEvent e(p, w->mapToGlobal(p), {}, {0, notches < 0 ? 120 : -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(w, &e);
        });
}

// Scrolls by a whole screen down and back, right and back, as the scroll
// bars' page steps do.
void Seiten(QWidget* flaeche) {
    auto* flaechen = flaeche->parentWidget() ? qobject_cast<QAbstractScrollArea*>(flaeche->parentWidget()->parentWidget())
                                             : nullptr;
    if (!flaechen) return;
    for (QScrollBar* b : {flaechen->verticalScrollBar(), flaechen->horizontalScrollBar()})
        for (const int richtung : {1, -1})
            Tun("seite", [b, richtung] { b->setValue(b->value() + richtung * b->pageStep()); });
}

// With BEB_BILDER naming a folder, what the plan window shows is saved
// there at each mark, for a look.
QWidget* flaecheGlobal = nullptr;
int bildNr = 0;
void Bild(const char* text) {
    const char* ordner = std::getenv("BEB_BILDER");
    if (!ordner || !flaecheGlobal) return;
    QWidget* sicht = flaecheGlobal->parentWidget();
    if (!sicht) return;
    QString name = QString::fromLocal8Bit(text);
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    sicht->grab().save(QStringLiteral("%1/%2_%3.png").arg(QString::fromLocal8Bit(ordner)).arg(++bildNr).arg(name));
}

void Marke(const char* text) {
    Bild(text);
    if (std::FILE* f = std::fopen(logDatei.toLocal8Bit().constData(), "a")) {
        std::fprintf(f, "# %s\n", text);
        std::fclose(f);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !std::getenv("BEB_AKTIONSLOG")) {
        std::fprintf(stderr, "BEB_AKTIONSLOG=log fenster_treiben PLAN [zoomschritte]\n");
        return 2;
    }
    logDatei = QString::fromLocal8Bit(std::getenv("BEB_AKTIONSLOG"));
    const int schritte = argc > 2 ? std::atoi(argv[2]) : 45;
    const bool pruefen = std::getenv("BEB_TEXTPRUEFUNG") != nullptr;
    CheckTextShapes(pruefen);
    KelvorApplication app(argc, argv);
    aktionslog::Einrichten(app);
    loadGermanTranslation(app);
    useProgramFont(app);
    struct Still : MessageService {
        MsgAnswer show(const std::string&, MsgKind) override { return MsgAnswer::Ok; }
    } still;
    DefaultHost host;
    THauptForm haupt(host, still);
    haupt.resize(1600, 1000);
    haupt.show();
    {
        const int vorher = Zeilen();
        Marke("oeffnen");
        aktionslog::Beginn("oeffnen");
        PlanSubWindowBase* fenster = haupt.NewWindow();
        fenster->LoadFromFile(QString::fromLocal8Bit(argv[1]));
        if (auto* w = dynamic_cast<QWidget*>(fenster)) w->showMaximized();
        Warten(vorher);
    }
    QWidget* flaeche = haupt.findChild<QWidget*>(QStringLiteral("Planflaeche"));
    auto* plus = haupt.findChild<QAbstractButton*>(QStringLiteral("SpeedButton2"));
    auto* minus = haupt.findChild<QAbstractButton*>(QStringLiteral("SpeedButton3"));
    auto* eins = haupt.findChild<QAbstractButton*>(QStringLiteral("SpeedButton4"));
    flaecheGlobal = flaeche;
    if (!flaeche || !plus || !minus || !eins) {
        std::fprintf(stderr, "plan window not found\n");
        return 1;
    }
    Marke("rad zoom 3");
    Rad(flaeche, 8);
    Marke("seiten zoom 3");
    Seiten(flaeche);
    Marke("zoom plus, minus");
    for (int i = 0; i < 2; ++i) Klick(plus, "zoomplus");
    for (int i = 0; i < 2; ++i) Klick(minus, "zoomminus");
    Marke("zoom 1");
    Klick(eins, "zoomeins");
    Marke("zoom plus bis gross");
    for (int i = 0; i < schritte; ++i) Klick(plus, "zoomplus");
    Marke("rad gross");
    Rad(flaeche, 24);
    Marke("seiten gross");
    Seiten(flaeche);
    Marke("zoom minus zurueck");
    for (int i = 0; i < schritte; ++i) Klick(minus, "zoomminus");
    Marke("zoom plus, eins");
    for (int i = 0; i < schritte / 2; ++i) Klick(plus, "zoomplus");
    Klick(eins, "zoomeins");
    // Idle, the window gives back memory (its log says how much); the zoom
    // step after pays for taking it again.
    Marke("ruhe");
    Ruhen(PlanPaintBox::kRuheMs + 5000);
    Marke("zoom nach ruhe");
    Klick(plus, "zoomplus");
    Marke("ende");
    const TextShapeCounts z = CountedTextShapes();
    std::printf("texte geformt=%llu uebernommen=%llu untauglich=%llu%s\n", (unsigned long long)z.geformt,
                (unsigned long long)z.uebernommen, (unsigned long long)z.untauglich,
                pruefen ? (" abweichend=" + std::to_string(z.abweichend)).c_str() : "");
    return pruefen && z.abweichend != 0 ? 1 : 0;
}
