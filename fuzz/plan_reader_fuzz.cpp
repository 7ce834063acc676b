// libFuzzer target for the plan-file reader. A damaged file may be refused
// with the format error (or the range error of a value that does not fit);
// anything else that escapes, and every crash, hang or leak, is a finding.
//
// A plan that loads is also written back as "Speichern" writes it, and that
// file must load again, hold the same plan (the same dump) and write the same
// bytes: what the program saves it must be able to open, and nothing it read
// may be lost on the way. Then the plan is calculated, as opening it does,
// and painted as the plan window paints it, through the Qt canvas on Qt's
// offscreen platform. A value the calculation or the drawing cannot take may
// raise the range error, which the window reports. The calculated plan is
// then checked as the random editing checks an edited one
// (tests/support/random_editing.h): a sound file is still sound after the
// calculation, and the plan saved after it reopens alike, saves the same
// bytes, calculates and draws.
#include "core/base/dump.h"
#include "core/base/errors.h"
#include "core/plan/plan_dump.h"
#include "gui/canvas/qtcanvas.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/sheet/sheet_eval.h"
#include "plan_fuzz_support.h"
#include "../tests/support/random_editing.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string DumpOf(const beb::PlanDocument& doc) {
    beb::DumpWriter d;
    beb::DumpPlan(d, doc);
    return d.text();
}

// The Qt canvas needs the application object (fonts); made once, offscreen.
void QtOnce() {
    static int argc = 1;
    static char name[] = "plan_reader_fuzz";
    static char* argv[] = {name, nullptr};
    static const QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const beb::fuzz::QuietHost host;
    beb::fuzz::QuietMessages msg;
    const std::vector<std::uint8_t> bytes(data, data + size);

    std::vector<std::uint8_t> saved;
    std::string dump;
    {
        beb::PlanDocument doc(host);
        beb::LoadResult res;
        try {
            res = beb::ReadPlan(doc, bytes, msg);
        } catch (const beb::EFileFormatError&) {
            return 0;
        } catch (const beb::ERangeError&) {
            return 0;
        }
        saved = beb::WritePlan(doc);
        // Saved, a plan of an earlier version is one of the current version.
        doc.BEBDateiStatus = beb::VersionFromChar(saved[7]);
        // A refused file left the document as it was created; its title block
        // takes the values derived on reading only once it is read back.
        if (res.refusedVersion) return 0;
        dump = DumpOf(doc);
    }

    beb::PlanDocument again(host);
    beb::ReadPlan(again, saved, msg); // throws only for a fault: the file is our own
    if (DumpOf(again) != dump) {
        std::fprintf(stderr, "plan_reader_fuzz: a saved plan reads back as another plan\n");
        std::abort();
    }
    if (beb::WritePlan(again) != saved) {
        std::fprintf(stderr, "plan_reader_fuzz: a saved plan does not save the same after reloading\n");
        std::abort();
    }

    // Loading a plan calculates it: the calculation must take any plan the
    // reader accepts.
    const std::vector<std::string> bekannt = beb::PlanPruefen(again);
    try {
        again.Recalculate();
        (void)beb::EvaluateTotalConnections(*again.Schriftfeld, again.TVKette);
    } catch (const beb::ERangeError&) {
    }
    // The plan as the window holds and saves it after the calculation. A
    // sound file stays sound; one with findings of its own (a value outside
    // the drawing area, taken as it stands) may carry them on into what the
    // calculation derives from it, and is held to the rest.
    const std::vector<std::string> befund =
        beb::test::NachDemEditieren(again, msg, {.bereichsfehler = true, .ohneBefund = !bekannt.empty()});
    if (!befund.empty()) {
        for (const std::string& b : befund) std::fprintf(stderr, "plan_reader_fuzz: %s\n", b.c_str());
        std::abort();
    }
    QtOnce();
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Qt::white);
    try {
        QPainter painter(&image);
        beb::gui::QtCanvas canvas(painter);
        beb::PaintPlan(again, canvas, 1.5);
    } catch (const beb::ERangeError&) {
    }
    return 0;
}
