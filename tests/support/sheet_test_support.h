#pragma once
// Shared helpers of the title-block tests: a host with a fixed date and
// pictures on demand, and a writer of the older record layouts.
#include "core/base/binstream.h"
#include "core/base/host.h"
#include "core/sheet/schriftfeld.h"
#include "process_dir.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace beb::sheettest {

class FakeHost : public HostServices {
public:
    TDate day{2026, 12, 10};
    TTime time{9, 5, 7};
    // Picture files: a size for readable ones, nullopt for files that exist but cannot be read.
    std::map<std::string, std::optional<Size>> pictures;
    mutable std::vector<std::string> asked;

    TDate today() const override { return day; }
    TTime timeOfDay() const override { return time; }
    std::optional<Size> pictureSize(const std::string& path) const override {
        asked.push_back(path);
        auto it = pictures.find(path);
        if (it == pictures.end()) return std::nullopt;
        return it->second;
    }
    // Pictures that are there but too large to decode.
    std::vector<std::string> tooLarge;
    bool pictureTooLarge(const std::string& path) const override {
        for (const std::string& t : tooLarge)
            if (t == path) return true;
        return false;
    }
    bool fileExists(const std::string& path) const override { return pictures.count(path) != 0; }
    std::string programDir() const override { return "/prog"; }
    std::string writableDir() const override { return beb::test::ProcessDir().string(); }
};

template <class R> inline void WriteList(BinWriter& w, const std::vector<R>& l) {
    w.writeI32(std::int32_t(l.size()));
    for (const auto& x : l) WriteRecord(w, x);
}

// The record as a writer of file version v laid it out: the fields that
// version did not know are left out.
inline std::vector<std::uint8_t> WriteVersion(const TSchriftfeld& s, int v) {
    BinWriter w;
    s.SpeichernAtomDaten(w);
    w.writeBool(s.GWZeigen);
    for (auto n : {s.NAxGW, s.NAyGW, s.NAxFB, s.NAxFK, s.NAxAE, s.NAxFT}) w.writeI32(n);
    for (auto* t : {&s.Bahnhof1, &s.Bahnhof2, &s.BauStrecke, &s.Plannummer, &s.Blatt}) WriteRecord(w, *t);
    w.writeI32(s.Blattzahl);
    for (auto* t : {&s.Bearbeiter, &s.Pruefer, &s.Zeichner, &s.Einsteller}) w.writeShortString(*t, 50);
    for (auto* t : {&s.BearbDatum, &s.PruefDatum, &s.ZeichDatum, &s.UebereinDatum}) w.writeShortString(*t, 20);
    for (auto* t : {&s.Auftragnehmer1, &s.Auftragnehmer2, &s.Auftragnehmer3, &s.Planverfasser1, &s.Planverfasser2,
                    &s.Planverfasser3})
        w.writeShortString(*t, 50);
    WriteList(w, s.GV);
    w.writeI32(s.PlanGrenze);
    if (v >= 3) {
        w.writeBool(s.EntwurfBest);
        WriteList(w, s.Indexx);
        WriteList(w, s.Aend);
    }
    if (v >= 4) {
        w.writeI32(s.schDarst);
        WriteRecord(w, s.Bahnhof3);
        WriteRecord(w, s.Bahnhof4);
        for (auto* t : {&s.Bauherr1, &s.Bauherr2, &s.Bauherr3, &s.Beruhend, &s.Ersatzfuer, &s.Ersatzdurch})
            w.writeShortString(*t, 50);
    }
    if (v >= 6) w.writeI32(s.GVAnzeige);
    if (v >= 13) {
        w.writeBool(s.SkizzeAnSp);
        w.writeBool(s.GrafListeSp);
    }
    if (v >= 15) {
        w.writeShortString(s.Barcode, 10);
        WriteList(w, s.SchAD);
        w.writeShortString(s.SchriftBild, 255);
        for (auto n : {s.BlauStX, s.BlauStY, s.BlauInfo, s.MehrSeite}) w.writeI32(n);
    }
    if (v >= 16)
        for (bool b : {s.SchriffeldRot, s.SchGelbunterlegen, s.SchDurchst, s.SchBildneben}) w.writeBool(b);
    if (v >= 18) {
        WriteList(w, s.Inhalt);
        w.writeI32(s.NAxInh);
        w.writeI32(s.NAyInh);
        w.writeBool(s.NeuRotPlan);
        for (auto n : {s.BueroIndex, s.ANFirmenIndex, s.PlanerFirmenIndex}) w.writeI32(n);
    }
    if (v >= 19) {
        w.writeI32(s.Indexzahl);
        w.writeI32(s.AendZahl);
    }
    if (v >= 20) {
        w.writeBool(s.rE2018);
        w.writeI32(s.Reserve1111);
        w.writeBool(s.ReserveBool11);
    }
    return w.bytes();
}

} // namespace beb::sheettest
