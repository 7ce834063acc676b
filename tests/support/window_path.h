#pragma once
// The plan window's own path for the checks: dialogs opened from the plan
// interaction (PlanInteraction::MausEdit, the window's post-dialog code and
// its narrow calculation included), each dialog opened through the editor
// registry's function and driven through its verbs; drags as the mouse
// makes them. And what must hold after every step: the plan as the window
// holds it, results included, is the plan read back from its own bytes and
// calculated, and draws the same sheet.
#include "core/app/editor_registry.h"
#include "core/base/dump.h"
#include "core/base/recording_canvas.h"
#include "core/plan/mouse_edit.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_dump.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/tv/tv_calc_dump.h"
#include "preview_check.h"
#include "recording_messages.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

namespace beb::test {

// The plan window as the interaction sees it: every element dialog is the
// registry's, opened on the element the window opens it on.
class FensterWeg : public StillesFenster, public ElementDialogs {
public:
    // What the user does in a dialog, and how he leaves it.
    using Tun = std::function<void(AnyEditor&)>;

    FensterWeg(PlanDocument& doc, HostServices& host) : doc_(doc), host_(host) {}

    // Opens the dialog of element id of the group, does `tun` and leaves it
    // the way given; then what the window does after a dialog.
    void Dialog(TElement gruppe, const TIDText& id, Tun tun, CloseWay wie = CloseWay::Ok) {
        gruppe_ = gruppe;
        id_ = id;
        tun_ = std::move(tun);
        wie_ = wie;
        in_.ObjekteAlle();
    }
    // Drags a part of the element under plan point (x, y) by (dx, dy) with
    // Alt and the left button, as the mouse does at the plan's zoom.
    void Ziehen(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy) {
        const double z = doc_.FPlanZoom;
        auto px = [z](std::int32_t v) { return std::int32_t(v * z); };
        in_.MouseMove(true, px(x), px(y));
        in_.MouseDown(MouseButton::Left, true, px(x), px(y));
        in_.MouseMove(true, px(x + dx), px(y + dy));
        in_.MouseUp(px(x + dx), px(y + dy));
    }
    // The move tool pressed at plan point (x, y) and let go (dx, dy) away:
    // what lies beyond the point moves.
    void Schieben(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy) {
        const double z = doc_.FPlanZoom;
        auto px = [z](std::int32_t v) { return std::int32_t(v * z); };
        if (!in_.Einf()) in_.ToolButtonSchieben();
        in_.MouseMove(false, px(x), px(y));
        in_.MouseDown(MouseButton::Left, false, px(x), px(y));
        in_.MouseMove(false, px(x + dx), px(y + dy));
        in_.MouseUp(px(x + dx), px(y + dy));
    }
    PlanInteraction& Interaktion() { return in_; }
    // What the window told the user of a failure.
    std::vector<std::string> gemeldet;

    bool NeuObjektAuswahl(TElement&, TEArt&, std::string&) override { return false; }
    // Of several elements under the mouse, the one whose button names
    // `wahl` (the first without).
    std::string wahl;
    std::int32_t Mehrfachauswahl(const OverlapDialog& d) override {
        for (const OverlapButton& b : d.Buttons)
            if (b.Visible && !wahl.empty() && b.Caption.find(wahl) != std::string::npos) return b.ModalResult;
        return d.Buttons.empty() ? mrCancel : d.Buttons.front().ModalResult;
    }
    void AlleObjekte(PlanDocument&, TElement& gruppe, TIDText& id) override {
        gruppe = gruppe_;
        id = id_;
    }
    void Fehler(const std::string& text) override { gemeldet.push_back(text); }

    bool editGleis(TGleis& e, PlanDocument&, const DialogRequest& r) override { return Lauf("TGleisElemEdit", &e, r); }
    bool editSignal(TSignal& e, PlanDocument&, const DialogRequest& r) override {
        return Lauf("TSignalElemEdit", &e, r);
    }
    bool editStrecke(TStrecke& e, PlanDocument&, const DialogRequest& r) override {
        return Lauf("TStreckenElemEdit", &e, r);
    }
    bool editTV(TTeilVerb& e, PlanDocument&, const DialogRequest& r, const std::vector<std::string>&) override {
        return Lauf("TTVElemEdit", &e, r);
    }
    bool editStempel(TStempel& e, PlanDocument&, const DialogRequest& r) override {
        return Lauf("TStempdialog", &e, r);
    }
    bool editSchriftfeld(PlanDocument&, std::int32_t&, std::int32_t&) override {
        return Lauf("TPlanbez", std::monostate{}, DialogRequest{});
    }

private:
    template <class E> bool Lauf(std::string_view form, E element, const DialogRequest& r) {
        const EditorEntry* entry = EditorByForm(form);
        if (!entry) return false;
        EditorContext ctx{doc_, host_, msg_, settings_, element, r};
        std::unique_ptr<EditorSession> s = entry->open(ctx);
        if (!s) return true; // a dialog that does not show (a signal without name)
        if (tun_) tun_(s->Editor());
        s->Editor().Close(wie_);
        const AnyView v = s->Editor().View();
        s->End(v.accepted);
        return true;
    }

    PlanDocument& doc_;
    HostServices& host_;
    RecordingMessages msg_;
    PrintSettings settings_ = kStandardPrintSettings;
    TElement gruppe_ = TElement::Nichts;
    TIDText id_;
    Tun tun_;
    CloseWay wie_ = CloseWay::Ok;
    PlanInteraction in_{doc_, *this, *this, msg_};
};

// Hands control c of a dialog text as a user types it: every prefix, a
// UTF-8 sequence whole; `nachTaste` runs after each key.
inline void TasteFuerTaste(AnyEditor& ed, std::size_t c, const std::string& text,
                           const std::function<void(const std::string&)>& nachTaste = {}) {
    std::string t;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        t += text.substr(i, n);
        i += n;
        ed.Text(c, EditText{t, int(charCount(t)), 0, 0});
        if (nachTaste) nachTaste(t);
    }
}

// Types text into the control named so as a user does, key by key; then
// leaves the field.
inline void Tippen(AnyEditor& ed, std::string_view name, const std::string& text, bool verlassen = true) {
    std::size_t c = 0;
    while (c < ed.Count() && ed.Name(c) != name) ++c;
    if (c == ed.Count()) return;
    TasteFuerTaste(ed, c, text);
    if (text.empty()) ed.Text(c, EditText{});
    if (verlassen) ed.Leave(c);
}

// The control of a dialog by its name.
inline std::size_t Steuer(const AnyEditor& ed, std::string_view name) {
    std::size_t c = 0;
    while (c < ed.Count() && ed.Name(c) != name) ++c;
    return c;
}

// What a plan shows: every stored value, every result of the calculation,
// and every call of the sheet's drawing.
struct PlanBild {
    std::vector<std::string> werte, ergebnisse, zeichnung;
};
inline PlanBild BildVon(PlanDocument& d) {
    PlanBild b;
    DumpWriter w;
    DumpPlan(w, d);
    // Left out, as after every random sequence: the counters (reading sets
    // them from the identifiers it reads), the title block's hidden row 0
    // and each row's technique text and limits (reading takes them from the
    // table), a signal's table offset (reading sets -7 for a mast turned by
    // 180 degrees).
    static const char* const gelesen[] = {"Zaehler=", "TVNrmax=", ".GV[0].", ".GVTechnik=", ".GVBetrieb=",
                                          ".GVKurz=", ".NAySigTab="};
    for (const std::string& l : w.lines())
        if (std::none_of(std::begin(gelesen), std::end(gelesen),
                         [&](const char* g) { return l.find(g) != std::string::npos; }))
            b.werte.push_back(l);
    DumpWriter e;
    DumpCalc(e, d.Berechnung(), d.TVKette);
    b.ergebnisse = e.lines();
    RecordingCanvas c;
    PaintPlan(d, c, 1.0);
    for (const RecordingCanvas::Call& k : c.Calls()) b.zeichnung.push_back(k.line);
    return b;
}

// The first line where two lists differ, as "a / b"; empty when equal.
inline std::string ErsterUnterschied(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a == b) return {};
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return (i < a.size() ? a[i] : std::string("-")) + " / " + (i < b.size() ? b[i] : std::string("-"));
}

// The plan as the window holds it against the plan read back from its own
// bytes and calculated: the differences found, empty when it holds.
inline std::vector<std::string> WieAusDatei(PlanDocument& doc) {
    RecordingMessages msg;
    PlanDocument wieder(doc.host());
    ReadPlan(wieder, WritePlan(doc), msg);
    ImFenster::Von(doc).In(wieder);
    wieder.GrafListe = doc.GrafListe;
    wieder.Skizze = doc.Skizze;
    wieder.DatenSetzen = doc.DatenSetzen;
    wieder.DatenRechnen = doc.DatenRechnen;
    wieder.FPlanZoom = doc.FPlanZoom;
    wieder.FFileName = doc.FFileName;
    if (doc.Schriftfeld && wieder.Schriftfeld) wieder.Schriftfeld->PfadDatei = doc.Schriftfeld->PfadDatei;
    // Which elements are highlighted is the window's, not the file's.
    auto marken = [](auto* a, auto* b, auto nach) {
        for (; a && b; a = a->*nach, b = b->*nach) b->SetMarked(a->Marked());
    };
    marken(doc.Signalkette, wieder.Signalkette, &TSignal::FSINachF);
    marken(doc.TVKette, wieder.TVKette, &TTeilVerb::FTVNachF);
    marken(doc.StreckeKette, wieder.StreckeKette, &TStrecke::FStreckeNachF);
    marken(doc.StempelKette, wieder.StempelKette, &TStempel::FStempelNachF);
    wieder.Recalculate();
    const PlanBild a = BildVon(doc), b = BildVon(wieder);
    std::vector<std::string> out;
    if (auto u = ErsterUnterschied(a.werte, b.werte); !u.empty()) out.push_back("Werte: " + u);
    if (auto u = ErsterUnterschied(a.ergebnisse, b.ergebnisse); !u.empty()) out.push_back("Ergebnisse: " + u);
    if (auto u = ErsterUnterschied(a.zeichnung, b.zeichnung); !u.empty()) out.push_back("Zeichnung: " + u);
    return out;
}

} // namespace beb::test
