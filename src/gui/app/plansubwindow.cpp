/*
 * Makes Qt delete a plan window once its close is accepted.
 */
#include "gui/app/plansubwindow.h"

namespace beb::gui {

PlanSubWindowBase::PlanSubWindowBase(THauptForm* main) : main_(main) {
    setAttribute(Qt::WA_DeleteOnClose);
}

} // namespace beb::gui
