#include "gui/app/aboutbox.h"
#include "gui/app/dialogregistry.h"
#include "gui/app/elementeditors.h"
#include "gui/calc/formeleditor.h"
#include "gui/calc/kappadialog.h"
#include "gui/calc/mattedialog.h"
#include "gui/calc/rfkabeldialog.h"
#include "gui/line/streckenelemedit.h"
#include "gui/plan/chooser.h"
#include "gui/plan/dialogbase.h"
#include "gui/plan/multiselect.h"
#include "gui/print/druckdialog.h"
#include "gui/print/optionsdialog.h"
#include "gui/sheet/projektdialog.h"
#include "gui/sheet/deckblatt.h"
#include "gui/stamp/stampdialog.h"
#include "gui/signal/signalelemedit.h"
#include "gui/track/gleiselemedit.h"
#include "gui/tv/tvelemedit.h"

namespace beb::gui {

// Every application-wide dialog, each under its form name. The registry
// creates them in the start-up order, whatever the order here.
void registerApplicationDialogs(DialogRegistry& registry) {
    registry.add("AboutBox", [](QWidget* owner) { return new TAboutBox(owner); });
    registry.add("KappaDialog", createKappaDialog);
    registry.add("rfKabelDialog", createRfKabelDialog);
    registry.add("NeuObjektAuswahl", [](QWidget* owner) { return new TNeuObjektAuswahl(owner); });
    registry.add("QuellEdit", [](QWidget* owner) { return new TQuellEdit(owner); });
    registry.add("DruckerDialog", [](QWidget* owner) { return new TDruckerDialog(owner); });
    registry.add("Option", [](QWidget* owner) { return new TOption(owner); });
    registry.add("Formel", [](QWidget* owner) { return new TFormel(owner); });
    registry.add("Planbez", [](QWidget* owner) { return new TPlanbez(owner); });
    registry.add("Matte", [](QWidget* owner) { return new TMatteDialog(owner); });
    registry.add("DeckBlatt", [](QWidget* owner) { return new TDeckBlatt(owner); });
    registry.add("GleisElemEdit", [](QWidget* owner) { return new TGleisElemEdit(owner); });
    registry.add("Stempdialog", [](QWidget* owner) { return new TStempdialog(owner); });
    registry.add("SignalElemEdit", [](QWidget* owner) { return new TSignalElemEdit(owner); });
    registry.add("StreckenElemEdit", [](QWidget* owner) { return new TStreckenElemEdit(owner); });
    registry.add("TVElemEdit", [](QWidget* owner) { return new TTVElemEdit(owner); });
    registry.add("Mfach", [](QWidget* owner) { return new TMfach(owner); });
    registerElementEditors();
}

} // namespace beb::gui
