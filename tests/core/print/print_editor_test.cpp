#include "core/print/options_editor.h"
#include "core/print/print_editor.h"

#include <gtest/gtest.h>

namespace beb {
namespace {

// A 600 dpi printer; sizes in mm, offsets in printer pixels.
PrinterCaps printer(int sheetW, int sheetH, int printW, int printH, int offX, int offY) {
    PrinterCaps c;
    c.LogPixelsX = c.LogPixelsY = 600;
    c.PhysicalWidth = int(sheetW * 600 / 25.4 + 0.5);
    c.PhysicalHeight = int(sheetH * 600 / 25.4 + 0.5);
    c.HorzSize = printW;
    c.VertSize = printH;
    c.PhysicalOffsetX = offX;
    c.PhysicalOffsetY = offY;
    c.Name = "Plotter A0";
    return c;
}

TEST(PrintEditor, MarginsFollowThePrinterOffsetsAndPrintableArea) {
    const struct {
        int sheetW, printW, offX, offY;
        int linker, oberer;
        TRect rand;
    } cases[] = {
        {210, 200, 100, 0, 4, 0, {20, 5, 6, 5}},     // offset 100 px: 4 mm, binding margin stays
        {210, 203, 100, 0, 4, 0, {20, 5, 5, 5}},     // 3 is not more than 5
        {420, 380, 600, 0, 24, 0, {25, 5, 16, 5}},   // offset beyond the binding margin
        {210, 200, 0, 200, 0, 8, {20, 8, 10, 5}},    // top offset taken as it is, no +1
    };
    for (const auto& c : cases) {
        PrintSettings s;
        PrintDialogEditor e(s);
        e.Edit(420, 297, false, printer(c.sheetW, 297, c.printW, 292, c.offX, c.offY));
        EXPECT_EQ(e.linkerRand, c.linker) << c.offX;
        EXPECT_EQ(e.obererRand, c.oberer) << c.offY;
        EXPECT_EQ(e.VSRand, c.rand) << c.sheetW << " " << c.printW << " " << c.offX;
        const PrintLayout l = e.Layout();
        EXPECT_EQ(l.VSRand, c.rand);
        EXPECT_EQ(l.linkerRand, c.linker);
    }
}

TEST(PrintEditor, BindingMarginKeepsWhatAnEarlierPrinterRaisedItTo) {
    PrintSettings s;
    PrintDialogEditor e(s);
    e.Edit(420, 297, false, printer(420, 297, 380, 280, 600, 0));
    EXPECT_EQ(e.VSRand.Left, 25);
    e.DruckerAbfrage(printer(420, 297, 380, 280, 0, 0));
    EXPECT_EQ(e.VSRand.Left, 25);
}

TEST(PrintEditor, QueryShowsFiguresAndCaptions) {
    PrintSettings s;
    PrintDialogEditor e(s);
    e.Edit(594, 420, true, printer(841, 594, 830, 580, 100, 100));
    EXPECT_EQ(e.BlattBreite, 841);
    EXPECT_EQ(e.BlattHoehe, 594);
    const auto& v = e.view();
    EXPECT_EQ(v.DruckButton, "vom Plan 594x420 Bereich 841x594 plotten");
    EXPECT_EQ(v.Blattgroesse, "Blattgröße: 841x594");
    EXPECT_EQ(v.Druckbereich, "Druckbereich: 594x420");
    EXPECT_EQ(v.Aufloesung, "Auflösung: 600x600dpi");
    EXPECT_EQ(v.RandLinks, "Rand links: 4");
    EXPECT_EQ(v.MaxDruckhoehe, "max Druckhöhe: 580");
    EXPECT_EQ(v.DruckerEinrichten, "Plotter A0 Plottformat einrichten oder Drucker wählen");
    EXPECT_TRUE(e.Layout().DrGrafListe);
}

TEST(PrintEditor, PrinterKindSetsTheTextFactor) {
    PrintSettings s;
    s.SchriftFaktor = 1.3; // the initial factor never survives the first query
    PrintDialogEditor e(s);
    const PrinterCaps caps = printer(420, 297, 400, 280, 0, 0);
    e.DruckerAbfrage(caps);
    EXPECT_EQ(e.view().RGDrucker, 1);
    EXPECT_EQ(s.SchriftFaktor, 1.2);
    EXPECT_EQ(e.view().SchriftFaktor, "1,2");

    e.RGDruckerClick(0, caps);
    EXPECT_EQ(s.DruckerArt, 2);
    EXPECT_EQ(s.SchriftFaktor, 2.3);
    EXPECT_EQ(e.view().SchriftFaktor, "2,3");
    e.RGDruckerClick(1, caps);
    EXPECT_EQ(s.DruckerArt, 1);
    EXPECT_EQ(s.SchriftFaktor, 1.2);

    // A typed factor stays over later openings while the kind is unchanged.
    EXPECT_TRUE(e.EditSchriftFaktorChange("1,5"));
    e.Edit(420, 297, false, caps);
    EXPECT_EQ(s.SchriftFaktor, 1.5);
    EXPECT_EQ(e.view().SchriftFaktor, "1,5");

    // A plotter kind read from the settings file selects "Plotter".
    PrintSettings p;
    p.DruckerArt = 2;
    PrintDialogEditor ep(p);
    ep.DruckerAbfrage(caps);
    EXPECT_EQ(ep.view().RGDrucker, 0);
    EXPECT_EQ(p.SchriftFaktor, 2.3);
}

TEST(PrintEditor, TextFactorThatIsNoNumberKeepsThePreviousOne) {
    PrintSettings s;
    PrintDialogEditor e(s);
    for (const char* bad : {"", ",", "0", "1,2,3", "abc", "5000"}) {
        EXPECT_FALSE(e.EditSchriftFaktorChange(bad)) << bad;
        EXPECT_FALSE(e.view().SchriftFaktorOk);
        EXPECT_EQ(s.SchriftFaktor, 1.2) << bad;
    }
    EXPECT_TRUE(e.EditSchriftFaktorChange("2,"));
    EXPECT_EQ(s.SchriftFaktor, 2.0);
    EXPECT_TRUE(e.view().SchriftFaktorOk);
}

TEST(PrintEditor, PlotSizeIsCutToItsLimit) {
    PrintSettings s;
    PrintDialogEditor e(s);
    e.NEmaxGrenzeXChange("2000");
    EXPECT_EQ(s.maxGrenzeX, 1600);
    EXPECT_EQ(e.view().maxGrenzeX, "1600");
    e.NEmaxGrenzeYChange("1300");
    EXPECT_EQ(s.maxGrenzeY, 1200);
    EXPECT_EQ(e.view().maxGrenzeY, "1200");
    e.NEmaxGrenzeXChange("841");
    EXPECT_EQ(s.maxGrenzeX, 841);
    // An emptied field reads 0; the next opening shows the full size again.
    e.NEmaxGrenzeXChange("");
    EXPECT_EQ(s.maxGrenzeX, 0);
    EXPECT_EQ(e.view().maxGrenzeX, "0");
    e.DruckerAbfrage(printer(420, 297, 400, 280, 0, 0));
    EXPECT_EQ(s.maxGrenzeX, 1600);
    EXPECT_EQ(e.view().maxGrenzeX, "1600");
}

TEST(NumEdit, NumberOfAFieldText) {
    const struct {
        const char* in;
        std::int32_t n;
        const char* text;
    } cases[] = {{"", 0, "0"}, {"1.5", 15, "15"}, {"1.2.3", 0, "12.3"}, {"12,5", 0, "12,5"},
                 {"-7", -7, "-7"}, {"2147483648", 0, "2147483648"}};
    for (const auto& c : cases) {
        std::string t = c.in;
        EXPECT_EQ(NumEditNumber(t), c.n) << c.in;
        EXPECT_EQ(t, c.text) << c.in;
    }
    // A plot size too long to be a number is simply too big.
    std::string t = "2147483648";
    EXPECT_EQ(PlotLimitChange(t, 1600), 1600);
    EXPECT_EQ(t, "1600");
}

TEST(OptionsEditor, SwitchesComeBackHoweverTheDialogCloses) {
    PrintSettings s;
    OptionsEditor o(true, false, s);
    bool gl = false, san = true;
    o.Result(gl, san);
    EXPECT_TRUE(gl);
    EXPECT_FALSE(san);
    o.CCBGrafListeClick(false);
    o.CCBSkizzeAnClick(true);
    o.Result(gl, san);
    EXPECT_FALSE(gl);
    EXPECT_TRUE(san);
    o.NEmaxGrenzeXChange("2000");
    o.NEmaxGrenzeYChange("900");
    EXPECT_EQ(s.maxGrenzeX, 1600);
    EXPECT_EQ(o.maxGrenzeXText, "1600");
    EXPECT_EQ(s.maxGrenzeY, 900);
}

} // namespace
} // namespace beb
