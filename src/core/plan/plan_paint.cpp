#include "core/plan/plan_paint.h"

#include "core/base/canvas.h"
#include "core/base/figure_guard.h"
#include "core/base/file_lookup.h"
#include "core/plan/chain.h"
#include "core/plan/plan_document.h"

#include <vector>

namespace beb {


void PaintPlanBegin(PlanDocument& doc, Canvas& canvas, double zoom, bool timerRunning) {
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clRed;
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Font.Name = "Arial";

    // The title block lays itself out while it draws (its hit frames, the
    // stamps' places, its picture's size): it draws as a copy, and
    // PlanDocument::Nachziehen keeps that layout in the plan.
    TSchriftfeld blatt(*doc.Schriftfeld);
    FigurOhneUeberlauf([&] {
        blatt.Paint(canvas, zoom, TDarstellung::stPlan, TRect{20, 5, 5, 5}, doc.PlanmaxBreite, doc.PlanmaxHoehe, 0, 0,
                    timerRunning, doc.DragMode);
    });
}

std::vector<TTeilVerb*> PaintPlanTVs(const PlanDocument& doc) {
    std::vector<TTeilVerb*> order;
    TailFirst<TTeilVerb, &TTeilVerb::FTVNachF>(doc.TVKette, [&](TTeilVerb& e) { order.push_back(&e); });
    return order;
}

void PaintPlanTV(const PlanDocument& doc, TTeilVerb& tv, Canvas& canvas, double zoom) {
    FigurOhneUeberlauf([&] { tv.Paint(canvas, zoom, doc.PlanZiel(), 0, 0); });
}

void PaintPlanEnd(PlanDocument& doc, Canvas& canvas, double zoom) {
    const HostPictureFinder bilder(doc.host(), FolderOf(doc.FFileName));
    const PictureFinder* vorher = canvas.Bilder;
    canvas.Bilder = &bilder;
    const TDarstellung lil = doc.PlanZiel();
    TailFirst<TSignal, &TSignal::FSINachF>(doc.Signalkette, [&](TSignal& e) {
        FigurOhneUeberlauf([&] { e.Paint(canvas, zoom, TDarstellung::stPlan, 0, 0); });
    });
    TailFirst<TStrecke, &TStrecke::FStreckeNachF>(doc.StreckeKette, [&](TStrecke& e) {
        FigurOhneUeberlauf([&] { e.Paint(canvas, zoom, lil, 0, 0); });
    });
    TailFirst<TStempel, &TStempel::FStempelNachF>(doc.StempelKette, [&](TStempel& e) {
        FigurOhneUeberlauf([&] { e.Paint(canvas, zoom, TDarstellung::stPlan, 0, 0); });
    });
    canvas.Bilder = vorher;
}

void PaintPlan(PlanDocument& doc, Canvas& canvas, double zoom, bool timerRunning) {
    PaintPlanBegin(doc, canvas, zoom, timerRunning);
    for (TTeilVerb* tv : PaintPlanTVs(doc)) PaintPlanTV(doc, *tv, canvas, zoom);
    PaintPlanEnd(doc, canvas, zoom);
}

} // namespace beb
