#pragma once
#include "core/base/atom.h"
#include "core/base/binstream.h"
#include "core/base/file_lookup.h"
#include "core/base/host.h"
#include "core/base/types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace beb {

// Stored row records: encoded field by field at their file offsets.

// One total-connection row, 920 bytes.
struct TGesamtVerb {
    bool ist = false;
    std::string GVText;    // string[2]
    std::string EAnzeige;  // string[120]: "", "Verbindung", "Technik", "Grenze", "komplett"
    std::string GVTechnik; // string[120]
    std::string GVAddB;    // string[250], operation formula
    std::string GVAddK;    // string[250], short-circuit formula
    std::int32_t GVGrenze = 0;
    std::int32_t GVBetrieb = 0;
    std::int32_t GVKurz = 0;
    std::int32_t GVyAN = 0;
    std::string AnfBez; // string[50]
    double GVBB = 0.0;
    double AnfBkm = 0.0;
    std::int32_t GVx1AN = 0;
    std::string EndBez; // string[50]
    double GVKK = 0.0;
    double EndBkm = 0.0;
    std::int32_t GVx2AN = 0;
    bool GVZeile2AN = false;
    bool ResGleichlauf = false;
    TColor VGVFarbe = 0;
    TColor HGVFarbe = 0;
    // Why GVBB / GVKK are no result of the TVs as they are now (a term's TV
    // missing, in error or not computed); empty when they are. Set by every
    // evaluation (the sheet evaluates before it draws), read by every view
    // of the results; not part of any file.
    std::string GVFehlerB;
    std::string GVFehlerK;

    static constexpr std::size_t kSize = 920;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;

    // A result over its limit is greater than the limit; equal is within.
    bool BetriebUeberGrenze() const { return GVBB > double(GVBetrieb); }
    bool KurzUeberGrenze() const { return GVKK > double(GVKurz); }
};

// One revision-index column, 64 bytes.
struct TIndexSpalte {
    bool ist = false;
    std::string IndexText;  // string[6]
    std::string IndexDatum; // string[20]
    std::int32_t res = 0;
    double res1 = 0.0;
    double res2 = 0.0;
    TColor IndexVFarbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 64;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// One change row, 256 bytes.
struct TAendZeile {
    bool ist = false;
    std::string Bearber;     // string[8]
    std::string Prafer;      // string[8]
    std::string Abnahme;     // string[8]
    std::string UebereinS;   // string[8]
    std::string AendBeDatum; // string[20]
    std::string AendPrDatum; // string[20]
    std::string AendAbDatum; // string[20]
    std::string AendUeDatum; // string[20]
    std::string AendZeile1;  // string[50]
    std::string AendZeile2;  // string[50]
    std::int32_t res = 0;
    double res1 = 0.0;
    double res2 = 0.0;
    TColor AendVFarbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 256;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// One change entry of the title block's change area, 272 bytes.
struct TAendSchrift {
    bool ist = false;
    bool Durch = false;
    std::string SchBearber; // string[15]
    std::string SchPrafer;  // string[15]
    std::string SchBeDatum; // string[20]
    std::string SchPrDatum; // string[20]
    std::string SchAnlass;  // string[50]
    std::string SchZeile1;  // string[50]
    std::string SchZeile2;  // string[50]
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    double res1 = 0.0;
    double res2 = 0.0;
    TColor VSchFarbe = 0;
    TColor HSchFarbe = 0;

    static constexpr std::size_t kSize = 272;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// One row of the cover sheet's contents list, 176 bytes.
struct TInhaltZeile {
    bool Ist = false;
    std::string InhText;   // string[100]
    std::string InhDatum;  // string[20]
    std::string InhAnlage; // string[20]
    std::int32_t Nummer = 0;
    std::int32_t Seitenzahl = 0;
    std::int32_t IArt = 0; // 0 "Bestand/schwarz", 1 "Einbau/rot", 2 "Ausbau/gelb hinterl."
    std::int32_t res = 0;
    double res1 = 0.0;
    TColor InhaltVFarbe = 0;
    TColor InhaltHFarbe = 0;

    static constexpr std::size_t kSize = 176;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// Memory-only records.

// One TV row for the formula editor; row 0 holds no TV.
struct TAntVerb {
    bool ist = false;
    bool markB = false;
    bool markK = false;
    bool markW1 = false;
    bool markW2 = false;
    std::string TW;      // string[4]
    std::string TVText;  // string[6]
    std::string OText;   // string[50]
    std::string TezText; // string[50]
    std::int32_t GVx = 0;
    std::int32_t OSys = 0;
    std::int32_t Wichtung = 0; // 0 none, 1 "0,8", 2 "0,6", 3 "0,5"
    double TVVB = 0.0;
    double TVVK = 0.0;
    double TVVK3 = 0.0;
    TColor VFarbe = 0;
    TColor HFarbe = 0;
    // Why the TV's voltages are no result of the inputs as they are now
    // (not computed, or the calculation's error); empty when they are.
    std::string Grund;
    bool Fehler = false; // Grund is an error, not a calculation switched off
    // Why the voltage of one case is none although the TV is computed: the
    // case is switched off in the TV ("Fahrstrom ausgeschaltet"); empty when
    // the case is on.
    std::string AusB, AusK, AusK3;
};

// An element entry of an OSA system; nothing fills these.
struct TOSAElem {
    std::array<std::uint8_t, 96> raw{};
};

struct TOSA {
    bool OSAIst = false;
    bool Trafozeigen = false;
    bool Reserve = false;
    double aHL = 0.0;
    double aHG = 0.0;
    double aVG = 0.0;
    double aVBezug = 0.0;
    double aHBezug = 0.0;
    double Res1 = 0.0;
    double StromAnteil = 0.0;
    std::string OSABez; // string[50]
    std::int32_t Art = 0;
    std::int32_t OSAElemZahl = 0;
    std::int32_t OSALinieZahl = 0;
    std::int32_t OSAMausElemZahl = 0;
    TColor VOSAFarbe = 0;
    TColor HOSAFarbe = 0;
    TColor OSEFarbe = 0;
    std::array<TOSAElem, 21> OSAElem{};
};

// Sheet size handed to the plan window after reading, in mm.
struct SheetSize {
    std::int32_t PBreite = 0;
    std::int32_t Phoehe = 0;
};

// The plan's title block.
class TSchriftfeld : public TAtom {
public:
    // Sizes of the record: the fixed part of the current layout and the
    // record of a new title block.
    static constexpr std::size_t kFixedRecordSize = 2239;
    static constexpr std::int32_t kNeuesteVersion = 20;
    // Picture size taken when the title-block picture cannot be measured.
    static constexpr std::int32_t kBildErsatzBreite = 160;
    static constexpr std::int32_t kBildErsatzHoehe = 70;
    // The most entries of each list a plan can hold (row 0 included): the
    // dialogs reach 8 revision columns and change rows and 19 contents rows;
    // far more total connections or change notes than any sheet can show
    // mean the file is damaged.
    static constexpr std::int32_t kMaxGVZeilen = 1000;
    static constexpr std::int32_t kMaxIndexSpalten = 8;
    static constexpr std::int32_t kMaxAendZeilen = 8;
    static constexpr std::int32_t kMaxAendSchriften = 100;
    static constexpr std::int32_t kMaxInhaltZeilen = 19;

    // Sheet, layout and appearance.
    std::int32_t PlanGrenze = 0;
    std::int32_t PlanBreite = 0;
    std::int32_t Planhoehe = 0;
    std::int32_t schDarst = 0; // 0 layout 2006, 1 layout 2005, 2 none
    std::string SchriftBild;   // string[255]
    bool EPSchriftfeld = false;
    std::int32_t SchriftBildBreite = 0;
    std::int32_t SchriftBildHoehe = 0;
    // Folder of a picture chosen in the project dialog (not stored): the
    // stored name is bare, and the picture is found there while the program runs.
    std::string SchriftBildOrdner;
    bool SchBildneben = false;
    bool SchriffeldRot = false;
    bool SchGelbunterlegen = false;
    bool SchDurchst = false;
    bool NeuRotPlan = false;
    std::int32_t MehrSeite = 0;
    std::string Barcode; // string[10]
    bool EntwurfBest = false;
    std::int32_t BlauStX = 0;
    std::int32_t BlauStY = 0;
    std::int32_t BlauInfo = 0;
    std::int32_t ANFirmenIndex = 0;
    std::int32_t PlanerFirmenIndex = 0;
    std::int32_t BueroIndex = 0;
    TColor SchFarbe = 0;
    TColor RandFarbe = 0;
    TColor GVFarbe = 0;
    TColor SchriftHFarbe = 0;
    TColor SchiebeFarbe = 0;
    std::int32_t SchriftfeldAnzeige = 0;
    std::string PfadDatei;
    bool SkizzeAnSp = false;
    bool GrafListeSp = false;
    bool rE2018 = false;
    std::int32_t Reserve1111 = 0;
    bool ReserveBool11 = false;
    bool Stromaufteilungsanzeige = false;

    // Project texts and signatures.
    TBezText Bahnhof1, Bahnhof2, Bahnhof3, Bahnhof4;
    TBezText BauStrecke;
    TBezText Plannummer;
    TBezText Blatt;
    std::int32_t Blattzahl = 0;
    std::string Bearbeiter, Pruefer, Zeichner, Einsteller;               // string[50]
    std::string BearbDatum, PruefDatum, ZeichDatum, UebereinDatum;       // string[20]
    std::string Auftragnehmer1, Auftragnehmer2, Auftragnehmer3;          // string[50]
    std::string Planverfasser1, Planverfasser2, Planverfasser3;          // string[50]
    std::string Bauherr1, Bauherr2, Bauherr3;                            // string[50]
    std::string Beruhend, Ersatzfuer, Ersatzdurch;                       // string[50]

    // Revision index, change rows, change entries (0-based selections).
    std::vector<TIndexSpalte> Indexx;
    std::int32_t IndexAnzahl = 0;
    std::int32_t Indexzahl = 0;
    std::vector<TAendZeile> Aend;
    std::int32_t AendAnzahl = 0;
    std::int32_t AendZahl = 0;
    std::vector<TAendSchrift> SchAD;
    std::int32_t SchAnzahl = 0;
    std::int32_t SchZahl = 0;

    // Total connections; row 0 is a placeholder.
    std::vector<TGesamtVerb> GV;
    std::int32_t GVAnzahl = 0;
    std::int32_t GVIndex = 0;
    std::int32_t GVAnzeige = 0;
    bool GWZeigen = false;
    std::int32_t NAxGW = 0, NAyGW = 0;
    std::int32_t NAxFT = 0, NAxFB = 0, NAxFK = 0, NAxAE = 0;
    std::int32_t TVAnzahl = 0;
    std::vector<double> TVB, TVK, TVK3;
    std::vector<TAntVerb> TVTT;
    bool ZiehGVTab = false;
    bool ZiehGVAnzeige = false;
    bool ZiehOSA = false;

    // Contents list of the cover sheet; row 0 is the heading.
    std::vector<TInhaltZeile> Inhalt;
    std::int32_t InhaltZahl = 0;
    std::int32_t NAxInh = 0, NAyInh = 0;

    // OSA systems (memory only).
    std::vector<TOSA> OSA;
    std::int32_t OSASys = 0;
    std::int32_t OSAZahl = 0;
    std::int32_t NAxSA = 0, NAySA = 0, NAxSB = 0, NAySB = 0;

    // A new title block with every default; today's date comes from the host.
    explicit TSchriftfeld(const HostServices& host);

    // Frame: the 10 x 10 square around (1, 1).
    void RahmenSetzNeu();
    // Sheet size from the format table; an index outside the table changes nothing.
    void PG(std::int32_t G);
    // Limits and text of technique G; an index outside the table changes nothing.
    static void GG(std::int32_t G, std::int32_t& b, std::int32_t& k, std::string& t);

    // The widths of the total-connection table's nine columns (mm) for a
    // target: the printout narrows the variable ones.
    std::array<double, 9> GVSpalten(TDarstellung DarSt) const;
    // Where the table lies (sheet millimetres) for a target.
    TRect GVTabellenBox(TDarstellung DarSt) const;

    // Draws the sheet: edge, frame, fold marks, picture, title block, the
    // total-connection table and labels, footer and stamps. Leaves FPoints,
    // Bereich2, BlauStX, BlauStY and SchriftHFarbe set for the hit tests.
    // Picture files are looked up through the host the title block was made
    // with, beside the plan named by PfadDatei.
    virtual void Paint(Canvas& CanvasRefP, double PZoom, TDarstellung PDarSt, TRect PRrand, std::int32_t breite,
                       std::int32_t hoehe, std::int32_t xxe, std::int32_t yye, bool Takt, TDragModes Modusrah);
    // The host of this title block (files, clock); it outlives the title block.
    const HostServices& Host() const { return *host_; }
    // The title-block picture where it is found as a readable picture (the
    // host's one answer to "readable, and how big"): beside where it was
    // chosen, then as PictureCandidates look; nothing when nowhere. The
    // measure, the drawing and the project dialog's label all go by it.
    struct Bilddatei {
        std::string pfad;
        HostServices::Size groesse;
    };
    std::optional<Bilddatei> BildSuchen(const HostServices& host, const std::string& planDir) const;
    // The same look-up, also telling a picture too large to decode.
    PictureLookup BildNachschlagen(const HostServices& host, const std::string& planDir) const;
    // The path of BildSuchen beside the plan's file; "" when nowhere.
    std::string BildPfad() const;

    // The title-block record of the plan file. Reading expects a title block
    // fresh from the constructor; planDir is the plan file's folder, where the
    // title-block picture is looked for after the current folder. A list
    // longer than the program keeps (a plan from elsewhere) keeps its first
    // rows, with one note each in hinweise.
    SheetSize LadenProjektDaten(BinReader& r, std::int32_t DateiStatus, const HostServices& host,
                                const std::string& planDir = {}, std::vector<std::string>* hinweise = nullptr);
    void SpeichernProjektDaten(BinWriter& w) const;

    // Constructor rows, also used to restore lists that a damaged file left too short.
    static TGesamtVerb NeueGVZeile(std::size_t index);
    static TIndexSpalte NeueIndexSpalte(const std::string& datum);
    static TAendZeile NeueAendZeile(const std::string& monatJahr);
    static TAendSchrift NeueAendSchrift(const std::string& monatJahr);

    // The block's colour follows its red switch and is not stored: red
    // where the switch is on, but the 2005 layout is always black.
    void SchFarbeSetzen() { SchFarbe = SchriffeldRot && schDarst != 1 ? clRed : clBlack; }

private:
    const HostServices* host_ = nullptr;

    void NachLesen(std::int32_t DateiStatus, const HostServices& host, const std::string& planDir);
    void BildMessen(const HostServices& host, const std::string& planDir);
    void ListenMindestens(const HostServices& host);
};

} // namespace beb
