#include "core/base/file_lookup.h"

#include "core/base/cp1252.h"
#include "core/base/files.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/sheet/schriftfeld.h"
#include "process_dir.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

using namespace beb;

namespace {

// A host that takes every regular file for a picture of 10 x 10 pixels.
class FilesArePictures : public DefaultHost {
public:
    std::optional<Size> pictureSize(const std::string& path) const override {
        if (!IsRegularFile(path)) return std::nullopt;
        return Size{10, 10};
    }
};

} // namespace

// What the plan keeps of a chosen picture's path: UTF-8 as its text, an old
// Latin-1 name as its bytes read in Windows-1252, and nothing for a path the
// code page cannot hold, with the characters it lacks.
TEST(PicturePathForPlan, KeepsTheBytesOrSaysWhatCannotBeKept) {
    const struct {
        std::string bytes;
        std::string text;
        std::string ohne;
    } rows[] = {
        {"/plaene/\xc3\x9c" "bersicht/kopf.bmp", "/plaene/\xc3\x9c" "bersicht/kopf.bmp", ""},
        {"/plaene/\xdc" "bersicht/kopf.bmp", "/plaene/\xc3\x9c" "bersicht/kopf.bmp", ""},
        {"/plaene/\xdc" "bersicht/\x81.bmp", fromCp1252("/plaene/\xdc" "bersicht/\x81.bmp"), ""},
        {"Schaltplan \xce\xa9.bmp", "", "\xce\xa9"},
        {"/\xce\xa9/\xce\xa9\xe2\x80\x93\xe2\x82\xac\xe2\x86\x92.bmp", "", "\xce\xa9\xe2\x86\x92"},
    };
    for (const auto& r : rows) {
        const PlanPfad p = PicturePathForPlan(r.bytes);
        EXPECT_EQ(p.text, r.text) << r.bytes;
        EXPECT_EQ(p.ohne, r.ohne) << r.bytes;
        // What is kept names the very bytes again: a Latin-1 name its own.
        if (!p.text.empty() && p.text != r.bytes) {
            EXPECT_EQ(toCp1252(p.text), r.bytes);
        }
    }
}

// A plan that names a picture in a Latin-1 folder finds it after a save and
// a reload, where its name reads as text again.
TEST(PicturePathForPlan, ALatin1FolderNamedInAPlanIsFound) {
    const std::string ordner = (beb::test::TestDir() / "Bilder \xdc" "bersicht").string();
    std::filesystem::create_directory(ordner);
    const std::string bild = ordner + "/Kopf \xe4.bmp";
    std::ofstream(bild) << "BM";
    FilesArePictures host;
    beb::test::RecordingMessages msgs;

    PlanDocument doc(host);
    doc.NeuesModell();
    doc.Schriftfeld->SchriftBild = PicturePathForPlan(bild).text;
    const std::string plan = (beb::test::TestDir() / "plan.beb").string();
    std::string error;
    ASSERT_TRUE(DateiAbSpeichern(doc, plan, error)) << error;

    PlanDocument wieder(host);
    LoadFromFile(wieder, plan, msgs);
    EXPECT_EQ(wieder.Schriftfeld->SchriftBild, fromCp1252(bild));
    const PictureLookup l = LookUpPicture(host, wieder.Schriftfeld->SchriftBild, "", {});
    EXPECT_EQ(l.state, PictureLookup::Found);
    EXPECT_EQ(l.path, bild);
    // A UTF-8 name is looked for as it stands before its Windows-1252 bytes.
    const std::vector<std::string> orte = PictureCandidates("/a/\xc3\xa4.bmp", "", "", {});
    const auto utf8 = std::find(orte.begin(), orte.end(), "/a/\xc3\xa4.bmp");
    EXPECT_LT(utf8, std::find(orte.begin(), orte.end(), "/a/\xe4.bmp"));
}
