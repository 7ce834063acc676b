// bebtool: looks at a plan file without the window.
#include "gui/canvas/render.h"
#include "gui/canvas/testcard.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Exit codes: 0 done, 1 the file was refused, 2 wrong use.
constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

int usage() {
    std::fprintf(stderr, "Aufruf: bebtool new OUT | resave IN OUT | dump IN | calc IN | "
                         "render IN OUT(.png|.pdf) | render --testcard OUT(.png|.pdf)\n");
    return kUsage;
}

int notYet(const char* cmd) {
    std::fprintf(stderr, "bebtool %s: not yet available\n", cmd);
    return kRefused;
}

bool isPictureName(const std::string& out) {
    const QString o = QString::fromStdString(out).toLower();
    return o.endsWith(QLatin1String(".png")) || o.endsWith(QLatin1String(".pdf"));
}

int renderTo(const beb::gui::SheetPainter& paint, double widthMm, double heightMm, const std::string& out) {
    QString error;
    if (!beb::gui::renderSheet(paint, widthMm, heightMm, QString::fromStdString(out), &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return kRefused;
    }
    return kDone;
}

int cmdNew(const Args&) { return notYet("new"); }
int cmdResave(const Args&) { return notYet("resave"); }
int cmdDump(const Args&) { return notYet("dump"); }
int cmdCalc(const Args&) { return notYet("calc"); }

// render IN OUT draws the plan's sheet; render --testcard OUT the primitives' test card.
int cmdRender(const Args& a) {
    if (!isPictureName(a[1])) return usage();
    if (a[0] == "--testcard")
        return renderTo(beb::gui::drawTestCard, beb::gui::kTestCardWidthMm, beb::gui::kTestCardHeightMm, a[1]);
    QFile in(QString::fromStdString(a[0]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Datei kann nicht geöffnet werden: %s\n", a[0].c_str());
        return kRefused;
    }
    // Nothing of the plan is read yet: the sheet of the default plan size stays blank.
    constexpr double kPlanBreite = 420, kPlanHoehe = 297;
    return renderTo([](beb::Canvas&, double, beb::TDarstellung) {}, kPlanBreite, kPlanHoehe, a[1]);
}

struct Command {
    const char* name;
    std::size_t args;
    bool needsGui;
    int (*run)(const Args&);
};

constexpr Command kCommands[] = {
    {"new", 1, false, cmdNew},   {"resave", 2, false, cmdResave}, {"dump", 1, false, cmdDump},
    {"calc", 1, false, cmdCalc}, {"render", 2, true, cmdRender},
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string name = argv[1];
    const Args args(argv + 2, argv + argc);
    for (const Command& c : kCommands) {
        if (name != c.name || args.size() != c.args) continue;
        if (!c.needsGui) return c.run(args);
        QGuiApplication app(argc, argv);
        return c.run(args);
    }
    return usage();
}
