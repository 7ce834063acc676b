/*
 * Checks the section tables of a line, both by calling the table checks directly on a hand-built
 * line and by typing kms into an editor opened on a plan. The checks return their messages as text
 * but also write to the line: they close the last covering row and fill in the reference kms. Row
 * 0 of each table is a special element, so a table's sections start at index 1.
 */
#include "core/line/km_check.h"
#include "linedlg_test_support.h"

#include <gtest/gtest.h>

using namespace beb;
using namespace beb::linedlg_test;
using C = LineCtl;

namespace {

// A rising line 0..10 with Kappa sections 0..4, 4..10 (element 0 at the end).
TStrecke Zehn() {
    TStrecke s;
    s.PlanStrecke.Anfkm = 0;
    s.PlanStrecke.Endekm = 10;
    s.PlanStrecke.Steigung = true;
    s.Kappa.resize(3);
    // Element 0 holds the km at which the last row is closed, so it has to match the line end; a
    // falling line needs 0 here instead.
    s.Kappa[0].Anfkm = 10;
    s.Kappa[1].Anfkm = 0;
    s.Kappa[1].Endkm = 4;
    s.Kappa[2].Anfkm = 4;
    s.Kappa[2].Endkm = 10;
    return s;
}

} // namespace

TEST(LineKmCheck, EndChangeClosesLastRowsWithoutMessages) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    plan.Open(e, s);
    e.Text(C::kmEndeEdit, Typed("10"));
    e.Leave(C::kmEndeEdit);
    // The second entry lengthens the line again, so the last rows must follow the end both when it
    // shrinks and when it grows.
    e.Text(C::kmEndeEdit, Typed("12"));
    e.Leave(C::kmEndeEdit);
    EXPECT_EQ(s->Kappa.back().Endkm, 12.0);
    EXPECT_EQ(s->Gleis.back().Endkm, 12.0);
    EXPECT_EQ(s->Erder.back().Endkm, 12.0);
    EXPECT_EQ(s->Kappa.back().EndBkm, 12.0);
    const KmPruefung& m = e.Meldungen();
    EXPECT_TRUE(m.Kappa.empty() && m.Gleis.empty() && m.Erder.empty() && m.Seil.empty() && m.Fehler.empty());
}

TEST(LineKmCheck, CoveringTableRulesBothDirections) {
    TStrecke s = Zehn();
    EXPECT_TRUE(KappaTabellePruefen(s).empty());

    // A middle row ending at the line end passes; a metre beyond does not.
    s.Kappa.resize(4);
    // The copied row 3 still starts at 4 while row 2 now ends at 10; no message is expected for
    // that overlap.
    s.Kappa[3] = s.Kappa[2];
    s.Kappa[2].Endkm = 10.0;
    EXPECT_TRUE(KappaTabellePruefen(s).empty());
    s.Kappa[2].Endkm = 10.001;
    EXPECT_EQ(KappaTabellePruefen(s), (std::vector<std::string>{"Zeile 2 bis km > Streckenende"}));

    // Against the direction and before the line start: one message per rule.
    s.Kappa[2].Endkm = -1;
    // -1 lies below the line start 0 and also below the row's own start 4, hence two messages in
    // this order.
    EXPECT_EQ(KappaTabellePruefen(s), (std::vector<std::string>{"Zeile 2 bis km < Streckenbeginn",
                                                                "Zeile 2 bis km < Abschnittsanfang"}));

    // Falling line 10..0: the mirrored rules; equal ends count as falling.
    TStrecke f = Zehn();
    f.PlanStrecke.Anfkm = 10;
    f.PlanStrecke.Endekm = 0;
    f.PlanStrecke.Steigung = false;
    f.Kappa[0].Anfkm = 0;
    f.Kappa[1].Anfkm = 10;
    f.Kappa[1].Endkm = 12;
    EXPECT_EQ(KappaTabellePruefen(f), (std::vector<std::string>{"Zeile 1 bis km > Streckenbeginn",
                                                                "Zeile 1 bis km > Abschnittsanfang"}));
    // Zehn left 10 here; the check itself overwrote it with 0, so row 2 raises no message.
    EXPECT_EQ(f.Kappa[2].Endkm, 0.0) << "the last row closes at element 0's km";
}

TEST(LineKmCheck, RopesAndFaults) {
    TStrecke s = Zehn();
    s.Seil.resize(1);
    // With element 0 alone there is no rope row to check.
    EXPECT_TRUE(SeilTabellePruefen(s).empty());
    s.Seil.resize(3);
    s.Seil[1].Anfkm = 1;
    s.Seil[1].Endkm = 5;
    s.Seil[2].Anfkm = 4;
    s.Seil[2].Endkm = 8;
    // Row 2 starts at 4, before row 1 ends at 5.
    EXPECT_EQ(SeilTabellePruefen(s), (std::vector<std::string>{"Zeile 2 von km < Vorabschnittsende"}));
    EXPECT_EQ(s.Seil[2].Endkm, 8.0) << "ropes are not closed";

    // A fault point beyond a falling line's end is listed on its own page only.
    s.PlanStrecke.Anfkm = 20;
    s.PlanStrecke.Endekm = 5;
    s.PlanStrecke.Steigung = false;
    s.Seil.resize(1);
    s.Fehler.resize(2);
    // The line falls from 20 to 5, so 4 lies past its end.
    s.Fehler[1].Fehlkm = 4.0;
    const KmPruefung m = KmTabellenPruefen(s);
    EXPECT_EQ(m.Fehler, (std::vector<std::string>{"Abschnitt 1 bis km-Eingabe < Streckenende"}));
    EXPECT_TRUE(m.Seil.empty());
}

TEST(LineKmCheck, ReferenceKmsFollowTheAxis) {
    for (bool steigt : {true, false}) {
        TStrecke s;
        s.PlanStrecke.Bezugkm = 100.0;
        s.PlanStrecke.Startkm = 0.0;
        s.PlanStrecke.Steigung = steigt;
        s.Seil.resize(2);
        s.Seil[1].Anfkm = 1.23456;
        s.Seil[1].Endkm = 2.5;
        // Called for its side effect: the reference km is Bezugkm plus or minus the distance from
        // Startkm, rounded to three decimals, so 100 - 1.23456 gives 98.765.
        SeilTabellePruefen(s);
        EXPECT_DOUBLE_EQ(s.Seil[1].AnfBkm, steigt ? 101.235 : 98.765);
        EXPECT_DOUBLE_EQ(s.Seil[1].EndBkm, steigt ? 102.5 : 97.5);
    }
}

TEST(LineKmCheck, FaultElementZeroKeepsItsKm) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    s->Fehler[0].Fehlkm = 77.0;
    s->PlanStrecke.Bezugkm = 5.0;
    LineEditor e;
    plan.Open(e, s);
    e.Refresh();
    // A second refresh would expose a shift that adds up: 77 must stay and 77 + 5 must still give
    // 82.
    e.Refresh();
    EXPECT_EQ(s->Fehler[0].Fehlkm, 77.0);
    EXPECT_EQ(s->Fehler[0].FehlBkm, 82.0);
}
