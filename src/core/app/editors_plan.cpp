// The dialogs of the plan window that choose rather than edit: the
// new-element chooser, the list of all elements and the overlap choice.
#include "core/app/editor_registry.h"
#include "core/dialogs/chooser.h"
#include "core/plan/hittest.h"
#include "core/plan/multiselect.h"
#include "core/plan/overlap_choice.h"
#include "core/plan/plan_document.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace beb {

namespace {

// One opening of editor E as the protocol sees it.
template <class E> class Session : public EditorSession {
public:
    explicit Session(EditorContext& ctx) { editor_.SetPrintSettings(&ctx.settings); }
    AnyEditor& Editor() override { return any_; }

protected:
    E editor_;
    AnyEditorOf<E> any_{editor_};
};

// A right click on an empty spot: the plan window passes the group Nichts
// and its kind.
class ChooserSession final : public Session<NewElementChooser> {
public:
    explicit ChooserSession(EditorContext& ctx) : Session(ctx), art_(ctx.doc.WeSiBe) {
        editor_.Begin(gruppe_);
    }
    void End(bool accepted) override {
        if (!accepted) return;
        const ChooserChoice c = editor_.Result();
        gruppe_ = c.gruppe;
        art_ = c.art;
        name_ = c.name;
    }

private:
    TElement gruppe_ = TElement::Nichts;
    TEArt art_;
    std::string name_;
};

// "alle Objekte": the lists of the plan.
class MfachSession final : public Session<MfachEditor> {
public:
    explicit MfachSession(EditorContext& ctx) : Session(ctx) { editor_.Open(ctx.doc); }
    void End(bool accepted) override { result_ = accepted ? editor_.Result() : MfachErgebnis{}; }

private:
    MfachErgebnis result_;
};

// The candidate lists of the points where two or more elements lie: the
// middles of every element's frame and areas, tested as the mouse there
// would be.
std::vector<PlanHitState> Ueberlappungen(PlanDocument& doc) {
    const double zoom = doc.FPlanZoom;
    std::set<std::pair<std::int32_t, std::int32_t>> punkte;
    auto mitte = [&](const TRect& r, TPoint off) {
        const double x = (double(r.Left) + r.Right) / 2 + off.X, y = (double(r.Top) + r.Bottom) / 2 + off.Y;
        if (std::abs(x * zoom) < 1e9 && std::abs(y * zoom) < 1e9)
            punkte.insert({std::int32_t(std::lround(x * zoom)), std::int32_t(std::lround(y * zoom))});
    };
    auto element = [&](const TAtom& a) {
        for (const TRect* r : {&a.FPoints, &a.Bereichkm, &a.Bereich2}) mitte(*r, a.Null);
        mitte(a.Bereich3, {});
    };
    if (doc.Schriftfeld)
        for (const TRect* r : {&doc.Schriftfeld->FPoints, &doc.Schriftfeld->Bereichkm, &doc.Schriftfeld->Bereich2})
            mitte(*r, {});
    for (const TGleis* p = doc.GleisKette; p; p = p->FGENachF) element(*p);
    for (const TSignal* p = doc.Signalkette; p; p = p->FSINachF) element(*p);
    for (const TTeilVerb* p = doc.TVKette; p; p = p->FTVNachF) element(*p);
    for (const TStrecke* p = doc.StreckeKette; p; p = p->FStreckeNachF) element(*p);
    for (const TStempel* p = doc.StempelKette; p; p = p->FStempelNachF) element(*p);
    std::vector<PlanHitState> out;
    for (const auto& [x, y] : punkte) {
        PlanHitState st;
        ObjekteDrunter(doc, st, x, y, false, false);
        if (BrauchtAuswahl(st, false)) out.push_back(std::move(st));
    }
    return out;
}

// A press on a point where several elements lie.
class OverlapSession final : public Session<OverlapEditor> {
public:
    OverlapSession(EditorContext& ctx, PlanHitState hit) : Session(ctx), hit_(std::move(hit)) {
        editor_.Open(MehrfachauswahlDialog(hit_));
    }
    void End(bool accepted) override { KandidatWaehlen(hit_, accepted ? editor_.Result() : mrCancel); }

private:
    PlanHitState hit_;
};

} // namespace

void AddPlanEditors(std::vector<EditorEntry>& v) {
    v.push_back({"Auswahl neues Element", "TNeuObjektAuswahl", [](EditorContext& ctx) -> std::unique_ptr<EditorSession> {
                     return std::make_unique<ChooserSession>(ctx);
                 }});
    v.push_back({"Mehrfachauswahl (alle Objekte)", "TMfach", [](EditorContext& ctx) -> std::unique_ptr<EditorSession> {
                     return std::make_unique<MfachSession>(ctx);
                 }});
    v.push_back({"Mehrfachauswahl (übereinander)", "TOverlapDialog",
                 [](EditorContext& ctx) -> std::unique_ptr<EditorSession> {
                     std::vector<PlanHitState> hits = Ueberlappungen(ctx.doc);
                     if (hits.empty()) return nullptr;
                     const std::uint32_t n = std::uint32_t(hits.size());
                     const std::uint32_t i = std::min(ctx.pick(n), n - 1);
                     return std::make_unique<OverlapSession>(ctx, std::move(hits[i]));
                 }});
}

} // namespace beb
