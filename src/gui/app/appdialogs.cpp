/*
 * Holds the table that ties each dialog's form name to a function that creates it and, for the
 * plan's elements, to a function that opens it. The openers share one pattern: cast the generic
 * widget to its dialog class, prepare it, then hand the element, the document and the request's
 * position to Edit. The plan window finds an opener by its type, so the wrapper type in the table
 * decides which element reaches which dialog.
 */
#include "gui/app/appdialogs.h"

#include "gui/app/aboutbox.h"
#include "gui/app/mainwindow.h"
#include "gui/calc/formula_editor_dialog.h"
#include "gui/calc/kappa_chooser_dialog.h"
#include "gui/calc/matrix_window_dialog.h"
#include "gui/calc/rfkabel_chooser_dialog.h"
#include "gui/controls/caption.h"
#include "gui/controls/qstr.h"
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

namespace {

template <class T> QWidget* make(QWidget* owner) { return new T(owner); }

// A new element gets the caption the mouse editing chose for it.
void applyCaption(QWidget* dlg, const DialogRequest& r) {
    // An empty caption leaves the title the dialog already has.
    if (!r.Caption.empty()) setShownTitle(dlg, qs(r.Caption));
}

// Besides creating the dialog, this hooks it into the main window; with another kind of owner no
// hook is set.
QWidget* makeKappaDialog(QWidget* owner) {
    QWidget* dlg = createKappaDialog(owner);
    // The main window's menu item opens it once it exists.
    if (auto* main = qobject_cast<THauptForm*>(owner)) {
        // The hook is stored in the main window and may outlive the dialog, so it holds a guarded
        // pointer and does nothing once the dialog is gone.
        QPointer<TKappaDialog> p(qobject_cast<TKappaDialog*>(dlg));
        main->kappaChooser = [p](double& kappa) {
            if (p) p->Edit(kappa, true);
        };
    }
    return dlg;
}

// True means that the dialog was the right one and Edit has run, not that the user confirmed; a
// null or foreign widget gives false.
bool openStrecke(QWidget* dlg, TStrecke& s, PlanDocument& doc, const DialogRequest& r) {
    auto* d = qobject_cast<TStreckenElemEdit*>(dlg);
    if (!d) return false;
    applyCaption(d, r);
    d->Edit(&s, doc, r.x, r.y);
    return true;
}

bool openStempel(QWidget* dlg, TStempel& z, PlanDocument& doc, const DialogRequest& r) {
    auto* d = qobject_cast<TStempdialog*>(dlg);
    if (!d) return false;
    applyCaption(d, r);
    d->Edit(&z, doc, r.x, r.y, r.Zaehler);
    return true;
}

bool openSchriftfeld(QWidget* dlg, PlanDocument& doc, std::int32_t& x, std::int32_t& y) {
    auto* d = qobject_cast<TPlanbez*>(dlg);
    if (!d) return false;
    // Edit works on copies of the sheet size, so the document keeps its old width and height
    // unless Edit returns true. The position and GrafListe are passed directly, outside this
    // copy-back.
    std::int32_t b = doc.PlanmaxBreite, h = doc.PlanmaxHoehe;
    if (d->Edit(doc, b, h, x, y, doc.GrafListe)) {
        doc.PlanmaxBreite = b;
        doc.PlanmaxHoehe = h;
    }
    return true;
}

// The TV dialog builds its overhead-line list from the chain itself.
bool openTV(QWidget* dlg, TTeilVerb& t, PlanDocument& doc, const DialogRequest& r, const std::vector<std::string>&) {
    auto* d = qobject_cast<TTVElemEdit*>(dlg);
    if (!d) return false;
    applyCaption(d, r);
    // Set before Edit and anew at each opening, because the hook refers to the plan and dialog of
    // this call.
    d->openMatrix = [d, &doc](TTeilVerb& tv, int section) { showCouplingMatrix(d, doc, tv, section); };
    d->Edit(doc, t, r.x, r.y);
    return true;
}

// Unlike the other element openers, this one leaves the request's caption unused.
bool openGleis(QWidget* dlg, TGleis& g, PlanDocument& doc, const DialogRequest& r) {
    auto* d = qobject_cast<TGleisElemEdit*>(dlg);
    if (!d) return false;
    // A track without a name comes back unshown as "tot"; the window drops it.
    d->Edit(&g, doc, r.x, r.y, r.Zaehler);
    return true;
}

bool openSignal(QWidget* dlg, TSignal& s, PlanDocument& doc, const DialogRequest& r) {
    auto* d = qobject_cast<TSignalElemEdit*>(dlg);
    if (!d) return false;
    applyCaption(d, r);
    d->Edit(&s, doc, TPoint{r.x, r.y});
    return true;
}

} // namespace

const std::vector<DialogEntry>& ApplicationDialogs() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Entries without a third value can be created but have no opener.
    static const std::vector<DialogEntry> all = {
        {"TDruckerDialog", make<TDruckerDialog>},
        {"TDeckBlatt", make<TDeckBlatt>},
        {"TKappaDialog", makeKappaDialog},
        {"TrfKabelDialog", createRfKabelDialog},
        {"TMatteDialog", make<TMatteDialog>},
        {"TAboutBox", make<TAboutBox>},
        {"TNeuObjektAuswahl", make<TNeuObjektAuswahl>},
        {"TOption", make<TOption>},
        {"TStreckenElemEdit", make<TStreckenElemEdit>, ElementOpener<TStrecke>(openStrecke)},
        {"TQuellEdit", make<TQuellEdit>},
        {"TStempdialog", make<TStempdialog>, ElementOpener<TStempel>(openStempel)},
        {"TMfach", make<TMfach>},
        {"TFormel", make<TFormel>},
        {"TPlanbez", make<TPlanbez>, SchriftfeldOpener(openSchriftfeld)},
        {"TTVElemEdit", make<TTVElemEdit>, TVOpener(openTV)},
        {"TGleisElemEdit", make<TGleisElemEdit>, ElementOpener<TGleis>(openGleis)},
        {"TSignalElemEdit", make<TSignalElemEdit>, ElementOpener<TSignal>(openSignal)},
    };
    return all;
}

void registerApplicationDialogs(DialogRegistry& registry) {
    // Each call passes the whole table to the registry again, so one call per registry is enough.
    for (const DialogEntry& d : ApplicationDialogs()) registry.add(d);
}

} // namespace beb::gui
