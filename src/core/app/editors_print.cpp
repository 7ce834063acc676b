#include "core/app/editor_registry.h"
#include "core/plan/plan_document.h"
#include "core/plan/preview.h"
#include "core/print/options_editor.h"
#include "core/print/print_editor.h"
#include "core/print/settings_file.h"

namespace beb {

namespace {

// The print dialog on a plan, printing to a PDF page of the plan's sheet.
// Confirmed, the application's settings take the edited ones and the
// settings file is updated, as after the form's printout.
class PrintSession final : public EditorSession {
public:
    explicit PrintSession(EditorContext& ctx) : ctx_(ctx) {
        const PlanDocument& doc = ctx.doc;
        editor_.Open(ctx.settings, doc.PlanmaxBreite, doc.PlanmaxHoehe, doc.GrafListe,
                     PdfPageCaps(doc.PlanmaxBreite, doc.PlanmaxHoehe));
    }
    AnyEditor& Editor() override { return any_; }
    void End(bool accepted) override {
        if (!accepted) return;
        const std::string warning = ConfirmPrintSettings(ctx_.host, editor_.Edited(), ctx_.settings);
        if (!warning.empty()) ctx_.messages.show(warning, MsgKind::Warning);
    }
    // The plan with the print area of the settings in hand.
    bool Vorschau(Canvas& c) override {
        const PrintLayout l = editor_.Layout();
        PreviewModel m;
        m.GFlaecheSetzen(int(PreviewKind::Druck), l.PlanBreite, l.PlanHoehe, l.BlattBreite, l.BlattHoehe,
                         editor_.PreviewGrafListe(), {}, PreviewChains::Of(ctx_.doc));
        PaintPreview(m, c);
        return true;
    }

private:
    EditorContext& ctx_;
    PrintDialogEditor editor_;
    AnyEditorOf<PrintDialogEditor> any_{editor_};
};

// The options dialog on the plan's switches and the application's settings.
// The switches go back to whoever opened it (the plan keeps its own);
// confirmed, the application's settings take the plot size.
class OptionsSession final : public EditorSession {
public:
    explicit OptionsSession(EditorContext& ctx) : ctx_(ctx) {
        editor_.Open(ctx.doc.GrafListe, ctx.doc.Skizze, ctx.settings);
    }
    AnyEditor& Editor() override { return any_; }
    void End(bool accepted) override {
        if (accepted) ctx_.settings = editor_.Edited();
    }

private:
    EditorContext& ctx_;
    OptionsEditor editor_;
    AnyEditorOf<OptionsEditor> any_{editor_};
};

} // namespace

void AddPrintEditors(std::vector<EditorEntry>& v) {
    v.push_back({"Drucken", "TDruckerDialog",
                 [](EditorContext& ctx) -> std::unique_ptr<EditorSession> { return std::make_unique<PrintSession>(ctx); }});
    v.push_back({"Optionen setzen", "TOption",
                 [](EditorContext& ctx) -> std::unique_ptr<EditorSession> { return std::make_unique<OptionsSession>(ctx); }});
}

} // namespace beb
