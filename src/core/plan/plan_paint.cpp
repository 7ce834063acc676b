/*
 * Draws a plan onto a Canvas and reuses that drawing to find free room on the sheet. PaintPlan
 * runs the title block, then the TVs, then signals, lines and stamps, which first become one flat
 * list so that ranges of it can be drawn. For the room search PlatzSucheFuer creates an occupancy
 * canvas, PlanBelegen runs PaintPlan on it with the selection unmarked, and PlatzWaehlen picks a
 * place from the result.
 */
#include "core/plan/plan_paint.h"

#include "core/base/canvas.h"
#include "core/base/figure_guard.h"
#include "core/base/file_lookup.h"
#include "core/plan/chain.h"
#include "core/plan/plan_document.h"

#include <algorithm>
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
    // A chain A, B, C comes out as C, B, A, so A is painted last. The pointers refer to the
    // chain's own elements: use the list before the chain changes.
    std::vector<TTeilVerb*> order;
    TailFirst<TTeilVerb, &TTeilVerb::FTVNachF>(doc.TVKette, [&](TTeilVerb& e) { order.push_back(&e); });
    return order;
}

void PaintPlanTV(const PlanDocument& doc, TTeilVerb& tv, Canvas& canvas, double zoom) {
    FigurOhneUeberlauf([&] { tv.Paint(canvas, zoom, doc.PlanZiel(), 0, 0); });
}

void PaintPlanEnd(PlanDocument& doc, Canvas& canvas, double zoom) {
    const std::vector<PlanEndElement> order = PaintPlanEndOrder(doc);
    PaintPlanEndRange(doc, canvas, zoom, order, 0, order.size());
}

std::vector<PlanEndElement> PaintPlanEndOrder(const PlanDocument& doc) {
    std::vector<PlanEndElement> order;
    using Art = PlanEndElement::Art;
    // The order of these three calls decides the layering: lines are drawn over signals, and
    // stamps over both.
    TailFirst<TSignal, &TSignal::FSINachF>(doc.Signalkette, [&](TSignal& e) { order.push_back({Art::Signal, &e}); });
    TailFirst<TStrecke, &TStrecke::FStreckeNachF>(doc.StreckeKette,
                                                  [&](TStrecke& e) { order.push_back({Art::Strecke, &e}); });
    TailFirst<TStempel, &TStempel::FStempelNachF>(doc.StempelKette,
                                                  [&](TStempel& e) { order.push_back({Art::Stempel, &e}); });
    return order;
}

void PaintPlanEndRange(PlanDocument& doc, Canvas& canvas, double zoom, const std::vector<PlanEndElement>& order,
                       std::size_t from, std::size_t to) {
    // An end past the list is cut back, and an empty or reversed range draws nothing: with 10
    // elements, 8 to 12 draws elements 8 and 9.
    to = std::min(to, order.size());
    if (from >= to) return;
    const HostPictureFinder bilder(doc.host(), FolderOf(doc.FFileName));
    const PictureFinder* vorher = canvas.Bilder;
    // The finder lives on this function's stack, so the canvas must get its previous pointer back
    // before the return or it would be left dangling.
    canvas.Bilder = &bilder;
    const TDarstellung lil = doc.PlanZiel();
    for (std::size_t i = from; i < to; ++i) {
        const PlanEndElement& e = order[i];
        FigurOhneUeberlauf([&] {
            // The element is a void pointer, so each case must cast to exactly the type
            // PaintPlanEndOrder stored under that tag.
            switch (e.art) {
            case PlanEndElement::Art::Signal:
                static_cast<TSignal*>(e.element)->Paint(canvas, zoom, TDarstellung::stPlan, 0, 0);
                break;
            case PlanEndElement::Art::Strecke: static_cast<TStrecke*>(e.element)->Paint(canvas, zoom, lil, 0, 0); break;
            case PlanEndElement::Art::Stempel:
                static_cast<TStempel*>(e.element)->Paint(canvas, zoom, TDarstellung::stPlan, 0, 0);
                break;
            }
        });
    }
    canvas.Bilder = vorher;
}

void PaintPlan(PlanDocument& doc, Canvas& canvas, double zoom, bool timerRunning) {
    PaintPlanBegin(doc, canvas, zoom, timerRunning);
    for (TTeilVerb* tv : PaintPlanTVs(doc)) PaintPlanTV(doc, *tv, canvas, zoom);
    PaintPlanEnd(doc, canvas, zoom);
}

namespace {

// Which elements are highlighted is the window's, not the plan's: the
// frames of a selection take no place, so the place found is the same
// whatever is selected. Unmarks them for its lifetime.
class OhneMarken {
public:
    explicit OhneMarken(PlanDocument& doc) {
        je<TSignal, &TSignal::FSINachF>(doc.Signalkette);
        je<TTeilVerb, &TTeilVerb::FTVNachF>(doc.TVKette);
        je<TStrecke, &TStrecke::FStreckeNachF>(doc.StreckeKette);
        je<TStempel, &TStempel::FStempelNachF>(doc.StempelKette);
        je<TGleis, &TGleis::FGENachF>(doc.GleisKette);
    }
    // Marks again just what the constructor unmarked, through raw pointers, so none of these
    // elements may be deleted during this object's lifetime.
    ~OhneMarken() {
        for (TAtom* a : markiert_) a->SetMarked(true);
    }
    OhneMarken(const OhneMarken&) = delete;
    OhneMarken& operator=(const OhneMarken&) = delete;

private:
    template <class T, T* T::*Next> void je(T* head) {
        for (T* e = head; e; e = e->*Next)
            if (e->Marked()) {
                markiert_.push_back(e);
                e->SetMarked(false);
            }
    }
    std::vector<TAtom*> markiert_;
};

} // namespace

void PlanBelegen(PlanDocument& doc, Belegung& belegt, double zoom) {
    // Must stay a named object: a temporary would restore the selection before PaintPlan runs.
    const OhneMarken ohne(doc);
    PaintPlan(doc, belegt, zoom);
}

DialogEditor::PlatzSuche PlatzSucheFuer(PlanDocument& doc) {
    // Holds doc by reference, so the returned function must not outlive the document. Each call
    // draws the plan afresh and so sees its current state.
    return [&doc](const TRect& box, const std::string& was) {
        // A few device units per millimetre, so that texts take sizes
        // near their own.
        constexpr double kZoom = 4;
        Belegung belegt(doc.PlanmaxBreite, doc.PlanmaxHoehe, kZoom);
        PlanBelegen(doc, belegt, kZoom);
        // Within the frame the title block draws (margins 20, 5, 5, 5).
        const TRect rahmen{20, 5, doc.PlanmaxBreite - 5, doc.PlanmaxHoehe - 5};
        // A sheet 420 wide and 297 high gives a frame from 20, 5 to 415, 292.
        return PlatzWaehlen(belegt, box, rahmen, was);
    };
}

} // namespace beb
