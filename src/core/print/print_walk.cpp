#include "core/print/print_walk.h"

#include "core/base/canvas.h"
#include "core/base/figure_guard.h"
#include "core/base/file_lookup.h"
#include "core/base/numeric.h"
#include "core/plan/chain.h"
#include "core/plan/plan_document.h"

#include <vector>

namespace beb {


void PrintPlan(PlanDocument& doc, Canvas& canvas, const PrintLayout& layout) {
    // Drawing writes nothing (the TVs draw by their layout for print without
    // keeping it): the plan is printed as it stands.
    canvas.DruckSchriftFaktor = layout.SchriftFaktor;

    // Origin mark: two 10 mm strokes, downward and to the right.
    canvas.Pen.Width = layout.RandstifB;
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, -100);
    canvas.MoveTo(0, 0);
    canvas.LineTo(100, 0);
    if (layout.ARand)
        canvas.Rectangle(0, 0, Trunc((long double)layout.BlattBreite * 10), -Trunc((long double)layout.BlattHoehe * 10));

    canvas.Pen.Width = 2;
    canvas.Font.Name = "Arial";
    canvas.Font.Size = 4;

    const double z = kPrintZoom;
    {
        // The title block lays itself out for print while it draws (its hit
        // frames, the stamps' places): the window's layout is put back.
        const TSchriftfeld fenster = *doc.Schriftfeld;
        FigurOhneUeberlauf([&] {
            doc.Schriftfeld->Paint(canvas, z, TDarstellung::stDruck, layout.VSRand, layout.PlanBreite,
                                   layout.PlanHoehe, layout.linkerRand, layout.obererRand, false, TDragModes::dmNichts);
        });
        *doc.Schriftfeld = fenster;
    }

    const TDarstellung list = layout.DrGrafListe ? TDarstellung::stListDruck : TDarstellung::stDruck;
    const TDarstellung druck = TDarstellung::stDruck;
    // A figure that overflows the paper's coordinates is left out; the rest is printed.
    auto jede = [&](auto& e, TDarstellung d) { FigurOhneUeberlauf([&] { e.Paint(canvas, z, d, 0, 0); }); };
    TailFirst<TTeilVerb, &TTeilVerb::FTVNachF>(doc.TVKette, [&](TTeilVerb& e) { jede(e, list); });
    TailFirst<TGleis, &TGleis::FGENachF>(doc.GleisKette, [&](TGleis& e) { jede(e, druck); });
    TailFirst<TSignal, &TSignal::FSINachF>(doc.Signalkette, [&](TSignal& e) { jede(e, druck); });
    TailFirst<TStrecke, &TStrecke::FStreckeNachF>(doc.StreckeKette, [&](TStrecke& e) { jede(e, list); });
    const HostPictureFinder bilder(doc.host(), FolderOf(doc.FFileName));
    const PictureFinder* vorher = canvas.Bilder;
    canvas.Bilder = &bilder;
    TailFirst<TStempel, &TStempel::FStempelNachF>(doc.StempelKette, [&](TStempel& e) { jede(e, druck); });
    canvas.Bilder = vorher;
}

} // namespace beb
