/*
 * Fills the shared table of element editors with one callback per kind of element, so that the
 * mouse editing can open a dialog it holds as a plain QWidget. A callback casts that widget to its
 * dialog class, passes on the element or plan data with the position, and runs Edit. The bool it
 * returns tells whether the widget had the right class, not whether the user confirmed anything.
 */
#include "gui/app/elementeditors.h"

#include "gui/calc/matrix_window_dialog.h"
#include "gui/controls/caption.h"
#include "gui/controls/qstr.h"
#include "gui/line/line_editor_dialog.h"
#include "gui/app/bebplanform.h"
#include "gui/sheet/project_editor_dialog.h"
#include "gui/signal/signal_editor_dialog.h"
#include "gui/stamp/stamp_editor_dialog.h"
#include "gui/track/track_editor_dialog.h"
#include "gui/tv/tv_editor_dialog.h"

namespace beb::gui {

namespace {
// A new element gets the caption the mouse editing chose for it.
void applyCaption(QWidget* dlg, const DialogRequest& r) {
    // With an empty caption the dialog keeps the title it already has.
    if (!r.Caption.empty()) setShownTitle(dlg, qs(r.Caption));
}
} // namespace

void registerElementEditors() {
    ElementEditors& ed = elementEditors();
    ed.gleis = [](QWidget* dlg, TGleis& g, PlanDocument& doc, const DialogRequest& r) {
        auto* d = qobject_cast<TGleisElemEdit*>(dlg);
        if (!d) return false;
        // A track without a name comes back unshown as "tot"; the window drops it.
        d->Edit(&g, doc, r.x, r.y, r.Zaehler);
        return true;
    };
    ed.signal = [](QWidget* dlg, TSignal& s, PlanDocument& doc, const DialogRequest& r) {
        auto* d = qobject_cast<TSignalElemEdit*>(dlg);
        if (!d) return false;
        applyCaption(d, r);
        d->Edit(&s, doc, TPoint{r.x, r.y});
        return true;
    };
    ed.strecke = [](QWidget* dlg, TStrecke& s, PlanDocument& doc, const DialogRequest& r) {
        auto* d = qobject_cast<TStreckenElemEdit*>(dlg);
        if (!d) return false;
        applyCaption(d, r);
        d->Edit(&s, doc, r.x, r.y);
        return true;
    };
    ed.tv = [](QWidget* dlg, TTeilVerb& t, PlanDocument& doc, const DialogRequest& r, const std::vector<std::string>&) {
        // The TV dialog builds its overhead-line list from the chain itself.
        auto* d = qobject_cast<TTVElemEdit*>(dlg);
        if (!d) return false;
        applyCaption(d, r);
        // Set before Edit runs, so the matrix can be opened from within it. The callback holds doc
        // by reference and must not be called once that document is gone; the next opening
        // replaces it.
        d->openMatrix = [d, &doc](TTeilVerb& tv, int section) { showCouplingMatrix(d, doc, tv, section); };
        d->Edit(doc, t, r.x, r.y);
        return true;
    };
    ed.stempel = [](QWidget* dlg, TStempel& z, PlanDocument& doc, const DialogRequest& r) {
        auto* d = qobject_cast<TStempdialog*>(dlg);
        if (!d) return false;
        applyCaption(d, r);
        d->Edit(&z, doc, r.x, r.y, r.Zaehler);
        return true;
    };
    ed.schriftfeld = [](QWidget* dlg, PlanDocument& doc, std::int32_t& x, std::int32_t& y) {
        auto* d = qobject_cast<TPlanbez*>(dlg);
        if (!d) return false;
        // Edit works on copies of the plan size, which go back into the document when it returns
        // true. x and y are the caller's own variables and have no such buffer.
        std::int32_t b = doc.PlanmaxBreite, h = doc.PlanmaxHoehe;
        const bool ok = d->Edit(doc, b, h, x, y, doc.GrafListe);
        if (ok) {
            doc.PlanmaxBreite = b;
            doc.PlanmaxHoehe = h;
        }
        return true;
    };
}

} // namespace beb::gui
