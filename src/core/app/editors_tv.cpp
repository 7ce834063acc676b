#include "core/app/editor_registry.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_paint.h"
#include "core/plan/preview.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_editor.h"

#include <memory>
#include <vector>

namespace beb {

namespace {

// The TV dialog as the plan window opens it on a TV (TTVElemEdit::Edit):
// the editor bound to the plan's working copy, with the application's print
// settings. It closes only as confirmed: every close commits.
class TVSession final : public PlanEditSession {
public:
    TVSession(EditorContext& ctx, TTeilVerb& tv)
        : PlanEditSession(ctx.doc, &tv, true, int(PreviewKind::TV), Edited(tv)) {
        Bind(any_);
        editor_.SetPrintSettings(&ctx.settings);
        Within([&] { TVEditorOeffnen(editor_, ctx.doc, tv); });
    }
    // The matrix button opens the coupling-matrix window on the chosen section.
    std::string_view ChildAsked() override { return editor_.MatrixSection() > 0 ? "TMatteDialog" : ""; }

private:
    static PreviewEdited Edited(TTeilVerb& tv) {
        PreviewEdited e;
        e.TT = &tv;
        return e;
    }
    // After the modal loop the form hands the TV and its number back.
    void Ending(bool) override { editor_.Closed(); }
    TVEditor editor_;
    AnyEditorOf<TVEditor> any_{editor_};
};

} // namespace

void TVEditorOeffnen(TVEditor& e, PlanDocument& doc, TTeilVerb& tv) {
    e.SetBlatt(doc.PlanmaxBreite, doc.PlanmaxHoehe);
    e.SetPlatzSuche(PlatzSucheFuer(doc));
    e.Open(doc.TVDialogRefs(), tv);
}

void AddTVEditors(std::vector<EditorEntry>& v) {
    v.push_back({"Teilverbindung", "TTVElemEdit", [](EditorContext& ctx) -> std::unique_ptr<EditorSession> {
                     TTeilVerb* t = Picked<TTeilVerb, &TTeilVerb::FTVNachF>(ctx, ctx.doc.TVKette);
                     return t ? std::make_unique<TVSession>(ctx, *t) : nullptr;
                 }});
}

} // namespace beb
