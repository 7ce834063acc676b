#pragma once
#include "core/base/atom.h"
#include "core/base/binstream.h"
#include "core/base/graphics.h"
#include "core/base/types.h"

#include <cstdint>

namespace beb {

// Point drive of a switch end.
enum class TAntrieb : std::uint8_t { ohne, Fernbed, Ortsbed, Dauerversch, Nachbarbez };

// Point locking; held and stored only.
enum class TSpitzenSich : std::uint8_t {
    Pruefer, RiegelPlus, RiegelPlusMinus, RiegelMinus, WeichenschlossPlus, WeichenSchlossMinus,
    WeichenSchlossPlusMinus, RiegelHandSchlossPlus, RiegelHandSchlossPlusMinus, RiegelHandSchlossMinus
};

// Switch-point record of one end of a track, 152 bytes.
struct TSpitze {
    bool Ist = false;
    bool So12Ist = false;
    std::int32_t So12Lang = 0;
    TColor So12Farbe = 0;
    std::int32_t WALang = 0;
    TColor WAFarbe = 0;
    std::int32_t WELang = 0;
    std::int32_t WAWM = 0;
    TBezText t;
    TAntrieb Antrieb = TAntrieb::ohne;
    TSpitzenSich Osich = TSpitzenSich::Pruefer;
    std::int32_t x = 0;
    std::int32_t y = 0;
    TColor AFarbe = 0;

    static constexpr std::size_t kSize = 152;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// Track element of the site sketch: up to four legs from one point. Dormant:
// plan files carry its records, which must be consumed exactly. The plan
// document owns tracks; the chain and leg links are borrowed pointers.
class TGleis : public TAtom {
public:
    static constexpr std::size_t kRecordSize = 891;

    TGleis* FGENachF = nullptr;
    TGleis* FGEVorG = nullptr;
    TGleis* FGleisA = nullptr;
    TGleis* FGleisB = nullptr;
    TGleis* FGleisC = nullptr;
    TGleis* FGleisD = nullptr;
    TGlSch GlSchA, GlSchB, GlSchC, GlSchD;
    TGlSch GlSchM; // common start point; only x and y are used
    TSpitze WAB;   // A/B end; also carries the marker sizes and colours of both ends
    TSpitze WCD;
    TEArt WeArt = TEArt::leer;
    bool NachFSpeicher = false;
    bool GlSkizzeZeigen = false;

    // Create: defaults, frame, and marked.
    TGleis();
    ~TGleis() override = default;
    TGleis(const TGleis&) = default;
    TGleis& operator=(const TGleis&) = default;
    TGleis(TGleis&&) = default;
    TGleis& operator=(TGleis&&) = default;

    // Legs and points for the current WeArt, then the frame.
    void WeichenArtSetzen();
    void RahmenSetzNeu();
    static TBrushStyle AntrFull(const TSpitze& W);
    // Move-plan-part tool: only Null moves; legs, frame and label are relative to it.
    void Schieben(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    // Stores the end point of a leg computed from its direction and length.
    static void SchenkelPunkt(TGlSch& L);

    virtual void Paint(Canvas& CanvasRef, double InitZoom, TDarstellung DarSt, std::int32_t xm, std::int32_t ym);
    // The drawing of Paint about (ZenX, ZenY), without the visibility test,
    // the angle folding and the frame.
    void Anzeige(Canvas& CanvasRef, double GEZoom, TDarstellung DarSt, std::int32_t ZenX, std::int32_t ZenY) const;

    // One track record (one layout for every file version). The chain goes
    // on only when the successor byte is exactly 1 and the record was whole.
    void LadenGleisDaten(BinReader& r);
    void SpeichernGleisDaten(BinWriter& w);
};

} // namespace beb
