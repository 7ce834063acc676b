// The dialogs of the plan window that choose rather than edit: the
// new-element chooser, the list of all elements and the overlap choice.
#include "core/app/editor_registry.h"
#include "core/base/file_lookup.h"
#include "core/dialogs/chooser.h"
#include "core/dialogs/file_chooser.h"
#include "core/plan/hittest.h"
#include "core/plan/multiselect.h"
#include "core/plan/overlap_choice.h"
#include "core/plan/plan_document.h"

#include <algorithm>
#include <cstdint>
#include <memory>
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

// "Speichern unter" of the plan: the chooser answers with a file name and
// changes nothing itself (the window saves).
class FileChooserSession final : public EditorSession {
public:
    explicit FileChooserSession(EditorContext& ctx) : editor_(Setup(ctx.doc), ctx.messages) {
        editor_.SetPrintSettings(&ctx.settings);
    }
    AnyEditor& Editor() override { return any_; }
    void End(bool) override {}

private:
    static FileChooserSetup Setup(const PlanDocument& doc) {
        FileChooserSetup s;
        s.caption = "Speichern unter";
        s.save = true;
        s.folder = FolderOf(doc.FFileName);
        s.name = BareName(doc.FFileName);
        s.filters = {"Beeinflussungsdatei (*.beb)"};
        s.suffix = "beb";
        return s;
    }
    FileChooser editor_;
    AnyEditorOf<FileChooser> any_{editor_};
};

} // namespace

void AddPlanEditors(std::vector<EditorEntry>& v) {
    v.push_back({"Datei wählen (Speichern unter)", "TDateiDialog",
                 [](EditorContext& ctx) -> std::unique_ptr<EditorSession> {
                     return std::make_unique<FileChooserSession>(ctx);
                 }});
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
