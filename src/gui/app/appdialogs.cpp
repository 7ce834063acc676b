#include "gui/app/appdialogs.h"

#include "gui/app/aboutbox.h"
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

const std::vector<DialogEntry>& ApplicationDialogs() {
    static const std::vector<DialogEntry> all = {
        {"DruckerDialog", [](QWidget* owner) { return new TDruckerDialog(owner); }},
        {"DeckBlatt", [](QWidget* owner) { return new TDeckBlatt(owner); }},
        {"KappaDialog",
         [](QWidget* owner) {
             QWidget* dlg = createKappaDialog(owner);
             // The main window's menu item opens it once it exists.
             if (auto* main = qobject_cast<THauptForm*>(owner)) {
                 QPointer<TKappaDialog> p(qobject_cast<TKappaDialog*>(dlg));
                 main->kappaChooser = [p](double& kappa) {
                     if (p) p->Edit(kappa, true);
                 };
             }
             return dlg;
         }},
        {"rfKabelDialog", createRfKabelDialog},
        {"Matte", [](QWidget* owner) { return new TMatteDialog(owner); }},
        {"AboutBox", [](QWidget* owner) { return new TAboutBox(owner); }},
        {"NeuObjektAuswahl", [](QWidget* owner) { return new TNeuObjektAuswahl(owner); }},
        {"Option", [](QWidget* owner) { return new TOption(owner); }},
        {"StreckenElemEdit", [](QWidget* owner) { return new TStreckenElemEdit(owner); }},
        {"QuellEdit", [](QWidget* owner) { return new TQuellEdit(owner); }},
        {"Stempdialog", [](QWidget* owner) { return new TStempdialog(owner); }},
        {"Mfach", [](QWidget* owner) { return new TMfach(owner); }},
        {"Formel", [](QWidget* owner) { return new TFormel(owner); }},
        {"Planbez", [](QWidget* owner) { return new TPlanbez(owner); }},
        {"TVElemEdit", [](QWidget* owner) { return new TTVElemEdit(owner); }},
        {"GleisElemEdit", [](QWidget* owner) { return new TGleisElemEdit(owner); }},
        {"SignalElemEdit", [](QWidget* owner) { return new TSignalElemEdit(owner); }},
    };
    return all;
}

void registerApplicationDialogs(DialogRegistry& registry) {
    for (const DialogEntry& d : ApplicationDialogs()) registry.add(d.formName, d.make);
    registerElementEditors();
}

} // namespace beb::gui
