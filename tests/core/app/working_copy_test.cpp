// Every dialog of the registry edits a working copy of the plan: while it is
// open, whatever is typed key by key, the plan's saved bytes are those of
// the opening; the plan takes the edit when the dialog closes, and an entry
// typed key by key gives the same bytes as the same entry pasted whole.
#include "core/app/editor_registry.h"
#include "core/base/cp1252.h"
#include "core/base/dump.h"
#include "core/plan/plan_dump.h"
#include "core/plan/plan_file.h"
#include "opened_plan.h"
#include "plan_test_support.h"
#include "random_editing.h"
#include "tvcalc_support.h"
#include "window_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::test;

namespace {

// Types into every field on every page its own text with a "5" after it and
// leaves the field: key by key, or each entry whole. `nach` runs after every
// key and every leave, with what was done.
void JedesFeld(AnyEditor& ed, bool tasten, const std::function<void(const std::string&)>& nach) {
    std::set<std::size_t> gegangen;
    AufJederSeite(ed, [&] {
        // The view is taken anew only after an entry.
        AnyView v = ed.View();
        for (std::size_t c = 0; c < ed.Count() && !v.close; ++c) {
            const ControlView& cv = v.ctl[c];
            if (!cv.visible || !cv.enabled || ArtVon(ed, c, cv) != ControlKind::Edit) continue;
            if (!gegangen.insert(c).second) continue;
            const std::optional<std::string> t = DurchDenBinder(cv.rule, cv.text + "5");
            if (!t) continue;
            const std::string name(ed.Name(c));
            if (tasten)
                TasteFuerTaste(ed, c, *t, [&](const std::string& s) { nach(name + " <- " + s); });
            else
                ed.Text(c, EditText{*t, int(charCount(*t)), 0, 0});
            ed.Leave(c);
            nach(name + " verlassen");
            ed.ClearMessages();
            v = ed.View();
        }
    });
}

// The first line where two plans' dumps differ, read from their bytes.
std::string Unterschied(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    auto zeilen = [](const std::vector<std::uint8_t>& bytes) {
        DefaultHost host = FixedHost();
        RecordingMessages msg;
        PlanDocument d(host);
        ReadPlan(d, bytes, msg);
        DumpWriter w;
        DumpPlan(w, d);
        return w.lines();
    };
    return ErsterUnterschied(zeilen(a), zeilen(b));
}

// The plan's bytes after a dialog opened on plan, every field typed into
// (key by key or whole) and the dialog closed the way given; null where the
// dialog does not open. `nach` runs after every step with the plan's bytes.
struct Ausgang {
    std::vector<std::uint8_t> vorher, nachher;
    bool offen = false;
    // The plan took the working copy: closed as confirmed, or a dialog
    // that knows no other close.
    bool uebernommen = false;
    // The dialog edits the plan (on a working copy).
    bool aufKopie = false;
};
Ausgang Bearbeiten(const std::string& plan, const EditorEntry& e, bool tasten, CloseWay wie,
                   const std::function<void(const std::string&, const std::vector<std::uint8_t>&)>& nach = {}) {
    Geoeffnet o(plan);
    o.doc.Recalculate();
    Ausgang a;
    a.vorher = WritePlan(o.doc);
    std::unique_ptr<EditorSession> s = e.open(o.ctx);
    if (!s) return a;
    a.offen = true;
    const PlanEditSession* p = dynamic_cast<const PlanEditSession*>(s.get());
    a.aufKopie = p != nullptr;
    if (nach) nach("geöffnet", WritePlan(o.doc));
    JedesFeld(s->Editor(), tasten, [&](const std::string& was) {
        if (nach) nach(was, WritePlan(o.doc));
    });
    s->Editor().Close(wie);
    const AnyView v = s->Editor().View();
    if (v.close) s->End(v.accepted);
    a.uebernommen = v.close && (v.accepted || (p && p->CommitsEveryClose()));
    s.reset();
    a.nachher = WritePlan(o.doc);
    return a;
}

} // namespace

// Typed key by key, no entry reaches the plan while its dialog is open: after
// every key and every field left, the plan's saved bytes are those of the
// opening. Closed as confirmed, the plan holds the entries (a dialog that
// edits the plan changes it) as the same entries pasted whole give them;
// cancelled, what it held before.
TEST(EveryEditor, TypingReachesThePlanOnlyWhenTheDialogCloses) {
    for (const std::string plan : {"rich.beb", "tvs.beb"})
        for (const EditorEntry& e : Editors()) {
            const std::string wo = std::string(e.form) + " on " + plan;
            std::vector<std::string> unterwegs;
            std::vector<std::uint8_t> geoeffnet;
            const Ausgang tasten =
                Bearbeiten(plan, e, true, CloseWay::Ok, [&](const std::string& was, const std::vector<std::uint8_t>& b) {
                    if (was == "geöffnet") geoeffnet = b;
                    else if (b != geoeffnet && unterwegs.size() < 3) unterwegs.push_back(was);
                });
            EXPECT_TRUE(geoeffnet.empty() || geoeffnet == tasten.vorher) << wo << ": opening changed the plan";
            if (!tasten.offen) continue;
            EXPECT_EQ(unterwegs, std::vector<std::string>{}) << wo << ": the plan changed while the dialog was open";
            if (tasten.aufKopie) {
                EXPECT_FALSE(tasten.nachher == tasten.vorher) << wo << ": OK left the plan as it was";
            }
            const Ausgang ganz = Bearbeiten(plan, e, false, CloseWay::Ok);
            EXPECT_TRUE(ganz.nachher == tasten.nachher)
                << wo << ": typed key by key gives other bytes than pasted whole: " << Unterschied(ganz.nachher, tasten.nachher);
            const Ausgang abbruch = Bearbeiten(plan, e, true, CloseWay::Cancel);
            if (abbruch.uebernommen) {
                EXPECT_TRUE(abbruch.nachher == tasten.nachher)
                    << wo << ": closed as confirmed: " << Unterschied(abbruch.nachher, tasten.nachher);
            } else {
                EXPECT_TRUE(abbruch.nachher == abbruch.vorher)
                    << wo << ": cancelled: " << Unterschied(abbruch.nachher, abbruch.vorher);
            }
        }
}

// A rename typed key by key passes through another signal's name ("B2" on
// the way to "B25"): the plan keeps the TVs' boundaries at B while the dialog
// is open, and after OK they stand at the renamed signal, still 2 km long.
TEST(SignalDialog, RenameTypedThroughAnotherSignalsNameReachesThePlanOnce) {
    TVPlan p;
    TStrecke* line = p.line();
    TSignal* A = p.signal("A", 10.0, 100);
    TSignal* B = p.signal("B", 12.0, 300);
    p.signal("B2", 15.0, 360);
    TVPlan::cable(A, B);
    TTeilVerb* t1 = p.tv("1", A, B, line);
    TTeilVerb* t2 = p.tv("2", A, B, line, 3, 5);
    p.calc();
    const std::vector<std::uint8_t> vorher = WritePlan(p.doc);

    PrintSettings settings = kStandardPrintSettings;
    EditorContext ctx{p.doc, p.host, p.msg, settings, B, {}};
    std::unique_ptr<EditorSession> s = EditorByForm("TSignalElemEdit")->open(ctx);
    ASSERT_TRUE(s);
    AnyEditor& ed = s->Editor();
    TasteFuerTaste(ed, Steuer(ed, "TextEdit"), "B25", [&](const std::string& t) {
        EXPECT_TRUE(WritePlan(p.doc) == vorher) << "with " << t << " in the field";
    });
    ed.Leave(Steuer(ed, "TextEdit"));
    EXPECT_TRUE(WritePlan(p.doc) == vorher);
    // Said once, when the field is left, with the name the TVs then bear.
    std::vector<std::string> notes;
    for (const EditorMessage& m : ed.View().messages)
        if (m.text.find("heißen nun") != std::string::npos) notes.push_back(m.text);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("heißen nun Signal B25"), std::string::npos) << notes[0];
    ed.Close(CloseWay::Ok);
    s->End(ed.View().accepted);
    s.reset();
    p.doc.Recalculate();
    EXPECT_EQ(B->BezText.t, "B25");
    for (TTeilVerb* t : {t1, t2}) {
        EXPECT_EQ(t->TVAbschnitt[0].AnfBez, "Signal B25");
        EXPECT_NEAR(t->GLaenge, 2.0, 1e-9);
    }
}

// A plan keeps the room of its last working copy for the next dialog: dialog
// after dialog on one plan, confirmed and cancelled in turn, with TVs taken
// out of the plan between them, the plan's bytes are those that a working
// copy made anew for each dialog gives.
TEST(WorkingCopy, TheRoomKeptForTheNextDialogGivesWhatAFreshCopyGives) {
    std::vector<std::vector<std::uint8_t>> schritte[2];
    for (const bool anew : {false, true}) {
        Geoeffnet o("tvs.beb");
        o.doc.Recalculate();
        int n = 0;
        for (const EditorEntry& e : Editors()) {
            if (anew) o.doc.SpareWorkingState.reset();
            std::unique_ptr<EditorSession> s = e.open(o.ctx);
            if (!s) continue;
            JedesFeld(s->Editor(), false, [](const std::string&) {});
            s->Editor().Close(++n % 2 ? CloseWay::Ok : CloseWay::Cancel);
            const AnyView v = s->Editor().View();
            if (v.close) s->End(v.accepted);
            const bool aufKopie = dynamic_cast<const PlanEditSession*>(s.get()) != nullptr;
            s.reset();
            if (aufKopie && !anew) {
                EXPECT_TRUE(o.doc.SpareWorkingState) << e.form;
            }
            schritte[anew].push_back(WritePlan(o.doc));
            // The next copy needs less room than the last one left.
            if (n % 3 == 0 && o.doc.TVKette && o.doc.TVKette->FTVNachF) o.doc.TVListeRaus(o.doc.TVKette->FTVNachF);
        }
    }
    ASSERT_EQ(schritte[0].size(), schritte[1].size());
    ASSERT_GT(schritte[0].size(), 3u);
    for (std::size_t i = 0; i < schritte[0].size(); ++i)
        EXPECT_TRUE(schritte[0][i] == schritte[1][i]) << "dialog " << i << ": " << Unterschied(schritte[0][i], schritte[1][i]);
}

// The room kept holds copies of other elements, or more of them, once the
// plan's chain has changed: each element still gets its own state, in the
// copy, when cancelled and when confirmed.
TEST(WorkingCopy, EachElementGetsItsOwnStateInARoomKeptFromBefore) {
    Geoeffnet o("tvs.beb");
    auto kette = [&] {
        std::vector<TTeilVerb*> v;
        for (TTeilVerb* t = o.doc.TVKette; t; t = t->FTVNachF) v.push_back(t);
        return v;
    };
    ASSERT_GE(kette().size(), 3u);
    { WorkingCopy c(o.doc); }
    ASSERT_TRUE(o.doc.SpareWorkingState);
    o.doc.TVListeRaus(o.doc.TVKette);
    std::vector<std::string> namen;
    for (TTeilVerb* t : kette()) namen.push_back(t->BezText.t);
    const std::vector<std::uint8_t> vorher = WritePlan(o.doc);
    auto bearbeiten = [&](WorkingCopy& c) {
        c.Run([&] {
            const std::vector<TTeilVerb*> v = kette();
            ASSERT_EQ(v.size(), namen.size());
            for (std::size_t i = 0; i < v.size(); ++i) {
                EXPECT_EQ(v[i]->BezText.t, namen[i]) << i;
                v[i]->BezText.t += "x";
            }
        });
    };
    {
        WorkingCopy c(o.doc);
        bearbeiten(c);
    }
    EXPECT_TRUE(WritePlan(o.doc) == vorher);
    {
        WorkingCopy c(o.doc);
        bearbeiten(c);
        c.Commit();
    }
    const std::vector<TTeilVerb*> v = kette();
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i]->BezText.t, namen[i] + "x") << i;
}

// A dialog's working copy shares the TVs' calculation records with the plan
// (they are most of its bytes): a record written on the copy is the copy's
// alone, the plan keeps its own when the dialog is cancelled and takes the
// copy's when it is confirmed, and once the dialog has gone the plan writes
// its records in place again, sharing them with no room kept.
TEST(WorkingCopy, TheTVsRecordsAreSharedUntilWrittenAndTheWrittenOnesAreTheCopys) {
    Geoeffnet o("tvs.beb");
    o.doc.Recalculate();
    std::vector<TTeilVerb*> tvs;
    for (TTeilVerb* t = o.doc.TVKette; t; t = t->FTVNachF) tvs.push_back(t);
    ASSERT_GE(tvs.size(), 2u);
    ASSERT_GE(tvs[0]->TVBRech.size(), 2u);
    const double ub = tvs[0]->TVBRech[1].UB;
    std::vector<const TAbBeleg*> orte;
    for (TTeilVerb* t : tvs) orte.push_back(t->TVBRech.begin());
    for (const bool bestaetigt : {false, true}) {
        {
            WorkingCopy c(o.doc);
            c.Run([&] {
                // Read on the copy: every TV's records are the plan's own.
                for (std::size_t i = 0; i < tvs.size(); ++i) EXPECT_EQ(tvs[i]->TVBRech.begin(), orte[i]) << i;
                tvs[0]->TVBRech.Own()[1].UB = ub + 1000.0;
            });
            EXPECT_EQ(tvs[0]->TVBRech[1].UB, ub) << "the plan holds its own between the copy's actions";
            if (bestaetigt) c.Commit();
        }
        EXPECT_EQ(tvs[0]->TVBRech[1].UB, bestaetigt ? ub + 1000.0 : ub);
        for (std::size_t i = 1; i < tvs.size(); ++i) EXPECT_EQ(tvs[i]->TVBRech.begin(), orte[i]) << i;
        orte[0] = tvs[0]->TVBRech.begin();
        // Nothing of the room holds them now: written in place.
        for (std::size_t i = 0; i < tvs.size(); ++i) {
            const TAbBeleg* vorher = tvs[i]->TVBRech.begin();
            tvs[i]->TVBRech.Own()[1].NLaenge += 1.0;
            EXPECT_EQ(tvs[i]->TVBRech.begin(), vorher) << i;
        }
    }
}
