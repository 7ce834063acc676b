// Links between stamp ends and the stem reference of a current sketch.
#include "core/base/recording_canvas.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/stamp/stamp_links.h"
#include "plan_test_support.h"
#include "stamp_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beb;

namespace {

// GoogleTest builds a fresh fixture for each test, so no links or stamps carry over. Members are
// initialised in declaration order: doc takes host, so host must stay declared above it.
struct StampLinks : ::testing::Test {
    DefaultHost host = beb::test::FixedHost();
    beb::test::RecordingMessages msg;
    PlanDocument doc{host};

    // A stamp as the plan window makes one, appended to the chain.
    TStempel& add(TEArt art, const std::string& name, std::int32_t x, std::int32_t y) {
        return addTo(doc, art, name, x, y);
    }
    // Static, with the document as a parameter, so that tests which build a further PlanDocument
    // can fill that one instead of the fixture's doc.
    static TStempel& addTo(PlanDocument& doc, TEArt art, const std::string& name, std::int32_t x, std::int32_t y) {
        return beb::test::NeuerStempel(doc, art, name, x, y);
    }
};

// These three read the coordinates stored in ZeiL and work nothing out. A check through them
// therefore shows whether a call really wrote the new position into the stamp.
TPoint A(const TStempel& s) { return {s.ZeiL.ZeiAX, s.ZeiL.ZeiAY}; }
TPoint C(const TStempel& s) { return {s.ZeiL.ZeiCX, s.ZeiL.ZeiCY}; }
TPoint M(const TStempel& s) { return {s.ZeiL.ZeiMX, s.ZeiL.ZeiMY}; }

} // namespace

// B and D lie on the lines from the middle to A and C, 3 mm out. With M (100,50) and angle 0, B is
// (103,50). At 135 degrees, 3 mm gives about 2.12 each way, so D is (97.88, 52.12), rounded to
// (98,52).
TEST_F(StampLinks, PartnerPoints) {
    TStempel& g = add(TEArt::UfwGleis, "G", 100, 50); // A (140,50), C (58,92)
    // Both angles are written out because B and D are derived from them; the expected points below
    // hold for 0 and 135 degrees.
    g.ZeiL.ZeiAWinkel = 0;
    g.ZeiL.ZeiCWinkel = 135;
    struct Case {
        char letter;
        TPoint p;
    } cases[] = {{'A', {140, 50}}, {'B', {103, 50}}, {'C', {58, 92}}, {'D', {98, 52}}};
    for (const Case& c : cases) EXPECT_EQ(PartnerPunkt(g, c.letter), c.p) << c.letter;
    // A letter that is no stamp end yields an empty result, not a point at the origin, so callers
    // must test the result before using it.
    EXPECT_FALSE(PartnerPunkt(g, 'E'));
}

TEST_F(StampLinks, FeederOnASectionFollowsItOnceThePlanIsBroughtUpToDate) {
    TStempel& g = add(TEArt::UfwGleis, "OltgGleis-1", 100, 50);
    TStempel& f = add(TEArt::UfwSp, "Speiseltg-1", 60, 20);
    // An entry is the partner's end letter, a hyphen and the partner's name. The name may contain
    // hyphens itself, as here, so only the first one separates.
    ASSERT_TRUE(NachbarWaehlen(doc.StempelKette, f, 'A', "B-OltgGleis-1"));
    EXPECT_EQ(A(f), (TPoint{103, 50}));
    EXPECT_TRUE(f.ZeiL.KlemmeA);
    EXPECT_EQ(f.StempelA, &g);
    // Each link is kept three ways on both stamps: a pointer, the end letter plus the partner's
    // FIndex, and the end letter plus its name without the hyphen. The letter is that of the
    // partner's end, so f's A holds "B…" and g's B holds "A…".
    EXPECT_EQ(f.StempAFF, "B" + g.FIndex);
    EXPECT_EQ(f.StempABez, "BOltgGleis-1");
    EXPECT_EQ(g.StempelB, &f);
    EXPECT_EQ(g.StempBFF, "A" + f.FIndex);
    EXPECT_EQ(g.StempBBez, "ASpeiseltg-1");

    g.Schieben(0, 0, 10, 0);
    // Cleared by hand so that the last check proves Nachziehen sets the terminal again, and does
    // not merely find it left over from linking.
    f.ZeiL.KlemmeA = false;
    RecordingCanvas rc;
    PaintPlan(doc, rc, 3); // drawing moves nothing
    EXPECT_EQ(A(f), (TPoint{103, 50}));
    doc.Nachziehen(); // as after every edit
    EXPECT_EQ(A(f), (TPoint{113, 50}));
    EXPECT_TRUE(f.ZeiL.KlemmeA);
}

// A busbar's A and C ends lie 9 mm either side of its middle. The C of b2 goes onto the A of b1 at
// 109, so its middle lands at 109 + 9 = 118. After the shift by (5,7) that A is at 114 and the
// middle at 123.
TEST_F(StampLinks, BusbarLinkedAtCStandsEighteenRightOfItsPartner) {
    TStempel& b1 = add(TEArt::Sammelschiene, "SSS-1", 100, 50);
    TStempel& b2 = add(TEArt::Sammelschiene, "SSS-2", 300, 80);
    ASSERT_TRUE(NachbarWaehlen(doc.StempelKette, b2, 'C', "A-SSS-1"));
    EXPECT_EQ(M(b2), (TPoint{118, 50}));
    b1.Schieben(0, 0, 5, 7);
    DatenStempelAktu(doc.StempelKette);
    EXPECT_EQ(M(b2), (TPoint{123, 57}));
    EXPECT_EQ(A(b2), (TPoint{132, 57}));
    EXPECT_EQ(C(b2), (TPoint{114, 57}));
    EXPECT_FALSE(b2.ZeiL.KlemmeC);
}

// An end that follows a partner at the edge of the plan's range (±100000 mm)
// stays within it: when linked (with a note for the dialog), on every update
// and on reading (with a note).
TEST_F(StampLinks, FollowingEndsStayWithinTheRowOfAPlace) {
    // folgte is the coordinate the partner asks for before it is held at 100000. Row one: 99990 +
    // 9 to the partner's A, + 9 to the follower's middle = 100008. Row two: 99980 + 50 = 100030.
    // Row three: 100000 + 3 to the busbar's B = 100003. Row one names ZeiMX because a busbar
    // linked at C is placed by its middle.
    struct Case {
        TEArt art, partnerArt;
        char end, partnerEnd;
        std::int32_t partnerM;
        const char* feld; // the field held, as the notes name it
        std::int64_t folgte;
    } const cases[] = {
        {TEArt::Sammelschiene, TEArt::Sammelschiene, 'C', 'A', 99990, "ZeiMX", 100008},
        {TEArt::UfwSp, TEArt::UfwGleis, 'A', 'B', 99980, "ZeiAX", 100030}, // B: 50 mm beside M
        {TEArt::UfwSp, TEArt::Sammelschiene, 'C', 'B', 100000, "ZeiCX", 100003},
    };
    const auto notiz = [](const TStempel& e, const Case& c, std::int64_t folgte) {
        return "Stempel " + e.FIndex + ": ZeiL." + c.feld + " folgte seinem Partner nach " + std::to_string(folgte) +
               ", außerhalb -100000 … 100000 mm; gesetzt auf 100000.";
    };
    // Walks the whole chain, so the partner is checked as well as the follower, at its A, middle
    // and C.
    const auto innen = [](const PlanDocument& d) {
        for (const TStempel* s = d.StempelKette; s; s = s->FStempelNachF)
            for (std::int32_t v : {s->ZeiL.ZeiAX, s->ZeiL.ZeiMX, s->ZeiL.ZeiCX})
                EXPECT_TRUE(v >= -100000 && v <= 100000) << s->FIndex << ": " << v;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feld);
        PlanDocument plan(host);
        TStempel& p = addTo(plan, c.partnerArt, "P", 100, 50);
        TStempel& e = addTo(plan, c.art, "E", 300, 80);
        p.ZeiL.ZeiMX = c.partnerM;
        p.ZeiL.ZeiAWinkel = 0;
        // Puts the section's B 50 mm from its middle. With the angle at 0 the whole distance
        // counts in x, which carries B past the edge although the middle is still inside.
        p.ZeiL.ZeiAB = 50;
        p.RahmenSetzNeu();
        std::vector<std::string> gehalten;
        ASSERT_TRUE(NachbarWaehlen(plan.StempelKette, e, c.end, std::string(1, c.partnerEnd) + "-P", &gehalten));
        // Compares the whole list, so linking must give exactly one note; a second one for the
        // same end would fail here.
        EXPECT_EQ(gehalten, std::vector<std::string>{notiz(e, c, c.folgte)});
        plan.Nachziehen();
        innen(plan);
        // A file in which the partner lies further out: read with the note.
        p.ZeiL.ZeiMX -= 5;
        p.RahmenSetzNeu();
        plan.Nachziehen();
        // The partner goes back out without another Nachziehen, so the follower keeps the place it
        // had for the nearer partner. In the third case its C was brought to 99995 + 3 = 99998;
        // reading has to pull it to 100003 and hold it at 100000.
        p.ZeiL.ZeiMX += 5;
        p.RahmenSetzNeu();
        PlanDocument back(host);
        const LoadResult res = ReadPlan(back, WritePlan(plan), msg);
        // Then the stamps, far off the sheet, are moved onto it, each with a note.
        ASSERT_FALSE(res.regelHinweise.empty());
        // The note about following must come first, before those about moving stamps onto the
        // sheet. The assertion above stops the test on an empty list, where front() would be
        // undefined.
        EXPECT_EQ(res.regelHinweise.front(), notiz(e, c, c.folgte));
        for (std::size_t i = 1; i < res.regelHinweise.size(); ++i)
            EXPECT_NE(res.regelHinweise[i].find("auf das Blatt verschoben"), std::string::npos);
        innen(back);
    }
}

// BezugSetzen takes the stamp's own end first and the partner's end second. The stamp passed in is
// the one that snaps. Later checks compare with the partner's current point: f1's C has left
// (188,62) for the busbar's A at (109,50) before f2 is linked to it.
TEST_F(StampLinks, LinkTimeSnappingByKinds) {
    TStempel& s = add(TEArt::Sammelschiene, "SSS-1", 100, 50); // A (109,50)
    TStempel& f1 = add(TEArt::UfwSp, "F1", 200, 50);           // A (240,50), C (188,62)
    TStempel& f2 = add(TEArt::UfwSp, "F2", 300, 80);
    TStempel& f3 = add(TEArt::UfwSp, "F3", 400, 80);
    TStempel* z = doc.StempelKette;
    // A feeder's C onto a busbar's end, with a terminal.
    BezugSetzen(z, f1, "SSS-1", 'C', 'A');
    EXPECT_EQ(C(f1), A(s));
    EXPECT_TRUE(f1.ZeiL.KlemmeC);
    // Feeder to feeder: A onto the other's C (no terminal), C onto the other's A.
    BezugSetzen(z, f2, "F1", 'A', 'C');
    EXPECT_EQ(A(f2), C(f1));
    EXPECT_FALSE(f2.ZeiL.KlemmeA);
    BezugSetzen(z, f3, "F1", 'C', 'A');
    EXPECT_EQ(C(f3), A(f1));
    // An unknown name or a malformed entry links nothing.
    BezugSetzen(z, f3, "nichts", 'A', 'B');
    EXPECT_EQ(f3.StempelA, nullptr);
    EXPECT_FALSE(NachbarWaehlen(z, f3, 'A', "B"));
    // F1 exists, so it is the letter X alone that makes this entry fail.
    EXPECT_FALSE(NachbarWaehlen(z, f3, 'A', "X-F1"));
}

// One end holds one partner. When f's A moves from G1 to G2, G1's B must be emptied in pointer and
// text, or G1 would go on naming a stamp that no longer refers to it.
TEST_F(StampLinks, RelinkingAnEndDropsTheOldMirror) {
    TStempel& g1 = add(TEArt::UfwGleis, "G1", 100, 50);
    TStempel& g2 = add(TEArt::UfwGleis, "G2", 200, 50);
    TStempel& f = add(TEArt::UfwSp, "F", 60, 20);
    BezugSetzen(doc.StempelKette, f, "G1", 'A', 'B');
    BezugSetzen(doc.StempelKette, f, "G2", 'A', 'D');
    EXPECT_EQ(f.StempelA, &g2);
    EXPECT_EQ(g1.StempelB, nullptr);
    EXPECT_EQ(g1.StempBFF, "");
    EXPECT_EQ(g2.StempelD, &f);
}

TEST_F(StampLinks, UnlinkingClearsOnlyThePartnersMirrorEnd) {
    TStempel& g = add(TEArt::UfwGleis, "G", 100, 50);
    TStempel& g2 = add(TEArt::UfwGleis, "G2", 300, 50);
    TStempel& f = add(TEArt::UfwSp, "F", 60, 20);
    BezugSetzen(doc.StempelKette, g, "G2", 'C', 'A');
    BezugSetzen(doc.StempelKette, f, "G", 'A', 'B');
    // Called on the feeder, yet it clears both sides. The partner's end to clear is the one linked
    // to this A, so g's link at C to G2 has to remain.
    LinkLoesen(f, 'A');
    EXPECT_EQ(g.StempelB, nullptr);
    EXPECT_EQ(g.StempBFF, "");
    EXPECT_EQ(g.StempBBez, "");
    EXPECT_EQ(f.StempelA, nullptr);
    EXPECT_EQ(f.StempAFF, "");
    EXPECT_EQ(g.StempelC, &g2);
    EXPECT_EQ(g.StempCFF, "A" + g2.FIndex);
    // Gegnerweg itself clears the named end whatever it holds.
    Gegnerweg('C', g);
    EXPECT_EQ(g.StempelC, nullptr);
    EXPECT_EQ(g.StempCBez, "");
}

// The links are dissolved while g is still in the chain, and only then is it marked dead and taken
// out. Afterwards the loop uses g's address for comparison and reads nothing from it.
TEST_F(StampLinks, DeletedStampLeavesNoLinkBehindAcrossSaveAndLoad) {
    TStempel& g = add(TEArt::UfwGleis, "G", 100, 50);
    TStempel& p1 = add(TEArt::UfwGleis, "P1", 200, 50);
    TStempel& p2 = add(TEArt::UfwGleis, "P2", 300, 50);
    TStempel& p3 = add(TEArt::UfwSp, "P3", 60, 20);
    TStempel* z = doc.StempelKette;
    BezugSetzen(z, p1, "G", 'A', 'C');
    BezugSetzen(z, p2, "G", 'B', 'D');
    BezugSetzen(z, p3, "G", 'A', 'B');
    // A one-sided link as a damaged file may leave it.
    p2.StempelC = &g;
    // g's own A end knows nothing of this link, so going through g's four ends would miss it. It
    // is found only by searching the stamps of the chain for ends that point at g.
    p2.StempCFF = "A" + g.FIndex;

    LinksZumStempelLoesen(z, g);
    g.Stempeltot = true;
    doc.StempelListeRaus(&g);
    for (TStempel* s : {&p1, &p2, &p3})
        for (char e : {'A', 'B', 'C', 'D'}) {
            EXPECT_NE(EndPartner(*s, e), &g) << s->BezText.t << e;
            EXPECT_EQ(EndLinkText(*s, e), "") << s->BezText.t << e;
        }

    const auto bytes = WritePlan(doc);
    PlanDocument back(host);
    ReadPlan(back, bytes, msg);
    EXPECT_TRUE(msg.texts.empty());
}

// Pointers cannot be carried in a file, so reading must resolve each link anew to the stamps of
// the new document. The test finds them by chain order: the section was added first, the feeder
// second.
TEST_F(StampLinks, LinksSurviveSaveAndLoad) {
    add(TEArt::UfwGleis, "G", 100, 50);
    TStempel& f = add(TEArt::UfwSp, "F", 60, 20);
    BezugSetzen(doc.StempelKette, f, "G", 'A', 'B');
    PlanDocument back(host);
    ReadPlan(back, WritePlan(doc), msg);
    TStempel* g2 = back.StempelKette;
    TStempel* f2 = g2->FStempelNachF;
    EXPECT_EQ(f2->StempelA, g2);
    EXPECT_EQ(g2->StempelB, f2);
    EXPECT_TRUE(msg.texts.empty());
}

// Index 0 stands for end A, 1 for B and 2 for C. A feeder's A is offered section ends and another
// feeder's B; its C is offered busbar ends and another feeder's A. The feeder itself is not
// listed, nor is F2's C, which is not free.
TEST_F(StampLinks, DialogViewOfTheLinkControls) {
    add(TEArt::Sammelschiene, "SSS-1", 100, 50);
    TStempel& g = add(TEArt::UfwGleis, "G", 200, 50);
    TStempel& f2 = add(TEArt::UfwSp, "F2", 300, 80);
    TStempel& f = add(TEArt::UfwSp, "F", 60, 20);
    f2.IstZC = false; // only f2's A and B are free
    const LinkView v0 = ZeiFrei(f, doc.StempelKette);
    EXPECT_EQ(v0.candidates[0], (std::vector<std::string>{"A-G", "B-G", "C-G", "D-G", "B-F2"}));
    EXPECT_EQ(v0.candidates[2], (std::vector<std::string>{"A-SSS-1", "B-SSS-1", "C-SSS-1", "D-SSS-1", "A-F2"}));
    EXPECT_TRUE(v0.candidates[1].empty());
    EXPECT_TRUE(v0.comboVisible[0]);
    EXPECT_TRUE(v0.comboVisible[2]);
    EXPECT_FALSE(v0.buttonVisible[0]);

    NachbarWaehlen(doc.StempelKette, f, 'A', "B-G");
    // A LinkView is a snapshot, so it has to be fetched again after linking. A linked end swaps
    // its combo box for a release button and locks its coordinate fields, while the free C end
    // stays editable.
    const LinkView v1 = ZeiFrei(f, doc.StempelKette);
    EXPECT_FALSE(v1.comboVisible[0]);
    EXPECT_TRUE(v1.buttonVisible[0]);
    EXPECT_EQ(v1.buttonCaption[0], "B-G lösen");
    EXPECT_FALSE(v1.fieldsAEnabled);
    EXPECT_TRUE(v1.fieldsCEnabled);
    // The section's B end is taken now and shows its button and label.
    EXPECT_EQ(std::count(v1.candidates[0].begin(), v1.candidates[0].end(), "B-G"), 0);
    const LinkView vg = ZeiFrei(g, doc.StempelKette);
    EXPECT_TRUE(vg.labelNachbarB);
    EXPECT_EQ(vg.buttonCaption[1], "A-F lösen");
}

// NameAendern changes the stamp alone; BezeichnungWeitergeben then carries the name on. It
// replaces the old name where it stands whole: after a hyphen, after an end letter, or as a stem
// reference. "UW10" merely begins with it and stays.
TEST_F(StampLinks, RenamingCarriesTheNewNameIntoWholeNamesOnly) {
    TStempel& e = add(TEArt::Sammelschiene, "UW1", 100, 50);
    TStempel& s1 = add(TEArt::UfwSp, "SSS-UW1", 10, 10);
    TStempel& s2 = add(TEArt::UfwSp, "UW10", 20, 10);
    TStempel& s3 = add(TEArt::UfwGleis, "X", 30, 10);
    s3.StStammBez = "UW1";
    s3.StempCBez = "AUW1";
    s3.StempDBez = "ASSS-UW1";
    TStempel& s4 = add(TEArt::UfwGleis, "UW2", 40, 10);
    TStempel& s5 = add(TEArt::UfwGleis, "UW1", 50, 10);
    EXPECT_TRUE(NameAendern(doc.StempelKette, e, "UW2"));
    EXPECT_EQ(s1.BezText.t, "SSS-UW1") << "a keystroke carries nothing";
    EXPECT_TRUE(BezeichnungWeitergeben(doc.StempelKette, e, "UW1", "UW2"));
    EXPECT_EQ(e.BezText.t, "UW2");
    EXPECT_EQ(s1.BezText.t, "SSS-UW2");
    EXPECT_EQ(s2.BezText.t, "UW10");
    EXPECT_EQ(s3.StStammBez, "UW2");
    EXPECT_EQ(s3.StempCBez, "AUW2");
    EXPECT_EQ(s3.StempDBez, "ASSS-UW2");
    EXPECT_EQ(s4.BezText.t, "UW2");
    EXPECT_EQ(s5.BezText.t, "UW1") << "another stamp of the old name keeps it";
}

// An empty old name matches every unnamed stamp, so text cannot tell whose link is meant. The
// pointer decides: f points at e and its "B" becomes "BG", while f2 points at the other section
// and keeps "D".
TEST_F(StampLinks, RenamingFromAnEmptyNameTouchesOnlyOwnLinks) {
    TStempel& e = add(TEArt::UfwGleis, "", 100, 50);
    TStempel& other = add(TEArt::UfwGleis, "", 200, 50);
    TStempel& f = add(TEArt::UfwSp, "F", 60, 20);
    TStempel& f2 = add(TEArt::UfwSp, "F2", 60, 90);
    // Links made while both sections had no name: the designation is the letter alone.
    BezugSetzen(doc.StempelKette, f, "", 'A', 'B');
    EXPECT_EQ(f.StempelA, &other); // both matched; the last one in the chain stays
    EXPECT_EQ(e.StempelB, nullptr);
    BezugSetzen(doc.StempelKette, f2, "", 'A', 'D');
    // The pointers are set by hand because linking by the empty name ends at the last match, and
    // the test needs one feeder on each section.
    f.StempelA = &e;
    f2.StempelA = &other;
    f.StStammBez.clear();
    NameAendern(doc.StempelKette, e, "G");
    BezeichnungWeitergeben(doc.StempelKette, e, "", "G");
    EXPECT_EQ(f.StempABez, "BG");
    EXPECT_EQ(f2.StempABez, "D");  // names the other unnamed section
    EXPECT_EQ(f.StStammBez, "");   // an open stem reference stays open
}

TEST_F(StampLinks, StemReferenceAndSwitchingItsParts) {
    TStempel& stem = add(TEArt::Sammelschiene, "SSS-UW", 200, 120);
    TStempel& teil = add(TEArt::UfwGleis, "G", 10, 10);
    TStempel& frei = add(TEArt::Anmerkung, "Text", 10, 10);
    // An empty reference is the open state, in which the combo box offers a choice and
    // StammWaehlen takes effect.
    teil.StStammBez.clear();

    StemView v = ZeiStammFrei(doc.StempelKette, stem);
    EXPECT_TRUE(v.comboVisible);
    EXPECT_EQ(v.comboItems, std::vector<std::string>{"Bezug = SSS-UW"});
    // The same index means different things: for a possible stem, entry 0 makes it the stem,
    // stored as the word "Stamm"; for a part, entry 0 means no reference and the stem's name
    // follows at 1.
    StammWaehlen(stem, 0, v.comboItems[0]);
    EXPECT_EQ(stem.StStammBez, "Stamm");
    v = ZeiStammFrei(doc.StempelKette, stem);
    EXPECT_TRUE(v.isStem);
    EXPECT_FALSE(v.comboVisible);
    EXPECT_EQ(v.buttonSkizzeCaption, "Skizze vom SSS-UW speichern");
    EXPECT_EQ(v.UfwName, "SSS-UW");
    EXPECT_EQ(v.UfwXX, 200);
    EXPECT_EQ(v.UfwYY, 120);

    v = ZeiStammFrei(doc.StempelKette, teil);
    EXPECT_EQ(v.comboItems, (std::vector<std::string>{"kein Stammbezug", "SSS-UW"}));
    StammWaehlen(teil, 1, "SSS-UW");
    EXPECT_EQ(teil.StStammBez, "SSS-UW");
    StammWaehlen(teil, 0, "kein Stammbezug"); // acts only while open
    EXPECT_EQ(teil.StStammBez, "SSS-UW");
    EXPECT_EQ(ZeiStammFrei(doc.StempelKette, teil).buttonStammCaption, "Bezug SSS-UW lösen");
    EXPECT_EQ(ZeiStammFrei(doc.StempelKette, frei).buttonStammCaption, "Bezug zuordnen");

    frei.BezText.ist = false; // not assigned: never switched
    // The first call turns the stem and its part off, the second turns both on again. Membership
    // comes from StStammBez holding the stem's name, which frei does not have.
    StammTeileSchalten(doc.StempelKette, stem);
    EXPECT_FALSE(stem.BezText.ist);
    EXPECT_FALSE(teil.BezText.ist);
    StammTeileSchalten(doc.StempelKette, stem);
    EXPECT_TRUE(stem.BezText.ist);
    EXPECT_TRUE(teil.BezText.ist);
    EXPECT_FALSE(frei.BezText.ist);

    StammLoesen(frei);
    EXPECT_EQ(frei.StStammBez, "");
}
