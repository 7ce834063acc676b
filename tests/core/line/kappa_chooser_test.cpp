#include "core/dialogs/field_rules.h"
#include "core/line/kappa_chooser.h"
#include "core/line/kappa_table.h"
#include "core/signal/rfkabel_chooser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

using K = KappaCtl;

// The line list's texts below its header.
std::vector<std::string> Texte(const KappaChooser& k) {
    std::vector<std::string> t;
    const GridView g = k.View()[K::KappaStrGitter].grid;
    for (int r = 1; r < g.rows(); ++r) t.push_back(g.Cell(r, 1));
    return t;
}

std::string Zeigt(const KappaChooser& k, K c) { return k.View()[c].text; }

// A text typed whole, the caret behind it.
EditText Getippt(const std::string& s) { return EditText{s, int(s.size()), 0, 0}; }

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
    const auto v = k.View();
    EXPECT_EQ(v.caption, "Kappa wählen");
    const GridView& g = v[K::KappaStrGitter].grid;
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.cells[0], (std::vector<std::string>{"Nr", "Strecke", "Kappa 16,7Hz", "Kappa 50Hz"}));
    EXPECT_EQ(g.cells[1], (std::vector<std::string>{"1", "Aheim - Beheim - Zeheim", "0,020 S/m", "0,012 S/m"}));
    EXPECT_EQ(g.Cell(3, 0), "3");
    EXPECT_EQ(g.widths[1], 290);
    EXPECT_EQ(v[K::LabelAnzahl].text, "ausgewählte Strecken: 3");
    EXPECT_EQ(v[K::LabelStreckeWahl].text, "Strecke aus der Liste wählen");
    EXPECT_EQ(v[K::LabelKappaWahl].text, "");
    EXPECT_TRUE(v[K::KappaStrGitter].visible);
    EXPECT_TRUE(v[K::GBStrecken].visible);
    EXPECT_FALSE(v[K::KappaErdreichGitter].visible);
    EXPECT_FALSE(v[K::GBEingabe].visible);
    EXPECT_EQ(v[K::RGKappawahl].items.size(), 3u);
    EXPECT_EQ(v[K::RGFrequenz].items, (std::vector<std::string>{"16 2/3 Hz", "50 Hz"}));
    EXPECT_EQ(k.Datei().KEE[3].Zeile, 3);
}

TEST(KappaChooserRules, FilterMatchesThePlaceNamesByTheirFirstFourLetters) {
    KappaChooser k(Lies(kDrei));
    k.Text(K::EditStreckeVorwahl, Getippt("b"));
    EXPECT_EQ(Zeigt(k, K::EditStreckeVorwahl), "B");
    EXPECT_EQ(k.View()[K::EditStreckeVorwahl].caret, 1);
    EXPECT_EQ(Texte(k), (std::vector<std::string>{"Aheim - Beheim - Zeheim", "Beheim - Dorf"}));
    EXPECT_EQ(Zeigt(k, K::LabelAnzahl), "ausgewählte Strecken: 2");
    EXPECT_EQ(k.Datei().KEE[2].Zeile, 2);
    k.Text(K::EditStreckeVorwahl, Getippt("Behei"));
    EXPECT_EQ(Texte(k).size(), 2u);
    k.Text(K::EditStreckeVorwahl, Getippt("Zeh")); // a third place name counts too
    EXPECT_EQ(Texte(k), (std::vector<std::string>{"Aheim - Beheim - Zeheim"}));
    k.Text(K::EditStreckeVorwahl, Getippt("Wes"));
    EXPECT_EQ(Texte(k), (std::vector<std::string>{"Ostfeld - Westkamp"}));
    k.Text(K::EditStreckeVorwahl, Getippt("ost")); // only the first letter turns upper case
    EXPECT_EQ(Zeigt(k, K::EditStreckeVorwahl), "Ost");
    EXPECT_EQ(Texte(k).size(), 1u);
    k.Text(K::EditStreckeVorwahl, Getippt("Xa"));
    EXPECT_EQ(Texte(k), (std::vector<std::string>{"keine Strecke vorhanden"}));
    EXPECT_EQ(Zeigt(k, K::LabelAnzahl), "ausgewählte Strecken: 0");
    k.Choose(K::KappaStrGitter, 1, ""); // the placeholder row chooses nothing
    EXPECT_EQ(Zeigt(k, K::LabelStreckeWahl), "Strecke aus der Liste wählen");
    EXPECT_EQ(k.View()[K::KappaStrGitter].grid.row, -1);
    k.Text(K::EditStreckeVorwahl, Getippt(""));
    EXPECT_EQ(Texte(k).size(), 3u);
    EXPECT_EQ(k.Datei().KEE[1].Zeile, 1);
}

// What reaches the filter passes its rule, typed, pasted or dropped: a text
// with anything but letters is refused with one message and the list stays.
TEST(KappaChooserRules, FilterTextPassesItsRule) {
    const std::string umlaut = "Über - Öde;0,02;0,012\n";
    struct Case {
        std::string typed;
        std::string shown;   // the filter afterwards
        std::size_t lines;   // lines listed
        std::string message; // the one message, or none
    } cases[] = {
        {"b", "B", 2, ""},
        {"B1-", "B", 2, "'B1-': nur Buchstaben"},
        {"Be heim", "B", 2, "'Be heim': nur Buchstaben"},
        {"ü", "Ü", 1, ""}, // the first letter, umlaut or not, is a capital
        {"öde", "Öde", 1, ""},
        {"", "", 4, ""},
    };
    KappaChooser k(Lies(kDrei + umlaut));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        k.ClearMessages();
        k.Text(K::EditStreckeVorwahl, Getippt(c.typed));
        const auto v = k.View();
        EXPECT_EQ(v[K::EditStreckeVorwahl].text, c.shown);
        EXPECT_EQ(v[K::EditStreckeVorwahl].rule.kind, FieldKind::Letters);
        EXPECT_EQ(Texte(k).size(), c.lines);
        ASSERT_EQ(v.messages.size(), c.message.empty() ? 0u : 1u);
        if (!c.message.empty()) {
            EXPECT_EQ(v.messages[0], (EditorMessage{MessageKind::Error, c.message}));
        }
    }
    // The keys the field lets through are the rule's.
    for (char32_t ch : {U'a', U'Z', U'ä', U'Ö', U'ß'}) EXPECT_TRUE(FieldKeyPasses(KappaWahl::kFilterRegel, ch));
    for (char32_t ch : {U'1', U' ', U'-', U','}) EXPECT_FALSE(FieldKeyPasses(KappaWahl::kFilterRegel, ch));
    for (char32_t ch : {U'0', U'9', U','}) EXPECT_TRUE(FieldKeyPasses(KappaWahl::kVorgabeRegel, ch));
    for (char32_t ch : {U'-', U'a', U' '}) EXPECT_FALSE(FieldKeyPasses(KappaWahl::kVorgabeRegel, ch));
}

TEST(KappaChooserRules, EmptyListTellsMissingFromEmpty) {
    KappaChooser fehlt{KappaDatei{}};
    EXPECT_EQ(Texte(fehlt), (std::vector<std::string>{"die Datei kappa819.csv fehlt"}));
    EXPECT_EQ(fehlt.View()[K::KappaStrGitter].grid.Cell(1, 0), "");
    for (int row : {1, 0, -1, 6}) fehlt.Choose(K::KappaStrGitter, row, "");
    EXPECT_EQ(Zeigt(fehlt, K::LabelStreckeWahl), "Strecke aus der Liste wählen");
    EXPECT_DOUBLE_EQ(fehlt.Ekappa50, 0.02);

    // A file that is there but whose first line is bad is not missing.
    KappaChooser leer(Lies("A - B;0.02;0,01\n"));
    EXPECT_EQ(Texte(leer), (std::vector<std::string>{"keine Strecke vorhanden"}));
}

TEST(KappaChooserRules, PickingALineChoosesBothValues) {
    KappaChooser k(Lies(kDrei));
    k.Oeffnen(0.5, true);
    k.Choose(K::KappaStrGitter, 2, "");
    EXPECT_EQ(Zeigt(k, K::LabelStreckeWahl), "Beheim - Dorf");
    EXPECT_EQ(Zeigt(k, K::LabelKappaWahl), "Kappa 16,7Hz: 0,017 S/m  Kappa 50Hz: 0,010 S/m");
    EXPECT_EQ(Zeigt(k, K::ButtonKappa), "Kappa 16,7Hz: 0,017 S/m übernehmen");
    EXPECT_EQ(k.View()[K::KappaStrGitter].grid.row, 2);
    EXPECT_DOUBLE_EQ(k.Ergebnis(), 0.0165);
    k.Choose(K::RGFrequenz, 1, "50 Hz");
    EXPECT_EQ(Zeigt(k, K::ButtonKappa), "Kappa 50Hz: 0,0099 S/m übernehmen");
    EXPECT_EQ(k.View()[K::RGFrequenz].itemIndex, 1);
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
    k.Choose(K::RGKappawahl, 1, "");
    EXPECT_TRUE(k.View()[K::KappaErdreichGitter].visible);
    EXPECT_FALSE(k.View()[K::KappaStrGitter].visible);
    EXPECT_FALSE(k.View()[K::GBStrecken].visible);
    // The grid: its titles as an ordinary first row below the header.
    const GridView g = k.View()[K::KappaErdreichGitter].grid;
    ASSERT_EQ(g.rows(), 12);
    EXPECT_EQ(g.Cell(1, 1), "Art des Erdreichs");
    EXPECT_EQ(g.Cell(11, 1), "Standard");
    k.Choose(K::KappaErdreichGitter, 11, "");
    EXPECT_EQ(Zeigt(k, K::ButtonKappa), "Kappa 50Hz: 0,0200 S/m übernehmen");
    EXPECT_EQ(Zeigt(k, K::EditKappavorgabe), "0,020");
    EXPECT_EQ(k.View()[K::KappaErdreichGitter].grid.row, 11);
    k.Choose(K::KappaErdreichGitter, 1, ""); // the title row is no soil of conductivity 0
    k.Choose(K::KappaErdreichGitter, 12, "");
    EXPECT_DOUBLE_EQ(k.Ergebnis(), 0.02);
    EXPECT_DOUBLE_EQ(k.EKappa, 0.033);
}

TEST(KappaChooserRules, OpeningNamesTheValuePassedIn) {
    KappaChooser k(Lies(kDrei));
    k.Oeffnen(0.0456, false);
    EXPECT_EQ(k.View()[K::RGFrequenz].itemIndex, 1);
    EXPECT_EQ(Zeigt(k, K::EditKappavorgabe), "0,0456"); // as many places as it takes to read back
    // The caption names the value passed in, which a confirmed close returns.
    EXPECT_EQ(Zeigt(k, K::ButtonKappa), "Kappa 50Hz: 0,0456 S/m übernehmen");
    EXPECT_DOUBLE_EQ(k.Ergebnis(), 0.0456);

    // A line chosen before is not named as chosen beside the value handed in.
    k.Choose(K::KappaStrGitter, 2, "");
    k.Oeffnen(0.07, true);
    EXPECT_EQ(k.View()[K::RGFrequenz].itemIndex, 0);
    EXPECT_DOUBLE_EQ(k.Ergebnis(), 0.07);
    EXPECT_EQ(Zeigt(k, K::LabelStreckeWahl), "Strecke aus der Liste wählen");
    EXPECT_EQ(Zeigt(k, K::LabelKappaWahl), "");
    EXPECT_EQ(k.View()[K::KappaStrGitter].grid.row, -1);
    // Choices stay for the next opening.
    k.Choose(K::RGKappawahl, 2, "");
    k.Oeffnen(0.1, true);
    EXPECT_EQ(k.View()[K::RGKappawahl].itemIndex, 2);
    EXPECT_TRUE(k.View()[K::GBEingabe].visible);
}

// The free entry of both choosers shows the value handed in as a text its
// rule reads back as that value, or nothing (and says so) for no value: the
// program opens them with 0 before anything was chosen. A refused entry
// left goes back to that.
TEST(KappaChooserRules, FreeEntryShowsWhatItsRuleReadsBack) {
    struct Case {
        double wert;
        const char* shown;
    } cases[] = {
        {0, ""},           {0.02, "0,020"},  {0.0004, "0,0004"}, {0.0001, "0,0001"},     {0.00015, "0,00015"},
        {5, "5,000"},      {1.2345, "1,2345"}, {5.5, ""},        {-0.02, ""},            {std::nan(""), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wert);
        KappaChooser k(Lies(kDrei));
        RfKabelChooser r(Lies(kDrei));
        k.Oeffnen(c.wert, true);
        r.Oeffnen(c.wert, false);
        k.Choose(K::RGKappawahl, 2, "");
        const ControlView kv = k.View()[K::EditKappavorgabe];
        const ControlView rv = r.View()[RfKabelCtl::EditKappavorgabe];
        for (const ControlView* v : {&kv, &rv}) {
            EXPECT_EQ(v->text, c.shown);
            EXPECT_FALSE(v->silver);
            if (*c.shown) {
                EXPECT_EQ(FieldRead(KappaWahl::kVorgabeRegel, v->text).value, c.wert);
                EXPECT_EQ(v->placeholder, "");
            } else {
                EXPECT_EQ(v->placeholder, "kein Wert");
            }
        }
        // Switching the system shows the other system's value by the same rule.
        k.Choose(K::RGFrequenz, 1, "");
        k.Choose(K::RGFrequenz, 0, "");
        EXPECT_EQ(Zeigt(k, K::EditKappavorgabe), c.shown);
        // A refused entry left shows again what the entry held, with one message.
        for (const char* t : {"0", "12"}) {
            k.ClearMessages();
            r.ClearMessages();
            k.Text(K::EditKappavorgabe, Getippt(t));
            r.Text(RfKabelCtl::EditKappavorgabe, Getippt(t));
            k.Leave(K::EditKappavorgabe);
            r.Leave(RfKabelCtl::EditKappavorgabe);
            EXPECT_EQ(Zeigt(k, K::EditKappavorgabe), c.shown);
            EXPECT_EQ(r.View()[RfKabelCtl::EditKappavorgabe].text, c.shown);
            EXPECT_EQ(k.View().messages.size(), 1u);
            EXPECT_EQ(r.View().messages.size(), 1u);
        }
    }
}

// The free entry: a typed number becomes the value of the chosen system; a
// text that is no conductivity shows silver, keeps the value and is refused
// with one message when the field is left or the value taken over.
TEST(KappaChooserRules, FreeEntryTakesOnlyAConductivity) {
    struct Step {
        enum { Tippen, Verlassen, Uebernehmen } was;
        std::string text;
        std::string shown;
        bool silver;
        double ergebnis;
        std::string message; // the one message, or none
        bool close;
    } steps[] = {
        {Step::Tippen, "0.5", "0,5", false, 0.5, "", false},
        {Step::Tippen, "0", "0", true, 0.5, "", false},
        {Step::Verlassen, "", "0,500", false, 0.5, "Eingabe zu klein (min 0,0001 S/m)", false},
        {Step::Tippen, "", "", true, 0.5, "", false},
        {Step::Uebernehmen, "", "0,500", false, 0.5, "Eingabe zu klein (min 0,0001 S/m)", false},
        {Step::Tippen, "12", "12", true, 0.5, "", false},
        {Step::Uebernehmen, "", "0,500", false, 0.5, "Eingabe zu groß (max 5 S/m)", false},
        {Step::Tippen, "0,x", "0,500", false, 0.5, "'0,x': nur Ziffern und Komma", false},
        {Step::Tippen, "0,25", "0,25", false, 0.25, "", false},
        {Step::Uebernehmen, "", "0,25", false, 0.25, "", true},
    };
    KappaChooser k(Lies(kDrei));
    k.Oeffnen(0.07, true);
    k.Choose(K::RGKappawahl, 2, "");
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text + " -> " + s.shown);
        k.ClearMessages();
        if (s.was == Step::Tippen) k.Text(K::EditKappavorgabe, Getippt(s.text));
        else if (s.was == Step::Verlassen) k.Leave(K::EditKappavorgabe);
        else k.Click(K::ButtonKappa);
        const auto v = k.View();
        EXPECT_EQ(v[K::EditKappavorgabe].text, s.shown);
        EXPECT_EQ(v[K::EditKappavorgabe].silver, s.silver);
        EXPECT_DOUBLE_EQ(k.Ergebnis(), s.ergebnis);
        ASSERT_EQ(v.messages.size(), s.message.empty() ? 0u : 1u);
        if (!s.message.empty()) {
            EXPECT_EQ(v.messages[0].text, s.message);
        }
        EXPECT_EQ(v.close, s.close);
    }
    EXPECT_EQ(Zeigt(k, K::ButtonKappa), "Kappa 16,7Hz: 0,2500 S/m übernehmen");
}

// The take-over button, Return and OK confirm (the caller takes the value the
// button names); Esc and the close box cancel (the caller keeps its own).
TEST(KappaChooserRules, OnlyAConfirmedCloseHandsTheChoiceBack) {
    struct Case {
        const char* what;
        std::function<void(KappaChooser&)> close;
        bool accepted;
    } cases[] = {
        {"take-over button", [](KappaChooser& k) { k.Click(K::ButtonKappa); }, true},
        {"Return", [](KappaChooser& k) { k.Close(CloseWay::Enter); }, true},
        {"OK", [](KappaChooser& k) { k.Close(CloseWay::Ok); }, true},
        {"Esc", [](KappaChooser& k) { k.Close(CloseWay::Escape); }, false},
        {"close box", [](KappaChooser& k) { k.Close(CloseWay::Cancel); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KappaChooser k(Lies(kDrei));
        k.Oeffnen(0.3, true);
        k.Choose(K::KappaStrGitter, 3, "");
        c.close(k);
        const auto v = k.View();
        EXPECT_TRUE(v.close);
        EXPECT_EQ(v.accepted, c.accepted);
        EXPECT_EQ(k.Angenommen(), c.accepted);
        EXPECT_DOUBLE_EQ(k.Ergebnis(), 0.05); // what a confirmed close hands back
    }
}

// The cable chooser takes no value from its free entry, but shows none
// there that is no conductivity: silver while typed, gone with one message
// when left or confirmed.
TEST(RfKabelChooserRules, FreeEntryRefusesWhatIsNoConductivity) {
    using R = RfKabelCtl;
    struct Step {
        enum { Tippen, Verlassen, Uebernehmen } was;
        std::string text;
        std::string shown;
        bool silver;
        std::string message; // the one message, or none
        bool close;
    } steps[] = {
        {Step::Tippen, "3", "3", false, "", false},
        {Step::Tippen, "11", "11", true, "", false},
        {Step::Verlassen, "", "3", false, "Eingabe zu groß (max 5 S/m)", false},
        {Step::Tippen, ",", ",", true, "", false},
        {Step::Uebernehmen, "", "3", false, "',' ist keine Zahl", false},
        {Step::Tippen, "", "", true, "", false},
        {Step::Verlassen, "", "3", false, "Eingabe zu klein (min 0,0001 S/m)", false},
        {Step::Uebernehmen, "", "3", false, "", true},
    };
    RfKabelChooser r(Lies(kDrei));
    r.Oeffnen(0.05, true);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text + " -> " + s.shown);
        r.ClearMessages();
        if (s.was == Step::Tippen) r.Text(R::EditKappavorgabe, Getippt(s.text));
        else if (s.was == Step::Verlassen) r.Leave(R::EditKappavorgabe);
        else r.Click(R::ButtonKappa);
        const auto v = r.View();
        EXPECT_EQ(v[R::EditKappavorgabe].text, s.shown);
        EXPECT_EQ(v[R::EditKappavorgabe].silver, s.silver);
        ASSERT_EQ(v.messages.size(), s.message.empty() ? 0u : 1u);
        if (!s.message.empty()) {
            EXPECT_EQ(v.messages[0].text, s.message);
        }
        EXPECT_EQ(v.close, s.close);
        EXPECT_DOUBLE_EQ(r.Ergebnis(), 0.05);
    }
}

TEST(RfKabelChooserRules, HandsBackTheValueItWasOpenedWith) {
    using R = RfKabelCtl;
    RfKabelChooser r(Lies(kDrei));
    ASSERT_EQ(RfKabelChooser::KabelNamen().size(), 35u);
    EXPECT_EQ(RfKabelChooser::KabelNamen().front(), "ohne Reduktion");
    EXPECT_EQ(RfKabelChooser::KabelNamen().back(), "AJ-PLEB2Y Kurve I");
    EXPECT_EQ(r.View().caption, "rF-Kabel wählen");
    EXPECT_EQ(r.View()[R::CBRfKabel2].itemIndex, -1);
    EXPECT_EQ(r.View()[R::CBRfKabel2].placeholder, "ohne");
    EXPECT_EQ(r.View()[R::CBRfKabel2].items.size(), 35u);
    for (bool k16 : {true, false}) {
        r.Oeffnen(0.05, k16);
        EXPECT_EQ(r.View()[R::EditKappavorgabe].text, "0,050");
        r.Choose(R::CBRfKabel2, 4, "A401");
        r.Choose(R::CBRfKabel2, 99, "");
        r.Choose(R::RGFrequenz, k16 ? 1 : 0, "");
        r.Choose(R::RGKappawahl, 1, "");
        r.Text(R::EditKappavorgabe, Getippt("3"));
        r.Text(R::EditStreckeVorwahl, Getippt("a"));
        r.ClearMessages();
        r.Text(R::EditStreckeVorwahl, Getippt("a1"));
        const auto v = r.View();
        EXPECT_EQ(v[R::EditStreckeVorwahl].text, "A");
        EXPECT_EQ(v.messages.size(), 1u);
        // Nothing hides a group here.
        EXPECT_TRUE(v[R::GBStrecken].visible);
        EXPECT_TRUE(v[R::GBEingabe].visible);
        EXPECT_DOUBLE_EQ(r.Ergebnis(), 0.05);
        r.Click(R::ButtonKappa);
        EXPECT_TRUE(r.View().close);
        EXPECT_TRUE(r.View().accepted);
    }
    EXPECT_EQ(r.Kabel(), 4);
    EXPECT_EQ(r.View()[R::CBRfKabel2].itemIndex, 4);
    EXPECT_EQ(r.Datei().EGAnzahl, 4);
    r.Close(CloseWay::Escape);
    EXPECT_TRUE(r.View().close);
    EXPECT_FALSE(r.View().accepted);
}
