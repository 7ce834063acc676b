#pragma once
#include "core/base/atom.h"
#include "core/base/binstream.h"
#include "core/base/color.h"
#include "core/base/shared_vector.h"
#include "core/base/types.h"
#include "core/tv/abbeleg.h"
#include "core/tv/abschnitt.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace beb {

class Canvas;
class TStrecke;
class TSignal;

// The layout a TV's drawing goes by: the current box's rows and columns, the
// intermediate-values table's or the graphic list's, and the hit rectangles
// taken from them. zws[k] is the width of column k (zws[0] unused).
struct TVMasse {
    std::int32_t iah = 0, iab = 0, ias1 = 0, ias2 = 0, ias3 = 0, ias4 = 0, iaze = 0;
    std::array<std::int32_t, 30> zws{};
    std::int32_t zws10a = 0, zwh = 0, zwb = 0, zwze = 0, zwgrafik = 0, zwrf = 0;
    std::int32_t zwz1 = 0, zwz2 = 0, zwz3 = 0, UFZahl = 0, UKZahl = 0, UK3Zahl = 0, KabelBB = 0;
    TRect Bereichkm{}, Bereich2{};
};

// What the calculation gives a TV as a whole, none of it kept in the file.
// One block, so that each run starts from it afresh (TVCalcContext) and no
// value of an earlier run can outlive a change of the inputs.
struct TTVRechenwerte {
    // Whether the TV's totals may be shown.
    TErgebnis Ergebnis;
    double UTVB = 0.0, UTVK = 0.0, UTVK3 = 0.0;
    double UTVRB = 0.0, UTVRK = 0.0, UTVRK3 = 0.0;
    double GLaenge = 0.0;
    bool SeileIst = false, ErderIst = false, NahIst = false;
};

// Partial connection ("Teilverbindung", TV): one stretch of a signalling cable
// beside an electrified line between two boundary signals, split into sections.
// The links to the chain, the reference line, the current-source TV and the
// boundary signals are not owned: the plan document keeps every element alive.
class TTeilVerb : public TAtom, public TTVRechenwerte {
public:
    // Capacities of the short strings of the record.
    static constexpr std::size_t kLiErdpunktBezCap = 50;
    static constexpr std::size_t kFahrltgKBezCap = 50;
    static constexpr std::size_t kTVCap = 4;
    // Size of the record for `n` sections in the layout written today.
    static constexpr std::size_t RecordSize(std::size_t n) { return 663 + TAbschnitt::kSize * n; }

    // Chain links.
    TTeilVerb* FTVNachF = nullptr;
    TTeilVerb* FTVVorG = nullptr;

    TIDText StrBezugSystemt;
    TStrecke* StrBezugSystem = nullptr;
    TIDText StromKBezugSystemt;
    TTeilVerb* StromKBezugSystem = nullptr;
    std::string LiErdpunktBez; // string[50]
    bool NachFSpeicher = false;
    std::int32_t TVAbschnittZahl = 0;
    std::int32_t TVOLSystem = 0;
    std::int32_t CBWahl = 0;
    std::int32_t TVSortStart = 0;
    bool TVFrequenz = false;
    bool TVSort = false;
    bool LiErdpunkt = false;
    bool ReErdpunkt = false;
    bool LangPlus = false;
    bool StromKgeber = false;
    bool StromKNehmer = false;
    bool SSSUfw = false;
    bool BlitzKS1 = false;
    bool BlitzKS2 = false;
    bool rFGegenlauf = false;
    bool NahbereichAn = false;
    bool FKoppel = false;
    bool KKoppel = false;
    bool K3Koppel = false;
    bool TVBezeichAnzeige = false;
    bool StreckeinZWTab = false;
    bool rETeil2018 = false;

    // Entry 0 is the right end, entries 1..TVAbschnittZahl-1 the sections.
    std::vector<TAbschnitt> TVAbschnitt;
    // One calculation record per entry of TVAbschnitt (see ResizeResults);
    // copies of the TV share them until one is written.
    SharedVector<TAbBeleg> TVBRech;
    // Per entry, the boundary signal named by its TVBezugSignaltext, or null.
    std::vector<TSignal*> TVBezugSignal;

    // Phasor box and picture.
    std::int32_t NAxZeiger = 0, NAyZeiger = 0, ZeigerBreite = 0, ZeigerHoehe = 0, ZeigerReal = 0, ZeigerImag = 0;
    std::int32_t Anzeigemax = 0, StromBildBreite = 0, StromBildHoehe = 0, Bild = 0;
    TColor BlitzKS1Color = 0;
    TColor BlitzKS2Color = 0;
    TColor MEFarbe = 0;
    std::int32_t NAxZW = 0, NAyZW = 0, NAykmZW = 0;

    // Marks of the feeding point (Ufw) and the two short-circuit points: range
    // start, middle, range end, near-zone edges, and the user's offsets.
    std::int32_t NAx1Ufw = 0, NAxMUfw = 0, NAx2Ufw = 0, NAxliUfw = 0, NAxreUfw = 0;
    std::int32_t NAxliVersatzUfw = 0, NAxreVersatzUfw = 0, NAxMVersatzUfw = 0, NAyVersatzUfw = 0;
    std::int32_t NAx1KS1 = 0, NAxMKS1 = 0, NAx2KS1 = 0, NAxliKS1 = 0, NAxreKS1 = 0;
    std::int32_t NAxliVersatzKS1 = 0, NAxreVersatzKS1 = 0, NAxMVersatzKS1 = 0, NAyVersatzKS1 = 0;
    std::int32_t NAx1KS2 = 0, NAx2KS2 = 0, NAxMKS2 = 0, NAxliKS2 = 0, NAxreKS2 = 0;
    std::int32_t NAxliVersatzKS2 = 0, NAxreVersatzKS2 = 0, NAxMVersatzKS2 = 0, NAyVersatzKS2 = 0;
    std::int32_t NAySSSUfw = 0, NAyBlitzKS1 = 0;
    std::int32_t TVBezAnzeigeReserve = 0;
    std::int32_t NAyBlitzKS2 = 0;
    std::int32_t StreckeinTVVReserve = 0;
    std::int32_t NAxIA = 0, NAyIA = 0;
    std::int32_t NAyUfw = 0, NAyKS1 = 0, NAyKS2 = 0;
    std::int32_t NAykmNahBereich = 0;
    std::int32_t NAxGL = 0, NAyGL = 0;
    std::int32_t NAxME1 = 0, FahrKurz3 = 0;
    std::int32_t ReserveI1 = 0, ReserveI2 = 0;

    // Layout of the current display and the intermediate-values table, as
    // Anordnen keeps it (the file holds it; drawing computes its own, Masse).
    std::int32_t iah = 0, iab = 0, ias1 = 0, ias2 = 0, ias3 = 0, ias4 = 0, iaze = 0, zwh = 0, zwb = 0;
    std::int32_t zws1 = 0, zws2 = 0, zws3 = 0, zws4 = 0, zws5 = 0, zws6 = 0, zws7 = 0, zws8 = 0, zws9 = 0, zws10 = 0;
    std::int32_t zws10a = 0;
    std::int32_t zws11 = 0, zws12 = 0, zws13 = 0, zws14 = 0, zws15 = 0, zws16 = 0, zws17 = 0, zws18 = 0, zws19 = 0,
                 zws20 = 0;
    std::int32_t zws21 = 0, zws22 = 0, zws23 = 0, zws24 = 0, zws25 = 0, zws26 = 0, zws27 = 0, zws28 = 0, zws29 = 0;
    std::int32_t zwz1 = 0, zwz2 = 0, zwz3 = 0;
    std::int32_t UFZahl = 0, UKZahl = 0, UK3Zahl = 0, KabelBB = 0, zwze = 0, zwstrom = 0;
    // Layout of the graphic list table.
    std::int32_t zwgraf = 0, zwgrafik = 0, zwgleis = 0, zwschritt = 0, zwschrift = 0, zwrf = 0, zwspann1 = 0;

    std::int32_t TVAnzeige = 0;
    std::int32_t BildIB = 0, BildIK = 0, BildIK3 = 0;
    std::int32_t NahUfw = 0, NahUfw1 = 0, NahUfw2 = 0;
    std::int32_t NahKS1 = 0, NahKS11 = 0, NahKS12 = 0;
    std::int32_t NahKS2 = 0, NahKS21 = 0, NahKS22 = 0;
    std::int32_t Queranzeige = 0;
    std::int32_t MEingabeU = 0, TVAB = 0;
    std::string FahrltgKBez; // string[50]
    std::string TV;          // string[4], the TV number as text

    bool BStrom = false;
    bool TKS2 = false, TUfw = false, TKS1 = false;
    bool KS1Zeigen = false, KS2Zeigen = false, UfwZeigen = false;
    bool rfzwZeigen = false;
    bool ZWZeigen = false, StromZeigen = false;
    bool TeilAZeigen = false, TeilBZeigen = false, UfwkmBezugZeigen = false;
    bool kmSteig = false;
    bool StrombilderIst = false;
    bool TVSkizzeZeigen = false;
    bool MEingabeReserve = false;
    bool ZiehTVAbschnitt = false, ZiehTVZWerte = false, ZiehTVStrom = false;
    bool TVtot = false;

    double ITVB = 0.0;
    double ITVB2 = 0.0;
    double ITVK = 0.0;
    double ITVKS1 = 0.0, ITVKA1 = 0.0;
    double ITVK3 = 0.0;
    double ITVK3S = 0.0, ITVK3A = 0.0;
    double kmTVB = 0.0;
    double FahrstromAnteil = 0.0;
    double AnfkmUfw = 0.0, MkmUfw = 0.0, EndkmUfw = 0.0;
    double AnfBkmUfw = 0.0, MBkmUfw = 0.0, EndBkmUfw = 0.0;
    double kmNahUfwli = 0.0, kmNahUfwre = 0.0;
    double AnfkmKS1 = 0.0, MkmKS1 = 0.0, EndkmKS1 = 0.0;
    double AnfBkmKS1 = 0.0, MBkmKS1 = 0.0, EndBkmKS1 = 0.0;
    double kmNahKS1li = 0.0, kmNahKS1re = 0.0;
    double AnfkmKS2 = 0.0, MkmKS2 = 0.0, EndkmKS2 = 0.0;
    double AnfBkmKS2 = 0.0, MBkmKS2 = 0.0, EndBkmKS2 = 0.0;
    double kmNahKS2li = 0.0, kmNahKS2re = 0.0;
    double SAkm = 0.0, Bkm = 0.0, SAnfkm = 0.0, SEndkm = 0.0;

    // A new TV with every default: two boundary entries "Signal fehlt",
    // two zeroed result records, frame set.
    TTeilVerb();
    ~TTeilVerb() override = default;
    TTeilVerb(const TTeilVerb&) = default;
    TTeilVerb& operator=(const TTeilVerb&) = default;
    TTeilVerb(TTeilVerb&&) = default;
    TTeilVerb& operator=(TTeilVerb&&) = default;

    // Draws the TV for one target: selection frames, sort marks, the sketch
    // with its current box and intermediate-values table (plan and print),
    // the graphic list (list targets), the near-zone marks and the warnings.
    // Writes nothing: the layout it draws by is Masse(DarSt), the one
    // Anordnen keeps. xm and ym move nothing: every caller passes 0.
    virtual void Paint(Canvas& CanvasRef, double InitZoom, TDarstellung DarSt, std::int32_t xm, std::int32_t ym);

    // Hit frame from the label's x to the right end's cable x, 2 mm either
    // side of the label's y. Throws ERangeError without entries or on overflow.
    void RahmenSetzNeu();
    // Move tool: every y above y0 grows by y1, every x above x0 by x1 (see the
    // mark offsets in the implementation), then the frame is recomputed.
    // Overflow throws ERangeError; fields moved before keep their new values.
    void Schieben(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    // Folds W into the open interval (-360, 360).
    static void Winkel360(long double& W);
    using TAtom::Winkel360;

    // The layout of the drawing for a target, a function of the TV's other
    // fields: the layout fields a drawing would show that way (the others as
    // the TV holds them) and the hit rectangles taken from them.
    TVMasse Masse(TDarstellung d) const;
    // Keeps the layout of the drawing for target d in the TV, as the file
    // and the hit test read it: resizes TVBRech, clears repeated profile
    // numbers (OBild), sets the layout fields and Bereichkm / Bereich2. Run
    // where the TV changes (after an edit, reading, the calculation), never
    // while drawing.
    void Anordnen(TDarstellung d);

    // Gives TVBRech one record per section entry: existing records keep their
    // contents, new ones are zero. Call before computing or drawing.
    void ResizeResults();

    // The TV record of the plan file: written in the newest layout, read in
    // the layout of `version` (2..20). A section count below 2, or one that
    // cannot fit in the bytes left, throws EFileFormatError; a stream that
    // ends inside the later fields leaves them as they were.
    void SpeichernTVDaten(BinWriter& w);
    void LadenTVDaten(BinReader& r, int version);

    // Cross-section pop-up of the section under the mouse (canvas pixels
    // xMaus at plan zoom EZoom) for the case Queranzeige, drawn at zoom 2
    // near (xPos, yPos). Nothing without a multi-conductor result there;
    // marks the shown section's PlusTV. yMaus, ZeigerAnzeige and QuerGrose
    // take no part.
    void QuerfeldZeiger(Canvas& CanvasRefP, double EZoom, TDarstellung PDarSt, std::int32_t xMaus,
                        std::int32_t yMaus, std::int32_t xPos, std::int32_t yPos, bool ZeigerAnzeige,
                        std::int32_t QuerGrose);
    // Phasor picture of section OLAdex for case BetrArt (0 operation, 1 short
    // circuit, 2 short circuit 3 km on) in a STbreit x SThoch picture. Writes
    // StromBildBreite, StromBildHoehe and Anzeigemax. A section index that
    // names no record draws the frame and axes only. xxs, yys and ST take no part.
    void ZeigerZeichnen(Canvas& CanvasRef, double InitZoom, TDarstellung DarSt, std::int32_t OLAdex,
                        std::int32_t BetrArt, std::int32_t xxs, std::int32_t yys, const std::string& ST,
                        std::int32_t STbreit, std::int32_t SThoch);

private:
    // Steps of Paint.
    bool SketchDrawn() const; // sketch switched on and the end bound to a signal
    void DrawSelection(Canvas& c, double z, TDarstellung d) const;
    void DrawSketch(Canvas& c, double z, TDarstellung d) const;
    void DrawCurrentBox(Canvas& c, double z, TDarstellung d) const;
    void DrawIntermediateTable(Canvas& c, double z, TDarstellung d) const;
    void DrawList(Canvas& c, double z, TDarstellung d) const;
    void DrawListResults(Canvas& c, double z, TDarstellung d) const;
    void DrawNearZones(Canvas& c, double z, TDarstellung d) const;
    void UfwZeichnen(Canvas& c, double z, TDarstellung d, std::int32_t x, std::int32_t y) const;
    void BlitzZeichnen(Canvas& c, double z, TDarstellung d, std::int32_t x, std::int32_t y, TColor Farbe) const;
    void DrawWarnings(Canvas& c, double z, TDarstellung d) const;

    void SetRangesFromMarks();
};

// Calls f on every TV of the chain from kette whose reference line is the
// line streckeId, in chain order: the TVs a change of that line concerns.
template <class F> void TVsDerStrecke(TTeilVerb* kette, const TIDText& streckeId, F&& f) {
    for (TTeilVerb* t = kette; t; t = t->FTVNachF)
        if (t->StrBezugSystemt == streckeId) f(*t);
}

// How many TVs of the chain have a boundary entry at the signal with
// identifier id or key (kind prefix and label).
std::int32_t TVsMitGrenzeAn(const TTeilVerb* kette, const std::string& id, const std::string& key);

} // namespace beb
