#include "core/app/editor_registry.h"
#include "core/base/file_lookup.h"
#include "core/line/kappa_chooser.h"
#include "core/line/kappa_table.h"
#include "core/plan/plan_document.h"
#include "core/signal/rfkabel_chooser.h"
#include "core/tv/matrix_window.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_staende.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_editor.h"

#include <utility>

namespace beb {

namespace {

// The line table as the program reads it: "kappa819.csv" in the current
// folder, beside the plan, or beside the program. A table it cannot read to
// its end is said once, as at start-up.
KappaDatei KappaTabelle(EditorContext& ctx) {
    const std::string path = FindKappaDatei(ctx.host, FolderOf(ctx.doc.FFileName));
    KappaDatei d = path.empty() ? KappaDatei{} : LeseKappaDatei(path);
    if (d.fehler) ctx.messages.show(std::string(KappaLeseFehler), MsgKind::Error);
    return d;
}

// A chooser as the main window's menu opens it: with the window's own value
// and the 16,7 Hz system. An accepted close hands the chosen value back to
// that value, which nothing else reads; the plan is never touched.
template <class Chooser> class ChooserSession final : public EditorSession {
public:
    explicit ChooserSession(EditorContext& ctx) : chooser_(KappaTabelle(ctx)), any_(chooser_) {
        chooser_.SetPrintSettings(&ctx.settings);
        chooser_.Oeffnen(kkaa_, true);
    }
    AnyEditor& Editor() override { return any_; }
    void End(bool accepted) override {
        if (accepted) kkaa_ = chooser_.Ergebnis();
    }

private:
    Chooser chooser_;
    AnyEditorOf<Chooser> any_;
    double kkaa_ = 0;
};

// The coupling-matrix window as the TV dialog's "Matrix" button opens it, on
// the section chosen in the dialog's grid; the matrices go when it closes.
// The TVs computed for it go back to what the plan held, as the TV dialog
// left without a change gives its TV back: a plan computed last with other
// inputs (the calculation switched off) keeps its bytes.
class MatrixSession final : public EditorSession {
public:
    MatrixSession(EditorContext& ctx, TTeilVerb& tv, int section, TVStaende vorher)
        : vorher_(std::move(vorher)) {
        window_.SetPrintSettings(&ctx.settings);
        window_.MatrixEdit(tv, section);
    }
    AnyEditor& Editor() override { return any_; }
    void End(bool) override {
        window_.Schliessen();
        vorher_.Zurueck();
    }

private:
    CouplingMatrixWindow window_;
    AnyEditorOf<CouplingMatrixWindow> any_{window_};
    TVStaende vorher_;
};

std::unique_ptr<EditorSession> OpenMatrix(EditorContext& ctx) {
    PlanDocument& doc = ctx.doc;
    std::vector<TTeilVerb*> tvs;
    if (auto* const* t = std::get_if<TTeilVerb*>(&ctx.element); t && *t) tvs.push_back(*t);
    else
        for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) tvs.push_back(t);
    // The TV dialog computes its TV on opening; the button shows for the
    // sections with the multi-conductor result and a current to compute.
    const TVPlanRefs refs = doc.TVDialogRefs();
    std::vector<std::pair<TTeilVerb*, int>> sections;
    TVStaende vorher;
    for (TTeilVerb* t : tvs) {
        vorher.Dazu(*t);
        refs.Berechnung->DatenTVAktu(t, doc.StreckeKette, doc.Signalkette, doc.TVKette);
        t->ResizeResults();
        if (t->ITVB == 0 && t->ITVK == 0 && t->ITVK3 == 0) continue;
        for (std::size_t r = 1; r < t->TVBRech.size(); ++r)
            if (t->TVBRech[r].TVRail) sections.emplace_back(t, int(r));
    }
    if (sections.empty()) {
        vorher.Zurueck();
        return nullptr;
    }
    const auto& [tv, section] = sections[ctx.pick(std::uint32_t(sections.size())) % sections.size()];
    return std::make_unique<MatrixSession>(ctx, *tv, section, std::move(vorher));
}

} // namespace

void AddCalcEditors(std::vector<EditorEntry>& v) {
    v.push_back({"Koppelmatrix", "TMatteDialog", OpenMatrix});
    v.push_back({"Kappa wählen", "TKappaDialog", [](EditorContext& ctx) -> std::unique_ptr<EditorSession> {
                     return std::make_unique<ChooserSession<KappaChooser>>(ctx);
                 }});
    v.push_back({"rF-Kabel wählen", "TrfKabelDialog", [](EditorContext& ctx) -> std::unique_ptr<EditorSession> {
                     return std::make_unique<ChooserSession<RfKabelChooser>>(ctx);
                 }});
}

} // namespace beb
