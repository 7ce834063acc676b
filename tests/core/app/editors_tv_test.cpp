#include "core/app/editor_registry.h"
#include "tvdlg_support.h"

#include <gtest/gtest.h>

using namespace beb;
using beb::test::TVDialogPlan;

// The TV dialog as the registry opens it: on the TV the pick chooses, its
// controls by number, the matrix asked for as the coupling-matrix window,
// and the end handing the TV back as the form does after its modal loop.
TEST(TVEditorEntry, OpensOnThePickedTVAndEndsAsTheForm) {
    TVDialogPlan p;
    TTeilVerb* eins = p.tv("1", p.A, p.B, p.st);
    TTeilVerb* zwei = p.tv("2", p.C, p.D, p.st);
    p.doc.TVIst = {true, true, false, false, false};
    const EditorEntry* entry = EditorByForm("TTVElemEdit");
    ASSERT_NE(entry, nullptr);
    PrintSettings settings = kStandardPrintSettings;
    EditorContext ctx{p.doc, p.host, p.msg, settings, zwei, {}};
    ctx.pick = [](std::uint32_t n) { return n - 1; };
    std::unique_ptr<EditorSession> s = entry->open(ctx);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(zwei->Marked());
    EXPECT_FALSE(eins->Marked());

    AnyEditor& e = s->Editor();
    ASSERT_EQ(e.Count(), std::size_t(TVCtl::Count));
    EXPECT_EQ(e.Name(std::size_t(TVCtl::ButtonMatrix)), "ButtonMatrix");
    EXPECT_EQ(e.View().caption, "Teilverbindung Signale ändern (Objekt: TV2) max Anzahl [2] ");
    e.Click(std::size_t(TVCtl::ButtonMatrix));
    EXPECT_EQ(s->ChildAsked(), "TMatteDialog");
    e.Check(std::size_t(TVCtl::CBKS1), false);
    EXPECT_EQ(s->ChildAsked(), "");
    // A cell through the numbered verbs, refused with one message.
    e.ClearMessages();
    e.Cell(std::size_t(TVCtl::KabelAbstand), 1, 6, -1, "2147483647");
    EXPECT_EQ(MessageTexts(e.View().messages),
              std::vector<std::string>{"Eingabe zu groß (max 10000 m); es bleibt 4"});
    e.ClearMessages();
    e.Choose(std::size_t(TVCtl::CBTVNr), 2, "3 frei");
    e.Close(CloseWay::Ok);
    EXPECT_TRUE(e.View().close);
    s->End(true);
    EXPECT_FALSE(zwei->Marked());
    EXPECT_EQ(zwei->TV, "3");
    EXPECT_EQ(p.doc.TVIst, (std::vector<bool>{true, false, true, false, false}));
}

TEST(TVEditorEntry, APlanWithoutTVsOffersNothing) {
    TVDialogPlan p;
    PrintSettings settings = kStandardPrintSettings;
    EditorContext ctx{p.doc, p.host, p.msg, settings, {}, {}};
    EXPECT_EQ(EditorByForm("TTVElemEdit")->open(ctx), nullptr);
}
