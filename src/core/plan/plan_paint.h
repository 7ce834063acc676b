#pragma once
#include "core/base/types.h"
#include "core/dialogs/control_view.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace beb {

class Canvas;
class PlanDocument;
class TTeilVerb;

// Paints the whole plan as the plan window shows it: the title block, then
// the TV, signal, line and stamp chains, each from its tail to its head so
// that the head lies on top. Tracks are never drawn here. Painting writes
// nothing: what the drawing shows of the plan's derived state (linked stamp
// ends, total connections, the TVs' layout) PlanDocument::Nachziehen brings
// up to date where the plan changes.
void PaintPlan(PlanDocument& doc, Canvas& canvas, double zoom, bool timerRunning = false);

// The same drawing in steps, so that the TVs, most of a large plan's
// drawing, can be recorded apart (on several threads) and joined in order:
// PaintPlanBegin (the title block) first and alone, then PaintPlanTV for each
// of PaintPlanTVs in turn, then PaintPlanEnd.
void PaintPlanBegin(PlanDocument& doc, Canvas& canvas, double zoom, bool timerRunning = false);
std::vector<TTeilVerb*> PaintPlanTVs(const PlanDocument& doc);
void PaintPlanTV(const PlanDocument& doc, TTeilVerb& tv, Canvas& canvas, double zoom);
void PaintPlanEnd(PlanDocument& doc, Canvas& canvas, double zoom);

// What PaintPlanEnd draws, element by element in its order, so that it can
// be drawn a few at a time: PaintPlanEndRange over consecutive ranges of
// PaintPlanEndOrder, on one canvas or each continuing on the state the one
// before left, draws what PaintPlanEnd draws.
struct PlanEndElement {
    enum class Art : std::uint8_t { Signal, Strecke, Stempel };
    Art art;
    void* element;
};
std::vector<PlanEndElement> PaintPlanEndOrder(const PlanDocument& doc);
void PaintPlanEndRange(PlanDocument& doc, Canvas& canvas, double zoom, const std::vector<PlanEndElement>& order,
                       std::size_t from, std::size_t to);

// Marks on belegt what the plan draws, the frames of what is selected
// aside: the window's selection takes no place on the sheet.
void PlanBelegen(PlanDocument& doc, Belegung& belegt, double zoom);

// The place for a box a dialog's switch shows on this plan's sheet: where
// the box asks to be when that lies within the sheet's frame and meets
// nothing the window draws of the plan, else the nearest such place (the
// editors' DialogEditor::PlatzSuche). Asked while the box is not drawn yet.
DialogEditor::PlatzSuche PlatzSucheFuer(PlanDocument& doc);

} // namespace beb
