// The element dialogs of signals, stamps and tracks, opened on a plan as the
// plan window opens them.
#include "core/app/editor_registry.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_paint.h"
#include "core/plan/preview.h"
#include "core/tv/teilverb.h"
#include "core/signal/signal_editor.h"
#include "core/stamp/stamp_editor.h"
#include "core/track/track_editor.h"

#include <variant>

namespace beb {

namespace {

// One opening of an element dialog: its editor on the plan's working copy,
// and after the modal loop the editor's end (the element is no longer
// marked; a stamp carries its new name on). The element dialogs close only
// as confirmed ("alles klar", Enter, Esc alike): every close commits.
template <class E> class ElementSession final : public PlanEditSession {
public:
    // The preview shows the plan with the element in hand drawn last.
    ElementSession(PlanDocument& doc, ElementInHand hand, PreviewKind kind, PreviewEdited edited)
        : PlanEditSession(doc, hand, true, int(kind), edited) {
        Bind(any_);
    }
    E editor;

private:
    void Ending(bool) override { editor.End(); }
    AnyEditorOf<E> any_{editor};
};

std::unique_ptr<EditorSession> OpenSignal(EditorContext& ctx) {
    TSignal* s = Picked<TSignal, &TSignal::FSINachF>(ctx, ctx.doc.Signalkette);
    if (!s) return nullptr;
    PreviewEdited edited;
    edited.SO = s;
    auto session = std::make_unique<ElementSession<SignalEditor>>(ctx.doc, s, PreviewKind::Signal, edited);
    session->editor.SetPrintSettings(&ctx.settings);
    bool shows = false;
    session->Within([&] { shows = SignalEditorOeffnen(session->editor, ctx.doc, *s); });
    // Not shown, the signal is marked "tot" for the window to drop.
    if (!shows) session->CommitNow();
    if (!shows) return nullptr;
    return session;
}

std::unique_ptr<EditorSession> OpenStamp(EditorContext& ctx) {
    TStempel* z = Picked<TStempel, &TStempel::FStempelNachF>(ctx, ctx.doc.StempelKette);
    if (!z) return nullptr;
    PreviewEdited edited;
    edited.ZO = z;
    auto session = std::make_unique<ElementSession<StampEditor>>(ctx.doc, z, PreviewKind::Stempel, edited);
    session->editor.SetPrintSettings(&ctx.settings);
    session->editor.SetBlatt(ctx.doc.PlanmaxBreite, ctx.doc.PlanmaxHoehe);
    session->Within([&] { session->editor.Begin(*z, ctx.doc.StempelKette, ctx.request.Zaehler); });
    return session;
}

std::unique_ptr<EditorSession> OpenTrack(EditorContext& ctx) {
    TGleis* g = Picked<TGleis, &TGleis::FGENachF>(ctx, ctx.doc.GleisKette);
    if (!g) return nullptr;
    PreviewEdited edited;
    edited.GO = g;
    auto session = std::make_unique<ElementSession<TrackEditor>>(ctx.doc, g, PreviewKind::Gleis, edited);
    session->editor.SetPrintSettings(&ctx.settings);
    session->editor.SetBlatt(ctx.doc.PlanmaxBreite, ctx.doc.PlanmaxHoehe);
    // A track without a name becomes "tot" and is not shown.
    bool shows = false;
    session->Within([&] {
        shows = session->editor.Begin(g, ctx.doc.GleisKette, ctx.request.Zaehler);
        // A new track is not in the chain yet: it shows as the chain's tracks do.
        if (shows) g->GlSkizzeZeigen = ctx.doc.Skizze;
    });
    if (!shows) session->CommitNow();
    if (!shows) return nullptr;
    return session;
}

} // namespace

bool SignalEditorOeffnen(SignalEditor& e, PlanDocument& doc, TSignal& s) {
    e.SetBlatt(doc.PlanmaxBreite, doc.PlanmaxHoehe);
    e.SetPlatzSuche(PlatzSucheFuer(doc));
    e.SetRechnen([&doc] { doc.RecalculateForDialog(); });
    // A signal without designation becomes "tot" and is not shown.
    if (!e.Begin(&s, doc.Signalkette, doc.SignalZaehler)) return false;
    e.SetTVGrenzen(TVsMitGrenzeAn(doc.TVKette, s.FIndex, s.SignalKey()));
    return true;
}

void AddElementEditors(std::vector<EditorEntry>& v) {
    v.push_back({"Signal", "TSignalElemEdit", OpenSignal});
    v.push_back({"Stempel", "TStempdialog", OpenStamp});
    v.push_back({"Gleis", "TGleisElemEdit", OpenTrack});
}

} // namespace beb
