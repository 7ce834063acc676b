#include "gui/app/placeholderplan.h"

namespace beb::gui {

// The one place that decides which class a plan window is.
PlanSubWindowBase* createPlanWindow(THauptForm* main) { return new PlaceholderPlanWindow(main); }

} // namespace beb::gui
