#include "core/dialogs/file_chooser.h"

#include "deep_folder.h"
#include "recording_messages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace beb;
namespace fs = std::filesystem;
using C = FileCtl;

namespace {

std::string Folder(const std::string& name) {
    const std::string f = (beb::test::TestDir() / name).string();
    fs::create_directories(f);
    return f;
}

void Touch(const std::string& path) { std::ofstream(path) << "QVj"; }

FileChooserSetup SaveAs(const std::string& folder) {
    FileChooserSetup s;
    s.caption = "Speichern unter";
    s.save = true;
    s.folder = folder;
    s.filters = {"Beeinflussungsdatei (*.beb)"};
    s.suffix = "beb";
    return s;
}

void Type(FileChooser& f, C c, const std::string& text) { f.Text(c, EditText{text, int(text.size()), 0, 0}); }

// The name the chooser takes for a typed one (empty: it stays open).
std::string Typed(const std::string& folder, const std::string& typed) {
    beb::test::RecordingMessages ask;
    FileChooser f(SaveAs(folder), ask);
    Type(f, C::Dateiname, typed);
    f.Close(CloseWay::Enter);
    return f.View().close && f.View().accepted ? f.Chosen() : std::string();
}

} // namespace

// A typed name follows one rule: no control characters, the plan's suffix
// added unless the name ends with it, whatever dots it holds.
TEST(FileChooser, ATypedNameGetsTheSuffixUnlessItEndsWithIt) {
    const std::string d = Folder("plaene");
    const struct {
        const char* typed;
        const char* saved;
    } rows[] = {
        {"Bahnhof km 12.5", "Bahnhof km 12.5.beb"},
        {"Plan", "Plan.beb"},
        {"Plan.beb", "Plan.beb"},
        {"Plan.BEB", "Plan.BEB"},
        {"Abzw. A & B", "Abzw. A & B.beb"},
        {"Plan\tNord\nSüd", "Plan Nord Süd.beb"},
        {"\xce\xa9-Schleife", "\xce\xa9-Schleife.beb"},
    };
    for (const auto& r : rows) EXPECT_EQ(Typed(d, r.typed), d + "/" + r.saved) << r.typed;
}

// Return in the folder box opens the folder typed there and saves nothing;
// a folder that is not there is said, and the chooser stays where it was.
TEST(FileChooser, ReturnInTheFolderBoxChangesTheFolder) {
    const std::string d = Folder("a");
    const std::string sub = Folder("a/Beispiele");
    beb::test::RecordingMessages ask;
    FileChooser f(SaveAs(d), ask);
    f.ClearMessages();
    Type(f, C::Dateiname, "Beispiel Mehrleiter");
    Type(f, C::Ordner, sub);
    f.Close(CloseWay::Enter);
    EXPECT_FALSE(f.View().close);
    EXPECT_EQ(f.Folder(), sub);
    EXPECT_TRUE(f.Chosen().empty());
    // Typed, then Return: the folder the box names.
    f.Choose(C::Ordner, -1, d + "/gibt es nicht");
    EXPECT_EQ(f.Folder(), sub);
    ASSERT_EQ(f.View().messages.size(), 1u);
    EXPECT_EQ(f.View().messages[0].text, "Den Ordner " + d + "/gibt es nicht gibt es nicht.");
    // A folder of the path above, from the box's list.
    const ControlView box = f.View()[C::Ordner];
    f.Choose(C::Ordner, box.itemIndex - 1, {});
    EXPECT_EQ(f.Folder(), d);
    // Return on a folder of the list opens it; on a file takes it.
    Touch(sub + "/Nord.beb");
    f.Choose(C::Liste, 1, {});
    f.Close(CloseWay::Enter);
    EXPECT_EQ(f.Folder(), sub);
    f.Choose(C::Liste, 1, {});
    EXPECT_EQ(f.View()[C::Dateiname].text, "Nord.beb");
    f.Close(CloseWay::Enter);
    EXPECT_FALSE(f.View().close); // it asks before replacing: no
    ASSERT_EQ(ask.texts.size(), 1u);
    EXPECT_EQ(ask.texts[0], sub + "/Nord.beb ist schon vorhanden.\nSoll die Datei ersetzt werden?");
}

// Replacing a write-protected file names the protection in the question.
TEST(FileChooser, WriteProtectionIsNamedBeforeReplacing) {
    const std::string d = Folder("schutz");
    Touch(d + "/Alt.beb");
    ::chmod((d + "/Alt.beb").c_str(), 0444);
    beb::test::RecordingMessages ask;
    ask.answers = {MsgAnswer::No, MsgAnswer::Yes};
    FileChooser f(SaveAs(d), ask);
    Type(f, C::Dateiname, "Alt");
    f.Click(C::ButtonOk);
    EXPECT_FALSE(f.View().close);
    f.Click(C::ButtonOk);
    EXPECT_TRUE(f.View().close);
    EXPECT_EQ(f.Chosen(), d + "/Alt.beb");
    ASSERT_EQ(ask.texts.size(), 2u);
    EXPECT_EQ(ask.texts[0], d + "/Alt.beb ist schon vorhanden und schreibgeschützt.\nSoll die Datei trotzdem ersetzt werden?");
}

// A folder whose path leaves little room says so as it opens, before a name
// is typed; the name field takes no longer name, and a longer typed path is
// refused with a message instead of failing at the save.
TEST(FileChooser, ThePathLimitIsToldBeforeANameIsTyped) {
    const std::string tief = beb::test::DeepFolder(30);
    ASSERT_EQ(LongestSaveName(tief), 30u);
    beb::test::RecordingMessages ask;
    FileChooser f(SaveAs(tief), ask);
    const EditorView<C> v = f.View();
    EXPECT_TRUE(v[C::LabelHinweis].visible);
    EXPECT_EQ(v[C::LabelHinweis].text, "Der Pfad dieses Ordners ist lang: Namen bis zu 30 Bytes (ein Umlaut zählt zwei).");
    EXPECT_EQ(v[C::Dateiname].rule.capacity, 30u);
    // 27 bytes and the suffix would be 31: refused, named.
    f.ClearMessages();
    Type(f, C::Dateiname, std::string(27, 'n'));
    f.Close(CloseWay::Enter);
    EXPECT_FALSE(f.View().close);
    ASSERT_EQ(f.View().messages.size(), 1u);
    EXPECT_NE(f.View().messages[0].text.find("nimmt Namen bis zu 30 Bytes"), std::string::npos);
    EXPECT_EQ(Typed(tief, std::string(26, 'n')), tief + "/" + std::string(26, 'n') + ".beb");
}

// Opening: a typed name without the suffix finds the file with it; the list
// shows only what the filter names, a foreign byte as U+FFFD, and hands back
// the very bytes.
TEST(FileChooser, OpeningFindsTheFileAndKeepsItsBytes) {
    const std::string d = Folder("offen");
    Touch(d + "/Nord.beb");
    Touch(d + "/Pl\xe4n.beb");
    Touch(d + "/notiz.txt");
    beb::test::RecordingMessages ask;
    FileChooserSetup s = SaveAs(d);
    s.save = false;
    {
        FileChooser f(s, ask);
        EXPECT_EQ(f.ShownNames(), (std::vector<std::string>{"Nord.beb", "Pl\xef\xbf\xbdn.beb"}));
        Type(f, C::Dateiname, "Nord");
        f.Close(CloseWay::Enter);
        EXPECT_EQ(f.Chosen(), d + "/Nord.beb");
    }
    {
        FileChooser f(s, ask);
        f.Choose(C::Liste, 2, {});
        f.Click(C::ButtonOk);
        EXPECT_EQ(f.Chosen(), d + "/Pl\xe4n.beb");
    }
    // A name the plan keeps as text ("Plän") proposes the Latin-1 file.
    s.name = "Pl\xc3\xa4n.beb";
    FileChooser f(s, ask);
    f.Click(C::ButtonOk);
    EXPECT_EQ(f.Chosen(), d + "/Pl\xe4n.beb");
    EXPECT_TRUE(ask.texts.empty());
}
