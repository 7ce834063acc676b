// The rule table against the plans: every number a plan stores has its row,
// and every row, walked with values at both ends, one beyond, NaN, the
// infinities and the extremes of the stored type, neither makes the reader
// refuse a plan nor reaches a voltage shown as valid.
#include "core/dialogs/value_rules.h"

#include "core/app/editor_registry.h"
#include "core/base/recording_canvas.h"
#include "core/line/line_dump.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_dump.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/print/print_walk.h"
#include "core/sheet/schriftfeld.h"
#include "core/sheet/sheet_dump.h"
#include "core/signal/signal.h"
#include "core/signal/signal_dump.h"
#include "core/stamp/stamp.h"
#include "core/stamp/stamp_dump.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_calc.h"
#include "core/tv/tv_calc_dump.h"
#include "core/tv/tv_checks.h"
#include "core/tv/tv_dump.h"
#include "element_dumps.h"
#include "plan_test_support.h"
#include "tvcalc_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace beb;

namespace {

const std::filesystem::path kPlanDir = std::filesystem::path(BEB_TEST_DATA) / "plans";

// One element as the rule walk sees it.
using Element = beb::test::ElementDump;
std::vector<Element> Elemente(PlanDocument& doc) { return beb::test::ElementDumps(doc); }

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

// Saved and reopened, the plan is the same: else the first fields that differ.
std::string WiederGleich(PlanDocument& doc) {
    const std::vector<std::uint8_t> gespeichert = WritePlan(doc);
    Geladen wieder(gespeichert);
    if (WritePlan(wieder.doc) == gespeichert) return {};
    DumpWriter a, b;
    DumpPlan(a, doc);
    DumpPlan(b, wieder.doc);
    std::string t = "reopened as another plan:";
    const auto& x = a.lines();
    const auto& y = b.lines();
    int n = 0;
    for (std::size_t i = 0; i < std::min(x.size(), y.size()) && n < 8; ++i)
        if (x[i] != y[i]) t += "\n  " + x[i] + " | " + y[i], ++n;
    return t;
}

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
// the extremes of its type), read again without being refused, keeps every
// input of the calculation as written and holds every other value within its
// row, its calculation passes its own checks, and saved it reopens as the
// same plan.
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
                if (r && r->art != WertArt::Zahl && r->art != WertArt::Rechnung && r->art != WertArt::Reserve) {
                    EXPECT_TRUE(RegelHaelt(r->regel, v)) << key << " = " << WertText(v);
                }
            });
        doc.Recalculate();
        for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF)
            for (const std::string& e : ErgebnisPruefen(*t)) ADD_FAILURE() << e;
        EXPECT_EQ(WiederGleich(doc), "");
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
            // A TV that has no result now says which value.
            const std::string wertText = std::isnan(wert) ? "keine Zahl" : WertText(wert);
            for (const TTeilVerb* t = g.doc.TVKette; t; t = t->FTVNachF) {
                if (vorher.count(t->FIndex) && !t->Ergebnis.Gueltig()) {
                    EXPECT_NE(t->Ergebnis.Grund.find(wertText), std::string::npos)
                        << t->FIndex << ": " << t->Ergebnis.Grund;
                }
            }
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The inputs of the calculation the plans hold, each at every kind of value:
// inside its row, at each end, one beyond each end, no number and both
// infinities. Read from a file, a value inside is computed; one outside is
// kept as read, named by every section that uses it (on the sheet, in the TV
// dialog, on the printout) and no total over it has a result; a place is held
// where it can be drawn. Saved, every such plan reopens as the same plan.
namespace {

// One line (multi-conductor), two signals with a cable of constant
// reduction, one TV between them with both currents and a total connection
// over it.
struct Beispiel {
    beb::test::TVPlan p;
    Beispiel() {
        TStrecke* line = p.line();
        line->Beproo = true;
        TSignal* a = p.signal("A", 10.0, 100);
        TSignal* b = p.signal("B", 12.0, 300);
        beb::test::TVPlan::cable(a, b, 0);
        a->SKabel.Mitlauf = 0.5;
        TTeilVerb* t = p.tv("1", a, b, line);
        t->BStrom = true;
        TGesamtVerb& g = p.doc.Schriftfeld->GV[1];
        g.GVAddB = "(+TF1)";
        g.GVAddK = "(+TK1)";
        p.doc.Recalculate();
    }
};

struct Eingabe {
    const char* art;   // the table's kind
    const char* key;   // the dump's key of the field
    const char* name;  // how the calculation names it
    double innen;      // a value inside the row
};

// Texts a drawing wrote, joined.
std::string Texte(const RecordingCanvas& c) {
    std::string t;
    for (const RecordingCanvas::Call& k : c.Calls()) t += k.text + "\n";
    return t;
}

// Every text an open dialog shows.
std::string Texte(const AnyView& v) {
    std::string t;
    for (const ControlView& c : v.ctl) {
        t += c.text + "\n";
        for (const std::string& i : c.items) t += i + "\n";
        for (const auto& zeile : c.grid.cells)
            for (const std::string& z : zeile) t += z + "\n";
    }
    return t;
}

bool Gleich(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

double Lies(PlanDocument& doc, const std::string& art, const std::string& key) {
    double wert = std::numeric_limits<double>::signaling_NaN();
    for (const Element& e : Elemente(doc))
        if (e.art == art)
            Walk(e, [&](const std::string& k, const std::string&, double& v, bool) {
                if (k == key) wert = v;
            });
    return wert;
}

void Setze(PlanDocument& doc, const std::string& art, const std::string& key, double wert) {
    bool gesetzt = false;
    for (const Element& e : Elemente(doc))
        if (e.art == art)
            Walk(e, [&](const std::string& k, const std::string&, double& v, bool) {
                if (k != key) return;
                v = wert;
                gesetzt = true;
            });
    ASSERT_TRUE(gesetzt) << key;
}

} // namespace

TEST(WertRegeln, CalculationInputsFromAFileAreKeptAndNamed) {
    const Eingabe eingaben[] = {
        {"Strecke", "ST1.GlOLA[1].Kabeltiefe", "Kabeltiefe", -0.8},
        {"Strecke", "ST1.Erder[1].rXX", "Erdung rX", 0.5},
        {"Strecke", "ST1.Kappa[1].Kappa", "Bodenleitfähigkeit", 0.04},
        {"TV", "TV1.ITVB", "Strom Betrieb", 1.0},
        {"TV", "TV1.ITVK", "Strom Kurzschluss", 5.0},
        {"TV", "TV1.TVAbschnitt[1].AnfAbstand", "Abstand Anfang", 4},
        {"Signal", "SI1.SKabel.Mitlauf", kFehlerRkUngueltig, 0.5},
    };
    for (const Eingabe& e : eingaben) {
        const std::string pfad = RegelPfad(e.key, std::string(e.key).substr(0, std::string(e.key).find('.')));
        const WertRegel* r = RegelFuer(e.art, pfad);
        ASSERT_TRUE(r && r->art == WertArt::Rechnung) << e.key;
        const bool ganz = r->regel.kind == FieldKind::Whole;
        const double schritt = ganz ? 1 : 0.01;
        std::vector<double> werte{e.innen, r->regel.min, r->regel.max, r->regel.min - schritt, r->regel.max + schritt};
        if (!ganz)
            werte.insert(werte.end(), {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(), 1e308});
        for (const double wert : werte) {
            SCOPED_TRACE(std::string(e.key) + " = " + WertText(wert));
            // A switched-on case without current, a band without soil: their own reasons.
            if (wert == 0.0 && (pfad == "ITVB" || pfad == "ITVK" || pfad == "Kappa[].Kappa")) continue;
            Beispiel b;
            Setze(b.p.doc, e.art, e.key, wert);
            const std::vector<std::uint8_t> datei = WritePlan(b.p.doc);
            Geladen g(datei);
            EXPECT_TRUE(Gleich(Lies(g.doc, e.art, e.key), wert)) << "read as " << WertText(Lies(g.doc, e.art, e.key));
            const TTeilVerb& t = *g.doc.TVKette;
            ASSERT_GE(t.TVBRech.size(), 2u);
            const TAbBeleg& R = t.TVBRech[1];
            const TGesamtVerb& gv = g.doc.Schriftfeld->GV[1];
            if (RegelHaelt(r->regel, wert)) {
                EXPECT_TRUE(g.res.regelHinweise.empty());
                EXPECT_TRUE(R.Ergebnis.Gueltig()) << R.Ergebnis.Grund;
                EXPECT_TRUE(t.Ergebnis.Gueltig()) << t.Ergebnis.Grund;
                EXPECT_EQ(gv.GVFehlerB, "");
            } else {
                const std::string grund = AusserhalbText(e.name, r->regel, wert);
                ASSERT_EQ(g.res.regelHinweise.size(), 1u);
                EXPECT_NE(g.res.regelHinweise[0].find(pfad.substr(pfad.rfind('.') + 1) + " ist " + WertText(wert)),
                          std::string::npos)
                    << g.res.regelHinweise[0];
                EXPECT_EQ(R.Ergebnis.Zustand, ErgebnisZustand::Fehler);
                EXPECT_EQ(R.Ergebnis.Grund, grund);
                EXPECT_EQ(t.Ergebnis.Grund, "Abschnitt 1 " + grund);
                // Nothing of it counts in a sum (the cable's factor comes after the voltages).
                if (e.art != std::string("Signal")) {
                    EXPECT_EQ(t.UTVB, 0.0);
                }
                // No total over it: the one it feeds says why.
                const std::string& gvGrund = pfad == "ITVK" ? gv.GVFehlerK : gv.GVFehlerB;
                EXPECT_NE(gvGrund.find(grund), std::string::npos) << gvGrund;
                // The sheet, the printout and the TV dialog name it.
                RecordingCanvas blatt;
                PaintPlan(g.doc, blatt, 3.0);
                EXPECT_NE(Texte(blatt).find(grund), std::string::npos) << "on the sheet";
                RecordingCanvas druck;
                PrintPlan(g.doc, druck, PrintLayout{});
                EXPECT_NE(Texte(druck).find(grund), std::string::npos) << "on the printout";
                PrintSettings settings = kStandardPrintSettings;
                EditorContext ctx{g.doc, g.host, g.msg, settings, g.doc.TVKette, {}};
                std::unique_ptr<EditorSession> s = EditorByForm("TTVElemEdit")->open(ctx);
                ASSERT_TRUE(s);
                EXPECT_NE(Texte(s->Editor().View()).find(grund), std::string::npos) << "in the TV dialog";
                s->Editor().Close(CloseWay::Escape);
                s->End(true);
            }
            // Saved, it reopens as the same plan.
            const std::vector<std::uint8_t> gespeichert = WritePlan(g.doc);
            Geladen wieder(gespeichert);
            EXPECT_TRUE(WritePlan(wieder.doc) == gespeichert);
            EXPECT_TRUE(Gleich(Lies(wieder.doc, e.art, e.key), wert));
        }
    }
}

// A place or size outside its row, no number or infinite, is held where it
// can be drawn, with a note naming the element, the field and both values.
TEST(WertRegeln, PlacesFromAFileAreHeldWithANote) {
    const struct {
        double wert, gehalten;
        const char* hinweis;
    } faelle[] = {
        {120, 120, nullptr},
        {10000, 10000, nullptr},
        {10000.5, 10000, "Signal SI1: SMast.Lang war 10000,5, außerhalb -10000 … 10000 mm; gesetzt auf 10000."},
        {std::numeric_limits<double>::quiet_NaN(), 0,
         "Signal SI1: SMast.Lang war keine Zahl, außerhalb -10000 … 10000 mm; gesetzt auf 0."},
        {-std::numeric_limits<double>::infinity(), -10000,
         "Signal SI1: SMast.Lang war -unendlich, außerhalb -10000 … 10000 mm; gesetzt auf -10000."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(WertText(f.wert));
        Beispiel b;
        Setze(b.p.doc, "Signal", "SI1.SMast.Lang", f.wert);
        Geladen g(WritePlan(b.p.doc));
        EXPECT_EQ(Lies(g.doc, "Signal", "SI1.SMast.Lang"), f.gehalten);
        if (f.hinweis) {
            EXPECT_EQ(g.res.regelHinweise, std::vector<std::string>{f.hinweis});
        } else {
            EXPECT_TRUE(g.res.regelHinweise.empty());
        }
        const std::vector<std::uint8_t> gespeichert = WritePlan(g.doc);
        Geladen wieder(gespeichert);
        EXPECT_TRUE(WritePlan(wieder.doc) == gespeichert);
        EXPECT_TRUE(wieder.res.regelHinweise.empty());
    }
}

// Inputs kept as read reach everything that shows them: with every input of
// the calculation no number, infinite or far outside its row at once, the
// plan still computes, draws on the sheet and as a list, prints, dumps and
// opens every dialog without fault (the sanitizers watch every conversion).
TEST(WertRegeln, InputsOutsideTheirRowsAreShownSafely) {
    const double proben[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e308, -1e308};
    for (const char* name : {"rich.beb", "lines.beb", "tvs.beb", "signals.beb"})
        for (const double probe : proben) {
            SCOPED_TRACE(std::string(name) + " " + WertText(probe));
            Geladen g(Lesen(name));
            for (const Element& e : Elemente(g.doc))
                Walk(e, [&](const std::string&, const std::string& pfad, double& v, bool ganz) {
                    const WertRegel* r = RegelFuer(e.art, pfad);
                    if (!r || r->art != WertArt::Rechnung) return;
                    constexpr double lo = std::numeric_limits<std::int32_t>::min();
                    constexpr double hi = std::numeric_limits<std::int32_t>::max();
                    v = ganz ? std::clamp(probe > 0 ? r->regel.max + 1 : r->regel.min - 1, lo, hi) : probe;
                });
            g.doc.Recalculate();
            for (const TTeilVerb* t = g.doc.TVKette; t; t = t->FTVNachF) {
                for (const std::string& f : ErgebnisPruefen(*t)) ADD_FAILURE() << f;
                EXPECT_FALSE(t->Ergebnis.Gueltig()) << t->FIndex;
            }
            for (const bool liste : {false, true}) {
                g.doc.GrafListe = liste;
                RecordingCanvas blatt;
                PaintPlan(g.doc, blatt, 3.0);
                RecordingCanvas druck;
                PrintLayout l;
                l.DrGrafListe = liste;
                PrintPlan(g.doc, druck, l);
            }
            g.doc.GrafListe = false;
            DumpWriter d;
            DumpPlan(d, g.doc);
            DumpCalc(d, g.doc.Berechnung(), g.doc.TVKette);
            for (const EditorEntry& e : Editors()) {
                PrintSettings settings = kStandardPrintSettings;
                EditorContext ctx{g.doc, g.host, g.msg, settings, {}, {}};
                std::unique_ptr<EditorSession> s = e.open(ctx);
                if (!s) continue;
                RecordingCanvas vorschau;
                s->Vorschau(vorschau);
                (void)s->Editor().View();
                s->Editor().Close(CloseWay::Escape);
                if (s->Editor().View().close) s->End(true);
            }
            // Saved and read, the plan reopens as it was.
            Geladen gelesen(WritePlan(g.doc));
            EXPECT_EQ(WiederGleich(gelesen.doc), "");
        }
}
