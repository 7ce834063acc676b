#include "core/dialogs/field_rules.h"

#include <gtest/gtest.h>

using namespace beb;

namespace {
constexpr FieldRule kPlanX = FieldRule::Whole(-1200, 1600, "mm");
constexpr FieldRule kCount = FieldRule::Whole(0, 100);
constexpr FieldRule kKm = FieldRule::Decimal(0, 999.999, "km");
constexpr FieldRule kOffset = FieldRule::Decimal(-100, 100, "m");
constexpr FieldRule kName = FieldRule::Text(50);
constexpr FieldRule kSearch = FieldRule::Letters(5);
constexpr FieldRule kFile = FieldRule::FileName(12);
} // namespace

// Whatever enters a field (typed, pasted, written) passes one rule: texts are
// shown as they will be stored, number fields refuse what cannot be typed.
TEST(DlgFields, EnteringTextPassesTheFieldsRule) {
    const std::string longText(300, 'a');
    struct Case {
        const char* what;
        FieldRule rule;
        std::string text;
        bool accepted;
        std::string shown; // or the message when refused
    } cases[] = {
        {"tab and line break", kName, "Ein\tfahrt\nSüd", true, "Ein fahrt Süd"},
        {"a run of controls is one blank", kName, "a\r\n\t\x7f" "b", true, "a b"},
        {"outside Windows-1252", kName, "ΩÜß€", true, "?Üß€"},
        {"cut to the capacity", kName, longText, true, std::string(50, 'a')},
        {"empty text", kName, "", true, ""},
        {"comma in a whole number", kPlanX, "1,5", false, "'1,5': nur Ziffern und Minuszeichen"},
        // A pasted decimal never loses its point: 12.5 is no 125.
        {"point in a whole number", kPlanX, "12.5", false, "'12.5': nur Ziffern und Minuszeichen"},
        {"point where no minus may go", kCount, "1.5", false, "'1.5': nur Ziffern"},
        // Pasted as 1,234 from a text in English as well as 1234 grouped.
        {"grouping point", kPlanX, "1.234", false, "'1.234': nur Ziffern und Minuszeichen"},
        {"two points", kPlanX, "1.2.3", false, "'1.2.3': nur Ziffern und Minuszeichen"},
        {"emptied whole number", kPlanX, "", true, ""},
        {"lone minus while typing", kPlanX, "-", true, "-"},
        {"minus where none is allowed", kCount, "-5", false, "'-5': nur Ziffern"},
        {"tab in a number", kPlanX, "\t", false, "' ': nur Ziffern und Minuszeichen"},
        {"point read as the comma", kKm, "0.02", true, "0,02"},
        {"thousands point beside the comma", kKm, "1.234,5", true, "1234,5"},
        {"blanks around", kKm, " 12,5 ", true, "12,5"},
        {"exponent", kKm, "-1e308", false, "'-1e308': nur Ziffern und Komma"},
        {"letters", kOffset, "ΩÜß", false, "'?Üß': nur Ziffern, Komma und Minuszeichen"},
        {"letters and umlauts", kSearch, "ÄbÖüß", true, "ÄbÖüß"},
        {"a digit among letters", kSearch, "B1", false, "'B1': nur Buchstaben"},
        {"a blank among letters", kSearch, "a b", false, "'a b': nur Buchstaben"},
        {"a letter outside Windows-1252", kSearch, "Ωa", false, "'?a': nur Buchstaben"},
        {"letters cut to the capacity", kSearch, "Aheimer", true, "Aheim"},
        // A file's name keeps every character but controls, cut in bytes
        // between characters.
        {"a file name as typed", kFile, "Plan \xce\xa9&.beb", true, "Plan \xce\xa9&.beb"},
        {"controls in a file name", kFile, "Plan\tN\r\nA", true, "Plan N A"},
        {"a C1 control in a file name", kFile, "a\xc2\x85" "b", true, "a b"},
        {"a file name cut between characters", kFile, "Pl\xc3\xa4ne km 123", true, "Pl\xc3\xa4ne km 12"},
        {"a file name cut before a character", kFile, "Planungen  \xc3\xa4", true, "Planungen  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FieldInput in = FieldEnter(c.rule, c.text);
        EXPECT_EQ(in.accepted, c.accepted);
        EXPECT_EQ(c.accepted ? in.text : in.message, c.shown);
        // What a field accepts, it accepts again unchanged.
        if (in.accepted) {
            EXPECT_EQ(FieldEnter(c.rule, in.text).text, in.text);
        }
    }
    EXPECT_TRUE(FieldKeyPasses(kKm, U'.'));
    EXPECT_FALSE(FieldKeyPasses(kKm, U'-'));
    EXPECT_TRUE(FieldKeyPasses(kOffset, U'-'));
    EXPECT_FALSE(FieldKeyPasses(kPlanX, U','));
    EXPECT_FALSE(FieldKeyPasses(kName, U'\t'));
    EXPECT_TRUE(FieldKeyPasses(kName, U'Ω'));
    EXPECT_TRUE(FieldKeyPasses(kSearch, U'ü'));
    EXPECT_FALSE(FieldKeyPasses(kFile, U'\n'));
    EXPECT_TRUE(FieldKeyPasses(kFile, U'Ω'));
    EXPECT_FALSE(FieldKeyPasses(kSearch, U'-'));
    // A search text is no number: any text of letters reads, and holds.
    EXPECT_FALSE(kSearch.Number());
    EXPECT_TRUE(FieldRead(kSearch, "Ab").ok);
    EXPECT_TRUE(FieldHolds(kSearch, "Ab"));
    EXPECT_FALSE(FieldHolds(kSearch, "A1"));
}

// The value stored is checked, not the text typed: every number is read
// once, within both bounds, or refused with one message.
TEST(DlgFields, ReadingAValueChecksBothBounds) {
    struct Case {
        FieldRule rule;
        const char* text;
        bool ok;
        double value; // held at the bound when out of range
        const char* message;
        bool pending = false; // no number yet: nothing stored; a field visit says nothing
    } cases[] = {
        {kPlanX, "", false, 0, "Feld leer", true},
        {kPlanX, "  ", false, 0, "Feld leer", true},
        {kPlanX, "-", false, 0, "'-' ist keine ganze Zahl", true},
        {kPlanX, "12.5", false, 0, "'12.5' ist keine ganze Zahl"},
        {kPlanX, "12,5", false, 0, "'12,5' ist keine ganze Zahl"},
        {kPlanX, "--5", false, 0, "'--5' ist keine ganze Zahl"},
        {kPlanX, " 12 ", true, 12, ""},
        {kPlanX, "1600", true, 1600, ""},
        {kPlanX, "2147483647", false, 1600, "Eingabe zu groß (max 1600 mm)"},
        {kPlanX, "-2147483648", false, -1200, "Eingabe zu klein (min -1200 mm)"},
        {kPlanX, "-99999", false, -1200, "Eingabe zu klein (min -1200 mm)"},
        {kPlanX, "99999999999", false, 0, "'99999999999' ist keine ganze Zahl"},
        {kKm, "", true, 0, ""}, // a decimal field reads empty as 0, as its dialogs always did
        {kKm, "0,0000001", true, 0.0000001, ""},
        {kKm, "0.5", true, 0.5, ""},
        {kKm, ",", false, 0, "',' ist keine Zahl"},
        {kKm, "1E308", false, 999.999, "Eingabe zu groß (max 999,999 km)"},
        {kOffset, "-100,5", false, -100, "Eingabe zu klein (min -100 m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FieldValue v = FieldRead(c.rule, c.text);
        EXPECT_EQ(v.ok, c.ok);
        EXPECT_EQ(v.pending, c.pending);
        EXPECT_DOUBLE_EQ(v.value, c.value);
        EXPECT_EQ(v.message, c.message);
        EXPECT_EQ(FieldHolds(c.rule, c.text), c.ok);
    }
    EXPECT_FALSE(FieldHolds(kName, "a\tb"));
    EXPECT_FALSE(FieldHolds(kName, "Ω"));
    EXPECT_EQ(FieldShow(kKm, 0.5), "0,5");
    EXPECT_EQ(FieldShow(kPlanX, -12), "-12");
}

// "1,5" typed into a field that showed 210 goes back to 210 (not to the 1 of
// one keystroke earlier), with the same one message while typing and when left.
TEST(DlgFields, ARefusedEntryLeavesTheValueTheFieldHadOnEntry) {
    FieldVisit v(kPlanX);
    v.Enter("210");
    EXPECT_EQ(v.Change("1"), "");
    const std::string msg = v.Change("1-");
    EXPECT_EQ(msg, "'1-' ist keine ganze Zahl; es bleibt 210");
    const FieldVisit::Leaving l = v.Leave("1-");
    ASSERT_TRUE(l.restore);
    EXPECT_EQ(*l.restore, "210");
    EXPECT_EQ(l.message, msg);
    EXPECT_FALSE(v.Entered());

    // An emptied field says nothing while it is typed in and goes back to
    // its value when it is left, without a word: nothing was refused.
    v.Enter("210");
    EXPECT_EQ(v.Change(""), "");
    EXPECT_EQ(v.Change("-"), "");
    const FieldVisit::Leaving e = v.Leave("");
    EXPECT_EQ(e.restore, "210");
    EXPECT_EQ(e.message, "");
    // Emptied after a new value was typed: that value is the one it holds.
    v.Enter("210");
    EXPECT_EQ(v.Change("15"), "");
    EXPECT_EQ(v.Change(""), "");
    EXPECT_EQ(v.Leave("").restore, "15");

    // A good entry stays; a number out of range goes back too.
    v.Enter("210");
    EXPECT_FALSE(v.Leave("300").restore);
    v.Enter("210");
    EXPECT_EQ(v.Change("99999"), "Eingabe zu groß (max 1600 mm); es bleibt 210");
    EXPECT_EQ(v.Leave("99999").restore, "210");

    // Outside a visit the last sound text is kept; without one, the nearer
    // bound, or 0 for no number.
    FieldVisit w(kPlanX);
    EXPECT_EQ(w.Change("x"), "'x' ist keine ganze Zahl");
    EXPECT_EQ(w.Leave("x").restore, "0");
    EXPECT_EQ(w.Change("120"), "");
    EXPECT_EQ(w.Change("12-5"), "'12-5' ist keine ganze Zahl; es bleibt 120");
    FieldVisit z(kPlanX);
    EXPECT_EQ(z.Leave("99999").restore, "1600");

    // A text field is put back as it will be stored.
    FieldVisit t(kName);
    t.Enter("Nord");
    EXPECT_EQ(t.Change("a\tb"), "");
    EXPECT_EQ(t.Leave("a\tb").restore, "a b");
    EXPECT_FALSE(t.Leave("a b").restore);
}
