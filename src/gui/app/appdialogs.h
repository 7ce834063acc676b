#pragma once
#include "gui/services/dialogregistry.h"

#include <string_view>
#include <vector>

namespace beb::gui {

// One application-wide dialog: the form name the program finds it by, and
// how it is made for its owner (the main window).
struct DialogEntry {
    std::string_view formName;
    DialogRegistry::Factory make;
};

// Every application-wide dialog of the program, in the order start-up makes
// them (after the main window, which main() makes). The one list of them:
// the registry, start-up and the checks over every dialog take it from here.
const std::vector<DialogEntry>& ApplicationDialogs();

// Adds every application-wide dialog to the registry, in that order, and
// connects the plan window's mouse editing to the element dialogs.
void registerApplicationDialogs(DialogRegistry& registry);

} // namespace beb::gui
