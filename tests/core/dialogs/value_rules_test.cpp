// The rule table against the plans: every number a plan stores has its row,
// and every row, walked with values at both ends, one beyond, NaN, the
// infinities and the extremes of the stored type, neither makes the reader
// refuse a plan nor reaches a voltage shown as valid.
#include "core/dialogs/value_rules.h"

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
#include "core/tv/tv_calc.h"
#include "core/tv/tv_dump.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace beb;

namespace {

const std::filesystem::path kPlanDir = std::filesystem::path(BEB_TEST_DATA) / "plans";

// One element as the rule walk sees it.
struct Element {
    std::string art;    // the table's kind
    std::string key;    // the dump's prefix
    std::function<void(DumpWriter&)> dump;
};

std::vector<Element> Elemente(PlanDocument& doc) {
    std::vector<Element> v;
    TSchriftfeld& sf = *doc.Schriftfeld;
    v.push_back({"Schriftfeld", sf.FIndex, [&sf](DumpWriter& d) { DumpSchriftfeld(d, sf); }});
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF)
        v.push_back({"Signal", s->FIndex, [s](DumpWriter& d) { DumpSignal(d, *s); }});
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF)
        v.push_back({"TV", t->FIndex, [t](DumpWriter& d) { DumpTV(d, *t); }});
    for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF)
        v.push_back({"Strecke", s->FIndex, [s](DumpWriter& d) { DumpStrecke(d, *s); }});
    for (TStempel* s = doc.StempelKette; s; s = s->FStempelNachF)
        v.push_back({"Stempel", s->FIndex, [s](DumpWriter& d) { DumpStempel(d, *s); }});
    return v;
}

// Calls f with every stored number of the element: its key, its path and
// the value, which f may set.
class Walk : public FeldBesucher {
public:
    using F = std::function<void(const std::string& key, const std::string& pfad, double& v, bool ganz)>;
    Walk(const Element& e, F f) : e_(e), f_(std::move(f)) {
        DumpWriter d(*this);
        e.dump(d);
    }
    void Feld(const std::string& satz, std::string_view name, std::int32_t& v) override {
        double d = v;
        const std::string key = satz + "." + std::string(name);
        f_(key, RegelPfad(key, e_.key), d, true);
        v = std::int32_t(d);
    }
    void Feld(const std::string& satz, std::string_view name, double& v) override {
        const std::string key = satz + "." + std::string(name);
        f_(key, RegelPfad(key, e_.key), v, false);
    }

private:
    const Element& e_;
    F f_;
};

std::vector<std::uint8_t> Lesen(const std::string& name) {
    return ReadWholeFile((kPlanDir / name).string());
}

struct Geladen {
    DefaultHost host = beb::test::FixedHost();
    beb::test::RecordingMessages msg;
    PlanDocument doc{host};
    LoadResult res;
    explicit Geladen(const std::vector<std::uint8_t>& bytes) {
        res = ReadPlan(doc, bytes, msg);
        doc.Recalculate();
    }
};

// A stored number of the fixture: where it is, its row.
struct Feldort {
    std::string art, key, pfad;
    bool ganz;
    const WertRegel* regel;
};

std::vector<Feldort> FelderVon(PlanDocument& doc, bool jederPfadEinmal) {
    std::vector<Feldort> v;
    std::set<std::string> gesehen;
    for (const Element& e : Elemente(doc)) {
        Walk(e, [&](const std::string& key, const std::string& pfad, double&, bool ganz) {
            if (jederPfadEinmal && !gesehen.insert(e.art + ":" + pfad).second) return;
            v.push_back({e.art, key, pfad, ganz, RegelFuer(e.art, pfad)});
        });
    }
    return v;
}

TEST(WertRegeln, EveryStoredNumberHasItsRowOfItsKind) {
    std::set<std::string> ohne, falscheArt;
    std::size_t felder = 0;
    for (const char* name : {"rich.beb", "lines.beb", "signals.beb", "stamps.beb", "tvs.beb", "starter.beb"}) {
        Geladen g(Lesen(name));
        for (const Feldort& f : FelderVon(g.doc, true)) {
            ++felder;
            if (!f.regel) ohne.insert(f.art + ":" + f.pfad);
            else if ((f.regel->regel.kind == FieldKind::Whole) != f.ganz) falscheArt.insert(f.art + ":" + f.pfad);
        }
        // The plans the program wrote hold every value within its row.
        for (const std::string& h : g.res.regelHinweise) ADD_FAILURE() << name << ": " << h;
    }
    EXPECT_GT(felder, 300u);
    for (const std::string& p : ohne) ADD_FAILURE() << "ohne Regel: " << p;
    for (const std::string& p : falscheArt) ADD_FAILURE() << "Regel der falschen Art: " << p;
}

// Values a walk puts into a field of row r: both ends, one beyond each, NaN,
// the infinities and the extremes of the stored type.
std::vector<double> Proben(const FieldRule& r, bool ganz) {
    const double schritt = ganz ? 1.0 : std::max(0.01, std::fabs(r.max - r.min) * 1e-6);
    std::vector<double> v{r.min, r.max, r.min - schritt, r.max + schritt};
    if (ganz) {
        v.push_back(std::numeric_limits<std::int32_t>::min());
        v.push_back(std::numeric_limits<std::int32_t>::max());
    } else {
        v.push_back(std::numeric_limits<double>::quiet_NaN());
        v.push_back(std::numeric_limits<double>::infinity());
        v.push_back(-std::numeric_limits<double>::infinity());
        v.push_back(std::numeric_limits<double>::max());
        v.push_back(-std::numeric_limits<double>::max());
        v.push_back(1e-300);
    }
    std::vector<double> gueltig;
    for (double x : v) {
        if (ganz && !(x >= std::numeric_limits<std::int32_t>::min() && x <= std::numeric_limits<std::int32_t>::max()))
            continue;
        gueltig.push_back(x);
    }
    return gueltig;
}

bool Setzen(PlanDocument& doc, const Feldort& f, double wert) {
    bool gesetzt = false;
    for (const Element& e : Elemente(doc)) {
        if (e.art != f.art) continue;
        Walk(e, [&](const std::string& key, const std::string&, double& v, bool) {
            if (key != f.key) return;
            v = wert;
            gesetzt = true;
        });
        if (gesetzt) return true;
    }
    return false;
}

// The valid voltages of every TV ("TV3") and section ("TV3.2").
std::map<std::string, std::vector<double>> GueltigeSpannungen(const PlanDocument& doc) {
    std::map<std::string, std::vector<double>> m;
    for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
        if (t->Ergebnis.Gueltig()) m[t->FIndex] = {t->UTVB, t->UTVK, t->UTVK3, t->UTVRB, t->UTVRK, t->UTVRK3};
        for (std::size_t l = 1; l < t->TVBRech.size(); ++l) {
            const TAbBeleg& R = t->TVBRech[l];
            if (R.Ergebnis.Gueltig())
                m[t->FIndex + "." + std::to_string(l)] = {R.UB, R.UK, R.UK3, R.URB, R.URK, R.URK3};
        }
    }
    return m;
}

// Every row through the reader: the plan is written with every stored number
// at one of its probes at once (both ends, one beyond, NaN, the infinities,
// the extremes of its type), read again without being refused, holds every
// value within its row, and its calculation passes its own checks.
TEST(WertRegeln, EveryRowThroughReaderAndCalculation) {
    const auto bytes = Lesen("rich.beb");
    for (std::size_t probe = 0; probe < 10; ++probe) {
        SCOPED_TRACE("Probe " + std::to_string(probe));
        Geladen g(bytes);
        std::size_t gesetzt = 0;
        for (const Element& e : Elemente(g.doc))
            Walk(e, [&](const std::string&, const std::string& pfad, double& v, bool ganz) {
                const WertRegel* r = RegelFuer(e.art, pfad);
                if (!r || r->art == WertArt::Zahl) return; // the counts shape the records
                const std::vector<double> p = Proben(r->regel, ganz);
                if (probe >= p.size()) return;
                v = p[probe];
                ++gesetzt;
            });
        EXPECT_GT(gesetzt, 100u);
        const std::vector<std::uint8_t> neu = WritePlan(g.doc);
        DefaultHost host = beb::test::FixedHost();
        beb::test::RecordingMessages msg;
        PlanDocument doc(host);
        LoadResult res;
        try {
            res = ReadPlan(doc, neu, msg);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "Plan abgelehnt: " << e.what();
            continue;
        }
        for (const Element& e : Elemente(doc))
            Walk(e, [&](const std::string& key, const std::string& pfad, double& v, bool) {
                const WertRegel* r = RegelFuer(e.art, pfad);
                if (r && r->art != WertArt::Zahl) {
                    EXPECT_TRUE(RegelHaelt(r->regel, v)) << key << " = " << WertText(v);
                }
            });
        doc.Recalculate();
        for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF)
            for (const std::string& e : ErgebnisPruefen(*t)) ADD_FAILURE() << e;
    }
}

// Every input of the calculation, set outside its row where no reader holds
// it (an edit, a sketch): the voltages shown as valid stay those of the
// plan before; a TV that takes the value says why it has none.
TEST(WertRegeln, CalculationTakesNoInputOutsideItsRow) {
    const auto bytes = Lesen("rich.beb");
    Geladen basis(bytes);
    const auto vorher = GueltigeSpannungen(basis.doc);
    for (const Feldort& f : FelderVon(basis.doc, true)) {
        if (!f.regel || f.regel->art != WertArt::Rechnung) continue;
        for (double wert : Proben(f.regel->regel, f.ganz)) {
            if (RegelHaelt(f.regel->regel, wert)) continue;
            SCOPED_TRACE(f.key + " = " + WertText(wert));
            Geladen g(bytes);
            ASSERT_TRUE(Setzen(g.doc, f, wert));
            g.doc.Recalculate();
            const auto nachher = GueltigeSpannungen(g.doc);
            for (const auto& [wo, spannungen] : nachher) {
                const auto it = vorher.find(wo);
                if (it == vorher.end()) ADD_FAILURE() << wo << " gilt erst mit dem Wert";
                else EXPECT_EQ(spannungen, it->second) << wo << " rechnet mit dem Wert";
            }
        }
    }
}

} // namespace
