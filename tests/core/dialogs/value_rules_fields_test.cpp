// Every number field and grid cell of every dialog the registry lists takes
// the row of the stored number it writes: the field writes a value of its
// rule, the walk finds the stored numbers that took it, and an input of the
// calculation must have the row's rule exactly (kind and both ends), a place
// or label a rule within its row. The fields are found by what they do, so a
// field added later is held to its row as well.
#include "core/dialogs/value_rules.h"

#include "core/app/editor_registry.h"
#include "core/line/line_dump.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/sheet/schriftfeld.h"
#include "core/sheet/sheet_dump.h"
#include "core/signal/signal.h"
#include "core/signal/signal_dump.h"
#include "core/stamp/stamp.h"
#include "core/stamp/stamp_dump.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_dump.h"
#include "element_dumps.h"
#include "plan_test_support.h"
#include "random_editing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace beb;

namespace {

// Every stored number of the plan by kind and key, with its row.
struct Zahl {
    double wert;
    const WertRegel* regel;
    std::string pfad;
};
using Zahlen = std::map<std::string, Zahl>;

class Sammler : public FeldBesucher {
public:
    Sammler(PlanDocument& doc, Zahlen& z) : z_(z) {
        for (const beb::test::ElementDump& e : beb::test::ElementDumps(doc)) gehe(e.art, e.key, e.dump);
    }
    void Feld(const std::string& satz, std::string_view name, std::int32_t& v) override { nimm(satz, name, v); }
    void Feld(const std::string& satz, std::string_view name, double& v) override { nimm(satz, name, v); }

private:
    void nimm(const std::string& satz, std::string_view name, double v) {
        const std::string key = satz + "." + std::string(name);
        const std::string pfad = RegelPfad(key, key_);
        z_[art_ + ":" + key] = {v, RegelFuer(art_, pfad), art_ + ":" + pfad};
    }
    void gehe(const std::string& art, const std::string& key, const std::function<void(DumpWriter&)>& dump) {
        art_ = art;
        key_ = key;
        DumpWriter d(*this);
        dump(d);
    }
    Zahlen& z_;
    std::string art_, key_;
};

Zahlen Stand(PlanDocument& doc) {
    Zahlen z;
    Sammler(doc, z);
    return z;
}

bool Gleich(double a, double b) { return a == b || std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }

std::string Bereich(const FieldRule& r) { return WertText(r.min) + " … " + WertText(r.max); }

// One dialog on one plan: every number field and cell given a value of its
// rule, then its own value again.
class Gang {
public:
    std::vector<std::string> fehler;
    std::set<std::string> rechnung; // inputs of the calculation some field wrote

    Gang(PlanDocument& doc, EditorSession& s, std::string wo)
        : doc_(doc), s_(s), ed_(s.Editor()), wo_(std::move(wo)) {}

    void Gehen() { beb::test::AufJederSeite(ed_, [this] { Felder(); }); }

private:
    void Felder() {
        beb::test::JedesSichtbare(ed_, [this](std::size_t c, const ControlView& cv, ControlKind art) {
            if (art == ControlKind::Edit && cv.rule.Number() && gegangen_.insert(c).second) Feld(c, cv);
            if (art == ControlKind::Grid) Gitter(c, cv.grid);
        });
    }

    // Values of the rule, the first that differs from what is shown.
    static std::vector<double> Proben(const FieldRule& r) {
        const double mitte = r.kind == FieldKind::Whole ? std::trunc((r.min + r.max) / 2) : (r.min + r.max) / 2;
        return {r.max, r.min, mitte};
    }

    void Feld(std::size_t c, const ControlView& cv) {
        const std::string vorher = cv.text;
        for (const double p : Proben(cv.rule)) {
            const std::string t = FieldShow(cv.rule, p);
            if (t == vorher) continue;
            const Zahlen alt = Jetzt();
            ed_.ClearMessages();
            ed_.Text(c, EditText{t, int(charCount(t)), 0, 0});
            ed_.Leave(c);
            const bool geschrieben = Pruefen(std::string(ed_.Name(c)), cv.rule, p, alt);
            ed_.Text(c, EditText{vorher, int(charCount(vorher)), 0, 0});
            ed_.Leave(c);
            ed_.ClearMessages();
            if (geschrieben) return;
        }
    }

    void Gitter(std::size_t c, const GridView& g) {
        for (int r = 0; r < g.rows(); ++r)
            for (int k = 0; k < int(g.cells[std::size_t(r)].size()); ++k) {
                const CellEdit* ce = g.EditOf(r, k);
                if (!ce || ce->kind != CellEdit::Kind::Text || !ce->rule.Number()) continue;
                if (!zellen_.insert({c, r, k}).second) continue;
                const FieldRule rule = ce->rule;
                const std::string vorher = g.Cell(r, k);
                for (const double p : Proben(rule)) {
                    const std::string t = FieldShow(rule, p);
                    if (t == vorher) continue;
                    const Zahlen alt = Jetzt();
                    ed_.ClearMessages();
                    ed_.Cell(c, r, k, -1, t);
                    const bool geschrieben =
                        Pruefen(std::string(ed_.Name(c)) + "[" + std::to_string(r) + "," + std::to_string(k) + "]",
                                rule, p, alt);
                    if (ed_.View().ctl[c].grid.rows() != g.rows()) return;
                    ed_.Cell(c, r, k, -1, vorher);
                    ed_.ClearMessages();
                    if (geschrieben) break;
                }
            }
    }

    // Holds the stored numbers that took p to their rows; false when none
    // did. A field writes its own number, whose row it takes exactly when it
    // is an input of the calculation, and may carry the value into others
    // (a band that starts where the line starts, a reference km on an axis
    // of the same km), whose rows must hold whatever it writes.
    bool Pruefen(const std::string& feld, const FieldRule& rule, double p, const Zahlen& alt) {
        bool geschrieben = false, rechnet = false, eigene = false;
        std::string pfade;
        for (const auto& [key, neu] : Jetzt()) {
            const auto it = alt.find(key);
            if (it == alt.end() || Gleich(it->second.wert, neu.wert) || !Gleich(neu.wert, p) || !neu.regel) continue;
            geschrieben = true;
            const WertRegel& r = *neu.regel;
            if (r.art != WertArt::Rechnung && r.art != WertArt::Lage && r.art != WertArt::Anzeige) continue;
            if (rule.min < r.regel.min || rule.max > r.regel.max)
                fehler.push_back(wo_ + ": " + feld + " writes " + neu.pfad + " with " + Bereich(rule) +
                                 ", beyond its row " + Bereich(r.regel));
            if (r.art != WertArt::Rechnung) continue;
            rechnet = true;
            rechnung.insert(neu.pfad);
            pfade += " " + neu.pfad + " (" + Bereich(r.regel) + ")";
            eigene = eigene || (r.regel.kind == rule.kind && r.regel.min == rule.min && r.regel.max == rule.max);
        }
        if (rechnet && !eigene)
            fehler.push_back(wo_ + ": " + feld + " takes " + Bereich(rule) + ", the row of none it writes:" + pfade);
        return geschrieben;
    }

    // What the open dialog's working copy holds.
    Zahlen Jetzt() {
        Zahlen z;
        s_.Within([&] { z = Stand(doc_); });
        return z;
    }

    PlanDocument& doc_;
    EditorSession& s_;
    AnyEditor& ed_;
    std::string wo_;
    std::set<std::size_t> gegangen_;
    std::set<std::tuple<std::size_t, int, int>> zellen_;
};

TEST(WertRegelnDialoge, EveryFieldTakesTheRowOfWhatItWrites) {
    std::vector<std::string> fehler;
    std::set<std::string> rechnung;
    // A new plan, the plan with every kind of element, the plan of many lines.
    for (const std::string plan : {"", "rich.beb", "lines.beb"})
        for (const EditorEntry& e : Editors()) {
            DefaultHost host = beb::test::FixedHost();
            beb::test::RecordingMessages msg;
            PrintSettings settings = kStandardPrintSettings;
            PlanDocument doc{host};
            if (plan.empty()) doc.NeuesModell();
            else LoadFromFile(doc, (std::filesystem::path(BEB_TEST_DATA) / "plans" / plan).string(), msg);
            beb::test::MehrleiterMitStrom(doc);
            EditorContext ctx{doc, host, msg, settings, {}, {}};
            std::unique_ptr<EditorSession> s = e.open(ctx);
            if (!s) continue;
            Gang g(doc, *s, std::string(e.form) + " on " + (plan.empty() ? "a new plan" : plan));
            g.Gehen();
            fehler.insert(fehler.end(), g.fehler.begin(), g.fehler.end());
            rechnung.insert(g.rechnung.begin(), g.rechnung.end());
        }
    for (const std::string& f : fehler) ADD_FAILURE() << f;
    // The walk reaches the inputs the dialogs write.
    for (const char* p : {"Strecke:Kappa[].Kappa", "Strecke:Erder[].rXX", "Strecke:GlOLA[].Kabeltiefe",
                          "Strecke:PlanStrecke.Endekm", "TV:ITVB", "TV:TVAbschnitt[].AnfAbstand",
                          "Signal:SKabel.Mitlauf"})
        EXPECT_TRUE(rechnung.count(p)) << p << " written by no field the walk reached";
}

} // namespace
