// The plan preview of the element, project and print dialogs, painted as
// their forms set it up, for the checks that hold it to the committed plan.
#include "core/app/editor_registry.h"
#include "core/plan/plan_document.h"
#include "core/plan/preview.h"

namespace beb {

void PlanVorschau(PlanDocument& doc, int kind, const PreviewEdited& edited, Canvas& c) {
    PreviewModel m;
    m.GFlaecheSetzen(kind, doc.PlanmaxBreite, doc.PlanmaxHoehe, 0, 0, doc.GrafListe, edited, PreviewChains::Of(doc));
    // The project dialog's preview shows the sheet size chosen in it, which
    // the plan takes only when the dialog closes.
    if (kind == int(PreviewKind::Schriftfeld) && doc.Schriftfeld)
        m.PlanGroesseSetzen(doc.Schriftfeld->PlanBreite, doc.Schriftfeld->Planhoehe);
    PaintPreview(m, c);
}

} // namespace beb
