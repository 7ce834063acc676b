#include "core/base/recording_canvas.h"
#include "core/tv/matrix_window.h"
#include "core/tv/teilverb.h"
#include "tv_fixtures.h"

#include <gtest/gtest.h>

using namespace beb;

namespace {

// The shared TV with its two rails counted.
TTeilVerb TVMitKettenwerk() {
    TTeilVerb tv = beb::test::TVMitKettenwerk();
    tv.TVBRech[1].SchienenTVzahl = 2;
    return tv;
}

TEST(MiscMatrixWindow, CreationAndZoom) {
    CouplingMatrixWindow w;
    EXPECT_EQ(w.ZeigerZoom, 3);
    EXPECT_EQ(w.ZeigerBreite(), 1500);
    EXPECT_EQ(w.LabelZeigerZoom, " 3,0 ");
    w.ZeigerScrollBarChange(0);
    EXPECT_DOUBLE_EQ(w.ZeigerZoom, 0.3);
    // The whole picture at the smallest zoom: 500 x 0.3 is 150, not a pixel less.
    EXPECT_EQ(w.ZeigerBreite(), 150);
    EXPECT_EQ(w.ZeigerHoehe(), 150);
    EXPECT_EQ(w.ZeigerScrollPos, 0);
    EXPECT_EQ(w.LabelZeigerZoom, " 0,3 ");
    w.SetZeigerZoomFaktor(12);
    EXPECT_EQ(w.ZeigerZoom, 8);
}

TEST(MiscMatrixWindow, ShortCircuitOnlyOpensWithCaseOne) {
    TTeilVerb tv = TVMitKettenwerk();
    tv.ITVK = 2.5;
    CouplingMatrixWindow w;
    w.MatrixEdit(tv, 1);
    EXPECT_EQ(w.Caption, "Koppelmatrix vom Abschnitt 1");
    EXPECT_FALSE(w.FahrstromSichtbar);
    EXPECT_TRUE(w.KurzschlussSichtbar);
    EXPECT_FALSE(w.Kurz3kmSichtbar);
    EXPECT_EQ(w.Auswahl, 1);
    EXPECT_EQ(w.LabelStrom, "Kurzschlussstrom: 2,500 kA*0,7");
    // The record took the result of the window's case.
    EXPECT_GT(double(tv.TVBRech[1].UKProfil.betr), 0);
    EXPECT_EQ(w.LabelErgebnis.rfind(" --> U-Realteil=", 0), 0u) << w.LabelErgebnis;
    // Grid of the solved system: 5 variables, so 11 columns and 8 rows.
    ASSERT_EQ(w.Gitter().zeilen.size(), 8u);
    EXPECT_EQ(w.Gitter().zeilen[0][1], "1=L1");
    EXPECT_FALSE(w.Gitter().zeilen[1][8].empty());
    EXPECT_FALSE(w.Memo.empty());

    // A case button keeps the grid as the set-up left it: no solution shown.
    w.FallButton(1);
    EXPECT_TRUE(w.Gitter().zeilen[1][8].empty() || w.Gitter().zeilen[1][8] == "0,000");

    RecordingCanvas c;
    w.ZeigerbildZeichnen(c);
    EXPECT_FALSE(c.Calls().empty());
    w.Schliessen();
}

TEST(MiscMatrixWindow, ValueFieldLogAndCheckRecord) {
    TTeilVerb tv = TVMitKettenwerk();
    tv.ITVB = 0.8;
    CouplingMatrixWindow w;
    w.MatrixEdit(tv, 1);
    const std::size_t n = w.Memo.size();
    w.EditWertExit("", 2, 3);
    ASSERT_EQ(w.Memo.size(), n + 1);
    EXPECT_EQ(w.Memo.back(), "du hast für a23 den Wert 0 eingegeben");
    w.EditWertExit("1,5", 2, w.Matte.SpaltenMax + 2);
    EXPECT_EQ(w.Memo.back(), "du hast für b2 den Wert 1,5 eingegeben");
    EXPECT_EQ(w.Prueftext().back(), "         du hast für b2 den Wert 1,5 eingegeben");
    EXPECT_TRUE(CouplingMatrixWindow::EditWertTaste(U','));
    EXPECT_FALSE(CouplingMatrixWindow::EditWertTaste(U'a'));
}

TEST(MiscMatrixWindow, SectionOutsideTheRecordsComputesNothing) {
    TTeilVerb tv = TVMitKettenwerk();
    tv.ITVB = 1;
    CouplingMatrixWindow w;
    w.MatrixEdit(tv, 9);
    EXPECT_EQ(w.Caption, "Koppelmatrix vom Abschnitt 9");
    EXPECT_TRUE(w.Gitter().zeilen.empty());
    RecordingCanvas c;
    w.ZeigerbildZeichnen(c); // frame and axes only, no crash
}

} // namespace
