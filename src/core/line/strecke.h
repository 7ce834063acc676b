#pragma once
#include "core/base/atom.h"
#include "core/base/binstream.h"
#include "core/line/line_records.h"
#include "core/line/profile.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace beb {

// Supply systems (OLSystem).
constexpr std::int32_t kSystemKeins = 0;     // "ein System"
constexpr std::int32_t kSystemZentral = 1;   // "zentral/16,7Hz"
constexpr std::int32_t kSystemDezentral = 2; // "dezentral/16,7Hz"
constexpr std::int32_t kSystem3 = 3;         // "3.System/50Hz"
constexpr std::int32_t kSystem4 = 4;         // "4.System/16,7Hz"

// A railway line on the plan: km axis, section tables drawn as bands under its
// header, a plan line, and one conductor profile per track section.
//
// Each section table is a vector whose element 0 is no section; the sections
// are elements 1 .. size-1. The counts (KappaZahl() ...) are the sizes, so
// they cannot drift from the tables. GlOLA has exactly GleisZahl() elements.
class TStrecke : public TAtom {
public:
    // The defaults of a new line, then RahmenSetzNeu.
    TStrecke();
    ~TStrecke() override = default;
    TStrecke(const TStrecke&) = default;
    TStrecke& operator=(const TStrecke&) = default;
    TStrecke(TStrecke&&) = default;
    TStrecke& operator=(TStrecke&&) = default;

    // Chain links; the plan document owns the elements.
    TStrecke* FStreckeNachF = nullptr;
    TStrecke* FStreckeVorG = nullptr;

    TPlanStrecke PlanStrecke;
    bool Frequenz = true;        // true 16,7 Hz, false 50 Hz
    bool Plusstrom = true;       // not stored
    std::int32_t OLSystem = kSystemKeins;
    TIDText StreckeBezugtext;    // FIndex of the reference line, stored
    TStrecke* StreckeBezugObj = nullptr; // resolved from StreckeBezugtext; not stored
    bool NachFSpeicher = false;  // file flag: another line record follows
    std::int32_t StreckeAnzeige = 0;

    std::vector<TkmFehler> Fehler;
    std::vector<TKappaDaten> Kappa;
    std::vector<TGleisDaten> Gleis;
    std::vector<TSeilDaten> Seil;
    std::vector<TErderDaten> Erder;
    std::vector<TGlOLA> GlOLA;

    std::int32_t FehlerZahl() const { return std::int32_t(Fehler.size()); }
    std::int32_t KappaZahl() const { return std::int32_t(Kappa.size()); }
    std::int32_t GleisZahl() const { return std::int32_t(Gleis.size()); }
    std::int32_t SeilZahl() const { return std::int32_t(Seil.size()); }
    std::int32_t ErderZahl() const { return std::int32_t(Erder.size()); }

    std::int32_t BildAk = 1;     // profile shown and edited
    std::int32_t NAx1Kappa = 0;
    std::int32_t NAykmKappa = 0;
    std::int32_t NAx1Gleise = 0;
    std::int32_t NAykmGleise = 0;
    std::int32_t NAyBezug = 0;
    std::int32_t NAykmSeile = 0;
    std::int32_t NAx1Erder = 0;
    std::int32_t NAykmErder = 0;
    std::int32_t NAykmFehler = 0;
    std::int32_t Ende = 0;       // right end of the frame, set by RahmenSetzNeu
    bool BezLinieRe = false;
    bool BezLinieLi = false;
    bool KakmAnfZeigen = false;
    bool KakmEndeZeigen = false;
    bool GlkmAnfZeigen = false;
    bool GlkmEndeZeigen = false;
    bool SeilkmAnfZeigen = false;
    bool SeilkmEndeZeigen = false;
    bool ErderkmAnfZeigen = false;
    bool ErderkmEndeZeigen = false;
    bool KappakmBezZeigen = false;
    bool GleiskmBezZeigen = false;
    bool SeilkmBezZeigen = false;
    bool ErderkmBezZeigen = false;
    bool FehlerkmBezZeigen = false;
    bool SystemzeileAn = false;
    bool Beproo = false;         // multi-conductor calculation
    bool StrSkizzeZeigen = true;
    bool rE2018 = false;         // unused
    bool ZiehStreckenDaten = false;
    bool ZiehStreckenAnzeige = false;
    bool ZiehStreckenQuerprofil = false;
    bool Strecketot = false;
    std::string TV = "1";        // string[4], not stored
    double UTVB = 0.0;           // unused
    double UTVK = 0.0;
    double UTVK3 = 0.0;

    // Ende := BezText.w, raised to the last band end of Kappa, Gleis, Seil and
    // Erder (each compared with BezText.w, so the last qualifying table wins),
    // then the frame.
    void RahmenSetzNeu();
    // True when TestPoint lies in the window of profile PO at zoom OLAZ (right
    // and bottom edges excluded); false for a PO that names no profile.
    bool PointInShapeOLA(TPoint TestPoint, double OLAZ, std::int32_t PO) const;
    // Section boundaries at km TVKM take plan x xPlan.
    void TVxPlanAendern(double TVKM, std::int32_t xPlan);
    // Move tool: plan coordinates beyond x0 / y0 move by x1 / y1.
    void Schieben(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    // Normalises profile BB; ERangeError for a BB that names no profile.
    void Sortieren(std::int32_t BB);

    // Lays the line out as the plan window draws it: the plan line's hit
    // frame (Bereich2) and the places of the profile windows linked to the
    // one before. Run with the frame and where the plan is brought up to
    // date, never while drawing.
    void Anordnen();
    // Draws the line: selection frames, header and bands, km discontinuities,
    // plan line, profile windows. Writes nothing.
    virtual void Paint(Canvas& c, double InitZoom, TDarstellung DarSt, std::int32_t xm, std::int32_t ym);
    // One TV section's cable and conductor currents in the window of profile
    // OOBild (0 or a number naming no profile: nothing). KA is the cable's
    // lateral position (m), IIG the case's current (kA), IIA the case (0
    // operation, 1 short circuit, 2 short circuit 3 km further); artKA and zaa
    // hold conductor row k + 1 at entry k (modulus in A, angle in degrees),
    // Erdz the earth current. Rows beyond the entries passed are left out.
    void KabelZeichnen(Canvas& CanvasRef, double KAZoom, TDarstellung DarSt, double KA, double IIG,
                       std::int32_t OOBild, std::int32_t IIA, std::span<const std::int32_t> artKA,
                       std::span<const Tkoab> zaa, const Tkoab& Erdz) const;

    // Line record in the layout of version 20; sets NachFSpeicher from the chain first.
    void SpeichernStreckeDaten(BinWriter& w);
    // Reads one line record of file version 2..20 into a line fresh from the
    // constructor. EFileFormatError for a count or row count that the file
    // cannot hold; a stream that ends early leaves the remaining fields as they were.
    void LadenStreckeDaten(BinReader& r, int version);

private:
    // Last layer of Paint: the cross-section profile windows.
    void ProfileZeichnen(Canvas& c, double Zoom, TDarstellung DarSt);
};

// Record sizes of the line record parts, for the plan file and tests.
constexpr std::int32_t kStreckeVersion = 20;

} // namespace beb
