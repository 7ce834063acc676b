#include "gui/app/bebplanform.h"

namespace beb::gui {

// The one place that decides which class a plan window is.
PlanSubWindowBase* createPlanWindow(THauptForm* main) { return new TBebPlanForm(main); }

} // namespace beb::gui
