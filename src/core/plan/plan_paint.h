#pragma once
#include "core/base/types.h"

namespace beb {

class Canvas;
class PlanDocument;

// Paints the whole plan as the plan window shows it: the title block, then
// the TV, signal, line and stamp chains, each from its tail to its head so
// that the head lies on top. Tracks are never drawn here.
void PaintPlan(PlanDocument& doc, Canvas& canvas, double zoom, bool timerRunning = false);

} // namespace beb
