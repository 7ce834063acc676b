// Checks over every dialog the editor registry lists, on the test plans and a
// new plan: leaving a dialog with "Abbruch" or Esc writes nothing into the
// plan or the settings, and every field and every editable grid cell, fed
// each hostile entry, refuses it with one message and shows again what it
// had, or shows what its rule accepts.
#include "core/app/editor_registry.h"
#include "core/plan/plan_file.h"
#include "core/track/track.h"
#include "opened_plan.h"
#include "plan_test_support.h"
#include "random_editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <cstdio>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::test;

namespace {

std::vector<std::string> Plaene() {
    std::vector<std::string> plans = {""};
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(BEB_TEST_DATA) / "plans"))
        if (e.path().extension() == ".beb") plans.push_back(e.path().filename().string());
    std::sort(plans.begin(), plans.end());
    return plans;
}

std::string Wo(const std::string& plan, const EditorEntry& e) {
    return std::string(e.form) + " on " + (plan.empty() ? std::string("a new plan") : plan);
}

} // namespace

// Opened on each element it can be opened on and left at once with "Abbruch"
// or Esc, no dialog changes the plan's saved bytes; one that cancels leaves
// the settings as they were.
// Also on a multi-conductor plan whose calculation the user switched off
// before its signals moved: the plan window then computes nothing, and a
// dialog's own calculation must not stay in the plan.
TEST(EveryEditor, CancelOrEscapeLeavesThePlanAsItWas) {
    for (const std::string& plan : Plaene())
        for (const bool aus : {false, true})
        for (const EditorEntry& e : Editors())
            for (CloseWay how : {CloseWay::Cancel, CloseWay::Escape})
                for (std::uint32_t pick : {0u, 1u, 1000u}) {
                    Geoeffnet o(plan);
                    if (aus) {
                        if (!o.doc.TVKette) break;
                        MehrleiterMitStrom(o.doc, false);
                        o.doc.DatenSetzen = true;
                        o.doc.Recalculate();
                        for (TSignal* sig = o.doc.Signalkette; sig; sig = sig->FSINachF) sig->Null.X += 37;
                    }
                    o.ctx.pick = [pick](std::uint32_t n) { return n == 0 ? 0 : std::min(pick, n - 1); };
                    const std::vector<std::uint8_t> vorher = WritePlan(o.doc);
                    std::unique_ptr<EditorSession> s = e.open(o.ctx);
                    if (!s) continue;
                    s->Editor().Close(how);
                    const AnyView v = s->Editor().View();
                    EXPECT_TRUE(v.close) << Wo(plan, e) << " way " << int(how);
                    if (v.close) s->End(v.accepted);
                    s.reset();
                    EXPECT_EQ(WritePlan(o.doc), vorher)
                        << Wo(plan, e) << " way " << int(how) << " pick " << pick << (aus ? " calculation off" : "");
                    if (!v.accepted) {
                        EXPECT_EQ(o.settings, kStandardPrintSettings) << Wo(plan, e);
                    }
                }
}

namespace {

// Feeds every hostile entry to every field and editable cell of one dialog.
class FeldGang {
public:
    std::vector<std::string> fehler;
    int felder = 0, zellen = 0;

    FeldGang(AnyEditor& ed, std::string form, std::string wo) : ed_(ed), form_(std::move(form)), wo_(std::move(wo)) {}

    // Each page may show fields of its own.
    void Gehen() { AufJederSeite(ed_, [this] { Felder(); }); }

private:
    void Fehler(const std::string& t) {
        if (!Offen(form_ + ": " + t)) fehler.push_back(wo_ + ": " + t);
    }

    void Felder() {
        JedesSichtbare(ed_, [this](std::size_t c, const ControlView& cv, ControlKind art) {
            if (art == ControlKind::Edit && gegangen_.insert(c).second) Feld(c, cv);
            if (art == ControlKind::Grid) Gitter(c, cv.grid);
        });
    }

    void Feld(std::size_t c, const ControlView& cv) {
        ++felder;
        const std::string name(ed_.Name(c));
        for (const std::string& roh : FeindlicheEingaben(cv.rule)) {
            // The binder refuses what the rule refuses; the rest reaches the
            // editor as the rule writes it.
            const std::optional<std::string> durch = DurchDenBinder(cv.rule, roh);
            if (!durch) continue;
            const std::string& t = *durch;
            const std::string vorher = ed_.View().ctl[c].text;
            ed_.ClearMessages();
            ed_.Text(c, EditText{t, int(charCount(t)), 0, 0});
            std::vector<EditorMessage> m = ed_.View().messages;
            ed_.ClearMessages();
            ed_.Leave(c);
            const AnyView nach = ed_.View();
            m.insert(m.end(), nach.messages.begin(), nach.messages.end());
            Pruefen(name + " <- " + Kurz(t), cv.rule, vorher, t, nach.ctl[c].text, m, RotGesagt(nach));
            // Back to what it had, for the next entry.
            ed_.Text(c, EditText{vorher, int(charCount(vorher)), 0, 0});
            ed_.Leave(c);
            ed_.ClearMessages();
        }
    }

    void Gitter(std::size_t c, const GridView& g) {
        const std::string name(ed_.Name(c));
        for (int r = 0; r < g.rows(); ++r)
            for (int k = 0; k < int(g.cells[std::size_t(r)].size()); ++k) {
                const CellEdit* ce = g.EditOf(r, k);
                if (!ce || ce->kind != CellEdit::Kind::Text) continue;
                if (!gegangenZellen_.insert({c, r, k}).second) continue;
                ++zellen;
                const std::string wo = name + "[" + std::to_string(r) + "," + std::to_string(k) + "]";
                const FieldRule rule = ce->rule;
                for (const std::string& roh : FeindlicheEingaben(rule)) {
                    const std::optional<std::string> durch = DurchDenBinder(rule, roh);
                    if (!durch) continue;
                    const std::string& t = *durch;
                    const GridView vor = ed_.View().ctl[c].grid;
                    if (r >= vor.rows() || !vor.EditOf(r, k)) break;
                    const std::string vorher = vor.Cell(r, k);
                    ed_.ClearMessages();
                    ed_.Cell(c, r, k, -1, t);
                    const AnyView nach = ed_.View();
                    const GridView& g2 = nach.ctl[c].grid;
                    if (g2.rows() != vor.rows()) {
                        if (nach.messages.size() > 1) Fehler(wo + " <- " + Kurz(t) + ": " + Texte(nach.messages));
                        break;
                    }
                    Pruefen(wo + " <- " + Kurz(t), rule, vorher, t, g2.Cell(r, k), nach.messages, RotGesagt(nach));
                    ed_.Cell(c, r, k, -1, vorher);
                    ed_.ClearMessages();
                }
            }
    }

    void Pruefen(const std::string& was, const FieldRule& r, const std::string& vorher, const std::string& eingabe,
                 const std::string& nachher, const std::vector<EditorMessage>& m, bool rot) {
        for (const std::string& b : FeldBefund(r, vorher, eingabe, nachher, m, rot)) Fehler(was + ": " + b);
    }

    AnyEditor& ed_;
    std::string form_;
    std::string wo_;
    std::set<std::size_t> gegangen_;
    std::set<std::tuple<std::size_t, int, int>> gegangenZellen_;
};

} // namespace

TEST(EveryEditor, EveryFieldAndCellRefusesOrHoldsHostileEntries) {
    int felder = 0, zellen = 0;
    std::vector<std::string> fehler;
    // A new plan, and the plan that holds every kind of element; each with a
    // switch as the plan window makes it (the file keeps no tracks).
    for (const std::string plan : {"", "rich.beb"})
        for (const EditorEntry& e : Editors()) {
            Geoeffnet o(plan);
            TGleis* g = o.doc.NewGleis();
            g->Null = {120, 60};
            g->BezText.t = "W1";
            g->WeArt = TEArt::Weiche;
            g->SetFFIndex(o.doc.NeuerGleisIndex());
            g->WeichenArtSetzen();
            o.doc.GEAdd(g);
            std::unique_ptr<EditorSession> s = e.open(o.ctx);
            if (!s) continue;
            FeldGang gang(s->Editor(), std::string(e.form), Wo(plan, e));
            gang.Gehen();
            felder += gang.felder;
            zellen += gang.zellen;
            fehler.insert(fehler.end(), gang.fehler.begin(), gang.fehler.end());
        }
    for (const std::string& f : fehler) ADD_FAILURE() << f;
    EXPECT_GT(felder, 0);
    std::printf("field walk: %d fields, %d cells\n", felder, zellen);
}
