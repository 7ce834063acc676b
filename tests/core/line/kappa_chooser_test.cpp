#include "core/line/kappa_chooser.h"
#include "core/line/kappa_table.h"
#include "core/signal/rfkabel_chooser.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace beb;

namespace {

KappaDatei Lies(const std::string& bytes) {
    std::istringstream in(bytes);
    KappaDatei d;
    LeseKappaZeilen(in, d);
    return d;
}

std::string Zeilen(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "Ort" + std::to_string(i) + " - Ziel;0,01;0,02\r\n";
    return s;
}

const std::string kDrei = "Aheim - Beheim - Zeheim;0,02;0,012\n"
                          "Beheim - Dorf;0,0165;0,0099\n"
                          "Ostfeld - Westkamp;0,05;0,03\n";

std::vector<std::string> Texte(const KappaChooser& k) {
    std::vector<std::string> t;
    for (const auto& z : k.view().strecken) t.push_back(z[1]);
    return t;
}

class FakeHost : public DefaultHost {
public:
    std::set<std::string> files;
    bool fileExists(const std::string& p) const override { return files.count(p) > 0; }
    std::string programDir() const override { return "/opt/kelvor"; }
};

} // namespace

TEST(KappaFile, SampleFileInWindows1252) {
    const KappaDatei d = LeseKappaDatei(std::string(BEB_TEST_DATA) + "/chooser/kappa819.csv");
    EXPECT_TRUE(d.gefunden);
    EXPECT_FALSE(d.fehler);
    EXPECT_EQ(d.EGAnzahl, 5);
    EXPECT_FALSE(d.KEE[0].istE);
    EXPECT_EQ(d.KEE[2].Strecke, "Beheim - Dorfstädt");
    EXPECT_DOUBLE_EQ(d.KEE[2].Kappa, 0.0165);
    EXPECT_DOUBLE_EQ(d.KEE[2].Kappa50, 0.0099);
    // Place names: the first keeps its blanks, a third "-" stays in the last one.
    EXPECT_EQ(d.KEE[3].EOrt1, "Ostfeld ");
    EXPECT_EQ(d.KEE[3].EOrt2, "Westkamp");
    EXPECT_EQ(d.KEE[3].EOrt3, "Nordau - Süddorf");
    EXPECT_EQ(d.KEE[2].EOrt3, "");
    EXPECT_EQ(d.KEE[4].EOrt1, "Musterbach"); // no "-": one place name
}

TEST(KappaFile, DamagedFilesStopAtTheBadLineAndKeepTheRest) {
    struct Case {
        const char* name;
        std::string bytes;
        bool fehler;
        int anzahl; // EGAnzahl
    };
    const std::string lang(100000, 'x');
    const Case cases[] = {
        {"empty file", "", false, 0},
        {"decimal point", "A - B;0,02;0,012\nC - D;0.02;0,012\nE - F;0,1;0,1\n", true, 2},
        {"one separator", "A - B;0,02\n", true, 0},
        {"third separator", "A - B;0,02;0,01;0,5\n", true, 0},
        {"no number", "A - B;;0,01\n", true, 0},
        {"219 lines", Zeilen(219), false, 220},
        {"220 lines", Zeilen(220), true, 220},
        {"blank lines and no final break", "\n  \r\nA - B;0,02;0,012\n\nC;1;2", false, 3},
        {"old Mac line ends", "A - B;0,02;0,012\rC - D;0,5;0,3\r", false, 3},
        {"overlong line cuts the numbers off", lang + ";0,1;0,2\n", true, 0},
        {"overlong line: the rest is skipped", "A - B;0,02;0,012" + std::string(300, ' ') + "x\n", false, 2},
        {"binary junk", std::string("\0\xff\xfe;\x01;\x80\n", 8), true, 0},
        {"huge and negative values", "A;1E300;-0,5\n", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KappaDatei d = Lies(c.bytes);
        EXPECT_TRUE(d.gefunden);
        EXPECT_EQ(d.fehler, c.fehler);
        EXPECT_EQ(d.EGAnzahl, c.anzahl);
        EXPECT_EQ(d.KEE.size(), 220u);
    }
    // The blank lines hold no row: the lines keep their numbers 1 and 2.
    EXPECT_EQ(Lies("\n\nA - B;0,02;0,012\n\nC;1;2").KEE[2].Strecke, "C");
    // A line of 250 characters is read whole; the text ends at the first ";".
    const std::string t248(244, 'y');
    const KappaDatei d = Lies(t248 + ";0,1;0,2\n"); // 244 + 8 = 252 characters: the last two are cut
    EXPECT_FALSE(d.fehler);
    EXPECT_DOUBLE_EQ(d.KEE[1].Kappa50, 0.0); // "0," is zero
    EXPECT_EQ(d.KEE[1].Strecke.size(), 244u);
}

TEST(KappaFile, EncodingsAreTakenLineByLine) {
    // UTF-8 with a byte-order mark, then a Windows-1252 line.
    const KappaDatei d = Lies("\xEF\xBB\xBFS\xC3\xBC" "d - Nord;0,1;0,2\nS\xFC" "d - Ost;0,1;0,2\n");
    ASSERT_FALSE(d.fehler);
    EXPECT_EQ(d.KEE[1].Strecke, "Süd - Nord");
    EXPECT_EQ(d.KEE[2].Strecke, "Süd - Ost");
    // 250 characters of UTF-8 are 250 characters, not 250 bytes.
    std::string u;
    for (int i = 0; i < 200; ++i) u += "\xC3\xA4"; // ä
    const KappaDatei e = Lies(u + ";0,1;0,2\n");
    ASSERT_FALSE(e.fehler);
    EXPECT_EQ(e.KEE[1].Strecke, u);
}

TEST(KappaFile, MissingOrUnreadableFile) {
    const KappaDatei d = LeseKappaDatei("/nonexistent/kappa819.csv");
    EXPECT_TRUE(d.fehler);
    EXPECT_EQ(d.EGAnzahl, 0);

    FakeHost host;
    EXPECT_EQ(FindKappaDatei(host, "/plaene"), "");
    host.files = {"/opt/kelvor/kappa819.csv"};
    EXPECT_EQ(FindKappaDatei(host, "/plaene"), "/opt/kelvor/kappa819.csv");
    host.files.insert("/plaene/kappa819.csv");
    EXPECT_EQ(FindKappaDatei(host, "/plaene"), "/plaene/kappa819.csv");
    host.files.insert("kappa819.csv");
    EXPECT_EQ(FindKappaDatei(host, "/plaene"), "kappa819.csv");
}

TEST(KappaChooserRules, LineListShowsTheFileLines) {
    KappaChooser k(Lies(kDrei));
    const auto& v = k.view();
    ASSERT_EQ(v.strecken.size(), 3u);
    EXPECT_EQ(v.strecken[0], (KappaChooser::Zeile{"1", "Aheim - Beheim - Zeheim", "0,020 S/m", "0,012 S/m"}));
    EXPECT_EQ(v.strecken[2][0], "3");
    EXPECT_EQ(v.anzahl, "ausgewählte Strecken: 3");
    EXPECT_EQ(v.streckeWahl, "Strecke aus der Liste wählen");
    EXPECT_EQ(v.kappaWahl, "");
    EXPECT_TRUE(v.streckenSichtbar);
    EXPECT_FALSE(v.erdreichSichtbar);
    EXPECT_FALSE(v.eingabeSichtbar);
    EXPECT_EQ(k.Datei().KEE[3].Zeile, 3);
}

TEST(KappaChooserRules, FilterMatchesThePlaceNamesByTheirFirstFourLetters) {
    KappaChooser k(Lies(kDrei));
    k.FilterAendern("b");
    EXPECT_EQ(k.view().filter, "B");
    EXPECT_EQ(Texte(k), (std::vector<std::string>{"Aheim - Beheim - Zeheim", "Beheim - Dorf"}));
    EXPECT_EQ(k.view().anzahl, "ausgewählte Strecken: 2");
    EXPECT_EQ(k.Datei().KEE[2].Zeile, 2);
    k.FilterAendern("Behei");
    EXPECT_EQ(Texte(k).size(), 2u);
    k.FilterAendern("Zeh"); // a third place name counts too
    EXPECT_EQ(Texte(k), (std::vector<std::string>{"Aheim - Beheim - Zeheim"}));
    k.FilterAendern("Wes");
    EXPECT_EQ(Texte(k), (std::vector<std::string>{"Ostfeld - Westkamp"}));
    k.FilterAendern("ost"); // only the first letter turns upper case
    EXPECT_EQ(k.view().filter, "Ost");
    EXPECT_EQ(Texte(k).size(), 1u);
    k.FilterAendern("Xa");
    EXPECT_EQ(Texte(k), (std::vector<std::string>{"keine Strecke vorhanden"}));
    EXPECT_EQ(k.view().anzahl, "ausgewählte Strecken: 0");
    k.StreckeWaehlen(0); // the placeholder row chooses nothing
    EXPECT_EQ(k.view().streckeWahl, "Strecke aus der Liste wählen");
    k.FilterAendern("");
    EXPECT_EQ(Texte(k).size(), 3u);
    EXPECT_EQ(k.Datei().KEE[1].Zeile, 1);
}

TEST(KappaChooserRules, EmptyListTellsMissingFromEmpty) {
    KappaChooser fehlt{KappaDatei{}};
    EXPECT_EQ(Texte(fehlt), (std::vector<std::string>{"die Datei kappa819.csv fehlt"}));
    EXPECT_EQ(fehlt.view().strecken[0][0], "");
    fehlt.StreckeWaehlen(0);
    fehlt.StreckeWaehlen(-1);
    fehlt.StreckeWaehlen(5);
    EXPECT_EQ(fehlt.view().streckeWahl, "Strecke aus der Liste wählen");
    EXPECT_DOUBLE_EQ(fehlt.Ekappa50, 0.02);

    // A file that is there but whose first line is bad is not missing.
    KappaChooser leer(Lies("A - B;0.02;0,01\n"));
    EXPECT_EQ(Texte(leer), (std::vector<std::string>{"keine Strecke vorhanden"}));
}

TEST(KappaChooserRules, PickingALineChoosesBothValues) {
    KappaChooser k(Lies(kDrei));
    k.Oeffnen(0.5, true);
    k.StreckeWaehlen(1);
    EXPECT_EQ(k.view().streckeWahl, "Beheim - Dorf");
    EXPECT_EQ(k.view().kappaWahl, "Kappa 16,7Hz: 0,017 S/m  Kappa 50Hz: 0,010 S/m");
    EXPECT_EQ(k.view().knopf, "Kappa 16,7Hz: 0,017 S/m übernehmen");
    EXPECT_DOUBLE_EQ(k.Ergebnis(), 0.0165);
    k.FrequenzWaehlen(1);
    EXPECT_EQ(k.view().knopf, "Kappa 50Hz: 0,0099 S/m übernehmen");
    EXPECT_DOUBLE_EQ(k.Ergebnis(), 0.0099);
}

TEST(KappaChooserRules, SoilTableAndItsTitleRow) {
    const auto rows = KappaChooser::ErdreichZeilen();
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0][1], "Art des Erdreichs");
    EXPECT_EQ(rows[10], (KappaChooser::Zeile{"10", "Standard", "0,0330 S/m", "0,0200 S/m"}));
    EXPECT_EQ(rows[9][2], "1,0000 S/m");

    KappaChooser k{KappaDatei{}};
    k.Oeffnen(0.1, false);
    k.QuelleWaehlen(1);
    EXPECT_TRUE(k.view().erdreichSichtbar);
    EXPECT_FALSE(k.view().streckenSichtbar);
    k.ErdreichWaehlen(10);
    EXPECT_EQ(k.view().knopf, "Kappa 50Hz: 0,0200 S/m übernehmen");
    EXPECT_EQ(k.view().vorgabe, "0,020");
    k.ErdreichWaehlen(0); // the title row is no soil of conductivity 0
    k.ErdreichWaehlen(11);
    EXPECT_DOUBLE_EQ(k.Ergebnis(), 0.02);
    EXPECT_DOUBLE_EQ(k.EKappa, 0.033);
}

TEST(KappaChooserRules, OpeningAndClosingReturnsTheNamedValue) {
    KappaChooser k(Lies(kDrei));
    k.Oeffnen(0.0456, false);
    EXPECT_EQ(k.view().frequenz, 1);
    EXPECT_EQ(k.view().vorgabe, "0,046");
    // The caption names the value passed in, which closing returns.
    EXPECT_EQ(k.view().knopf, "Kappa 50Hz: 0,0456 S/m übernehmen");
    EXPECT_DOUBLE_EQ(k.Ergebnis(), 0.0456);

    k.Oeffnen(0.07, true);
    EXPECT_EQ(k.view().frequenz, 0);
    EXPECT_DOUBLE_EQ(k.Ergebnis(), 0.07);

    // Free entry: a typed number becomes the value of the chosen system.
    k.QuelleWaehlen(2);
    EXPECT_TRUE(k.view().eingabeSichtbar);
    k.VorgabeAendern("0,5");
    EXPECT_DOUBLE_EQ(k.Ergebnis(), 0.5);
    EXPECT_EQ(k.view().knopf, "Kappa 16,7Hz: 0,5000 S/m übernehmen");
    k.VorgabeAendern(",");
    EXPECT_EQ(k.view().vorgabe, ",");
    EXPECT_DOUBLE_EQ(k.Ergebnis(), 0.5);
    // Choices stay for the next opening.
    k.Oeffnen(0.1, true);
    EXPECT_EQ(k.view().quelle, 2);
}

TEST(KappaChooserRules, KeyFilters) {
    for (char32_t c : {U'a', U'Z', U'ä', U'ö', U'ü', char32_t(8)}) EXPECT_TRUE(KappaFilterTaste(c));
    for (char32_t c : {U'1', U' ', U'-', U'Ä', U'ß', U','}) EXPECT_FALSE(KappaFilterTaste(c));
    for (char32_t c : {U'0', U'9', U',', char32_t(8)}) EXPECT_TRUE(KappaEingabeTaste(c));
    for (char32_t c : {U'.', U'-', U'a', U' '}) EXPECT_FALSE(KappaEingabeTaste(c));
}

TEST(RfKabelChooserRules, HandsBackTheValueItWasOpenedWith) {
    RfKabelChooser r(Lies(kDrei));
    ASSERT_EQ(RfKabelChooser::KabelNamen().size(), 35u);
    EXPECT_EQ(RfKabelChooser::KabelNamen().front(), "ohne Reduktion");
    EXPECT_EQ(RfKabelChooser::KabelNamen().back(), "AJ-PLEB2Y Kurve I");
    EXPECT_EQ(r.view().kabel, -1);
    for (bool k16 : {true, false}) {
        r.Oeffnen(0.05, k16);
        EXPECT_EQ(r.view().vorgabe, "0,050");
        r.KabelWaehlen(4);
        r.KabelWaehlen(99);
        r.FrequenzWaehlen(k16 ? 1 : 0);
        r.QuelleWaehlen(1);
        r.VorgabeAendern("3");
        r.FilterAendern("a");
        EXPECT_EQ(r.view().filter, "A");
        EXPECT_DOUBLE_EQ(r.Ergebnis(), 0.05);
    }
    EXPECT_EQ(r.view().kabel, 4);
    EXPECT_EQ(r.Datei().EGAnzahl, 4);
}
