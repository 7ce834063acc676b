#pragma once
#include "core/base/atom.h"
#include "core/base/binstream.h"
#include "core/base/graphics.h"
#include "core/base/types.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace beb {

class Canvas;

// Head, screen and wing data of a signal, 184 bytes, stored as its memory image.
struct TSigAntrieb {
    bool Ist = false;
    std::int32_t Fuss = 0;
    TColor FussFarbe = 0;
    std::int32_t SchirmHoehe = 0;
    std::int32_t SchirmBreite = 0;
    std::int32_t SchirmFarbe = 0;
    bool Zwerg = false;       // dwarf signal; for an interlocking: building higher than 2 m
    TFluegel Stellbar;        // first wing; for an interlocking Status = construction (3 = none chosen)
    TFluegel ZFahrt;          // second wing; for Ks and Hv signals Status = function
    TFluegel Verb3;
    TFluegel Kuppl1;
    TFluegel Kuppl2;
    TFluegel FZs1;
    TFluegel FRa12;
    TFluegel Unkreuz;
    std::int32_t WELang = 0;
    std::int32_t WAWM = 0;
    std::int32_t xO = 0;
    std::int32_t yO = 0;
    std::int32_t xU = 0;
    std::int32_t yU = 0;
    TColor AFarbe = 0;

    static constexpr std::size_t kSize = 184;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// The signal cable, 240 bytes, stored as its memory image.
struct TSigKabel {
    bool ErdFuhlig = false;
    std::string Typ;        // string[50]
    std::string Bez;        // string[50]
    std::string Kennstzahl; // string[80]: the cable list entry chosen
    std::int32_t SchirmBreite = 0;
    std::int32_t SchirmFarbe = 0;
    bool Erdung = false;
    std::int32_t Adern = 0;
    std::int32_t MitlaufIstReserve = 0;
    double Mitlauf = 0.0;   // constant reduction factor rK of cable type 0
    std::int32_t ErdlangxO = 0;
    std::int32_t SigyRf = 0; // plan y of the cable line
    std::int32_t xU = 0;
    std::int32_t yU = 0;
    TColor VFarbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 240;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// One partial connection's contribution to a signal cable; memory only.
struct TrFFeld {
    bool ist = false;
    std::string Bez;  // string[50]
    std::string TVRF; // string[4], the key
    double UB = 0.0;
    double UK = 0.0;
    double UK3 = 0.0;
    double ll1 = 0.0;
    std::int32_t SystemOrd = 0;
    bool LPlus = false;
    bool FGeg = false;
    bool SystemFreq = false;
    // Why the TV's voltages are no result of its inputs; empty when they are.
    std::string Grund;
    // Per case (operation, short circuit, short circuit 3 km on): its current
    // is switched off in the TV, so its voltage is none.
    std::array<bool, 3> Aus{};
};

// What a table shows for a case whose current is switched off in its TV.
inline constexpr const char* kFallAus = "ausgeschaltet";
// What it shows for a sum (and what follows from it) over such a case.
inline constexpr const char* kSummeNichtBerechnet = "n. ber.";
// What it shows for a sum over a contribution that is no result.
inline constexpr const char* kBeitragUngueltig = "ungültig";

// Trackside equipment reached by a signalling cable: signals of six kinds,
// interlocking, axle counter, contact, cable distributor and vehicle loop.
class TSignal : public TAtom {
public:
    // Record sizes by file version.
    static constexpr std::size_t kRecordSize = 811;
    static std::size_t RecordSize(int DateiStatus);

    // Sets every default of a new signal (the original's Create).
    TSignal();

    // Chain links and cable partner: not owned, the plan document owns elements.
    TSignal* FSINachF = nullptr;
    TSignal* FSIVorG = nullptr;

    TGlSch BezugsGl;
    TGlSch SMast;
    bool NachFSpeicher = false;
    bool rfZeigen = false;
    bool rF50Zeigen = false;
    bool FeldTZeigen = false;
    bool FeldstarkZeigen = false;
    bool KabelBezZeigen = false;
    bool KennzahlZeigen = false;
    bool SigSkizzeZeigen = false;
    bool Signaltot = false;
    bool KabelueberKZ = false;
    TEArt SiArt = TEArt::HlSignal;
    TSigAntrieb SAntrieb;
    TSigKabel SKabel;
    TIDText NachbarKabt;
    TSignal* KabelNachbar = nullptr;
    std::string NachbarKabelBez;
    TIDText StreckenBezugtext;
    TColor rF16Farbe = 0;
    TColor rF50Farbe = 0;
    std::int32_t rFFaktor = 0;
    std::int32_t rfAnzahl = 0;
    std::int32_t rfAnz5 = 0;
    std::int32_t NAxrF = 0;
    std::int32_t NAyrF = 0;
    std::int32_t SignalAnzeige = 0;
    std::int32_t KVUZahl = 0;
    std::int32_t OLZahl = 0;
    std::int32_t NAxFeldStark = 0;
    std::int32_t NAyFeldStark = 0;
    std::int32_t NAySigTab = 0;
    std::vector<std::int32_t> rfxWerte;
    std::vector<double> rfyWerte;
    std::vector<std::int32_t> rfxWert5;
    std::vector<double> rfyWert5;
    std::string rfFName; // string[50]
    std::string rFKabel; // string[50]
    std::string KabelBez; // string[50]

    // Results per supply system: Z central 16,7 Hz, D decentral 16,7 Hz,
    // 50 third system 50 Hz, S4 fourth system 16,7 Hz.
    double UBZ = 0, UKZ = 0, UK3Z = 0, EBZ = 0, EKZ = 0, EK3Z = 0, rFKBZ = 0, rFKKZ = 0, rFKK3Z = 0, rUBZ = 0,
           rUKZ = 0, rUK3Z = 0;
    double UBD = 0, UKD = 0, UK3D = 0, EBD = 0, EKD = 0, EK3D = 0, rFKBD = 0, rFKKD = 0, rFKK3D = 0, rUBD = 0,
           rUKD = 0, rUK3D = 0;
    double UB50 = 0, UK50 = 0, UK350 = 0, EB50 = 0, EK50 = 0, EK350 = 0, rFKB50 = 0, rFKK50 = 0, rFKK350 = 0,
           rUB50 = 0, rUK50 = 0, rUK350 = 0;
    double UBS4 = 0, UKS4 = 0, UK3S4 = 0, EBS4 = 0, EKS4 = 0, EK3S4 = 0, rFKBS4 = 0, rFKKS4 = 0, rFKK3S4 = 0,
           rUBS4 = 0, rUKS4 = 0, rUK3S4 = 0;
    double UGB = 0, UGK = 0, UGK3 = 0;
    double Feldlaenge = 0;
    std::vector<TrFFeld> KVU;
    bool STVMarked = false;
    bool ZiehSigStandort = false;
    bool ZiehSigkm = false;
    bool ZiehSigrFKurve = false;
    bool ZiehrFKabel = false;

    // Per-kind defaults of SiArt, then the frame.
    void SignalArtSetzen();
    // Hit frame from mast, screen and km label.
    void RahmenSetzNeu();
    // Kind prefix of the signal key; every prefix ends with one blank.
    static std::string SigArt(TEArt W);
    // The key by which partial connections and links name this signal.
    std::string SignalKey() const { return SigArt(SiArt) + BezText.t; }
    // Move-plan-part tool: positions beyond (x0, y0) move by (x1, y1).
    void Schieben(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);

    // Draws the signal for a target; writes nothing (the hit frames are
    // BereicheSetzen's).
    virtual void Paint(Canvas& c, double InitZoom, TDarstellung DarSt, std::int32_t xm, std::int32_t ym);
    // The hit frames of the rF diagram and the field-strength table together
    // (Bereich2, from the origin; kept while neither shows) and of the cable
    // to the partner (Bereich3, plan coordinates; kept without a partner), as
    // the plan window draws them; the mast angle folded into (-360, 360).
    // Run where the plan is brought up to date (after reading, an edit, the
    // calculation), never while drawing.
    // Where the rF diagram and the field-strength table lie on the plan
    // (absolute plan millimetres), as the window draws them.
    TRect RFDiagrammBox() const;
    TRect FeldTabelleBox() const;
    void BereicheSetzen();
    // The field-strength table's layout for a target: row height, the
    // contributions' rows, each system's block (0 where it carries nothing),
    // the two column widths, and the width and height of the whole.
    struct FeldTabelle {
        std::int32_t ze = 0, zu = 0;
        std::array<std::int32_t, 4> z{};
        std::int32_t s1 = 0, s2 = 0, b = 0, h = 0;
    };
    FeldTabelle FeldTabelleMasse(TDarstellung DarSt) const;

    // Reduction-factor curves.
    void Prf(std::int32_t r, bool f);
    double rFFF(double e, std::int32_t r, bool f);

    // One partial connection's contribution; sums, field strengths, factors
    // and reduced voltages per supply system.
    void rFFeld(double& KUBZ, double& KUKZ, double& KUK3Z, double& KUBD, double& KUKD, double& KUK3D,
                double& KUB50, double& KUK50, double& KUK350, double& KUBS4, double& KUKS4, double& KUK3S4,
                double& l, double uTB, double uTK, double uTK3, std::int32_t sol, bool fet, bool pluss, bool gegg,
                const std::string& BetTV, const std::string& Bet);
    // Empties the contribution list (cable link removed, TV deleted or
    // renumbered, or before a calculation collects it anew) and the results
    // drawn from it: a cable that keeps no contribution shows what a plan
    // read afresh shows, not the sums of an earlier run.
    void KVULeeren();
    // The result fields of the cable, as the calculation leaves them.
    static const std::array<double TSignal::*, 52> Ergebnisse;
    // Marks the contribution of TV tv (its key) as no result of its inputs
    // (grund), or as one (empty grund).
    void BeitragGrund(const std::string& tv, const std::string& grund);
    // A contribution of a TV other than ausser (a key) that is no result of
    // its inputs, or null: the sums, field strengths and reduction factors
    // of this cable then are none either.
    const TrFFeld* UngueltigerBeitrag(const std::string& ausser = {}) const;
    // Marks the cases whose current the TV tv (its key) switched off.
    void BeitragFaelle(const std::string& tv, bool ausB, bool ausK, bool ausK3);
    // A contribution's voltage of case fall (0 operation, 1 short circuit,
    // 2 short circuit 3 km on) in pattern, or why it has none.
    static std::string BeitragText(const TrFFeld& e, int fall, const char* pattern);
    // Why the sum of system sys (1..4) for case fall is none, empty when it
    // is one: a contribution that is no result; in operation and short
    // circuit a term switched off (the sum would read low); in the 3 km case,
    // which a TV may leave off, every term switched off.
    std::string SummenGrund(int sys, int fall) const;

    // File record.
    void SpeichernSignalDaten(BinWriter& w);
    void LadenSignalDaten(BinReader& r, int DateiStatus);

    // Cable-type index of files before version 18 in today's numbering.
    static std::int32_t AlterKurvenIndex(std::int32_t stored);

    // Hatch of an interlocking building by its construction index.
    static TBrushStyle StwBauformStil(std::int32_t n);

private:
    // What Prf last built the curve fields for: the cable type (-1 none), and
    // for type 0 the constant factor's bits. Only Prf writes those fields, so
    // asking again for the same curve leaves them as they are; the
    // calculation asks for it three times per section.
    std::int32_t rfKurveFuer_ = -1;
    std::uint64_t rfKurveMitlauf_ = 0;
    // The x values of each curve never fall (the built-in ones never do),
    // which lets rFFF find its point in one walk.
    bool rfSortiert_ = false;
    bool rf5Sortiert_ = false;

    void encodeRecord(RecordBuf& b) const;
    // Offsets and names of the signal's own part of the record, for reading,
    // writing and the dump.
    template <class IO, class S> static void recordLayout(const IO& io, S& s);
    friend void DumpSignal(DumpWriter& d, const TSignal& s);

    // Steps of Paint: the symbol half (signal_paint.cpp) and the cable half
    // (signal_cable_paint.cpp). O is the drawing origin.
    void SymbolZeichnen(Canvas& c, double zoom, TDarstellung DarSt, TPoint O) const;
    void LabelsZeichnen(Canvas& c, double zoom, TDarstellung DarSt, TPoint O) const;
    void SymbolRahmenZeichnen(Canvas& c, double zoom, TPoint O) const;
    void KabelRahmenZeichnen(Canvas& c, double zoom) const;
    void KabelZeichnen(Canvas& c, double zoom, TDarstellung DarSt) const;
    void RFDiagrammZeichnen(Canvas& c, double zoom, TDarstellung DarSt) const;
    void FeldstaerkeTabelleZeichnen(Canvas& c, double zoom, TDarstellung DarSt) const;
};

// What the calculation can read of a signal: its record as stored (the mark
// aside, which dialogs set while open), its cable partner and whether it is
// dead. The window after a dialog and the dialog after each action compare
// it to know whether the plan must be calculated anew.
struct SignalEingaben {
    std::vector<std::uint8_t> bytes;
    const TSignal* partner = nullptr;
    bool tot = false;
    bool operator==(const SignalEingaben&) const = default;
};
SignalEingaben SignalEingabenVon(TSignal& s);

// Field strength of a summed voltage over a cable length; 0 where the length
// is not positive or the quotient is not finite.
double FeldStaerke(double U, double laenge);

} // namespace beb
