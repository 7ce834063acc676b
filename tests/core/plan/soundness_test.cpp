// Every plan the program saves opens again, draws and calculates: list caps
// shared by the dialogs, the writer and the reader; number fields bounded
// where they are stored; figures that still overflow left out of the sheet.
#include "core/base/errors.h"
#include "core/base/null_canvas.h"
#include "core/base/recording_canvas.h"
#include "core/print/print_editor.h"
#include "core/print/print_walk.h"
#include "core/signal/signal.h"
#include "core/signal/signal_editor.h"
#include "core/stamp/stamp.h"
#include "core/stamp/stamp_editor.h"
#include "core/stamp/stamp_links.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/plan/soundness.h"
#include "core/sheet/project_editor.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace beb;
using beb::test::RecordingMessages;

namespace {

// GoogleTest builds a new fixture for each test, so msg starts empty and holds only what the
// running test's own calls reported.
class PlanSoundness : public ::testing::Test {
protected:
    DefaultHost host = beb::test::FixedHost();
    RecordingMessages msg;

    // The plan read back from what "Speichern" writes; the reading must not refuse it.
    std::unique_ptr<PlanDocument> reopened(PlanDocument& doc) {
        // Writes and reads in memory, into a second document, so nothing is shared with the one
        // passed in. The load result is dropped here; a test that needs it calls ReadPlan itself.
        // An exception from either step fails the calling test.
        auto again = std::make_unique<PlanDocument>(host);
        ReadPlan(*again, WritePlan(doc), msg);
        return again;
    }
};

// Fills each list through the dialog's own button until the dialog answers with a message, then
// saves and reopens the full plan.
TEST_F(PlanSoundness, ListsStopAtTheirCapInTheDialogAndReopenWhole) {
    PlanDocument doc(host);
    doc.NeuesModell();
    ProjectEditor ed(host);
    ed.Oeffnen(*doc.Schriftfeld, doc.TVKette);
    // A button pressed: its message, if any.
    auto press = [&](ProjCtl button) -> std::optional<std::string> {
        // Cleared before the click, so that a message left from an earlier press is not taken for
        // the answer to this one.
        ed.ClearMessages();
        ed.Click(button);
        if (ed.Messages().empty()) return std::nullopt;
        return ed.Messages().front().text;
    };

    // The lambdas hold doc by reference and look the list up at each call, so rows() gives the
    // size after the latest press.
    struct Case {
        const char* was;
        std::function<std::optional<std::string>()> press;
        std::function<std::size_t()> rows;
        std::size_t cap;
        const char* message;
    } cases[] = {
        {"change notes", [&] { return press(ProjCtl::ButtonSchAnf); }, [&] { return doc.Schriftfeld->SchAD.size(); },
         std::size_t(TSchriftfeld::kMaxAendSchriften), "Ein Plan kann höchstens 99 Änderungseinträge halten."},
        {"total connections", [&] { return press(ProjCtl::ButtonGVNeu); }, [&] { return doc.Schriftfeld->GV.size(); },
         std::size_t(TSchriftfeld::kMaxGVZeilen), "Ein Plan kann höchstens 999 Gesamtverbindungen halten."},
    };
    for (const Case& c : cases) {
        std::optional<std::string> answer;
        // The limit of 2000 only ends the loop if the dialog never answers. It lies well above
        // both caps; reaching it leaves answer empty, and the comparison with the message below
        // then fails.
        int presses = 0;
        while (!(answer = c.press()) && presses < 2000) ++presses;
        EXPECT_EQ(c.rows(), c.cap) << c.was;
        EXPECT_EQ(answer, std::string(c.message)) << c.was;
        // Pressed again at the cap: still one message, nothing added.
        EXPECT_EQ(c.press(), std::string(c.message)) << c.was;
        EXPECT_EQ(c.rows(), c.cap) << c.was;
    }
    // A list filled to its cap is still a sound plan, so the check has nothing to report.
    EXPECT_TRUE(PlanPruefen(doc).empty());

    // Both sizes must survive writing and reading, and the reader must say nothing. A reader with
    // a smaller cap than the dialog's would drop rows the user was allowed to enter.
    auto again = reopened(doc);
    EXPECT_EQ(again->Schriftfeld->SchAD.size(), std::size_t(TSchriftfeld::kMaxAendSchriften));
    EXPECT_EQ(again->Schriftfeld->GV.size(), std::size_t(TSchriftfeld::kMaxGVZeilen));
    EXPECT_TRUE(msg.texts.empty());
}

// Overfills the lists directly, past the dialogs, to see that a plan saved in this state comes
// back at the caps and sound.
TEST_F(PlanSoundness, TheWriterNeverWritesMoreRowsThanTheReaderKeeps) {
    PlanDocument doc(host);
    doc.NeuesModell();
    TSchriftfeld& s = *doc.Schriftfeld;
    // The filler rows are copies of rows a new plan already has, so the number of rows is the only
    // thing out of order.
    const TGesamtVerb gv = s.GV[1];
    const TAendSchrift ae = s.SchAD[0];
    const TInhaltZeile iz = s.Inhalt[0];
    // Each count field is set together with its vector. A count that differs from the vector's
    // size is a fault of its own, as the last test shows with 5 against 2.
    s.GV.resize(1200, gv);
    s.GVAnzahl = 1200;
    s.SchAD.resize(150, ae);
    s.SchAnzahl = 150;
    s.Inhalt.resize(40, iz);
    s.InhaltZahl = 40;
    auto again = reopened(doc);
    EXPECT_EQ(again->Schriftfeld->GV.size(), std::size_t(TSchriftfeld::kMaxGVZeilen));
    EXPECT_EQ(again->Schriftfeld->SchAD.size(), std::size_t(TSchriftfeld::kMaxAendSchriften));
    EXPECT_EQ(again->Schriftfeld->Inhalt.size(), std::size_t(TSchriftfeld::kMaxInhaltZeilen));
    EXPECT_TRUE(PlanPruefen(*again).empty());
}

// Builds an overlong file by hand: the bytes of a sound plan, with rows spliced into the middle
// and the count raised to match.
TEST_F(PlanSoundness, APlanWithMoreRowsThanKeptOpensWithItsFirstRowsAndANote) {
    PlanDocument doc(host);
    doc.NeuesModell();
    std::vector<std::uint8_t> bytes = WritePlan(doc);
    // The count of total connections and row 1 behind it; 1001 copies of row 1 more.
    const std::size_t gvCount = 8 + 225 + 1 + 24 + 5 * 104 + 4 + 4 * 51 + 4 * 21 + 6 * 51;
    std::int32_t n = 0;
    // Copied with memcpy, as reading the bytes through an int pointer would break the aliasing
    // rules.
    std::memcpy(&n, &bytes[gvCount], 4);
    // Guards the offset: a new plan has two rows, so any other number means the sum above no
    // longer points at the count, and the test stops before it patches the wrong bytes.
    ASSERT_EQ(n, 2);
    // Skips the four bytes of the count and row 0.
    const std::size_t row1 = gvCount + 4 + TGesamtVerb::kSize;
    // The row needs a vector of its own, because insert must not be given a range from the vector
    // it is changing.
    const std::vector<std::uint8_t> row(bytes.begin() + std::ptrdiff_t(row1),
                                        bytes.begin() + std::ptrdiff_t(row1 + TGesamtVerb::kSize));
    // The position is worked out from begin() in each pass, since an insert may move the buffer
    // and invalidate older iterators. All copies are equal, so inserting in front of the original
    // row does no harm.
    for (int i = 0; i < 1001; ++i) bytes.insert(bytes.begin() + std::ptrdiff_t(row1), row.begin(), row.end());
    // 2 rows from the new plan and 1001 copies. The count must match the rows present, or the data
    // behind the list would be read from the wrong place.
    n = 1003;
    std::memcpy(&bytes[gvCount], &n, 4);

    PlanDocument big(host);
    const LoadResult res = ReadPlan(big, bytes, msg);
    // The vector keeps 1000 rows including row 0, which the message leaves out: 1003 rows in the
    // file are reported as 1002, the limit as 999, and 1002 - 999 = 3 are missing.
    EXPECT_EQ(big.Schriftfeld->GV.size(), 1000u);
    EXPECT_EQ(res.gekuerzteListen, std::vector<std::string>{"Der Plan enthält 1002 Gesamtverbindungen im Schriftfeld, "
                                                     "höchstens 999: die ersten wurden gelesen, die übrigen 3 "
                                                     "fehlen beim Speichern."});
    EXPECT_FALSE(res.endedEarly);
    // Everything after the list is read as before.
    auto again = reopened(doc);
    // The long plan keeps 1000 rows and the plain one 2, so the written sizes may differ by 998
    // rows and nothing else. The plain plan is read back first, so that both have passed through
    // the reader once.
    EXPECT_EQ(WritePlan(big).size(), WritePlan(*again).size() + 998 * TGesamtVerb::kSize);
    EXPECT_NE(big.Signalkette, nullptr);
    EXPECT_NE(big.TVKette, nullptr);
    EXPECT_TRUE(PlanPruefen(big).empty());
}

// Types extreme numbers into three dialogs and looks at the plan's own fields rather than at the
// text shown.
TEST_F(PlanSoundness, NumbersAreBoundedAtBothEndsWhereTheyAreStored) {
    PlanDocument doc(host);
    doc.NeuesModell();
    const PrintSettings& ps = kStandardPrintSettings;
    SignalEditor sig;
    TSignal& s = *doc.Signalkette;
    ProjectEditor proj(host);
    TSchriftfeld& sf = *doc.Schriftfeld;
    StampEditor st;
    TStempel& z = *doc.NewStempel();
    // The stamp gets its identifier, kind and name before it joins the chain; the final check
    // covers it too.
    z.FIndex = doc.NeuerStempelIndex();
    z.ZeiArt = TEArt::UfwSp;
    z.BezText.t = "Speiseltg-1";
    z.StempelArtSetzen();
    doc.StempelAdd(&z);
    using PC = ProjCtl;
    auto typed = [](const char* t) { return EditText{t, 0, 0, 0}; };
    // A grid cell entered, as its editor hands it on when it is left.
    auto zelle = [&](int zeile, int spalte, const char* t) { proj.Cell(PC::SchAendGitter, zeile, spalte, -1, t); };
    using SC = SigCtl;
    using ZC = StampCtl;
    // The signal dialog refuses a number beyond its field's range whole
    // (one message, the field's value kept); the others hold it at the bound.
    constexpr std::int64_t kKept = std::numeric_limits<std::int64_t>::min();
    // The lambdas run only in the loop, after the dialogs are open, so a row may be named here
    // before it exists. expected is different: it is copied now, so the sheet's width and height
    // are taken as the new plan has them.
    struct Case {
        const char* field;
        std::function<void()> enter;
        std::function<std::int64_t()> stored;
        std::int64_t expected;
    } cases[] = {
        {"Signal Höhe", [&] { sig.Text(SC::NETextHoehe, typed("999999999")); }, [&] { return s.BezText.h; }, kKept},
        {"Signal Text x", [&] { sig.Text(SC::NETextX, typed("2000000000")); }, [&] { return s.BezText.x; }, kKept},
        {"Signal Text x low", [&] { sig.Text(SC::NETextX, typed("-2147483648")); }, [&] { return s.BezText.x; }, kKept},
        {"Signal km Höhe", [&] { sig.Text(SC::NESkmHoehe, typed("2147483647")); }, [&] { return s.kmText.w; }, kKept},
        {"Signal Feldstärke x", [&] { sig.Text(SC::NExFeldstark, typed("-99999")); }, [&] { return s.NAxFeldStark; }, kKept},
        {"Signal Feldstärke x high", [&] { sig.Text(SC::NExFeldstark, typed("99999")); }, [&] { return s.NAxFeldStark; },
         kKept},
        {"Signal Mast y", [&] { sig.Text(SC::NESMastY, typed("-2147483648")); }, [&] { return s.Null.Y; }, kKept},
        // The title block's places stay on its sheet.
        {"x Gesamtergebnis", [&] { proj.Text(PC::NENAxGW, typed("-2147483648")); }, [&] { return sf.NAxGW; }, 0},
        {"x Gesamtergebnis -99999", [&] { proj.Text(PC::NENAxGW, typed("-99999")); }, [&] { return sf.NAxGW; }, 0},
        {"y Gesamtergebnis", [&] { proj.Text(PC::NENAyGW, typed("2147483647")); }, [&] { return sf.NAyGW; },
         sf.Planhoehe},
        {"y Plan GV", [&] { proj.Text(PC::NEGVyAN, typed("-2147483648")); }, [&] { return sf.GV[1].GVyAN; }, 0},
        {"Spaltenbreite", [&] { proj.Text(PC::NEGVAEBreit, typed("2147483647")); }, [&] { return sf.NAxAE; }, 1000},
        {"Änderungseintrag x", [&] { zelle(1, 2, "2147483647"); }, [&] { return sf.SchAD[1].x; },
         sf.PlanBreite},
        {"Änderungseintrag Breite", [&] { zelle(1, 4, "-5"); }, [&] { return sf.SchAD[1].w; }, 0},
        {"Stempel km Höhe", [&] { st.Text(ZC::NEZeikmHoehe, typed("999999999")); }, [&] { return z.kmText.h; }, 100},
        {"Stempel Randdicke", [&] { st.Text(ZC::NERandBreite, typed("2147483647")); }, [&] { return z.StempelBildRandBreite; }, 35},
        {"Stempel Ursprung x", [&] { st.Text(ZC::NEZeiMX, typed("-2147483648")); }, [&] { return z.ZeiL.ZeiMX; }, -1000},
        {"Stempel km Abstand", [&] { st.Text(ZC::NEZeikmY, typed("-99999")); }, [&] { return z.kmText.y; }, -1000},
    };
    // An assertion, because the signal cases mean nothing if the dialog did not open on this
    // signal.
    ASSERT_TRUE(sig.Begin(&s, doc.Signalkette, doc.SignalZaehler));
    proj.Oeffnen(sf, doc.TVKette);
    // Adds the change note whose row 1 the two grid cases fill.
    proj.Click(PC::ButtonSchAnf);
    st.SetPrintSettings(&ps);
    st.Begin(z, doc.StempelKette, doc.StempelZaehler);
    for (const Case& c : cases) {
        // Read just before typing, as a refused number must leave exactly this value, whatever it
        // is.
        const std::int64_t before = c.stored();
        c.enter();
        // Typing -99999 as the stamp's km distance stores the bound -1000, while the same text in
        // a signal field leaves the old value. kKept lies far below any number typed here, so it
        // cannot be mistaken for a real bound.
        EXPECT_EQ(c.stored(), c.expected == kKept ? before : c.expected) << c.field;
    }
    sig.End();
    st.End();
    // What the dialogs let through must also satisfy the check; otherwise its limits and theirs
    // have drifted apart.
    EXPECT_EQ(PlanPruefen(doc), std::vector<std::string>{});
}

// Whether every call of `teil` appears in `ganz`, in order.
bool EnthaeltInReihe(const std::vector<std::string>& ganz, const std::vector<std::string>& teil) {
    // Index of the next call still wanted. Extra calls in between are skipped: a, x, b contains a,
    // b, but b, a does not. An empty teil is contained in anything, so callers must make sure it
    // is not empty.
    std::size_t i = 0;
    for (const std::string& z : ganz)
        if (i < teil.size() && z == teil[i]) ++i;
    return i == teil.size();
}

// Draws the plan once with two far-off figures and once without them; every call of the second
// drawing must turn up, in order, in the first.
TEST_F(PlanSoundness, AFigureThatOverflowsIsLeftOutAndTheRestIsDrawnAndPrinted) {
    // What a plan from a file may hold: a change note and a signal far beyond any sheet.
    auto zeichnen = [&](bool beschaedigt, bool drucken) {
        // Each call builds its own plan by the same steps, so two runs differ only in the branch
        // on beschaedigt.
        PlanDocument doc(host);
        doc.NeuesModell();
        doc.Schriftfeld->schDarst = 0; // the layout that shows change notes
        RecordingCanvas canvas;
        TSignal* extra = doc.NewSignal();
        extra->SetFFIndex(doc.NeuerSignalIndex());
        extra->BezText.t = "fern";
        extra->SiArt = TEArt::HlSignal;
        extra->SignalArtSetzen();
        doc.SIAdd(extra, msg);
        TSchriftfeld& s = *doc.Schriftfeld;
        ProjectEditor ed(host);
        ed.Oeffnen(s, doc.TVKette);
        ed.Click(ProjCtl::ButtonSchAnf);
        // Both numbers still fit an int, but arithmetic on them does not: 2147483000 at the plan's
        // zoom of 3 would be 6442449000.
        if (beschaedigt) {
            s.SchAD[1].x = 2147483647;
            extra->Null.X = 2147483000;
            // Makes sure the values count as damage at all; without that the comparison would
            // prove nothing.
            EXPECT_FALSE(PlanPruefen(doc).empty());
        } else {
            // The comparison plan switches the note and the signal's text off and takes the signal
            // out of its list, so its drawing holds the rest of the plan alone.
            s.SchAD[1].ist = false;
            extra->BezText.ist = false;
            doc.SIListeRaus(extra);
        }
        if (drucken) PrintPlan(doc, canvas, PrintLayout{});
        else PaintPlan(doc, canvas, 3.0);
        // The lambda returns by value, so the lines are copied out before the canvas and the
        // document are destroyed.
        return canvas.Lines();
    };
    for (bool drucken : {false, true}) {
        std::vector<std::string> heil, beschaedigt;
        // An overflow must not end the drawing with an exception, neither on screen nor in print.
        ASSERT_NO_THROW(heil = zeichnen(false, drucken));
        ASSERT_NO_THROW(beschaedigt = zeichnen(true, drucken));
        // A nearly empty drawing would be contained in any other, so the sound plan must first
        // show a real amount of output.
        EXPECT_GT(heil.size(), 100u);
        // Containment rather than equality, since the damaged plan may still draw parts of the two
        // figures that stay in range.
        EXPECT_TRUE(EnthaeltInReihe(beschaedigt, heil)) << (drucken ? "print" : "plan");
    }
}

TEST_F(PlanSoundness, ADoubledStampNameBlocksDeletionWholeAndANewStampNamedLikeAnother) {
    PlanDocument doc(host);
    // With anhaengen false the stamp exists but is not yet in the chain, as when a new one is
    // still being edited.
    auto stempel = [&](TEArt art, const std::string& name, bool anhaengen) {
        TStempel* s = doc.NewStempel();
        s->FIndex = doc.NeuerStempelIndex();
        s->BezText.t = name;
        s->ZeiArt = art;
        s->StempelArtSetzen();
        if (anhaengen) doc.StempelAdd(s);
        return s;
    };
    TStempel* gleis = stempel(TEArt::UfwGleis, "OltgGleis-1", true);
    TStempel* sp = stempel(TEArt::UfwSp, "Speiseltg-1", true);
    // Ties the two stamps at side A of each, so both StempelA pointers are set; the test looks at
    // them again at the end.
    BezugSetzen(doc.StempelKette, *sp, "OltgGleis-1", 'A', 'A');
    StampEditor ed;
    ed.Begin(*sp, doc.StempelKette, doc.StempelZaehler);
    ed.Text(StampCtl::EditZeiBezText, EditText{"OltgGleis-1"});
    // Deleting is refused while the typed name belongs to another stamp, and so is closing with Ok
    // below. Only the new name frees the dialog.
    ed.Click(StampCtl::ButtonZeiLoe);
    EXPECT_FALSE(ed.View().close);
    ed.Close(CloseWay::Ok);
    EXPECT_FALSE(ed.View().close);
    ed.Text(StampCtl::EditZeiBezText, EditText{"Speiseltg-2"});
    ed.Close(CloseWay::Ok);
    ASSERT_TRUE(ed.View().close);
    ed.End();
    // The refused deletion must leave no trace: the stamp is not marked dead and the link still
    // holds from both sides.
    EXPECT_FALSE(sp->Stempeltot);
    EXPECT_EQ(sp->StempelA, gleis);
    EXPECT_EQ(gleis->StempelA, sp);

    // A new busbar named after one that exists opens as a double and cannot close so.
    stempel(TEArt::Sammelschiene, "SSS-UW1", true);
    TStempel* neu = stempel(TEArt::Sammelschiene, "SSS-UW1", false);
    ed.Begin(*neu, doc.StempelKette, doc.StempelZaehler);
    // The field is marked on opening, before anything is typed.
    EXPECT_TRUE(ed.View()[StampCtl::EditZeiBezText].silver);
    // Leaves only the message that closing itself produces for the comparison below.
    ed.ClearMessages();
    ed.Close(CloseWay::Ok);
    EXPECT_FALSE(ed.View().close);
    EXPECT_EQ(MessageTexts(ed.View().messages), std::vector<std::string>{"Die doppelte Bezeichnung ist noch zu ändern!"});
    ed.Text(StampCtl::EditZeiBezText, EditText{"SSS-UW2"});
    ed.Close(CloseWay::Ok);
    EXPECT_TRUE(ed.View().close);
    ed.End();
    // Appended only once its name is unique, so the final check finds no double.
    doc.StempelAdd(neu);
    EXPECT_EQ(PlanPruefen(doc), std::vector<std::string>{});
}

// Gives a stamp a link to itself and expects loading to remove it, so that repeated drawing cannot
// move the stamp.
TEST_F(PlanSoundness, AStampLinkedToItselfIsUnlinkedOnLoadingAndStaysPut) {
    PlanDocument doc(host);
    TStempel* a = doc.NewStempel();
    a->FIndex = doc.NeuerStempelIndex();
    a->BezText.t = "SSS-1";
    a->ZeiArt = TEArt::Sammelschiene;
    a->StempelArtSetzen();
    doc.StempelAdd(a);
    // A link is held three ways: as text made of the side and the identifier, as a pointer, and as
    // the side with the name, here "A" and "SSS-1". All three are set, so the link is complete and
    // only its target is wrong.
    a->StempCFF = "A" + a->FIndex;
    a->StempelC = a;
    a->StempCBez = "ASSS-1";
    EXPECT_FALSE(PlanPruefen(doc).empty());
    auto again = reopened(doc);
    // The plan has just the one stamp, so it is the head of the chain.
    TStempel& b = *again->StempelKette;
    // Pointer and text must both be gone; a text left behind would be written out again with the
    // next save.
    EXPECT_EQ(b.StempelC, nullptr);
    EXPECT_TRUE(b.StempCFF.empty());
    const TPoint m{b.ZeiL.ZeiMX, b.ZeiL.ZeiMY};
    // Drawn several times, because a small shift at each drawing would add up and show.
    for (int i = 0; i < 3; ++i) {
        NullCanvas canvas;
        PaintPlan(*again, canvas, 3.0);
    }
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((TPoint{b.ZeiL.ZeiMX, b.ZeiL.ZeiMY}), m);
    EXPECT_EQ(PlanPruefen(*again), std::vector<std::string>{});
}

// Damages one sound plan in one way at a time and expects exactly one finding, then repairs it.
TEST_F(PlanSoundness, TheCheckNamesEachKindOfFault) {
    PlanDocument doc(host);
    doc.NeuesModell();
    ASSERT_EQ(PlanPruefen(doc), std::vector<std::string>{});
    TSignal& s = *doc.Signalkette;
    TStrecke& l = *doc.StreckeKette;
    TTeilVerb& t = *doc.TVKette;
    // Each mend must restore a sound plan, since the next case starts from it. Where a list is
    // shortened its count goes with it, so that the count does not add a second finding.
    struct Case {
        const char* fault;
        std::function<void()> damage, mend;
        const char* finding;
    } cases[] = {
        {"cable partner itself", [&] { s.KabelNachbar = &s; }, [&] { s.KabelNachbar = nullptr; },
         ": Kabelpartner ist das Signal selbst"},
        {"reference itself", [&] { l.StreckeBezugObj = &l; }, [&] { l.StreckeBezugObj = nullptr; },
         ": Bezugsstrecke ist die Strecke selbst"},
        {"one boundary", [&] { t.TVAbschnitt.resize(1); t.TVAbschnittZahl = 1; },
         [&] { t.TVAbschnitt.resize(2); t.TVAbschnittZahl = 2; }, ": weniger als zwei Grenzen"},
        {"identifier twice", [&] { s.FIndex = s.FSINachF->FIndex; }, [&] { s.FIndex = "SI1"; }, ": Kennung doppelt"},
        {"count off", [&] { doc.Schriftfeld->GVAnzahl = 5; }, [&] { doc.Schriftfeld->GVAnzahl = 2; },
         "Gesamtverbindungen zählt 5 bei 2 Einträgen"},
        {"far position", [&] { s.NAxrF = -200000; }, [&] { s.NAxrF = 0; }, "außerhalb der Zeichenfläche"},
    };
    for (const Case& c : cases) {
        c.damage();
        const auto f = PlanPruefen(doc);
        // An assertion, as f[0] is read next. One fault must not set off further findings either.
        ASSERT_EQ(f.size(), 1u) << c.fault;
        EXPECT_NE(f[0].find(c.finding), std::string::npos) << c.fault << ": " << f[0];
        c.mend();
        // Shows that the repair worked, so a fault cannot leak into the next case.
        EXPECT_EQ(PlanPruefen(doc), std::vector<std::string>{}) << c.fault;
    }
}

} // namespace
