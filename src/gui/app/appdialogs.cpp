#include "gui/app/aboutbox.h"
#include "gui/app/dialogregistry.h"
#include "gui/plan/chooser.h"
#include "gui/plan/dialogbase.h"
#include "gui/tv/tvelemedit.h"

namespace beb::gui {

// Every application-wide dialog, each under its form name. The registry
// creates them in the start-up order, whatever the order here.
void registerApplicationDialogs(DialogRegistry& registry) {
    registry.add("AboutBox", [](QWidget* owner) { return new TAboutBox(owner); });
    registry.add("NeuObjektAuswahl", [](QWidget* owner) { return new TNeuObjektAuswahl(owner); });
    registry.add("QuellEdit", [](QWidget* owner) { return new TQuellEdit(owner); });
    registry.add("TVElemEdit", [](QWidget* owner) { return new TTVElemEdit(owner); });
}

} // namespace beb::gui
