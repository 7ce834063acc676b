#pragma once
#include "gui/services/dialogregistry.h"

#include <vector>

namespace beb::gui {

// Every application-wide dialog of the program, in the order start-up makes
// them (after the main window, which main() makes), each once: its form as
// the editor registry names it, how it is made and, for the element
// dialogs, how the plan window opens it. The one list of them: the
// registry, start-up, the plan window and the checks over every dialog
// take it from here.
const std::vector<DialogEntry>& ApplicationDialogs();

// Adds every application-wide dialog to the registry, in that order.
void registerApplicationDialogs(DialogRegistry& registry);

} // namespace beb::gui
