#pragma once

namespace beb::gui {

// Connects the plan window's mouse editing to the element dialogs.
void registerElementEditors();

} // namespace beb::gui
