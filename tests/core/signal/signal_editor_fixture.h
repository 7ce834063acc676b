#pragma once
// The signal dialog's rules on a plan with signals A (SI1) and B (SI2) of the
// starter model.
#include "core/dialogs/controls.h"
#include "core/plan/plan_document.h"
#include "core/signal/signal_editor.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using C = beb::SigCtl;
using namespace beb;

// A plan with signals A (SI1) and B (SI2) of the starter model, plus what a test adds.
class SigDlg : public ::testing::Test {
protected:
    DefaultHost host = test::FixedHost();
    PlanDocument doc{host};
    PrintSettings plot;
    SignalEditor ed;

    void SetUp() override {
        doc.NeuesModell();
        ed.SetPrintSettings(&plot);
    }
    TSignal* A() { return doc.Signalkette; }
    TSignal* B() { return doc.Signalkette->FSINachF; }
    TSignal* Add(const std::string& id, const std::string& name, TEArt art = TEArt::HlSignal) {
        TSignal* s = doc.NewSignal();
        s->FIndex = id;
        s->BezText.t = name;
        s->SiArt = art;
        s->SignalArtSetzen();
        SignalChain::Add(doc.Signalkette, s);
        return s;
    }
    bool Open(TSignal* s) { return ed.Begin(s, doc.Signalkette, doc.SignalZaehler); }
    // The dialog closed and opened again on the signal: what it shows then
    // is what the signal holds.
    bool Reopen(TSignal* s) {
        ed.End();
        return Open(s);
    }
    SignalView V() const { return ed.View(); }
    ControlView St(C c) const { return ed.View()[c]; }
    void Type(C c, const std::string& text) { ed.Text(c, EditText{text, int(text.size())}); }
    // A step of a field's up-down, as the dialog makes it: from the number
    // the field shows, within the up-down's range.
    void Step(C c, int delta) {
        const ControlView v = St(c);
        const std::int64_t next = std::clamp<std::int64_t>(std::int64_t(NumEditRead(v.text)) + delta, v.upDownMin,
                                                           std::max(v.upDownMin, v.upDownMax));
        Type(c, std::to_string(next));
    }
};

} // namespace
