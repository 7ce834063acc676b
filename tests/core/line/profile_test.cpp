/*
 * Checks how the rows of a cross-section profile are ordered, completed and counted, and how
 * conductor types are looked up. A short row list goes through profil() into a TGlOLA, Sortieren()
 * reworks it in place, and zeilen() reduces the result to type and name pairs for comparison. Rows
 * count from 1, and a companion carries the negated type of its main row. Companions are derived
 * from their main rows, so some tests feed an already sorted profile back in to see that nothing
 * piles up.
 */
#include "core/base/errors.h"
#include "core/line/line_dump.h"
#include "core/line/strecke.h"

#include <gtest/gtest.h>

#include <vector>

using namespace beb;

namespace {

// The defaults let a test spell out only what it is about: {2, "Vl1"} gets height and distance 0
// and is not taken over.
struct Zeile {
    std::int32_t art;
    const char* bez;
    double hoehe = 0.0;
    double abstand = 0.0;
    bool uebernommen = false;
};

TGlOLA profil(const std::vector<Zeile>& zeilen) {
    TGlOLA P;
    P.OLALtgZahl = std::int32_t(zeilen.size());
    for (std::size_t k = 0; k < zeilen.size(); ++k) {
        // Profile rows count from 1, so list entry k lands in row k + 1.
        TOLALeiter& z = P.OLALtg[k + 1];
        z.Ist = true;
        z.LtgArt = zeilen[k].art;
        z.Gleisbez = zeilen[k].bez;
        z.Ltgshoehe = zeilen[k].hoehe;
        z.Gleisabstand = zeilen[k].abstand;
        z.Uebernommen = zeilen[k].uebernommen;
        // Marker values: a row still holding 7.0 after sorting was carried over, one holding 0.0
        // was newly made.
        z.xB = 7.0;
        z.yB = 8.0;
    }
    return P;
}

std::vector<std::pair<std::int32_t, std::string>> zeilen(const TGlOLA& P) {
    std::vector<std::pair<std::int32_t, std::string>> v;
    // Stops at OLALtgZahl, so leftovers behind the count cannot disturb a comparison.
    for (std::int32_t s = 1; s <= P.OLALtgZahl; ++s) v.emplace_back(P.OLALtg[std::size_t(s)].LtgArt, P.OLALtg[std::size_t(s)].Gleisbez);
    return v;
}

std::string dump(const TGlOLA& P) {
    DumpWriter d;
    P.dump(d, "P");
    return d.text();
}

using Z = std::vector<std::pair<std::int32_t, std::string>>;

} // namespace

TEST(LineProfile, StandardProfileSortsToTenRows) {
    TStrecke s;
    s.Sortieren(1);
    const TGlOLA& P = s.GlOLA[1];
    // The new line brings six rows. The two contact wires and the two rails each gain a companion
    // directly behind them, 6 + 4 = 10. The parentheses around Z{...} keep the macro from
    // splitting the list at its commas.
    EXPECT_EQ(zeilen(P), (Z{{1, "Fd (1)"}, {-1, "Hs (1)"}, {1, "Fd (2)"}, {-1, "Hs (2)"}, {2, "Vl1"}, {2, "Vl2"},
                            {11, "Gl (1)"}, {-11, "Gl (1)"}, {11, "Gl (2)"}, {-11, "Gl (2)"}}));
    // Companions count here too: 2 wires + 2 messengers + 2 Vl rows = 6. GleisOLAzahl counts a
    // rail pair once, SchienenZahl counts both rails, 2 * 2 = 4.
    EXPECT_EQ(P.FltgZahl, 6);
    EXPECT_EQ(P.GleisOLAzahl, 2);
    EXPECT_EQ(P.SchienenZahl, 4);
    EXPECT_EQ(P.SeilOLAzahl, 0);
    EXPECT_DOUBLE_EQ(P.OLALtg[4].Ltgshoehe, 6.3);
    EXPECT_EQ(P.OLALtg[4].Gleisabstand, -4.1);
    EXPECT_EQ(P.OLALtg[1].VFarbe, clRed);
    EXPECT_EQ(P.OLALtg[1].FuellFarbe, 0x808080);
    EXPECT_EQ(P.BezugsgleisOrd1, 1);
    EXPECT_EQ(P.OLABreite, 20);
    EXPECT_EQ(P.OLAHoehe, 15);
    EXPECT_EQ(P.OLAGleis, 12);
    EXPECT_EQ(P.OLAAbstand, 12);
    EXPECT_EQ(P.HOLABildFarbe, clWhite);
}

TEST(LineProfile, SortierenExample) {
    TGlOLA P = profil({{11, "Gl (1)", 0.0, 0.0}, {1, "Fd (1)", 5.5, 0.0}, {2, "Vl1", 8.5, 3.0}});
    Sortieren(P);
    EXPECT_EQ(zeilen(P), (Z{{1, "Fd (1)"}, {-1, "Hs (1)"}, {2, "Vl1"}, {11, "Gl (1)"}, {-11, "Gl (1)"}}));
    // The messenger hangs 0.8 above its wire, 5.5 + 0.8 = 6.3. A computed sum may be off in the
    // last digits, hence the tolerant comparison; copied values are compared exactly.
    EXPECT_DOUBLE_EQ(P.OLALtg[2].Ltgshoehe, 6.3);
    EXPECT_EQ(P.OLALtg[2].xB, 0.0);  // a new companion gets its label at the row
    EXPECT_EQ(P.OLALtg[1].xB, 7.0);
    // The main row takes the rail at -0.716 and its companion the one at +0.716, while a conductor
    // such as Vl1 keeps 0.
    EXPECT_EQ(P.OLALtg[4].Glversatz, -0.716);
    EXPECT_EQ(P.OLALtg[5].Glversatz, 0.716);
    EXPECT_EQ(P.OLALtg[3].Glversatz, 0.0);
    EXPECT_EQ(P.FltgZahl, 3);
    EXPECT_EQ(P.GleisOLAzahl, 1);
    EXPECT_EQ(P.SchienenZahl, 2);
    EXPECT_EQ(P.SeilOLAzahl, 0);
}

TEST(LineProfile, SortierenEdgeCases) {
    // 28 rows and a new contact wire: its messenger makes 29 and the limit stops
    // the second contact wire from getting one.
    std::vector<Zeile> viele(26, Zeile{2, "Vl"});
    viele.push_back({1, "Fd (a)", 5.5});
    viele.push_back({1, "Fd (b)", 5.5});
    TGlOLA P = profil(viele);
    Sortieren(P);
    EXPECT_EQ(P.OLALtgZahl, 29);
    // Both wires stand behind the 26 Vl rows. The one row still allowed goes to Hs (b), so Fd (a)
    // is the wire left without a messenger.
    EXPECT_EQ(P.OLALtg[27].Gleisbez, "Fd (a)");
    EXPECT_EQ(P.OLALtg[28].Gleisbez, "Fd (b)");
    EXPECT_EQ(P.OLALtg[29].Gleisbez, "Hs (b)");

    // A single companion row stays.
    P = profil({{-1, "Hs (1)", 6.3}});
    Sortieren(P);
    EXPECT_EQ(zeilen(P), (Z{{-1, "Hs (1)"}}));
    EXPECT_EQ(P.FltgZahl, 1);

    // A contact wire in the last row gets its messenger though the removed one
    // is still behind the count.
    P = profil({{2, "Vl1", 8.5}, {1, "Fd", 5.0}, {-1, "Hs", 9.9}});
    Sortieren(P);
    EXPECT_EQ(zeilen(P), (Z{{2, "Vl1"}, {1, "Fd"}, {-1, "Hs"}}));
    // The old height 9.9 is gone because the messenger is made anew from its wire: 5.0 + 0.8 =
    // 5.8.
    EXPECT_DOUBLE_EQ(P.OLALtg[3].Ltgshoehe, 5.8);

    // Return conductors: only 15 and 21 are ropes.
    P = profil({{22, "Kl120"}, {23, "Kl95"}, {24, "Kl70"}});
    Sortieren(P);
    EXPECT_EQ(P.SeilOLAzahl, 0);
    EXPECT_EQ(P.FltgZahl, 0);
    P = profil({{15, "Rl"}, {21, "Kl240"}, {22, "Kl120"}});
    Sortieren(P);
    EXPECT_EQ(P.SeilOLAzahl, 2);

    // Conductor rails and their carriers.
    P = profil({{6, "SS (1)", 5.5, 2.0}});
    Sortieren(P);
    EXPECT_EQ(zeilen(P), (Z{{6, "SS (1)"}, {-6, "ST (1)"}}));
    // Unlike a messenger, the carrier takes the height unchanged. The pair counts as one track and
    // not as overhead conductors.
    EXPECT_EQ(P.OLALtg[2].Ltgshoehe, 5.5);
    EXPECT_EQ(P.OLALtg[2].Gleisabstand, 2.0);
    EXPECT_EQ(P.GleisOLAzahl, 1);
    EXPECT_EQ(P.FltgZahl, 0);

    // Taken-over rows go last, both groups keep their order; rails after conductors.
    P = profil({{11, "Gl (9)", 0, 0, true}, {2, "Vl9", 8.5, 0, true}, {9, "Gl (1)"}, {3, "Sl1", 8.5}});
    Sortieren(P);
    // The taken-over flag decides first, then conductors go before rails: Sl1 climbs from fourth
    // to first place, and Vl9 passes Gl (9) inside the second group. Type 3 gets no companion.
    EXPECT_EQ(zeilen(P), (Z{{3, "Sl1"}, {9, "Gl (1)"}, {-9, "Gl (1)"}, {2, "Vl9"}, {11, "Gl (9)"}, {-11, "Gl (9)"}}));
    EXPECT_TRUE(P.OLALtg[6].Uebernommen); // a companion copies its main row

    // An empty profile stays empty.
    P = TGlOLA{};
    Sortieren(P);
    EXPECT_EQ(P.OLALtgZahl, 0);
}

TEST(LineProfile, SortierenTwiceEqualsOnce) {
    for (const auto& z : std::vector<std::vector<Zeile>>{
             {{11, "Gl (1)"}, {1, "Fd (1)", 5.5}, {2, "Vl1", 8.5}},
             {{12, "Gl"}, {6, "SS"}, {1, "Fd"}, {-12, "x"}, {15, "Rl", 7.5, 1.0, true}, {5, "EF"}},
         }) {
        // The second pass meets the companions made by the first. If it kept them and added new
        // ones, the row count would grow and the dumps would differ.
        TGlOLA P = profil(z);
        Sortieren(P);
        const std::string einmal = dump(P);
        Sortieren(P);
        EXPECT_EQ(dump(P), einmal);
    }
}

TEST(LineProfile, EditedRailTakesItsLeftRailAlong) {
    TGlOLA P = profil({{10, "Gl (1)"}});
    Sortieren(P);
    P.OLALtg[1].Gleisabstand = 5.0;
    // Only the main row was edited. Its companion is derived from it again, so the pair moves
    // together and the count stays at 2.
    Sortieren(P);
    EXPECT_EQ(P.OLALtgZahl, 2);
    EXPECT_EQ(P.OLALtg[1].Gleisabstand, 5.0);
    EXPECT_EQ(P.OLALtg[1].Glversatz, -0.716);
    EXPECT_EQ(P.OLALtg[2].Gleisabstand, 5.0);
    EXPECT_EQ(P.OLALtg[2].Glversatz, 0.716);
    EXPECT_EQ(P.OLALtg[2].LtgArt, -10);
}

TEST(LineProfile, MessengerNameKeepsFiftyCharacters) {
    const std::string lang = "Fd" + std::string(48, 'x');
    TGlOLA P = profil({{1, lang.c_str()}});
    // "Hs" replaces the first two letters and the result is cut to 50 characters: Hs, ü and 47 y.
    // The umlaut takes two bytes in UTF-8, so a limit counted in bytes would leave only 46 y.
    P.OLALtg[1].Gleisbez = "Fdü" + std::string(48, 'y'); // 51 characters
    Sortieren(P);
    EXPECT_EQ(P.OLALtg[2].Gleisbez, "Hsü" + std::string(47, 'y'));
    P = profil({{1, "F"}});
    Sortieren(P);
    EXPECT_EQ(P.OLALtg[2].Gleisbez, "Hs");
}

TEST(LineProfile, RowCountOutsideRangeIsARangeError) {
    TGlOLA P;
    P.OLALtgZahl = 31;
    EXPECT_THROW(Sortieren(P), ERangeError);
    P.OLALtgZahl = -1;
    EXPECT_THROW(Sortieren(P), ERangeError);
    TStrecke s;
    // A new line holds profiles 0 and 1, so index 2 is one past the end.
    EXPECT_THROW(s.Sortieren(2), ERangeError);
}

TEST(LineProfile, ConductorTypeTable) {
    EXPECT_EQ(LtgArtTabelle().size(), 21u);
    // The argument is a position in the chooser, not a type code: 0 gives code 1 and 14 gives code
    // 24. Positions outside 0 to 14 give null, so a caller has to check the result before using
    // it.
    const LtgArtInfo* t = LtgArtAusAuswahl(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->code, 1);
    EXPECT_EQ(t->Gleisbez, "Fd");
    EXPECT_EQ(t->companion, -1);
    ASSERT_NE(LtgArtAusAuswahl(10), nullptr);
    EXPECT_EQ(LtgArtAusAuswahl(10)->chooserText, "Rückleiterseil 185²/32²Al/St");
    EXPECT_EQ(LtgArtAusAuswahl(14)->code, 24);
    EXPECT_EQ(LtgArtAusAuswahl(15), nullptr);
    EXPECT_EQ(LtgArtAusAuswahl(-1), nullptr);
    EXPECT_EQ(LtgArtFinden(4)->Ltgshoehe, -1.0);
    EXPECT_EQ(LtgArtText(6), "Stromschiene Cu-Draht");
    EXPECT_EQ(LtgArtText(-11), "-(linkes Gleis UIC60 +0.7m)");
    EXPECT_EQ(LtgArtText(7), "");
    EXPECT_EQ(LtgArtText(0), "");
    // The codes between the known types have no entry. The finder answers null for them, whereas
    // LtgArtText above answers with an empty text.
    for (std::int32_t c : {7, 8, 13, 14, 16, 17, 18, 19, 20, 0}) EXPECT_EQ(LtgArtFinden(c), nullptr) << c;
}
