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
// the partial connections along it, as the plan window opens it.
class LineSession final : public EditorSession {
public:
    LineSession(EditorContext& ctx, TStrecke& line) : doc_(ctx.doc), line_(line) {
        editor_.SetPrintSettings(&ctx.settings);
        LineEditorOeffnen(editor_, ctx.doc, line);
    }
    AnyEditor& Editor() override { return any_; }
    // However it closed, the line keeps what was done.
    void End(bool) override { editor_.End(); }
    bool Vorschau(Canvas& c) override {
        PreviewEdited edited;
        edited.KO = &line_;
        PlanVorschau(doc_, int(PreviewKind::Strecke), edited, c);
        return true;
    }

private:
    PlanDocument& doc_;
    TStrecke& line_;
    LineEditor editor_;
    AnyEditorOf<LineEditor> any_{editor_};
};

// The project dialog on the plan's title block; confirmed, the plan takes
// the title block's sheet size.
class ProjectSession final : public EditorSession {
public:
    explicit ProjectSession(EditorContext& ctx) : doc_(ctx.doc), editor_(ctx.host) {
        editor_.SetPrintSettings(&ctx.settings);
        ProjectEditorOeffnen(editor_, doc_);
    }
    AnyEditor& Editor() override { return any_; }
    std::string_view ChildAsked() override { return editor_.FormelGefragt() ? "TFormel" : ""; }
    void End(bool accepted) override {
        if (!accepted) return;
        doc_.PlanmaxBreite = doc_.Schriftfeld->PlanBreite;
        doc_.PlanmaxHoehe = doc_.Schriftfeld->Planhoehe;
    }
    bool Vorschau(Canvas& c) override {
        PlanVorschau(doc_, int(PreviewKind::Schriftfeld), PreviewEdited{}, c);
        return true;
    }

private:
    PlanDocument& doc_;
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
