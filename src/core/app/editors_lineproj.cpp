#include "core/app/editor_registry.h"
#include "core/line/line_editor.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_paint.h"
#include "core/plan/preview.h"
#include "core/sheet/project_editor.h"
#include "core/tv/teilverb.h"

#include <algorithm>

namespace beb {

namespace {

// The line dialog on one line of the plan, with the plan's TV calculation for
// the partial connections along it, as the plan window opens it. Every way
// of closing ends alike: the plan takes what was done.
class LineSession final : public PlanEditSession {
public:
    LineSession(EditorContext& ctx, TStrecke& line)
        : PlanEditSession(ctx.doc, &line, true, int(PreviewKind::Strecke), Edited(line)) {
        Bind(any_);
        editor_.SetPrintSettings(&ctx.settings);
        Within([&] { LineEditorOeffnen(editor_, ctx.doc, line); });
    }

private:
    static PreviewEdited Edited(TStrecke& line) {
        PreviewEdited e;
        e.KO = &line;
        return e;
    }
    void Ending(bool) override { editor_.End(); }
    LineEditor editor_;
    AnyEditorOf<LineEditor> any_{editor_};
};

// The project dialog on the plan's title block. It has no way to cancel:
// every close keeps the title block as edited, and the plan takes the title
// block's sheet size with it.
class ProjectSession final : public PlanEditSession {
public:
    explicit ProjectSession(EditorContext& ctx)
        : PlanEditSession(ctx.doc, {}, true, int(PreviewKind::Schriftfeld), PreviewEdited{}), editor_(ctx.host) {
        Bind(any_);
        editor_.SetPrintSettings(&ctx.settings);
        Within([&] { ProjectEditorOeffnen(editor_, doc_); });
    }
    std::string_view ChildAsked() override { return editor_.FormelGefragt() ? "TFormel" : ""; }

private:
    void Ended(bool accepted) override {
        if (!accepted) return;
        doc_.PlanmaxBreite = doc_.Schriftfeld->PlanBreite;
        doc_.PlanmaxHoehe = doc_.Schriftfeld->Planhoehe;
    }
    ProjectEditor editor_;
    AnyEditorOf<ProjectEditor> any_{editor_};
};

TStrecke* LineToEdit(EditorContext& ctx) {
    if (auto* const* s = std::get_if<TStrecke*>(&ctx.element); s && *s) return *s;
    std::vector<TStrecke*> lines;
    for (TStrecke* s = ctx.doc.StreckeKette; s; s = s->FStreckeNachF) lines.push_back(s);
    if (lines.empty()) return nullptr;
    return lines[std::min<std::size_t>(ctx.pick(std::uint32_t(lines.size())), lines.size() - 1)];
}

} // namespace

void LineEditorOeffnen(LineEditor& e, PlanDocument& doc, TStrecke& line) {
    e.SetBlatt(doc.PlanmaxBreite, doc.PlanmaxHoehe);
    // The whole plan, not only the TVs along the line: the signals sum
    // every TV's contribution, and TVs of other lines share their cables.
    e.Begin(&line, doc.StreckeKette, doc.StreckeZaehler, doc.GrafListe,
            [&doc](const TStrecke&) { doc.RecalculateForDialog(); });
}

void ProjectEditorOeffnen(ProjectEditor& e, PlanDocument& doc) {
    e.SetBlatt(doc.PlanmaxBreite, doc.PlanmaxHoehe);
    e.SetPlatzSuche(PlatzSucheFuer(doc));
    e.SetRechnen([&doc] { doc.RecalculateForDialog(); });
    e.Oeffnen(*doc.Schriftfeld, doc.TVKette);
}

void AddLineProjectEditors(std::vector<EditorEntry>& v) {
    v.push_back({"Strecke", "TStreckenElemEdit", [](EditorContext& ctx) -> std::unique_ptr<EditorSession> {
                     TStrecke* s = LineToEdit(ctx);
                     if (!s) return nullptr;
                     return std::make_unique<LineSession>(ctx, *s);
                 }});
    v.push_back({"Planbezeichnung", "TPlanbez", [](EditorContext& ctx) -> std::unique_ptr<EditorSession> {
                     if (!ctx.doc.Schriftfeld) return nullptr;
                     return std::make_unique<ProjectSession>(ctx);
                 }});
}

} // namespace beb
