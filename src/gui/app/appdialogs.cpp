#include "gui/app/aboutbox.h"
#include "gui/services/dialogregistry.h"
#include "gui/app/elementeditors.h"
#include "gui/app/mainwindow.h"
#include "gui/calc/formula_editor_dialog.h"
#include "gui/calc/kappa_chooser_dialog.h"
#include "gui/calc/matrix_window_dialog.h"
#include "gui/calc/rfkabel_chooser_dialog.h"
#include "gui/line/line_editor_dialog.h"
#include "gui/plan/chooser_dialog.h"
#include "gui/plan/dialogbase.h"
#include "gui/plan/multiselect_dialog.h"
#include "gui/print/print_editor_dialog.h"
#include "gui/print/options_editor_dialog.h"
#include "gui/sheet/project_editor_dialog.h"
#include "gui/sheet/cover_dialog.h"
#include "gui/stamp/stamp_editor_dialog.h"
#include "gui/signal/signal_editor_dialog.h"
#include "gui/track/track_editor_dialog.h"
#include "gui/tv/tv_editor_dialog.h"

#include <QPointer>

namespace beb::gui {

// Every application-wide dialog, each under its form name. The registry
// creates them in the start-up order, whatever the order here.
void registerApplicationDialogs(DialogRegistry& registry) {
    registry.add("AboutBox", [](QWidget* owner) { return new TAboutBox(owner); });
    registry.add("KappaDialog", [](QWidget* owner) {
        QWidget* dlg = createKappaDialog(owner);
        // The main window's menu item opens it once it exists.
        if (auto* main = qobject_cast<THauptForm*>(owner)) {
            QPointer<TKappaDialog> p(qobject_cast<TKappaDialog*>(dlg));
            main->kappaChooser = [p](double& kappa) {
                if (p) p->Edit(kappa, true);
            };
        }
        return dlg;
    });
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
