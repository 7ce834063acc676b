#include "core/plan/plan_paint.h"

#include "core/base/canvas.h"
#include "core/base/figure_guard.h"
#include "core/base/file_lookup.h"
#include "core/plan/chain.h"
#include "core/plan/plan_document.h"
#include "core/sheet/sheet_eval.h"
#include "core/tv/tv_abdruck.h"
#include "core/stamp/stamp_links.h"

#include <vector>

namespace beb {


void PaintPlanBegin(PlanDocument& doc, Canvas& canvas, double zoom, bool timerRunning) {
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clRed;
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Font.Name = "Arial";

    doc.Schriftfeld->PfadDatei = doc.FFileName;
    doc.Skizze = doc.Schriftfeld->SkizzeAnSp;
    doc.GrafListe = doc.Schriftfeld->GrafListeSp;
    if (doc.BEBDateiStatus < 17) {
        if (doc.GrafListe) {
            doc.BezTextZeigenSetzenAlle(true);
        } else {
            doc.Skizze = true;
            doc.Schriftfeld->SkizzeAnSp = true;
            doc.SkizzeZeigenSetzenAlle(true);
        }
    }

    // Linked stamp ends follow their partners before anything is drawn.
    if (doc.StempelKette) DatenStempelAktu(doc.StempelKette);
    // Also without TVs: rows whose formulas name TVs then say that none is there.
    EvaluateTotalConnections(*doc.Schriftfeld, doc.TVKette);

    FigurOhneUeberlauf([&] {
        doc.Schriftfeld->Paint(canvas, zoom, TDarstellung::stPlan, TRect{20, 5, 5, 5}, doc.PlanmaxBreite,
                               doc.PlanmaxHoehe, 0, 0, timerRunning, doc.DragMode);
    });
}

std::vector<TTeilVerb*> PaintPlanTVs(const PlanDocument& doc) {
    std::vector<TTeilVerb*> order;
    TailFirst<TTeilVerb, &TTeilVerb::FTVNachF>(doc.TVKette, [&](TTeilVerb& e) { order.push_back(&e); });
    return order;
}

void PaintPlanTV(const PlanDocument& doc, TTeilVerb& tv, Canvas& canvas, double zoom) {
    // A TV lays itself out while it draws and takes its frames from the
    // layout of the drawing before: when this drawing changed the TV, the
    // next one draws it again, as redrawing the whole plan would.
    TVBytes vorher, nachher;
    ZeichenBytes(tv, vorher);
    FigurOhneUeberlauf([&] { tv.Paint(canvas, zoom, doc.GrafListe ? TDarstellung::stListe : TDarstellung::stPlan, 0, 0); });
    ZeichenBytes(tv, nachher);
    if (vorher != nachher) PlanDocument::Geaendert(tv);
}

void PaintPlanEnd(PlanDocument& doc, Canvas& canvas, double zoom) {
    const HostPictureFinder bilder(doc.host(), FolderOf(doc.FFileName));
    const PictureFinder* vorher = canvas.Bilder;
    canvas.Bilder = &bilder;
    const TDarstellung lil = doc.GrafListe ? TDarstellung::stListe : TDarstellung::stPlan;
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
