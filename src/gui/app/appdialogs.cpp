#include "gui/app/aboutbox.h"
#include "gui/app/dialogregistry.h"
#include "gui/calc/kappadialog.h"
#include "gui/calc/rfkabeldialog.h"

namespace beb::gui {

// Every application-wide dialog, each under its form name. The registry
// creates them in the start-up order, whatever the order here.
void registerApplicationDialogs(DialogRegistry& registry) {
    registry.add("AboutBox", [](QWidget* owner) { return new TAboutBox(owner); });
    registry.add("KappaDialog", createKappaDialog);
    registry.add("rfKabelDialog", createRfKabelDialog);
}

} // namespace beb::gui
