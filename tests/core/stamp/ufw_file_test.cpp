// The current-sketch file: writer, reader, atomic save and loading into a plan.
#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/soundness.h"
#include "core/plan/ufw_import.h"
#include "core/stamp/stamp_dump.h"
#include "core/stamp/stamp_links.h"
#include "core/stamp/ufw_file.h"
#include "plan_test_support.h"
#include "process_dir.h"

#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>

using namespace beb;

namespace {

struct SketchFile : ::testing::Test {
    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc{host};
    TStempel* stem = nullptr;
    std::filesystem::path dir;
    std::vector<std::string> hinweise; // what the last load tells the user

    void SetUp() override {
        stem = &add(TEArt::Sammelschiene, "SSS-1", 200, 120);
        stem->StStammBez = "Stamm";
        TStempel& g = add(TEArt::UfwGleis, "OltgGleis-Süd", 100, 50);
        add(TEArt::Anmerkung, "Anmerkung-3", 20, 20);
        BezugSetzen(doc.StempelKette, g, "SSS-1", 'A', 'A');
        dir = beb::test::ProcessDir() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    TStempel& add(TEArt art, const std::string& name, std::int32_t x, std::int32_t y) {
        TStempel* s = doc.NewStempel();
        s->FIndex = doc.NeuerStempelIndex();
        s->BezText.x = x;
        s->BezText.y = y;
        s->Null = TPoint{x, y};
        s->BezText.t = name;
        s->ZeiArt = art;
        s->StempelArtSetzen();
        doc.StempelAdd(s);
        return *s;
    }

    std::vector<std::uint8_t> sketch() {
        const StemView v = ZeiStammFrei(doc.StempelKette, *stem);
        return SkizzeBytes(doc.StempelKette, v.UfwName, v.UfwXX, v.UfwYY);
    }
    // The sketch saved as the stamp dialog saves it.
    std::string saved() {
        const std::string path = (dir / "skizze.bebufw").string();
        const StemView v = ZeiStammFrei(doc.StempelKette, *stem);
        std::string error;
        EXPECT_TRUE(SkizzeSpeichern(path, doc.StempelKette, v.UfwName, v.UfwXX, v.UfwYY, error)) << error;
        return path;
    }
};

std::vector<TStempel*> Kette(const PlanDocument& d) {
    std::vector<TStempel*> v;
    for (TStempel* s = d.StempelKette; s; s = s->FStempelNachF) v.push_back(s);
    return v;
}

std::vector<std::string> Dump(const TStempel& s) {
    DumpWriter d;
    DumpStempel(d, s);
    return d.lines();
}

} // namespace

TEST_F(SketchFile, LayoutAndRecordsAsThePlanWritesThem) {
    const auto bytes = sketch();
    ASSERT_EQ(bytes.size(), 69u + 3 * 1776);
    const std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + 23);
    EXPECT_EQ(head, (std::vector<std::uint8_t>{8, 'Q', 'V', 'u', 0xB2, '0', '0', '0', '8', 200, 0, 0, 0, 120, 0, 0, 0,
                                               5, 'S', 'S', 'S', '-', '1'}));
    EXPECT_EQ(bytes[23], 0); // bytes after the name are zero
    EXPECT_EQ(bytes[68], 1);
    // The plan file ends with the same stamp records.
    const auto plan = WritePlan(doc);
    EXPECT_TRUE(std::equal(bytes.begin() + 69, bytes.end(), plan.end() - 3 * 1776));
    // Successor bytes: 1, 1, 0.
    EXPECT_EQ(bytes[69 + 1493], 1);
    EXPECT_EQ(bytes[69 + 1776 + 1493], 1);
    EXPECT_EQ(bytes[69 + 2 * 1776 + 1493], 0);

    const auto empty = SkizzeBytes(nullptr, "SSS-1", 1, 2);
    ASSERT_EQ(empty.size(), 69u);
    EXPECT_EQ(empty[68], 0);
}

TEST_F(SketchFile, ReadsBackWhatWasWritten) {
    const Stromskizze sk = SkizzeLesen(sketch());
    EXPECT_EQ(sk.UfwName, "SSS-1");
    EXPECT_EQ(sk.UfwXX, 200);
    EXPECT_EQ(sk.UfwYY, 120);
    ASSERT_EQ(sk.Stempel.size(), 3u);
    const TStempel* s = sk.Kette();
    for (const TStempel* o = doc.StempelKette; o; o = o->FStempelNachF, s = s->FStempelNachF) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(Dump(*s), Dump(*o));
    }
    EXPECT_EQ(sk.Stempel[1]->FStempelVorG, sk.Stempel[0].get());
    // Links stay as texts until a plan takes the stamps in.
    EXPECT_EQ(sk.Stempel[1]->StempAFF, "A" + doc.StempelKette->FIndex);
    EXPECT_EQ(sk.Stempel[1]->StempelA, nullptr);
}

TEST_F(SketchFile, DamagedFilesAreRefusedOrBounded) {
    const auto good = sketch();
    auto with = [&](auto change) {
        auto b = good;
        change(b);
        return b;
    };
    const std::vector<std::vector<std::uint8_t>> refused = {
        {},
        std::vector<std::uint8_t>(good.begin(), good.begin() + 68),                    // no chain flag
        with([](auto& b) { b[0] = 9; }),                                               // length byte
        with([](auto& b) { b[3] = 'j'; }),                                             // magic letter
        with([](auto& b) { b[8] = '9'; }),                                             // format digits
        std::vector<std::uint8_t>(good.begin(), good.end() - 1),                       // last record cut
        std::vector<std::uint8_t>(good.begin(), good.begin() + 69 + 1776 + 100),       // successor cut
        with([](auto& b) { b[69 + 2 * 1776 + 1493] = 1; }),                            // successor missing
    };
    for (std::size_t i = 0; i < refused.size(); ++i)
        EXPECT_THROW(SkizzeLesen(refused[i]), EFileFormatError) << i;

    // The name's length byte is clamped to its capacity.
    const Stromskizze longName = SkizzeLesen(with([](auto& b) { b[17] = 250; }));
    EXPECT_EQ(longName.UfwName.size(), 50u);
    // Flag 0: no records are read, whatever follows.
    EXPECT_TRUE(SkizzeLesen(with([](auto& b) { b[68] = 0; })).Stempel.empty());
    // Bytes after the last record are ignored.
    auto longer = good;
    longer.resize(good.size() + 3000, 0xAB);
    EXPECT_EQ(SkizzeLesen(longer).Stempel.size(), 3u);
}

TEST_F(SketchFile, SaveReplacesTheFileOrLeavesItWhole) {
    const std::string path = (dir / "skizze.bebufw").string();
    std::ofstream(path) << "alt";
    std::string error;
    ASSERT_TRUE(SkizzeSpeichern(path, doc.StempelKette, "SSS-1", 200, 120, error)) << error;
    EXPECT_EQ(ReadWholeFile(path), sketch());
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp~"));

    const std::string bad = (dir / "fehlt" / "x.bebufw").string();
    EXPECT_FALSE(SkizzeSpeichern(bad, doc.StempelKette, "SSS-1", 200, 120, error));
    EXPECT_EQ(error, "Die Datei " + bad + " kann nicht gespeichert werden: der Ordner " + (dir / "fehlt").string() +
                         " ist nicht vorhanden.");

    // A target that cannot be replaced stays as it was, without a leftover.
    const auto busy = dir / "belegt.bebufw";
    std::filesystem::create_directories(busy / "inhalt");
    EXPECT_FALSE(SkizzeSpeichern(busy.string(), doc.StempelKette, "SSS-1", 200, 120, error));
    EXPECT_EQ(error, "Die Datei " + busy.string() + " kann nicht gespeichert werden: es ist ein Ordner, keine Datei.");
    EXPECT_TRUE(std::filesystem::exists(busy / "inhalt"));
    EXPECT_FALSE(std::filesystem::exists(busy.string() + ".tmp~"));
}

TEST_F(SketchFile, SavedSketchLoadsBackIntoAnEmptyPlanAsTheSameStamps) {
    const std::string path = saved();
    PlanDocument leer{host};
    std::string error;
    ASSERT_TRUE(SkizzeLaden(leer, path, TPoint{200, 120}, error, hinweise)) << error;
    // Stored again, the stamps are the very records of the plan they came from.
    const auto orig = WritePlan(doc), back = WritePlan(leer);
    ASSERT_GE(back.size(), 3u * 1776);
    EXPECT_TRUE(std::equal(back.end() - 3 * 1776, back.end(), orig.end() - 3 * 1776));
    const auto k = Kette(leer);
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[1]->StempelA, k[0]); // the link is live, both ways
    EXPECT_EQ(k[0]->StempelA, k[1]);
    EXPECT_EQ(leer.StempelZaehler, 3);
}

TEST_F(SketchFile, LoadedBesideTheSameNamesTheSketchStaysAGroupOfItsOwn) {
    const std::string path = saved();
    const auto vorher = Kette(doc);
    std::vector<std::vector<std::string>> dumps;
    for (TStempel* s : vorher) dumps.push_back(Dump(*s));
    const TPoint gM{vorher[1]->ZeiL.ZeiMX, vorher[1]->ZeiL.ZeiMY};

    std::string error;
    ASSERT_TRUE(SkizzeLaden(doc, path, TPoint{300, 200}, error, hinweise)) << error;
    const auto k = Kette(doc);
    ASSERT_EQ(k.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Dump(*k[i]), dumps[i]) << i; // the plan's own stay as they were
    TStempel &s2 = *k[3], &g2 = *k[4], &a2 = *k[5];
    EXPECT_EQ((std::vector<std::string>{s2.FIndex, g2.FIndex, a2.FIndex}), (std::vector<std::string>{"ZE4", "ZE5", "ZE6"}));
    EXPECT_EQ(s2.BezText.t, "SSS-1 (2)");
    EXPECT_EQ(g2.BezText.t, "OltgGleis-Süd (2)");
    EXPECT_EQ(a2.BezText.t, "Anmerkung-3 (2)");
    EXPECT_EQ(s2.StStammBez, "Stamm");
    EXPECT_EQ(a2.StStammBez, "ohne");
    // The link joins the two loaded stamps, under their new identifiers and names.
    EXPECT_EQ(g2.StempelA, &s2);
    EXPECT_EQ(g2.StempAFF, "AZE4");
    EXPECT_EQ(g2.StempABez, "ASSS-1 (2)");
    EXPECT_EQ(s2.StempelA, &g2);
    EXPECT_EQ(s2.StempAFF, "AZE5");
    // The stem's origin lands on the target; the rest keeps its place to it.
    EXPECT_EQ((TPoint{s2.ZeiL.ZeiMX, s2.ZeiL.ZeiMY}), (TPoint{300, 200}));
    EXPECT_EQ((TPoint{g2.ZeiL.ZeiMX, g2.ZeiL.ZeiMY}), (TPoint{gM.X + 100, gM.Y + 80}));
    EXPECT_EQ(g2.Null, (TPoint{vorher[1]->Null.X + 100, vorher[1]->Null.Y + 80}));

    // A third copy takes the next free suffix; saved and opened, the plan shows no broken link.
    ASSERT_TRUE(SkizzeLaden(doc, path, TPoint{0, 0}, error, hinweise)) << error;
    EXPECT_EQ(Kette(doc)[6]->BezText.t, "SSS-1 (3)");
    PlanDocument wieder{host};
    beb::test::RecordingMessages msg;
    ReadPlan(wieder, WritePlan(doc), msg);
    EXPECT_TRUE(msg.texts.empty());
    EXPECT_EQ(Kette(wieder)[7]->StempelA, Kette(wieder)[6]);
}

TEST_F(SketchFile, ForeignOrDamagedSketchChangesNothing) {
    const auto good = sketch();
    auto with = [&](auto change) {
        auto b = good;
        change(b);
        return b;
    };
    auto file = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string p = (dir / name).string();
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p;
    };
    const std::string fifo = (dir / "fifo.bebufw").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Fall {
        std::string path;
        std::string text; // after "Die Datei <path>" or "Die Stromskizzendatei <path>"
    } faelle[] = {
        {(dir / "fehlt.bebufw").string(), "kann nicht geöffnet werden."},
        {dir.string(), "kann nicht geöffnet werden."},
        {fifo, "kann nicht geöffnet werden."},
        {file("plan.bebufw", WritePlan(doc)), "ist keine Stromskizzendatei."},
        {file("leer.bebufw", {}), "ist keine Stromskizzendatei."},
        {file("kurz.bebufw", std::vector<std::uint8_t>(good.begin(), good.end() - 10)),
         "ist beschädigt und wurde nicht geladen."},
        {file("fremd.bebufw", with([](auto& b) { b[69] = 3; })), "ist beschädigt und wurde nicht geladen."},
        {file("ohne.bebufw", with([](auto& b) { b[68] = 0; })), "enthält keine Stempel."},
        // Points beyond the drawable range.
        {file("weit.bebufw", with([](auto& b) {
             b[69 + 217 + 1] = 0xFF;
             b[69 + 217 + 2] = 0xFF;
             b[69 + 217 + 3] = 0x7F;
             b[69 + 1776 + 217 + 3] = 0x80;
         })),
         "enthält Koordinaten, die sich hier nicht einfügen lassen."},
    };
    const auto vorher = WritePlan(doc);
    for (const Fall& f : faelle) {
        std::string error;
        EXPECT_FALSE(SkizzeLaden(doc, f.path, TPoint{300, 200}, error, hinweise)) << f.path;
        EXPECT_NE(error.find(f.path + " " + f.text), std::string::npos) << error;
        EXPECT_EQ(WritePlan(doc), vorher) << f.path;
        EXPECT_EQ(doc.StempelZaehler, 3) << f.path;
    }
}

TEST_F(SketchFile, LoadedNamesStaySingleAndLinksStayInside) {
    // Two long names alike but for their ends, a copy's name, a link to the
    // stamp itself and one to a stamp the sketch does not hold.
    const std::string lang(48, 'L');
    TStempel& a = add(TEArt::UfwGleis, lang + "-a", 50, 60);
    add(TEArt::UfwGleis, lang + "-b", 80, 60);
    TStempel& aussen = add(TEArt::UfwGleis, "Außen", 120, 60);
    BezugSetzen(doc.StempelKette, a, aussen.BezText.t, 'B', 'B');
    a.StempCFF = "A" + a.FIndex; // a damaged sketch: end C names the stamp's own end A
    a.StempCBez = "A" + a.BezText.t;
    doc.StempelListeRaus(&aussen);
    const auto bytes = sketch();
    doc.StempelListeRaus(&a); // the plan keeps no damaged stamp of its own
    const std::string path = (dir / "skizze.bebufw").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    std::string error;
    ASSERT_TRUE(SkizzeLaden(doc, path, TPoint{200, 120}, error, hinweise)) << error;
    const auto k = Kette(doc);
    std::set<std::string> namen;
    for (const TStempel* s : k) EXPECT_TRUE(namen.insert(s->BezText.t).second) << "doubled: " << s->BezText.t;
    // The copies of a and b: the loaded stamps follow the plan's own in the chain.
    const TStempel& a2 = *k[k.size() - 2];
    const TStempel& b2 = *k[k.size() - 1];
    EXPECT_EQ(charCount(a2.BezText.t), 50u);
    EXPECT_NE(a2.BezText.t, b2.BezText.t);
    // No link to itself, none out of the sketch, and no designation left of either.
    EXPECT_EQ(a2.StempelC, nullptr);
    EXPECT_TRUE(a2.StempCFF.empty());
    EXPECT_TRUE(a2.StempCBez.empty());
    EXPECT_EQ(a2.StempelB, nullptr);
    EXPECT_TRUE(a2.StempBFF.empty());
    EXPECT_TRUE(a2.StempBBez.empty());
    EXPECT_EQ(PlanPruefen(doc), std::vector<std::string>{});

    // Renaming the plan's own "SSS-1" leaves its copy "SSS-1 (2)" as it is.
    PlanDocument again{host};
    beb::test::RecordingMessages msg;
    ReadPlan(again, WritePlan(doc), msg);
    EXPECT_TRUE(msg.texts.empty());
    EXPECT_TRUE(PlanPruefen(again).empty());
    EXPECT_FALSE(BezeichnungWeitergeben(doc.StempelKette, *stem, "SSS-1", "SSS-9"));
    stem->BezText.t = "SSS-9";
    std::vector<std::string> nachher;
    for (const TStempel* s : Kette(doc)) nachher.push_back(s->BezText.t);
    EXPECT_NE(std::find(nachher.begin(), nachher.end(), "SSS-1 (2)"), nachher.end());
}

namespace {

// Whether every stamp's frame lies on the sheet.
bool AufDemBlatt(const PlanDocument& d, const TStempel* ab) {
    for (const TStempel* s = ab; s; s = s->FStempelNachF) {
        const TRect& f = s->Points();
        if (f.Left + s->Null.X < 0 || f.Top + s->Null.Y < 0 || f.Right + s->Null.X > d.PlanmaxBreite ||
            f.Bottom + s->Null.Y > d.PlanmaxHoehe)
            return false;
    }
    return true;
}

} // namespace

// Wherever the user clicks, the loaded sketch keeps its frames on the sheet:
// placed near an edge or a corner it moves inwards as a whole, each stamp
// keeping its place to the stem.
TEST_F(SketchFile, PlacedNearTheSheetsEdgeTheSketchMovesOntoIt) {
    const std::string path = saved();
    const auto k0 = Kette(doc);
    const std::int32_t gx = k0[1]->ZeiL.ZeiMX - stem->ZeiL.ZeiMX, gy = k0[1]->ZeiL.ZeiMY - stem->ZeiL.ZeiMY;
    const TPoint ziele[] = {{0, 0}, {2, 290}, {420, 297}, {419, 0}, {-300, 150}, {5000, -5000}, {210, 148}};
    for (const TPoint ziel : ziele) {
        PlanDocument plan{host};
        std::string error;
        ASSERT_TRUE(SkizzeLaden(plan, path, ziel, error, hinweise)) << ziel.X << "," << ziel.Y << ": " << error;
        const auto k = Kette(plan);
        ASSERT_EQ(k.size(), 3u);
        EXPECT_TRUE(AufDemBlatt(plan, plan.StempelKette)) << ziel.X << "," << ziel.Y;
        EXPECT_EQ(k[1]->ZeiL.ZeiMX - k[0]->ZeiL.ZeiMX, gx) << ziel.X << "," << ziel.Y;
        EXPECT_EQ(k[1]->ZeiL.ZeiMY - k[0]->ZeiL.ZeiMY, gy) << ziel.X << "," << ziel.Y;
        EXPECT_EQ(PlanPruefen(plan), std::vector<std::string>{}) << ziel.X << "," << ziel.Y;
        // A sketch moved from the click says so.
        const TPoint stemM{k[0]->ZeiL.ZeiMX, k[0]->ZeiL.ZeiMY};
        if (stemM == ziel) {
            EXPECT_EQ(hinweise, std::vector<std::string>{});
        } else {
            EXPECT_EQ(hinweise, std::vector<std::string>{"Die Skizze ist um " + std::to_string(stemM.X - ziel.X) +
                                                         " mm waagerecht und " + std::to_string(stemM.Y - ziel.Y) +
                                                         " mm senkrecht verschoben, damit sie ganz auf dem Blatt liegt."});
        }
    }
    // In the middle of the sheet nothing moves: the stem lands on the click.
    PlanDocument mitte{host};
    std::string error;
    ASSERT_TRUE(SkizzeLaden(mitte, path, TPoint{210, 148}, error, hinweise)) << error;
    EXPECT_EQ((TPoint{mitte.StempelKette->ZeiL.ZeiMX, mitte.StempelKette->ZeiL.ZeiMY}), (TPoint{210, 148}));
}

// What the reader held within its row is told, each stamp named as the plan
// now names it (the file's identifiers mean nothing there).
TEST_F(SketchFile, TheReadersNotesNameTheStampsAsThePlanNamesThem) {
    Kette(doc)[2]->StempelbildFaktor = 1308;
    const std::string path = saved();
    std::string error;
    ASSERT_TRUE(SkizzeLaden(doc, path, TPoint{300, 200}, error, hinweise)) << error;
    EXPECT_EQ(hinweise, std::vector<std::string>{"Stempel ZE6 Anmerkung-3 (2): StempelbildFaktor war 1308, "
                                                 "außerhalb 0 … 10; gesetzt auf 10."});
    EXPECT_EQ(Kette(doc)[5]->StempelbildFaktor, 10);
    EXPECT_EQ(SkizzeHinweisText(path, hinweise), "Die Skizze " + path + " ist geladen.\n" + hinweise[0]);
    // Thousands of notes: the first twenty and how many more.
    const std::vector<std::string> viele(1000, "x");
    const std::string t = SkizzeHinweisText(path, viele);
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 21);
    EXPECT_TRUE(t.ends_with("\n… und 980 weitere.")) << t;
}

// A sketch that no place on the sheet holds is refused with its size, and
// the plan stays as it was.
TEST_F(SketchFile, ASketchLargerThanTheSheetIsRefused) {
    add(TEArt::Anmerkung, "weit", 200 + 500, 120);
    const std::string path = saved();
    const auto vorher = WritePlan(doc);
    std::string error;
    EXPECT_FALSE(SkizzeLaden(doc, path, TPoint{100, 100}, error, hinweise));
    EXPECT_NE(error.find("größer als das Blatt (420 × 297 mm) und wurde nicht geladen."), std::string::npos) << error;
    EXPECT_EQ(WritePlan(doc), vorher);
    // On an A0 sheet it fits.
    PlanDocument gross{host};
    gross.PlanmaxBreite = 1189;
    gross.PlanmaxHoehe = 841;
    EXPECT_TRUE(SkizzeLaden(gross, path, TPoint{1189, 841}, error, hinweise)) << error;
    EXPECT_TRUE(AufDemBlatt(gross, gross.StempelKette));
}
