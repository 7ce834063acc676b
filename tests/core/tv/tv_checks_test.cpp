// Stored values that reach the calculation from a file or a profile without
// a dialog's check: each gives the right value, or an error that names the
// cause and a value that errs on the safe side.
#include "core/base/cp1252.h"
#include "core/calc/coupling_checks.h"
#include "core/tv/tv_calc.h"
#include "core/tv/tv_checks.h"
#include "core/tv/tv_context.h"
#include "tvcalc_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace beb;
using beb::test::TVPlan;

namespace {

const std::string kFormel = ", Wert nach Modul 819.0803";

std::vector<std::string> Errors(const TVPlan& p, const TTeilVerb* t) {
    const TVCalcInfo* i = p.doc.Berechnung().Info(t);
    return i ? i->Fehler : std::vector<std::string>{};
}

// The starter profile: Fd (1) at 0 / 5,5 m, Fd (2) at -4,1 / 5,5 m, Vl1 at
// 3 / 8,5 m, Vl2 at -7,1 / 8,5 m and the rails Gl (1), Gl (2) at 0 and -4,1.
void Setze(TStrecke& l, int k, std::int32_t art, double abstand, double hoehe) {
    TOLALeiter& z = l.GlOLA[1].OLALtg[std::size_t(k)];
    z.LtgArt = art;
    z.Gleisabstand = abstand;
    z.Ltgshoehe = hoehe;
    z.Gleishoehe = 0.0;
    if (l.GlOLA[1].OLALtgZahl < k) l.GlOLA[1].OLALtgZahl = k;
}

} // namespace

// Profiles the coupling matrix cannot take as they stand: the section takes
// the simple formula's value and its error names the cause; a profile that
// is sound keeps the matrix's value without a word.
TEST(TVCalcInputs, ConductorPlacesAndDistances) {
    struct Case {
        const char* name;
        bool f16;
        void (*setup)(TStrecke&);
        std::vector<std::string> fehler;
        bool matrixWert; // the section keeps the coupling matrix's value
    } cases[] = {
        {"starter profile", true, [](TStrecke&) {}, {}, true},
        // A double contact wire entered as two wires at one place.
        {"contact wire placed twice", true, [](TStrecke& l) { Setze(l, 2, 1, 0.0, 5.5); },
         {"Abschnitt 1 Leiter überlappen" + kFormel}, false},
        {"moved by a millimetre", true, [](TStrecke& l) { Setze(l, 2, 1, 0.001, 5.5); },
         {"Abschnitt 1 Leiter überlappen" + kFormel}, false},
        {"two wires 2 cm apart", true, [](TStrecke& l) { Setze(l, 2, 1, 0.02, 5.5); }, {}, true},
        // Rails are taken with their equivalent radius of about 0,19 m.
        {"rail 0,3 m beside a rail", true, [](TStrecke& l) { Setze(l, 6, 11, -0.3, 0.0); },
         {"Abschnitt 1 Leiter überlappen" + kFormel}, false},
        // The profile puts a conductor rail's support on the rail.
        {"conductor rail with its support", true,
         [](TStrecke& l) {
             Setze(l, 1, 6, 0.0, 5.5);
             Setze(l, 2, -6, 0.0, 5.5);
         },
         {}, true},
        // The coupling's approximation holds up to x = 0,8: at a soil
        // conductivity of 0,04 S/m that is about 350 m at 16,7 Hz and
        // about 200 m at 50 Hz.
        {"feeder 100 m away", true, [](TStrecke& l) { Setze(l, 4, 3, -100.0, 8.5); }, {}, true},
        {"feeder 1000 m away", true, [](TStrecke& l) { Setze(l, 4, 3, -1000.0, 8.5); },
         {"Abschnitt 1 Abstand außerhalb Näherungsbereich"}, true},
        {"feeder 300 m away", true, [](TStrecke& l) { Setze(l, 4, 3, -300.0, 8.5); }, {}, true},
        {"feeder 300 m away at 50 Hz", false, [](TStrecke& l) { Setze(l, 4, 3, -300.0, 8.5); },
         {"Abschnitt 1 Abstand außerhalb Näherungsbereich"}, true},
        // Far beyond it the far-field term would hold again (x > 10), but no
        // conductor lies 10 km off its track: outside its rule, and no
        // matrix result is taken.
        {"feeder 10 km away", true, [](TStrecke& l) { Setze(l, 4, 3, -10000.0, 8.5); },
         {"Abschnitt 1 Leiter 4 Gleisabstand -10000 m außerhalb -1000 … 1000"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVPlan p;
        TStrecke* line = p.line();
        line->Beproo = true;
        line->Frequenz = c.f16;
        line->OLSystem = c.f16 ? 1 : 3;
        TTeilVerb* t = p.tv("1", p.signal("A", 10.0, 100), p.signal("B", 12.0, 300), line);
        c.setup(*line);
        p.calc();

        EXPECT_EQ(Errors(p, t), c.fehler);
        const TAbBeleg& r = t->TVBRech[1];
        EXPECT_EQ(r.TVRail, c.matrixWert);
        // A profile the matrix cannot take gives the simple formula's value;
        // an input outside its row gives none.
        const bool formel = !c.fehler.empty() && c.fehler.front().ends_with(kFormel);
        if (c.matrixWert) {
            EXPECT_GT(r.UB, 0.0);
            EXPECT_DOUBLE_EQ(r.UB, double(r.UBProfil.betr * r.UBProfilNahfaktor * r.rX));
        } else if (formel) {
            EXPECT_GT(r.UB, 0.0);
            EXPECT_EQ(r.UB, r.UB819);
        } else {
            EXPECT_EQ(r.UB, 0.0);
            EXPECT_FALSE(r.Ergebnis.Gueltig());
        }
        // The record's text holds its first 50 characters.
        if (!c.fehler.empty()) {
            EXPECT_EQ(c.fehler.front().rfind("Abschnitt 1 " + r.Fehlertext, 0), 0u);
        }
    }
}

// Inputs outside their row of the rule table (set where no dialog and no
// reader held them): the section says which and shows no voltage; a
// conductor code the profile table does not know is still taken as a
// conductor of no impedance, and said.
TEST(TVCalcInputs, InputsOutsideTheirRule) {
    struct Case {
        const char* name;
        void (*setup)(TVPlan&, TStrecke&, TTeilVerb&);
        std::string fehler; // the first error of section 1
        bool gueltig;
    } cases[] = {
        {"cable depth 1E308", [](TVPlan&, TStrecke& l, TTeilVerb&) { l.GlOLA[1].Kabeltiefe = 1e308; },
         "Kabeltiefe 1E308 m außerhalb -100 … 100", false},
        {"cable depth -1E308", [](TVPlan&, TStrecke& l, TTeilVerb&) { l.GlOLA[1].Kabeltiefe = -1e308; },
         "Kabeltiefe -1E308 m außerhalb -100 … 100", false},
        {"conductor height 1E308", [](TVPlan&, TStrecke& l, TTeilVerb&) { Setze(l, 3, 2, 3.0, 1e308); },
         "Leiter 3 Höhe 1E308 m außerhalb -100 … 100", false},
        {"conductor offset 1E308", [](TVPlan&, TStrecke& l, TTeilVerb&) { Setze(l, 3, 2, 1e308, 8.5); },
         "Leiter 3 Gleisabstand 1E308 m außerhalb -1000 … 1000", false},
        {"negative current", [](TVPlan&, TStrecke&, TTeilVerb& t) { t.ITVB = -2.0; },
         "Strom Betrieb -2 kA außerhalb 0 … 999,999", false},
        {"soil 1E9 S/m", [](TVPlan&, TStrecke& l, TTeilVerb&) { l.Kappa[1].Kappa = 1e9; },
         "Bodenleitfähigkeit 1000000000 S/m außerhalb 0,0001 … 5", false},
        {"earthing rX 5", [](TVPlan&, TStrecke& l, TTeilVerb&) { l.Erder[1].rXX = 5.0; },
         "Erdung rX 5 außerhalb 0,1 … 1", false},
        {"four tracks", [](TVPlan&, TStrecke& l, TTeilVerb&) { l.Gleis[1].GleisAnzahl = 4; },
         "Gleisanzahl 4 außerhalb 0 … 3", false},
        {"cable depth no number", [](TVPlan&, TStrecke& l, TTeilVerb&) {
             l.GlOLA[1].Kabeltiefe = std::numeric_limits<double>::quiet_NaN();
         }, "Kabeltiefe keine Zahl", false},
        {"soil infinite", [](TVPlan&, TStrecke& l, TTeilVerb&) {
             l.Kappa[1].Kappa = std::numeric_limits<double>::infinity();
         }, "Bodenleitfähigkeit unendlich außerhalb 0,0001 … 5", false},
        // A soil just outside its row is named, never taken as missing.
        {"soil just below its row", [](TVPlan&, TStrecke& l, TTeilVerb&) { l.Kappa[1].Kappa = 0.00009; },
         "Bodenleitfähigkeit 0,00009 S/m außerhalb 0,0001 … 5", false},
        {"short circuit switched on without current", [](TVPlan&, TStrecke&, TTeilVerb& t) { t.ITVK = 0.0; },
         "Strom Kurzschluss fehlt (0 kA)", false},
        {"unknown conductor code", [](TVPlan&, TStrecke& l, TTeilVerb&) { Setze(l, 3, 99, 3.0, 8.5); },
         "Leiter 3: Leiterart 99 unbekannt, ohne Impedanz gerechnet", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVPlan p;
        TStrecke* line = p.line();
        line->Beproo = true;
        TTeilVerb* t = p.tv("1", p.signal("A", 10.0, 100), p.signal("B", 12.0, 300), line);
        c.setup(p, *line, *t);
        p.calc();
        const std::vector<std::string> fehler = Errors(p, t);
        ASSERT_FALSE(fehler.empty());
        EXPECT_EQ(fehler.front(), "Abschnitt 1 " + c.fehler);
        const TAbBeleg& r = t->TVBRech[1];
        EXPECT_EQ(r.Ergebnis.Gueltig(), c.gueltig);
        EXPECT_EQ(t->Ergebnis.Gueltig(), c.gueltig);
        for (const std::string& e : ErgebnisPruefen(*t)) ADD_FAILURE() << e;
    }
}

// The bound of the approximation where the polynomial is used, and only there.
TEST(TVCalcInputs, CouplingApproximationRange) {
    const double kappa = 0.04;
    const double meterJeX = 1.0 / std::sqrt(7.8916806e-6 * 16.7 * kappa); // a for x = 1
    struct Case {
        double x;
        bool gilt;
    } cases[] = {{0.0, true}, {1e-6, true}, {0.5, true}, {0.79, true}, {0.81, false},
                 {3.0, false}, {10.0, false}, {10.01, true}, {1000.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(KoppelNaeherungGilt(c.x * meterJeX, kappa, 16.7), c.gilt);
        EXPECT_EQ(KoppelNaeherungGilt(-c.x * meterJeX, kappa, 16.7), c.gilt);
    }
}

// A cable of constant reduction whose rK came from a file unchecked: a
// factor of 0, below 0 or above 1, no number or infinite is no reduction the
// cable can have.
TEST(TVCalcInputs, ConstantReductionFactorFromAFile) {
    struct Case {
        double rK;
        bool f16;
        double faktor; // reduced = faktor x induced
        bool fehler;
    } cases[] = {
        {0.5, true, 0.5, false}, {1.0, true, 1.0, false}, {0.01, true, 0.01, false},
        {0.0, true, 1.0, true},  {-0.5, true, 1.0, true}, {5.0, true, 1.0, true},
        {1.0000001, true, 1.0, true},
        // What shows as 0,00 in its dialog would wipe out the voltage.
        {1e-300, true, 1.0, true}, {0.004, true, 1.0, true},
        {std::numeric_limits<double>::quiet_NaN(), true, 1.0, true},
        {std::numeric_limits<double>::infinity(), true, 1.0, true},
        // At 50 Hz the cable type 0 reduces nothing, whatever its rK.
        {5.0, false, 1.0, false}, {0.5, false, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rK << (c.f16 ? " at 16,7 Hz" : " at 50 Hz"));
        TVPlan p;
        TStrecke* line = p.line();
        line->Frequenz = c.f16;
        line->OLSystem = c.f16 ? 1 : 3;
        TSignal* a = p.signal("A", 10.0, 100);
        TSignal* b = p.signal("B", 12.0, 300);
        TVPlan::cable(a, b, 0);
        a->SKabel.Mitlauf = c.rK;
        TTeilVerb* t = p.tv("1", a, b, line);
        p.calc();

        const TAbBeleg& r = t->TVBRech[1];
        ASSERT_GT(r.UB, 0.0);
        EXPECT_EQ(r.rFStart, "Signal A");
        EXPECT_DOUBLE_EQ(r.URB, c.faktor * r.UB);
        EXPECT_DOUBLE_EQ(r.URK, c.faktor * r.UK);
        EXPECT_DOUBLE_EQ(t->UTVRB, r.URB);
        if (c.fehler) {
            // Named with its value, and no valid result over it.
            const std::string grund = AusserhalbText("Reduktionsfaktor rK", regel::kRK, c.rK);
            EXPECT_EQ(Errors(p, t), std::vector<std::string>{"Abschnitt 1 " + grund});
            EXPECT_EQ(r.Fehlertext, cutChars(grund, TAbBeleg::kTextCap));
            EXPECT_EQ(r.Ergebnis.Grund, grund);
            EXPECT_FALSE(t->Ergebnis.Gueltig());
        } else {
            EXPECT_TRUE(Errors(p, t).empty());
            EXPECT_EQ(r.Fehlertext, "");
        }
        // The signal's own table reads the factor the same way.
        EXPECT_EQ(a->rFFF(50.0, 0, true), RkGueltig(c.rK) ? c.rK : 1.0);
    }
}
