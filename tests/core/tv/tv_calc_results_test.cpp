// Every voltage a TV holds is a result of the inputs as they are now, or the
// TV and its sections say why not; the title block's rows follow them.
#include "core/sheet/sheet_eval.h"
#include "core/tv/tv_calc.h"
#include "core/tv/tv_context.h"
#include "tvcalc_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::test;

namespace {

// The line's kilometres fall from 200 to 0 along the reference axis.
template <class Zeilen> void Umdrehen(Zeilen& tab) {
    for (std::size_t j = 1; j < tab.size(); ++j) {
        tab[j].Anfkm = 200.0 - tab[j].Anfkm;
        tab[j].Endkm = 200.0 - tab[j].Endkm;
    }
}

void Fallend(TStrecke& l) {
    TPlanStrecke& p = l.PlanStrecke;
    p.Anfkm = 200.0;
    p.Endekm = 0.0;
    p.Startkm = 200.0;
    p.Bezugkm = 0.0;
    p.Steigung = false;
    Umdrehen(l.Kappa);
    Umdrehen(l.Gleis);
    Umdrehen(l.Erder);
}

bool Enthaelt(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Splits section k of t at km (its own kilometres) into two.
void Schnitt(TTeilVerb& t, std::int32_t k, double km) {
    TeileAb(t, k);
    TAbschnitt& a = t.TVAbschnitt[std::size_t(k)];
    TAbschnitt& b = t.TVAbschnitt[std::size_t(k) + 1];
    b.Typ = TAbschnittArt::NAbstand;
    b.AnfBez.clear();
    a.EndBez.clear();
    a.Endkm = km;
    b.Anfkm = km;
}

struct Fall {
    const char* name;
    double kmA, kmB; // the start and end signals' kilometres on a rising line
    void (*vorher)(TVPlan&, TTeilVerb&, TSignal* b);
    ErgebnisZustand zustand;
    const char* grund; // the TV's reason, or the error line that must be listed
    double laenge;     // km counted; the voltage then is that of a sound TV of that length
};

const double kUB2km = 112.437273449; // 2 km at 4 m, Kappa 0.04, 1 kA (the sound TV)

const Fall kFaelle[] = {
    {"sound", 10, 12, [](TVPlan&, TTeilVerb&, TSignal*) {}, ErgebnisZustand::Berechnet, nullptr, 2},
    {"end before start", 14, 10, [](TVPlan&, TTeilVerb&, TSignal*) {}, ErgebnisZustand::Fehler, kFehlerRichtung, 0},
    {"end signal deleted", 10, 12, [](TVPlan& p, TTeilVerb&, TSignal* b) { p.doc.SIListeRaus(b); },
     ErgebnisZustand::Fehler, kFehlerEndsignal, 0},
    {"no reference line", 10, 12, [](TVPlan&, TTeilVerb& t, TSignal*) { t.StrBezugSystemt.clear(); },
     ErgebnisZustand::Fehler, kFehlerBezugsstrecke, 0},
    {"calculation switched off", 10, 12, [](TVPlan& p, TTeilVerb&, TSignal*) { p.doc.DatenSetzen = true; },
     ErgebnisZustand::NichtBerechnet, kFehlerBerechnungAus, 0},
    // A cut's end typed before its start: 10-11, 11-10.5, 10.5-11, 11-12.
    // The stretches counted twice count once; the total is the TV's.
    {"cut typed backwards", 10, 12,
     [](TVPlan&, TTeilVerb& t, TSignal*) {
         Schnitt(t, 1, 11.0);
         Schnitt(t, 2, 10.5);
         Schnitt(t, 3, 11.0);
     },
     ErgebnisZustand::Berechnet, nullptr, 2},
    // Cuts at 13 and 11 in a TV from 10 to 14: 11-14 overlaps, 13-14 is
    // then covered by no counted section.
    {"cuts out of order", 10, 14,
     [](TVPlan&, TTeilVerb& t, TSignal*) {
         Schnitt(t, 1, 13.0);
         Schnitt(t, 2, 11.0);
     },
     ErgebnisZustand::Fehler, kFehlerNichtBisEnde, 3},
};

} // namespace

TEST(TVResults, EachTVGivesTheRightValueOrNamesItsCause) {
    for (const bool fallend : {false, true}) {
        for (const Fall& f : kFaelle) {
            SCOPED_TRACE(std::string(f.name) + (fallend ? " (falling line)" : " (rising line)"));
            TVPlan p;
            TStrecke* line = p.line();
            // On the falling line the same places have the kilometres 200 - km.
            const auto km = [&](double k) { return fallend ? 200.0 - k : k; };
            if (fallend) Fallend(*line);
            TSignal* a = p.signal("A", km(f.kmA), 100);
            TSignal* b = p.signal("B", km(f.kmB), 300);
            TTeilVerb* t = p.tv("1", a, b, line);
            if (fallend) {
                // The cuts were written for the rising line.
                f.vorher(p, *t, b);
                for (std::size_t i = 2; i < t->TVAbschnitt.size(); ++i) {
                    t->TVAbschnitt[i].Anfkm = 200.0 - t->TVAbschnitt[i].Anfkm;
                    t->TVAbschnitt[i - 1].Endkm = t->TVAbschnitt[i].Anfkm;
                }
            } else {
                f.vorher(p, *t, b);
            }
            p.calc();

            const std::vector<std::string>& fehler = p.doc.Berechnung().Info(t)->Fehler;
            EXPECT_EQ(t->Ergebnis.Zustand, f.zustand) << t->Ergebnis.Grund;
            if (f.grund) {
                EXPECT_TRUE(Enthaelt(fehler, f.grund)) << f.grund;
                if (f.zustand == ErgebnisZustand::Fehler) {
                    EXPECT_EQ(t->Ergebnis.Grund, f.grund);
                }
            }
            if (f.zustand == ErgebnisZustand::Berechnet) {
                EXPECT_NEAR(t->UTVB, kUB2km * f.laenge / 2, 1e-9);
                EXPECT_NEAR(t->GLaenge, f.laenge, 1e-12);
            } else if (f.laenge > 0) {
                // What is counted is never more than the stretch once.
                EXPECT_NEAR(t->GLaenge, f.laenge, 1e-12);
            } else {
                // No voltage at all: every section says why.
                for (std::size_t l = 1; l < t->TVBRech.size(); ++l) {
                    EXPECT_FALSE(t->TVBRech[l].Ergebnis.Gueltig()) << l;
                    EXPECT_EQ(t->TVBRech[l].UB, 0.0) << l;
                }
            }
            EXPECT_EQ(ErgebnisPruefen(*t), std::vector<std::string>{});
        }
    }
}

TEST(TVResults, SectionsCountedTwiceAreListedAndCarryNoVoltage) {
    TVPlan p;
    TStrecke* line = p.line();
    TTeilVerb* t = p.tv("1", p.signal("A", 10, 100), p.signal("B", 12, 300), line);
    Schnitt(*t, 1, 11.0);
    Schnitt(*t, 2, 10.5);
    Schnitt(*t, 3, 11.0);
    p.calc();
    const std::vector<std::string>& fehler = p.doc.Berechnung().Info(t)->Fehler;
    EXPECT_TRUE(Enthaelt(fehler, AbschnittFehlerZeile(2, kFehlerGegenRichtung)));
    EXPECT_TRUE(Enthaelt(fehler, AbschnittFehlerZeile(3, kFehlerUeberlappt)));
    for (std::size_t l : {2u, 3u}) {
        EXPECT_EQ(t->TVBRech[l].Ergebnis.Zustand, ErgebnisZustand::Fehler);
        EXPECT_EQ(t->TVBRech[l].UB, 0.0);
        EXPECT_EQ(t->TVBRech[l].URK, 0.0);
    }
    EXPECT_TRUE(t->TVBRech[1].Ergebnis.Gueltig());
    EXPECT_TRUE(t->TVBRech[4].Ergebnis.Gueltig());
}

// A formula row whose TV is missing, in error or not computed is no lower
// value but an error; a sound row is checked against its limit.
TEST(TVResults, TotalConnectionRowsFollowTheirTVs) {
    TVPlan p;
    TStrecke* line = p.line();
    TSignal* a = p.signal("A", 10, 100);
    TSignal* b = p.signal("B", 12, 300);
    p.tv("1", a, b, line);
    TTeilVerb* t2 = p.tv("2", a, b, line);
    TSchriftfeld& s = *p.doc.Schriftfeld;
    s.GV.resize(2);
    s.GVAnzahl = 2;
    TGesamtVerb& g = s.GV[1];
    g.GVAddB = "(+TF1+TF2)";
    g.GVAddK = "(+TK1+TK2)";
    g.GVBetrieb = 250;
    g.GVKurz = 1000;

    p.calc();
    EvaluateTotalConnections(s, p.doc.TVKette);
    EXPECT_EQ(g.GVFehlerB, "");
    EXPECT_NEAR(g.GVBB, 2 * kUB2km, 1e-9);
    EXPECT_FALSE(PruefeGVGrenzen(g).BetriebUeberGrenze);

    struct Zeile {
        const char* name;
        void (*machen)(TVPlan&, TTeilVerb&);
        std::string grund;
    } zeilen[] = {
        {"TV in error", [](TVPlan&, TTeilVerb& t) { t.StrBezugSystemt.clear(); },
         std::string("TF2 Fehler: ") + kFehlerBezugsstrecke},
        {"calculation off", [](TVPlan& p, TTeilVerb&) { p.doc.DatenSetzen = true; },
         std::string("TF1 ") + kNichtBerechnet},
        {"TV deleted", [](TVPlan& p, TTeilVerb& t) { p.doc.TVListeRaus(&t); }, "TF2 fehlt"},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        z.machen(p, *t2);
        p.calc();
        EvaluateTotalConnections(s, p.doc.TVKette);
        EXPECT_EQ(g.GVFehlerB, z.grund);
        const GVGrenzPruefung pr = PruefeGVGrenzen(g);
        EXPECT_FALSE(pr.BetriebUeberGrenze);
        EXPECT_EQ(pr.LabelFehlerBI, z.grund);
        // Put back for the next row.
        p.doc.DatenSetzen = false;
        t2->StrBezugSystemt = line->FIndex;
        if (!t2->FTVVorG && p.doc.TVKette != t2) p.doc.TVAdd(t2);
    }
}

// The multi-conductor method nets a section of negative length as the
// simple formula does, so the TV's total is the same kind of sum.
TEST(TVResults, NegativeLengthNettedByBothMethods) {
    for (const bool mehrleiter : {false, true}) {
        SCOPED_TRACE(mehrleiter ? "multi-conductor" : "simple formula");
        TVPlan p;
        TStrecke* line = p.line();
        line->Beproo = mehrleiter;
        TTeilVerb* t = p.tv("1", p.signal("A", 10, 100), p.signal("B", 12, 300), line);
        Schnitt(*t, 1, 11.0);
        // A kilometre gap of -1,5 km inside the second section.
        line->Fehler.resize(2);
        line->Fehler[1].Fehlkm = line->Fehler[1].FehlBkm = 11.5;
        line->Fehler[1].Differenzkm = -1.5;
        bool rechnen = true;
        p.doc.Berechnung().DatenAktu(p.doc.Signalkette, p.doc.TVKette, p.doc.StreckeKette, p.doc.Schriftfeld->rE2018,
                                     false, rechnen);
        const TAbBeleg& r1 = t->TVBRech[1];
        const TAbBeleg& r2 = t->TVBRech[2];
        ASSERT_DOUBLE_EQ(r2.NLaenge, -0.5);
        EXPECT_EQ(r2.TVRail, mehrleiter);
        EXPECT_LT(r2.UB, 0.0);
        // The same section conditions: the negative half kilometre takes off
        // half of what the first kilometre gives.
        EXPECT_NEAR(r2.UB, -r1.UB / 2, std::abs(r1.UB) * 1e-3);
        EXPECT_NEAR(t->UTVB, r1.UB / 2, std::abs(r1.UB) * 1e-3);
        EXPECT_EQ(ErgebnisPruefen(*t), std::vector<std::string>{});
    }
}
