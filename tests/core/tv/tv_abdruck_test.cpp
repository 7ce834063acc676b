// A TV's change fingerprint reads only what the TV sets: two TVs alike give
// the same bytes and fingerprint whatever the memory they were made in held
// before (padding between fields and the unused ends of short texts are
// never written, so a comparison of them reads what nobody set).
#include "core/tv/tv_abdruck.h"
#include "core/tv/tv_dump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace beb {
namespace {

struct Speicher {
    alignas(TTeilVerb) unsigned char b[sizeof(TTeilVerb)];
    TTeilVerb* tv = nullptr;
    explicit Speicher(unsigned char muster) {
        std::memset(b, muster, sizeof b);
        tv = new (b) TTeilVerb();
    }
    ~Speicher() { std::destroy_at(tv); }
};

TEST(TVAbdruck, ReadsOnlyWhatTheTVSets) {
    TTeilVerb vorlage;
    vorlage.TV = "7";
    vorlage.BezText.t = "TV 7";
    vorlage.ITVB = 1.5;
    vorlage.BStrom = false;
    vorlage.Bereich3 = TRect{1, 2, 3, 4};
    Speicher null(0x00), voll(0xA5);
    *null.tv = vorlage;
    *voll.tv = vorlage;
    TVBytes x, y;
    ZeichenBytes(*null.tv, x);
    ZeichenBytes(*voll.tv, y);
    EXPECT_TRUE(x == y);
    EXPECT_EQ(ZeichenAbdruck(*null.tv), ZeichenAbdruck(*voll.tv));

    // A plain field, a result and a text each change it; the change mark and
    // the frames the drawing takes anew do not.
    const std::uint64_t a = ZeichenAbdruck(*null.tv);
    voll.tv->Zeichenmarke = 99;
    voll.tv->Bereich2 = TRect{5, 6, 7, 8};
    EXPECT_EQ(ZeichenAbdruck(*voll.tv), a);
    voll.tv->zws17 = 3;
    EXPECT_NE(ZeichenAbdruck(*voll.tv), a);
    voll.tv->zws17 = null.tv->zws17;
    voll.tv->UTVRK3 = 2;
    EXPECT_NE(ZeichenAbdruck(*voll.tv), a);
    voll.tv->UTVRK3 = null.tv->UTVRK3;
    voll.tv->Ergebnis.Fehler("Grund");
    EXPECT_NE(ZeichenAbdruck(*voll.tv), a);
}


// Changes the k-th stored number the TV's dump hands out.
struct Aendern : FeldBesucher {
    int k = 0, i = 0;
    std::string name;
    void Feld(const std::string& satz, std::string_view n, std::int32_t& v) override {
        if (i++ == k) v = v == 7 ? 8 : 7, name = satz + "." + std::string(n);
    }
    void Feld(const std::string& satz, std::string_view n, double& v) override {
        if (i++ == k) v = v == 7.25 ? 8.25 : 7.25, name = satz + "." + std::string(n);
    }
};

std::string Liste(const TTeilVerb& t) {
    DumpWriter d;
    DumpTV(d, t);
    return d.text();
}

// Every stored number of a TV (the dump's own list, so a field added later
// is covered) that changes what the TV holds changes its fingerprint.
TEST(TVAbdruck, EveryStoredNumberCounts) {
    TTeilVerb t;
    t.TV = "3";
    t.TVAbschnitt.resize(2);
    t.TVAbschnittZahl = 2;
    int zahl = 0;
    {
        Aendern z;
        z.k = -1;
        DumpWriter d(z);
        DumpTV(d, t);
        zahl = z.i;
    }
    ASSERT_GT(zahl, 90);
    for (int k = 0; k < zahl; ++k) {
        const std::uint64_t vorher = ZeichenAbdruck(t);
        const std::string liste = Liste(t);
        Aendern a;
        a.k = k;
        DumpWriter d(a);
        DumpTV(d, t);
        if (Liste(t) == liste) continue; // a copy (a list's count)
        EXPECT_NE(ZeichenAbdruck(t), vorher) << a.name;
    }
}

} // namespace
} // namespace beb
