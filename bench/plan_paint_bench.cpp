// Painting a whole large plan as the plan window does on every paint event:
// PaintPlan through QtCanvas into a QImage of the drawing area at zoom 3,
// and the same walk into a canvas that draws nothing (the engine's share).
// Run with QT_QPA_PLATFORM=offscreen.
#include "core/plan/zoom.h"
#include "core/base/null_canvas.h"
#include "core/base/numtext.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_paint.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/plan/plan_image.h"
#include "tv_plan_generator.h"
#include "core/tv/teilverb.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace beb;

constexpr int kPerKind = 400;

class QuietMessages : public MessageService {
public:
    MsgAnswer show(const std::string&, MsgKind) override { return MsgAnswer::Ok; }
};

// The starter model plus kPerKind lines, signals of every kind, partial
// connections bound to the lines, and annotations, spread over the sheet.
std::unique_ptr<PlanDocument> LargePlan(const HostServices& host) {
    auto doc = std::make_unique<PlanDocument>(host);
    doc->NeuesModell();
    QuietMessages quiet;
    const int w = doc->PlanmaxBreite - 40;
    const int h = doc->PlanmaxHoehe - 60;
    const TEArt signalKinds[] = {TEArt::HlSignal,    TEArt::RangierSig, TEArt::FormSignal, TEArt::SperrSignal,
                                 TEArt::Stellwerk,   TEArt::Achszaehler, TEArt::Kontakt,   TEArt::Kabelvert,
                                 TEArt::Schleife,    TEArt::KsSignal,   TEArt::HvSignal};
    std::vector<TStrecke*> lines;
    for (int i = 0; i < kPerKind; ++i) {
        const int x = 20 + (i * 37) % w;
        const int y = 20 + (i * 53) % h;

        TStrecke* st = doc->NewStrecke();
        st->FIndex = doc->NeuerStreckeIndex();
        st->BezText.t = "Strecke " + std::to_string(i);
        st->Null = {x, y};
        st->PlanStrecke.Anfkm = i;
        st->PlanStrecke.Endekm = i + 12.5;
        st->PlanStrecke.Steigung = true;
        st->RahmenSetzNeu();
        doc->StreckeAdd(st);
        lines.push_back(st);

        TSignal* si = doc->NewSignal();
        si->FIndex = doc->NeuerSignalIndex();
        si->SiArt = signalKinds[i % std::size(signalKinds)];
        si->SignalArtSetzen();
        si->Null = {x + 10, y + 5};
        si->BezText.t = "N" + std::to_string(i);
        si->kmText.km = i * 0.25;
        si->kmText.t = FormatFloat("#,##0.000", si->kmText.km);
        si->SMast.Winkel = (i % 4) * 90;
        si->RahmenSetzNeu();
        doc->SIAdd(si, quiet);

        TTeilVerb* tv = doc->NewTV();
        tv->FIndex = doc->NeuerTVIndex();
        tv->TV = std::to_string(i + 2);
        tv->BezText.t = "Teilverbindung " + std::to_string(i);
        tv->BezText.x = x;
        tv->BezText.y = y + 15;
        tv->StrBezugSystemt = st->FIndex;
        tv->StrBezugSystem = st;
        tv->StromZeigen = i % 2 == 0;
        tv->RahmenSetzNeu();
        doc->TVAdd(tv);

        TStempel* ze = doc->NewStempel();
        ze->FIndex = doc->NeuerStempelIndex();
        ze->ZeiArt = TEArt::Anmerkung;
        ze->StempelArtSetzen();
        ze->Null = {x + 5, y + 25};
        ze->BezText.t = "Anmerkung " + std::to_string(i);
        ze->ZeiT.KommZ1 = "Kabel " + std::to_string(i);
        ze->RahmenSetzNeu();
        doc->StempelAdd(ze);
    }
    return doc;
}

struct Fixture {
    DefaultHost host;
    std::unique_ptr<PlanDocument> doc;
    Fixture() {
        host.useSystemClock = false;
        doc = LargePlan(host);
    }
};

void BM_PaintPlan_QImage_Zoom3(benchmark::State& state) {
    Fixture f;
    const double zoom = 3;
    QImage img(PlanPixels(f.doc->PlanmaxBreite, zoom), PlanPixels(f.doc->PlanmaxHoehe, zoom), QImage::Format_RGB32);
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter painter(&img);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        gui::QtCanvas canvas(painter);
        PaintPlan(*f.doc, canvas, zoom);
        painter.end();
        benchmark::DoNotOptimize(img.constBits());
    }
    state.counters["elements"] = double(4 * kPerKind + 4);
}
BENCHMARK(BM_PaintPlan_QImage_Zoom3)->Unit(benchmark::kMillisecond);

void BM_PaintPlan_NullCanvas_Zoom3(benchmark::State& state) {
    Fixture f;
    NullCanvas canvas;
    for (auto _ : state) PaintPlan(*f.doc, canvas, 3);
}
BENCHMARK(BM_PaintPlan_NullCanvas_Zoom3)->Unit(benchmark::kMillisecond);

void BM_PaintStarterModel_QImage_Zoom3(benchmark::State& state) {
    DefaultHost host;
    host.useSystemClock = false;
    PlanDocument doc(host);
    doc.NeuesModell();
    QImage img(PlanPixels(doc.PlanmaxBreite, 3), PlanPixels(doc.PlanmaxHoehe, 3), QImage::Format_RGB32);
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter painter(&img);
        gui::QtCanvas canvas(painter);
        PaintPlan(doc, canvas, 3);
        painter.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PaintStarterModel_QImage_Zoom3)->Unit(benchmark::kMillisecond);

// The plan window on the 1000-TV plan (bebtool gen 1000 10): a 1200 x 800
// drawing area at zoom 3, its picture recorded and painted on the worker
// threads, against one painter painting the plan into the same image.
struct TVFenster {
    DefaultHost host;
    std::unique_ptr<PlanDocument> doc;
    gui::PlanImage kept;
    QImage img{1200, 800, QImage::Format_RGB32};
    gui::PlanImage::Key key;
    TVFenster() {
        host.useSystemClock = false;
        doc = std::make_unique<PlanDocument>(host);
        plangen::BuildTVPlan(*doc, {});
        doc->Recalculate();
        key.zoom = 3;
        key.area = QSize(PlanPixels(doc->PlanmaxBreite, 3), PlanPixels(doc->PlanmaxHoehe, 3));
    }
    void malen() {
        QPainter p(&img);
        kept.paint(p, img.rect(), img.rect(), key, gui::PlanDrawingOf(*doc, key.zoom, false));
        // The tiles are painted on the worker threads: the picture is there
        // once they arrived and are put on the image.
        kept.settle();
        kept.paint(p, img.rect(), img.rect(), key, gui::PlanDrawingOf(*doc, key.zoom, false));
    }
};

void BM_TVPlanWindow_OnePainter(benchmark::State& state) {
    TVFenster f;
    for (auto _ : state) {
        f.img.fill(Qt::white);
        QPainter painter(&f.img);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        gui::QtCanvas canvas(painter);
        PaintPlan(*f.doc, canvas, 3);
    }
}
BENCHMARK(BM_TVPlanWindow_OnePainter)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TVPlanWindow_DrawnAnew(benchmark::State& state) {
    TVFenster f;
    for (auto _ : state) {
        f.kept.invalidate();
        f.malen();
    }
}
BENCHMARK(BM_TVPlanWindow_DrawnAnew)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A dialog's OK on the first TV: its current changes, the plan is
// calculated, and the window painted where the drawing differs.
void BM_TVPlanWindow_TVEdited(benchmark::State& state) {
    TVFenster f;
    f.malen();
    TTeilVerb& tv = *f.doc->TVKette;
    const double strom = tv.ITVB;
    bool hin = false;
    for (auto _ : state) {
        hin = !hin;
        tv.ITVB = hin ? strom * 1.25 + 1 : strom;
        f.doc->Recalculate();
        f.kept.edited();
        f.malen();
    }
}
BENCHMARK(BM_TVPlanWindow_TVEdited)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
