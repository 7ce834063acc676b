#pragma once
#include "core/base/atom.h"
#include "core/base/binstream.h"
#include "core/base/graphics.h"
#include "core/base/types.h"

#include <cstdint>
#include <string>

namespace beb {

// Text part of a stamp, 544 bytes in the file.
struct TZeiTe {
    bool Ist = false;
    bool ZeichenGruppe = false;
    std::string KommZ1, KommZ2, KommZ3, KommZ4; // string[50] each
    std::string KommZ51;                        // switch designation
    std::string KommZ61;                        // emptied by every drawing
    std::string IndexText;
    std::string PfeilText;
    bool KnotenA = false;
    bool KnotenE = false;
    bool PfeilIst = false;
    bool PfeilRichtung = false;
    bool Res11 = false;
    bool res12 = false;
    std::int32_t IndexAbst = 0;
    std::int32_t IndexX = 0;
    std::int32_t IndexY = 0;
    std::int32_t ZeiBX = 0;
    std::int32_t ZeiBY = 0;
    std::int32_t ZeiBreite = 0;
    std::int32_t ZeiWinkel = 0;
    std::int32_t ZeilenAbstand = 0;
    std::int32_t SchX = 0;
    std::int32_t SchY = 0;
    std::int32_t PfeilAbsX = 0;
    std::int32_t PfeilAbsY = 0;
    std::int32_t Res15 = 0;
    std::int32_t Res13 = 0;
    std::int32_t Res14 = 0;
    double Anfkm = 0.0;
    double Endekm = 0.0;
    double Bezugkm = 0.0;
    double Startkm = 0.0;
    double Res21 = 0.0;
    double Res22 = 0.0;
    TBrushStyle ZeiStil = TBrushStyle::bsSolid;
    TPenStyle ZeiStift = TPenStyle::psSolid;
    TColor VFarbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 544;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// Line part of a stamp, 312 bytes in the file.
struct TZeiLi {
    bool IstTr = false;
    bool IstSch = false;
    bool IstZu = false;
    std::string KommTL, Res31, Res32; // string[50] each, reserved
    bool KlemmeA = false;
    bool KnotenB = false;
    bool KlemmeC = false;
    bool KnotenD = false;
    bool Res1 = false;
    bool Res2 = false;
    std::int32_t ZeiAX = 0;
    std::int32_t ZeiAY = 0;
    std::int32_t ZeiMX = 0;
    std::int32_t ZeiMY = 0;
    std::int32_t ZeiCX = 0;
    std::int32_t ZeiCY = 0;
    std::int32_t ZeiAB = 0;
    std::int32_t ZeiCD = 0;
    std::int32_t ZeiABreite = 0;
    std::int32_t ZeiAAbstand = 0;
    std::int32_t ZeiCBreite = 0;
    std::int32_t ZeiCAbstand = 0;
    std::int32_t SchAbsY = 0;
    std::int32_t SchAbsX = 0;
    double ZeiAWinkel = 0.0;
    double ZeiCWinkel = 0.0;
    double Anfkm = 0.0;
    double Endekm = 0.0;
    double Bezugkm = 0.0;
    double Startkm = 0.0;
    double Res21 = 0.0;
    double Res22 = 0.0;
    TBrushStyle ZeiAStil = TBrushStyle::bsSolid;
    TBrushStyle ZeiCStil = TBrushStyle::bsSolid;
    TPenStyle ZeiAStift = TPenStyle::psSolid;
    TPenStyle ZeiCStift = TPenStyle::psSolid;
    TColor ZeiAVFarbe = 0;
    TColor ZeiAHFarbe = 0;
    TColor ZeiCVFarbe = 0;
    TColor ZeiCHFarbe = 0;

    static constexpr std::size_t kSize = 312;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// A free drawing element of the plan: annotation, line figure, rectangle or a
// part of a current sketch. The plan document owns every stamp; the chain and
// end links below are borrowed pointers into that document.
class TStempel : public TAtom {
public:
    // Record sizes: files of version 18 on carry the picture block.
    static constexpr std::size_t kRecordSize = 1776;
    static constexpr std::size_t kRecordSizeOld = 1494;
    static constexpr int kPictureVersion = 18;

    TStempel* FStempelNachF = nullptr;
    TStempel* FStempelVorG = nullptr;

    TZeiTe ZeiT;
    TZeiLi ZeiL;
    TEArt ZeiArt = TEArt::leer;

    std::string StempelBildInhalt; // string[255], file name without folder
    double StempelbildFaktor = 0.0;
    std::int32_t StempelBildBreite = 0;
    std::int32_t StempelBildHoehe = 0;
    std::int32_t StempelBildRandBreite = 0;
    bool StempelBildZeigen = false;
    bool StempelBildRandZeigen = false;
    TColor StempelBildRandFarbe = 0;

    TIDText StempAFF, StempBFF, StempCFF, StempDFF; // stored end links: letter + partner FIndex
    TIDText StStammFF;                              // reserved, not stored
    TIDText StromAFF, StromBFF;                     // reserved, stored
    std::string StempABez, StempBBez, StempCBez, StempDBez; // string[50]: letter + partner name
    std::string StStammBez;                                  // "Stamm", a stem name, "ohne" or empty
    std::string StromABez, StromBBez;                        // reserved, stored
    std::string BBBezAlt;                                    // reserved, not stored

    TStempel* StempelA = nullptr;
    TStempel* StempelC = nullptr;
    TStempel* StempelB = nullptr;
    TStempel* StempelD = nullptr;
    TStempel* StempelStamm2 = nullptr;

    bool NachFSpeicher = false;
    bool IstZA = false;
    bool IstZB = false;
    bool IstZC = false;
    bool IstZD = false;
    bool IstIndex = false;
    bool ZeichenZeigen = false;
    bool StmSkizzeZeigen = false;
    bool ZiehStempel = false;
    bool Stempeltot = false;

    // Create: every default of a new stamp, frame included.
    TStempel();
    ~TStempel() override = default;
    TStempel(const TStempel&) = default;
    TStempel& operator=(const TStempel&) = default;
    TStempel(TStempel&&) = default;
    TStempel& operator=(TStempel&&) = default;

    // Resets geometry and defaults for ZeiArt around the current label position.
    void StempelArtSetzen();
    // Recomputes FPoints and Bereichkm, relative to Null.
    void RahmenSetzNeu();
    // Move-plan-part tool: positions beyond the cut lines x0 / y0 move by x1 / y1.
    void Schieben(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    // Hit area of the index text at its own place, kept relative to Null like
    // every other hit rectangle.
    void IndexBereichSetzen();

    virtual void Paint(Canvas& CanvasRef, double InitZoom, TDarstellung DarSt, std::int32_t xm, std::int32_t ym);

    // One stamp record of plan-file version DateiStatus (2..20).
    void LadenStempelDaten(BinReader& r, int DateiStatus);
    // One record in the current layout; NachFSpeicher follows the chain.
    void SpeichernStempelDaten(BinWriter& w);
};

} // namespace beb
