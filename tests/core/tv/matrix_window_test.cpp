#include "core/base/recording_canvas.h"
#include "core/tv/matrix_window.h"
#include "core/tv/teilverb.h"
#include "tv_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace beb;

namespace {

using C = MatrixCtl;

// The shared TV with its two rails counted, as the calculation left it.
TTeilVerb TVMitKettenwerk() {
    TTeilVerb tv = beb::test::TVMitKettenwerk();
    tv.TVBRech.Own()[1].SchienenTVzahl = 2;
    tv.TVBRech.Own()[1].Ergebnis.Berechnet();
    return tv;
}

std::string Text(const CouplingMatrixWindow& w, C c) { return w.View()[c].text; }

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

TEST(MiscMatrixWindow, CreationAndZoom) {
    CouplingMatrixWindow w;
    EXPECT_EQ(w.ZeigerZoom(), 3);
    EXPECT_EQ(w.ZeigerBreite(), 1500);
    EXPECT_EQ(Text(w, C::LabelZeigerZoom), " 3,0 ");
    EXPECT_EQ(w.View()[C::ZeigerScrollBar].itemIndex, 3);
    EXPECT_EQ(w.View()[C::ZeigerScrollBar].upDownMax, 8);
    EXPECT_EQ(w.View().caption, "Koppelmatrix");
    w.Choose(C::ZeigerScrollBar, 0, "");
    EXPECT_DOUBLE_EQ(w.ZeigerZoom(), 0.3);
    // The whole picture at the smallest zoom: 500 x 0.3 is 150, not a pixel less.
    EXPECT_EQ(w.ZeigerBreite(), 150);
    EXPECT_EQ(w.ZeigerHoehe(), 150);
    EXPECT_EQ(w.View()[C::ZeigerScrollBar].itemIndex, 0);
    EXPECT_EQ(Text(w, C::LabelZeigerZoom), " 0,3 ");
    // The bar ends at 8: a position beyond it is its end.
    w.Choose(C::ZeigerScrollBar, 12, "");
    EXPECT_EQ(w.ZeigerZoom(), 8);
    EXPECT_EQ(w.View()[C::ZeigerScrollBar].itemIndex, 8);
}

TEST(MiscMatrixWindow, ShortCircuitOnlyOpensWithCaseOne) {
    TTeilVerb tv = TVMitKettenwerk();
    tv.ITVK = 2.5;
    tv.TKS1 = true; // the TV computes its short circuit
    CouplingMatrixWindow w;
    w.MatrixEdit(tv, 1);
    const auto v = w.View();
    EXPECT_EQ(v.caption, "Koppelmatrix vom Abschnitt 1");
    EXPECT_FALSE(v[C::ButtonFahrstrom].visible);
    EXPECT_TRUE(v[C::ButtonKurzschluss].visible);
    EXPECT_FALSE(v[C::ButtonKurz3km].visible);
    EXPECT_EQ(w.Auswahl(), 1);
    EXPECT_EQ(v[C::LabelStrom].text, "Kurzschlussstrom: 2,500 kA*0,7");
    // The record took the result of the window's case.
    EXPECT_GT(double(tv.TVBRech[1].UKProfil.betr), 0);
    EXPECT_TRUE(StartsWith(v[C::LabelErgebnis].text, " --> U-Realteil=")) << v[C::LabelErgebnis].text;
    // Grid of the solved system: 5 variables, so 11 columns and 8 rows.
    const GridView& g = v[C::MAGitter].grid;
    ASSERT_EQ(g.rows(), 8);
    EXPECT_EQ(g.Cell(0, 0), "Nr");
    EXPECT_EQ(g.Cell(0, 1), "1=L1");
    EXPECT_FALSE(g.Cell(1, 8).empty());
    EXPECT_FALSE(v[C::MemoMatrix].text.empty());
    EXPECT_TRUE(v.messages.empty());

    // A hidden case button computes nothing.
    w.Click(C::ButtonFahrstrom);
    EXPECT_EQ(w.Auswahl(), 1);
    EXPECT_EQ(w.View()[C::LabelStrom].text, "Kurzschlussstrom: 2,500 kA*0,7");
    // A case button keeps the grid as the set-up left it: no solution shown.
    w.Click(C::ButtonKurzschluss);
    EXPECT_TRUE(w.View()[C::MAGitter].grid.Cell(1, 8).empty());

    RecordingCanvas c;
    w.ZeigerbildZeichnen(c);
    EXPECT_FALSE(c.Calls().empty());
    w.Schliessen();
    EXPECT_EQ(w.View()[C::MAGitter].grid.rows(), 0);
}

// A coefficient (a) or right-hand side (b) typed into the grid is logged and
// enters no calculation; every other cell is read only.
TEST(MiscMatrixWindow, GridCellsTakeAValueAndLogIt) {
    TTeilVerb tv = TVMitKettenwerk();
    tv.ITVB = 0.8;
    CouplingMatrixWindow w;
    w.MatrixEdit(tv, 1);
    const int n = w.Rechner().SpaltenMax;
    ASSERT_EQ(n, 5);
    const GridView before = w.View()[C::MAGitter].grid;
    // Editable: the matrix rows' coefficients and right-hand sides.
    for (const auto& [r, c, editable] : {std::tuple{1, 1, true}, {2, 3, true}, {n, n, true}, {2, n + 2, true},
                                         {0, 1, false}, {1, 0, false}, {1, n + 1, false}, {1, n + 3, false},
                                         {n + 1, 1, false}, {n + 2, n + 2, false}}) {
        SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
        const CellEdit* e = before.EditOf(r, c);
        EXPECT_EQ(e != nullptr, editable);
        if (e) {
            EXPECT_TRUE(e->rule.MinusAllowed());
        }
    }

    struct Case {
        int row, col;
        std::string typed;
        std::string logged;  // empty: nothing logged
        std::string message; // the one message, or none
    } cases[] = {
        {2, 3, "", "du hast für a23 den Wert 0 eingegeben", ""},
        {2, n + 2, "1.5", "du hast für b2 den Wert 1,5 eingegeben", ""},
        {1, 1, "-0,25", "du hast für a11 den Wert -0,25 eingegeben", ""},
        {1, 1, "1e5", "", "'1e5': nur Ziffern, Komma und Minuszeichen"},
        {1, 1, ",", "", "',' ist keine Zahl"},
        {1, 1, "5000000000", "", "Eingabe zu groß (max 1000000000)"},
        {0, 1, "7", "", ""},     // the header
        {1, n + 3, "7", "", ""}, // a current of the solution
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t n0 = w.Log().size();
        w.ClearMessages();
        w.Cell(C::MAGitter, c.row, c.col, -1, c.typed);
        const auto v = w.View();
        EXPECT_EQ(w.Log().size(), n0 + (c.logged.empty() ? 0 : 1));
        if (!c.logged.empty()) {
            EXPECT_EQ(w.Log().back(), c.logged);
        }
        ASSERT_EQ(v.messages.size(), c.message.empty() ? 0u : 1u);
        if (!c.message.empty()) {
            EXPECT_EQ(v.messages[0].text, c.message);
        }
        // The grid shows the calculator's data again.
        EXPECT_EQ(v[C::MAGitter].grid.cells, before.cells);
    }
    EXPECT_EQ(w.Prueftext().back(), "         du hast für a11 den Wert -0,25 eingegeben");
}

// A voltage is shown only where the case computed one from valid inputs;
// otherwise the label says why, and no voltage of another case stays.
TEST(MiscMatrixWindow, NoVoltageWithoutAResult) {
    struct Case {
        const char* what;
        std::function<void(TTeilVerb&)> setUp;
        std::string ergebnis; // the label's start
        std::string message;  // the one message, or none
    } cases[] = {
        {"computed", [](TTeilVerb&) {}, " --> U-Realteil=", ""},
        {"no soil: the solver gives up", [](TTeilVerb& t) { t.TVBRech.Own()[1].KappaTV = 0; },
         " --> keine Spannung: System unlösbar", "System unlösbar"},
        {"no length", [](TTeilVerb& t) { t.TVBRech.Own()[1].NLaenge = 0; }, " --> keine Spannung: krankes System",
         "krankes System"},
        {"the section's inputs give none",
         [](TTeilVerb& t) { t.TVBRech.Own()[1].Ergebnis.Fehler("Abstand zu groß"); },
         " --> keine Spannung: Abstand zu groß", ""},
        {"never computed", [](TTeilVerb& t) { t.TVBRech.Own()[1].Ergebnis.NichtBerechnet(); },
         " --> keine Spannung: nicht berechnet", ""},
        {"no current: nothing distributed", [](TTeilVerb& t) { t.ITVB = 0; }, "Aufteilung noch nicht berechnet", ""},
        {"the case switched off in the TV", [](TTeilVerb& t) { t.BStrom = false; },
         " --> keine Spannung: Fahrstrom ausgeschaltet", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTeilVerb tv = TVMitKettenwerk();
        tv.ITVB = 0.8;
        tv.ITVK = 2;
        CouplingMatrixWindow w;
        w.MatrixEdit(tv, 1);
        // The first case computed; then the case under test.
        w.ClearMessages();
        c.setUp(tv);
        w.Click(C::ButtonFahrstrom);
        const auto v = w.View();
        EXPECT_TRUE(StartsWith(v[C::LabelErgebnis].text, c.ergebnis)) << v[C::LabelErgebnis].text;
        EXPECT_EQ(v[C::LabelStrom].text, "Fahrstrom: " + std::string(tv.ITVB ? "0,800" : "0,000") + " kA");
        ASSERT_EQ(v.messages.size(), c.message.empty() ? 0u : 1u);
        if (!c.message.empty()) {
            EXPECT_EQ(v.messages[0], (EditorMessage{MessageKind::Error, c.message}));
        }
        EXPECT_FALSE(v.close);
    }
}

TEST(MiscMatrixWindow, SectionOutsideTheRecordsComputesNothing) {
    TTeilVerb tv = TVMitKettenwerk();
    tv.ITVB = 1;
    CouplingMatrixWindow w;
    w.MatrixEdit(tv, 9);
    const auto v = w.View();
    EXPECT_EQ(v.caption, "Koppelmatrix vom Abschnitt 9");
    EXPECT_EQ(v[C::MAGitter].grid.rows(), 0);
    EXPECT_EQ(v[C::LabelStrom].text, "");
    EXPECT_EQ(v[C::LabelErgebnis].text, " --> keine Spannung: Abschnitt 9 gibt es nicht");
    w.Cell(C::MAGitter, 1, 1, -1, "3"); // no grid, no cell
    EXPECT_TRUE(w.Log().empty());
    RecordingCanvas c;
    w.ZeigerbildZeichnen(c); // frame and axes only, no crash
}

// The window has no OK: Return closes nothing, Esc and the close box close it.
// The print button asks the form for its print dialog once.
TEST(MiscMatrixWindow, ClosingAndPrinting) {
    struct Case {
        CloseWay how;
        bool close;
        bool accepted;
    } cases[] = {{CloseWay::Enter, false, false},
                 {CloseWay::Escape, true, false},
                 {CloseWay::Cancel, true, false},
                 {CloseWay::Ok, true, true}};
    for (const Case& c : cases) {
        CouplingMatrixWindow w;
        w.Close(c.how);
        EXPECT_EQ(w.View().close, c.close);
        if (c.close) {
            EXPECT_EQ(w.View().accepted, c.accepted);
        }
    }
    CouplingMatrixWindow w;
    w.Click(C::ButtonDrucken);
    EXPECT_TRUE(w.DruckGefragt());
    w.Choose(C::ZeigerScrollBar, 2, "");
    EXPECT_FALSE(w.DruckGefragt());
}

} // namespace
