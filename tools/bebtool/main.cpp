// bebtool: looks at a plan file without the window.
#include "../../bench/sample_plans.h"
#include "../../bench/tv_plan_generator.h"
#include "bench.h"
#include "core/base/figure_guard.h"
#include "core/base/dump.h"
#include "core/base/numtext.h"
#include "core/base/errors.h"
#include "core/base/file_lookup.h"
#include "core/base/files.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_dump.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/plan/zoom.h"
#include "core/print/print_editor.h"
#include "core/print/print_walk.h"
#include "core/sheet/sheet_eval.h"
#include "core/tv/tv_calc_dump.h"
#include "gui/canvas/localfiles.h"
#include "gui/canvas/pictures.h"
#include "gui/canvas/render.h"
#include "gui/canvas/testcard.h"

#include <QGuiApplication>

#include <cerrno>
#include <climits>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Exit codes: 0 done, 1 the file was refused or cannot be calculated or
// drawn (with the program's message on standard error), 2 wrong use.
constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

int usage() {
    std::fprintf(stderr, "Aufruf: bebtool new OUT | resave IN OUT | dump IN | calc IN | "
                         "render IN OUT(.png|.pdf) [ZOOM] | render --testcard OUT(.png|.pdf) | "
                         "gen TVS ABSCHNITTE OUT [mehrleiter] [verteilt] [schriftfeld0] | beispiele ORDNER | "
                         "bench IN [GROSS]\n");
    return kUsage;
}

bool isPictureName(const std::string& out) {
    const QString o = beb::gui::fileNameToQt(out).toLower();
    return o.endsWith(QLatin1String(".png")) || o.endsWith(QLatin1String(".pdf"));
}

// The picture is never written over the plan it shows (planFile).
int renderTo(const beb::gui::SheetPainter& paint, double widthMm, double heightMm, const std::string& out,
             double zoom = beb::gui::kRenderZoom, const std::string& planFile = {}) {
    QString error;
    beb::AusgelasseneFiguren().store(0);
    if (!beb::gui::renderSheet(paint, widthMm, heightMm, beb::gui::fileNameToQt(out), &error, zoom, planFile)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return kRefused;
    }
    // The sheet is written; a figure it could not hold is told, as the window does.
    if (const std::string ausgelassen = beb::AusgelasseneFigurenNehmen(); !ausgelassen.empty())
        std::fprintf(stderr, "Warnung: %s\n", ausgelassen.c_str());
    return kDone;
}

// Every message the program would show goes to standard error, one line each.
class StderrMessages : public beb::MessageService {
public:
    beb::MsgAnswer show(const std::string& text, beb::MsgKind) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return beb::MsgAnswer::Ok;
    }
};

// Pictures are measured and looked for as the window does (beside the
// plan, beside the program, in the current folder), so that a rendered
// sheet is the one the window and the printout show.
class ToolHost : public beb::DefaultHost {
public:
    std::optional<Size> pictureSize(const std::string& path) const override {
        const auto s = beb::gui::pictureFileSize(path);
        if (!s) return std::nullopt;
        return Size{s->width(), s->height()};
    }
    bool pictureTooLarge(const std::string& path) const override { return beb::gui::ExaminePicture(path).tooLarge; }
    std::string programDir() const override {
        char buf[PATH_MAX];
        const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
        if (n <= 0 || std::size_t(n) >= sizeof buf) return ".";
        return beb::FolderOf(std::string(buf, std::size_t(n)));
    }
};

beb::DefaultHost& host() {
    static ToolHost h;
    return h;
}

// Loads a plan exactly as the plan window does; nullptr when it was refused.
std::unique_ptr<beb::PlanDocument> load(const std::string& path) {
    StderrMessages msg;
    auto doc = std::make_unique<beb::PlanDocument>(host());
    try {
        auto res = beb::LoadFromFile(*doc, path, msg);
        if (res.refusedVersion) return nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return nullptr;
    }
    return doc;
}

int save(beb::PlanDocument& doc, const std::string& out) {
    std::string error;
    if (!beb::SpeichernUnter(doc, out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kRefused;
    }
    return kDone;
}

int cmdNew(const Args& a) {
    beb::PlanDocument doc(host());
    doc.NeuesModell();
    return save(doc, a[0]);
}

int cmdResave(const Args& a) {
    auto doc = load(a[0]);
    if (!doc) return kRefused;
    return save(*doc, a[1]);
}

// Lines go out as they are made, through a large buffer: the output of a
// large plan is far larger than the plan and need not fit in memory.
void startOutput() {
    static char buffer[1 << 20];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

// A full disk or a closed pipe is a failure, not a finished listing.
int finishOutput() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return kDone;
    std::fprintf(stderr, "Die Ausgabe konnte nicht geschrieben werden: %s\n", beb::SystemFehlerText(errno).c_str());
    return kRefused;
}

int cmdDump(const Args& a) {
    auto doc = load(a[0]);
    if (!doc) return kRefused;
    startOutput();
    beb::DumpWriter d(stdout);
    beb::DumpPlan(d, *doc);
    return finishOutput();
}

// Loading calculates every partial connection; then the title block's total
// connections are evaluated as the plan window does before painting.
int cmdCalc(const Args& a) {
    auto doc = load(a[0]);
    if (!doc) return kRefused;
    // Evaluated before anything is written, so that a failure leaves no half listing.
    const auto rows = beb::EvaluateTotalConnections(*doc->Schriftfeld, doc->TVKette);
    startOutput();
    beb::DumpWriter d(stdout);
    beb::DumpCalc(d, doc->Berechnung(), doc->TVKette);
    beb::DumpTotalConnections(d, *doc->Schriftfeld, rows);
    return finishOutput();
}

// render IN OUT [ZOOM] draws the plan's sheet (a picture at the window's
// zoom ZOOM, 0,3 to 8, else its first); render --testcard OUT the
// primitives' test card.
int cmdRender(const Args& a) {
    if (!isPictureName(a[1])) return usage();
    double zoom = beb::gui::kRenderZoom;
    if (a.size() > 2 && (!beb::TryStrToFloat(a[2], zoom) || !(zoom >= beb::ZoomMin && zoom <= beb::ZoomMax)))
        return usage();
    if (a[0] == "--testcard")
        return renderTo(beb::gui::drawTestCard, beb::gui::kTestCardWidthMm, beb::gui::kTestCardHeightMm, a[1]);
    auto doc = load(a[0]);
    if (!doc) return kRefused;
    beb::PlanDocument& plan = *doc;
    // The PDF is the printout on a page of the sheet's size, as the print
    // dialog prints it on a PDF device.
    beb::PrintDialogEditor printer;
    printer.Open(beb::PrintSettings{}, plan.PlanmaxBreite, plan.PlanmaxHoehe, plan.Schriftfeld->GrafListeSp,
                 beb::PdfPageCaps(plan.PlanmaxBreite, plan.PlanmaxHoehe));
    const beb::PrintLayout layout = printer.Layout();
    return renderTo(
        [&plan, &layout](beb::Canvas& c, double zoom, beb::TDarstellung target) {
            if (target == beb::TDarstellung::stDruck)
                beb::PrintPlan(plan, c, layout);
            else
                beb::PaintPlan(plan, c, zoom);
        },
        plan.PlanmaxBreite, plan.PlanmaxHoehe, a[1], zoom, a[0]);
}

// gen TVS ABSCHNITTE OUT [mehrleiter] [verteilt] [schriftfeld0]: the large
// calculation plan the performance figures are taken on, calculated once and
// saved, its TVs in rows where a sheet holds them; with "mehrleiter" its line (12 conductors) calculates through the coupling matrix,
// with "verteilt" the elements are spread over a large sheet as users place
// them, with "schriftfeld0" the title block has the 2006 layout.
int cmdGen(const Args& a) {
    std::int32_t tvs = 0, sections = 0;
    if (!beb::TryStrToInt(a[0], tvs) || !beb::TryStrToInt(a[1], sections) || tvs < 1 || tvs > 100000 ||
        sections < 1 || sections > 1000)
        return usage();
    beb::plangen::TVPlanShape shape{tvs, sections};
    for (std::size_t i = 3; i < a.size(); ++i) {
        if (a[i] == "mehrleiter")
            shape.mehrleiter = true;
        else if (a[i] == "verteilt")
            shape.verteilt = true;
        else if (a[i] == "schriftfeld0")
            shape.schDarst = 0;
        else
            return usage();
    }
    beb::PlanDocument doc(host());
    beb::plangen::GenPlanBauen(doc, shape);
    return save(doc, a[2]);
}

// beispiele OUTDIR: the sample plans that ship with the program, each
// made, calculated and saved as the window saves.
int cmdBeispiele(const Args& a) {
    std::error_code ec;
    std::filesystem::create_directories(a[0], ec);
    for (const beb::plangen::Beispiel& b : beb::plangen::Beispiele()) {
        beb::PlanDocument doc(host());
        beb::plangen::BeispielBauen(doc, b);
        const std::string datei = (std::filesystem::path(a[0]) / b.datei).string();
        if (const int r = save(doc, datei); r != kDone) return r;
        // Opened and saved once more, as a user's plan is: reading derives
        // what the file does not hold (the title block's limits).
        auto geoeffnet = load(datei);
        if (!geoeffnet) return kRefused;
        if (const int r = save(*geoeffnet, datei); r != kDone) return r;
    }
    return kDone;
}

int cmdBench(const Args& a) { return bebtool::Bench(a[0], a.size() > 1 ? a[1] : std::string()); }
// bench-prozess WAS IN: what bench runs in a new process of its own.
int cmdBenchProzess(const Args& a) { return bebtool::BenchProzess(a[0], a[1]); }

struct Command {
    const char* name;
    std::size_t args;
    bool needsGui;
    int (*run)(const Args&);
};

constexpr Command kCommands[] = {
    {"new", 1, false, cmdNew},   {"resave", 2, false, cmdResave}, {"dump", 1, false, cmdDump},
    {"calc", 1, false, cmdCalc}, {"render", 2, true, cmdRender}, {"render", 3, true, cmdRender},
    {"gen", 3, false, cmdGen},
    {"gen", 4, false, cmdGen},   {"gen", 5, false, cmdGen},   {"gen", 6, false, cmdGen},
    {"beispiele", 1, false, cmdBeispiele},
    {"bench", 1, true, cmdBench},  {"bench", 2, true, cmdBench}, {"bench-prozess", 2, true, cmdBenchProzess},
};

// A plan that loads may still fail in the calculation or the drawing (the
// window shows that message); here it is the file's refusal, not a crash.
int runCaught(const Command& c, const Args& args) {
    try {
        return c.run(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return kRefused;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string name = argv[1];
    // The bench measures with the program's own memory.
    const Args args(argv + 2, argv + argc);
    for (const Command& c : kCommands) {
        if (name != c.name || args.size() != c.args) continue;
        if (!c.needsGui) return runCaught(c, args);
        // Drawing into files needs no display: without a platform chosen by
        // the caller the tool takes the offscreen one.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return runCaught(c, args);
    }
    return usage();
}
