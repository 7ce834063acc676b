/*
 * Builds a track element from four legs around a middle node and two drives, adapts them to the
 * switch kind, and loads and saves them as a fixed-offset record. Changes to the legs are followed
 * by RahmenSetzNeu, which renews the frame from them. Loading overlays the stream's bytes on the
 * current values, so the constructor's defaults survive where a record is short.
 */
#include "core/track/track.h"
#include "core/track/track_dump.h"
#include "core/base/record_io.h"

#include "core/base/errors.h"
#include "core/base/numeric.h"


namespace beb {

using record_io::Dump;
using record_io::Get;
using record_io::Put;

// One list of offsets serves encode, decode and dump. The nested record spans 32 to 135, and the
// whole takes 152 bytes, which is the step from oWAB (585) to oWCD (737).
template <class IO, class R> void spitzeLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, Ist));
    io.boolean(o + 1, BEB_FIELD(r, So12Ist));
    io.i32(o + 4, BEB_FIELD(r, So12Lang));
    io.i32(o + 8, BEB_FIELD(r, So12Farbe));
    io.i32(o + 12, BEB_FIELD(r, WALang));
    io.i32(o + 16, BEB_FIELD(r, WAFarbe));
    io.i32(o + 20, BEB_FIELD(r, WELang));
    io.i32(o + 24, BEB_FIELD(r, WAWM));
    io.rec(o + 32, BEB_FIELD(r, t));
    io.enum8(o + 136, BEB_FIELD(r, Antrieb));
    io.enum8(o + 137, BEB_FIELD(r, Osich));
    io.i32(o + 140, BEB_FIELD(r, x));
    io.i32(o + 144, BEB_FIELD(r, y));
    io.i32(o + 148, BEB_FIELD(r, AFarbe));
}

void TSpitze::encode(RecordBuf& b, std::size_t o) const { spitzeLayout(Put{b}, *this, o); }
void TSpitze::decode(const RecordBuf& b, std::size_t o) { spitzeLayout(Get{b}, *this, o); }
void TSpitze::dump(DumpWriter& d, const std::string& k) const { spitzeLayout(Dump{d, k}, *this, 0); }


namespace {

// The angles pair up by index with the legs: A at 180 lies opposite C at 0, B at 225 opposite D at
// 45.
void SetLegs(TGleis& g) {
    TGlSch* legs[4] = {&g.GlSchA, &g.GlSchB, &g.GlSchC, &g.GlSchD};
    const std::int32_t winkel[4] = {180, 225, 0, 45};
    for (int i = 0; i < 4; ++i) {
        legs[i]->Winkel = winkel[i];
        legs[i]->Lang = 10.0;
    }
}

void SetDrive(TSpitze& s) {
    s.Ist = true;
    s.So12Ist = true;
    s.Antrieb = TAntrieb::Fernbed;
}

} // namespace

TGleis::TGleis() {
    FElement = TElement::Gleis;
    Basis = TPoint{0, 0};
    Null = TPoint{0, 0};
    GlSchM.x = 0;
    GlSchM.y = 0;
    for (TSpitze* s : {&WAB, &WCD}) {
        SetDrive(*s);
        s->So12Lang = 8;
        s->WALang = 5;
        s->WELang = 5;
        s->WAWM = 1;
    }
    BezText.ist = true;
    BezText.x = 2;
    BezText.y = -8;
    BezText.h = 4;
    BezText.Winkel = 180;
    BezText.Farbe = clBlack;
    BezText.HFarbe = clWhite;
    SetLegs(*this);
    RahmenSetzNeu();
    SetMarked(true);
}

// Switches everything on first, then lets the kind switch parts off, so a leg hidden by the
// previous kind comes back. Leg angles and lengths return to their defaults; the drives' lengths
// are kept.
void TGleis::WeichenArtSetzen() {
    for (TGlSch* l : {&GlSchA, &GlSchB, &GlSchC, &GlSchD}) {
        l->ist = true;
        l->GleisArt = TGleisArt::HauptGleis;
    }
    SetDrive(WAB);
    SetDrive(WCD);
    SetLegs(*this);
    switch (WeArt) {
    case TEArt::Weiche:
        GlSchB.ist = false;
        WCD.Ist = false;
        WCD.So12Ist = false;
        break;
    // All four legs stay and both drives keep Ist, but without a drive type AntrFull gives them a
    // clear brush.
    case TEArt::Kreuzung:
        WAB.Antrieb = TAntrieb::ohne;
        WCD.Antrieb = TAntrieb::ohne;
        break;
    case TEArt::GspRe:
    case TEArt::GspLi:
        GlSchB.ist = true;
        WCD.Ist = false;
        WCD.So12Ist = false;
        GlSchD.ist = false;
        WAB.So12Ist = false;
        break;
    default:
        break;
    }
    RahmenSetzNeu();
}

// Can throw ERangeError for a leg too long for a plan coordinate; only LadenGleisDaten turns that
// into a file error here.
void TGleis::RahmenSetzNeu() { GleisRahmenSetzen(GlSchA, GlSchB, GlSchC, GlSchD, GlSchM); }

TBrushStyle TGleis::AntrFull(const TSpitze& W) {
    switch (W.Antrieb) {
    case TAntrieb::Fernbed: return TBrushStyle::bsSolid;
    case TAntrieb::Ortsbed: return TBrushStyle::bsBDiagonal;
    default: return TBrushStyle::bsClear;
    }
}

// Moves Null on each axis separately, and only when it lies strictly beyond the limit: with x0 =
// 100 and x1 = 20, an X of 150 becomes 170 while 100 stays.
void TGleis::Schieben(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    if (y1 != 0 && y0 < Null.Y) Null.Y = AddChecked(Null.Y, y1);
    if (x1 != 0 && x0 < Null.X) Null.X = AddChecked(Null.X, x1);
}

// Gives the leg's end relative to the node: 45 degrees and length 10 yield 7.07 on both axes,
// rounded to (7, 7).
void TGleis::SchenkelPunkt(TGlSch& L) {
    // The same computation as the frame's, so that stored and framed ends agree.
    L.x = Round((long double)CosDeg(L.Winkel) * L.Lang);
    L.y = Round((long double)SinDeg(L.Winkel) * L.Lang);
}

namespace {

constexpr std::size_t oLegs = 225; // A, B, C, D, M at steps of 72
constexpr std::size_t oWAB = 585;
constexpr std::size_t oWCD = 737;
constexpr std::size_t oWeArt = 889;
constexpr std::size_t oNachFSpeicher = 890;

// The track's own part of the record (the base record is its own writer's).
template <class IO, class G> void gleisLayout(const IO& io, G& g) {
    io.rec(oLegs + TGlSch::kSize * 0, BEB_FIELD(g, GlSchA));
    io.rec(oLegs + TGlSch::kSize * 1, BEB_FIELD(g, GlSchB));
    io.rec(oLegs + TGlSch::kSize * 2, BEB_FIELD(g, GlSchC));
    io.rec(oLegs + TGlSch::kSize * 3, BEB_FIELD(g, GlSchD));
    io.rec(oLegs + TGlSch::kSize * 4, BEB_FIELD(g, GlSchM));
    io.rec(oWAB, BEB_FIELD(g, WAB));
    io.rec(oWCD, BEB_FIELD(g, WCD));
    io.enum8(oWeArt, BEB_FIELD(g, WeArt));
    io.boolean(oNachFSpeicher, BEB_FIELD(g, NachFSpeicher));
}

void EncodeGleis(const TGleis& g, RecordBuf& b) {
    BinWriter base;
    g.SpeichernAtomDaten(base);
    b.putBytes(0, base.bytes().data(), base.size());
    gleisLayout(Put{b}, g);
}

} // namespace

// Encodes the current values before reading, so bytes missing at the end of the data decode to
// what the object already held.
void TGleis::LadenGleisDaten(BinReader& r) {
    RecordBuf b(kRecordSize);
    EncodeGleis(*this, b);
    const std::size_t got = b.readFrom(r);
    BinReader base(b.data(), kAtomDatenSize);
    LadenAtomDaten(base);
    gleisLayout(Get{b}, *this);
    // Only the byte 1 continues the chain; a record cut short by the end of
    // the data ends it whatever the object held before.
    NachFSpeicher = got == kRecordSize && b.getU8(oNachFSpeicher) == 1;
    // The members already hold the record's values when this throws.
    try {
        RahmenSetzNeu();
    } catch (const ERangeError&) {
        // A leg too long for a plan coordinate: a damaged record.
        throw EFileFormatError();
    }
}

// Renews NachFSpeicher from the link before encoding, so the stored flag matches the chain being
// written.
void TGleis::SpeichernGleisDaten(BinWriter& w) {
    NachFSpeicher = FGENachF != nullptr;
    RecordBuf b(kRecordSize);
    EncodeGleis(*this, b);
    b.writeTo(w);
}

void DumpGleis(DumpWriter& d, const TGleis& g) {
    DumpAtom(d, g.FIndex, g);
    gleisLayout(Dump{d, g.FIndex}, g);
}

} // namespace beb
