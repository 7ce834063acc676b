#pragma once
#include "core/calc/complex.h"
#include "core/calc/conductors.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace beb {

// What the coupling matrix reads from and writes into one section's
// calculation record. Arrays are indexed by conductor 1..30; slot 0 is unused.
// The TV calculation copies these fields from and back into its section record.
struct MatrixSection {
    // read
    int OLAZahl = 0;
    int GleisTVzahl = 0;     // log only
    int SeilTVzahl = 0;      // log only
    double KAOLAAbstand = 0; // lateral position of the cable, m
    double KabelTiefeTV = 0; // depth of the cable, m
    double NLaenge = 0;      // section length, km
    double KappaTV = 0;      // soil conductivity, S/m
    std::array<int, kMaxLeiter + 1> ArtV{};
    std::array<double, kMaxLeiter + 1> aV{};
    std::array<double, kMaxLeiter + 1> aH{};
    std::array<std::string, kMaxLeiter + 1> OLABezTV{};

    // written
    int SchienenTVzahl = 0; // recounted from ArtV by MatrixAkku
    std::array<double, kMaxLeiter + 1> SStromaltli{};
    std::array<double, kMaxLeiter + 1> SStromaltre{};
    std::array<Tkoab, kMaxLeiter + 1> EMM{};
    std::array<Tkoab, kMaxLeiter + 1> ILB{}, ILK{}, ILK3{};
    std::array<Tkoab, kMaxLeiter + 1> ULB{}, ULK{}, ULK3{};
    Tkoab UBProfil, UKProfil, UK3Profil;
    Tkoab ErdstromBB, ErdstromKK, ErdstromK3;
};

// What the matrix reads from the TV.
struct MatrixCurrents {
    bool TVFrequenz = true; // 16,7 Hz, else 50 Hz
    bool BStrom = false;
    double ITVB = 0; // kA
    bool TKS1 = false;
    double ITVK = 0; // kA
    bool TKS2 = false;
    double ITVK3 = 0; // kA
};

// Names for the first log line; the line is written only when the TV has a
// reference line.
struct MatrixLogHeader {
    bool hasLine = false;
    std::string lineName; // the reference line's BezText.t
    std::string TV;       // the TV number text
    std::string tvLabel;  // the TV's BezText.t
    int Abdex = 0;        // section index
};

// The solver's failures; the text is what the user sees.
class EMatrixError : public std::runtime_error {
public:
    explicit EMatrixError(const std::string& m) : std::runtime_error(m) {}
};

inline constexpr const char* kKrankesSystem = "krankes System";
inline constexpr const char* kDimensionsfehler = "Die Matrix hat einen Dimensionsfehler";
inline constexpr const char* kSystemUnloesbar = "System unlösbar";
// Section errors of the multi-conductor calculation.
inline constexpr const char* kKeineKonvergenz = "Schienenströme konvergieren nicht";
inline constexpr const char* kKappaFehlt = "Bodenleitfähigkeit fehlt";

// Steps after which a rail iteration that has not settled is given up.
constexpr int kMaxSchritte = 100;

// Relative permeability of rail steel for a rail current I (A) and the rail's
// characteristic size rS (mm).
double MueRelSchiene(double I, double rS);

// Mutual impedance per km (real and imaginary part) between a conductor and the
// cable at distance a (m), soil conductivity kappa (S/m), frequency f (Hz).
Tkoab KoppelImpedanzErde(double a, double kappa, double f);

// Rail profiles by |code| - 9: S49, S54, UIC60, R65.
struct SchienenProfil {
    double rS; // characteristic size, mm
    double rq; // equivalent radius, mm
};
inline constexpr std::array<SchienenProfil, 4> kSchienen{{{98.7, 175.686}, {102.3, 182.094}, {107.2, 190.816}, {111.4, 198.292}}};
// Impedance per km of a rail carrying I amperes; mur receives the permeability used.
Tkoxx SchienenImpedanz(const SchienenProfil& p, double I, double f, double kappa, double* mur = nullptr);

// A rail of either side: codes 9..12 and -9..-12.
bool IsRail(int code);
// A conductor that carries the feeding current (the contact line's kinds).
bool IsForward(int code);

// The coupling-matrix calculator: builds the system of one section and one
// current case, iterates it while the rail impedances follow the rail currents,
// and turns the solution into conductor currents and induced voltages.
// Without a log sink nothing is formatted.
class TMatte {
public:
    int ZeilenMax = 0;
    int SpaltenMax = 0;
    int Zahler = 0;
    double iFreq = 16.7;
    bool Grenze = false;
    // Bound of the rail iteration (a test may lower it).
    int MaxSchritte = kMaxSchritte;
    // Without a log, sections whose systems are the same (profile, soil,
    // length, frequency and current: the sections of neighbouring TVs in one
    // soil band) share one set-up and iteration. Off, every case is solved
    // anew (to time the case itself).
    bool LoesungenTeilen = true;
    // The system: n + 1 rows of n + 1 coefficients and the right-hand side.
    TMatrix MOLA;
    // The solution of the last step: conductor currents and the earth current.
    TVector MXX;

    // The section being calculated (not owned) and the names of the log header.
    MatrixSection* Sec = nullptr;
    MatrixLogHeader Kopf;
    // Log sink (the window's memo lines); nullptr in the normal calculation.
    std::vector<std::string>* MemoMatrix = nullptr;

    void MaxMatrix(int max);
    // BIXX: the case current in kA (already times 0.7 for short circuits).
    void MatrixSetzen(double BIXX);
    // One iteration step; may set Grenze.
    void MatrixBerechnen();
    // Solves MOLA into MXX as a step does, leaving MOLA as it is.
    void SystemLoesen();
    // Zahler := 0, Grenze := no rails, then steps until Grenze or kMaxSchritte.
    // Returns false when the rails did not settle.
    bool Iterieren();
    // BetrArt 0 operation, 1 short circuit, 2 short circuit + 3 km; needs a
    // solved system (does nothing without one or for another BetrArt).
    void Verteilung(int BetrArt);
    // Empties MOLA and MXX; the rows' storage is kept for the next system.
    void Freigeben();

    // Fills the section's results for every current case the TV has and clears
    // those of the cases it has not. Returns a section error text, empty if
    // none. Solver failures leave as EMatrixError.
    std::string MatrixAkku(MatrixSection& sec, const MatrixCurrents& cur, const MatrixLogHeader* kopf = nullptr);

    static void GaussZerlegen(TMatrix& A);
    static TVector GleichungLoesen(TMatrix& A);

    // Contents of the coupling-matrix window's grid for the current system and
    // solution; only the window asks for them.
    struct Gitter {
        std::vector<int> breiten;                   // column widths, pixels
        std::vector<std::vector<std::string>> zeilen; // [row][column]
    };
    Gitter DialogMatrixZeigen() const;

    void printvector(const TVector& v);

    // The solver's working element: an entry without its distance, so that a
    // row of the largest system stays within a few cache lines.
    struct Wert {
        long double re = 0;
        long double im = 0;
    };

private:
    int N() const;
    void log(std::string line);
    long double RE = 0;      // earth-return resistance, Ohm/km
    long double Delta = 0;   // penetration depth, m

    // Storage reused from system to system and step to step: the calculation
    // of a plan runs thousands of small systems, whose allocations would
    // otherwise cost more than their arithmetic.
    std::vector<TVector> zeilenVorrat_;
    std::vector<Wert> arbeit_;
    std::vector<Wert*> arbeitZeilen_;
    TVector loesung_;

    // The impedances of the round conductors depend only on frequency and
    // soil, which neighbouring sections and the current cases of one section
    // share: kept until either changes (compared by their bits).
    struct RundWert {
        bool gueltig = false;
        long double r = 0; // radius, mm
        Tkoxx Z, Y;        // Ohm/km, 1/Z
    };
    std::array<RundWert, 8> rund_{};
    // The current-independent part of each rail profile's reactance.
    std::array<long double, 4> schieneLog_{};
    std::array<bool, 4> schieneLogDa_{};
    double rundF_ = 0, rundKappa_ = 0;
    // The current-dependent part of a rail profile's impedance (permeability,
    // resistance, internal reactance) with the current and frequency it was
    // computed for; soil and length do not enter it.
    struct SchienenWert {
        bool gueltig = false;
        double C = 0, f = 0;
        double mur = 0;
        long double R = 0, Xi = 0;
    };
    // Per rail profile: that of the last rail step, and those of the start
    // currents, which every section of a TV shares for each current case.
    std::array<SchienenWert, 4> schieneZuletzt_{};
    std::array<std::array<SchienenWert, 3>, 4> schieneStart_{};
    std::array<unsigned, 4> schieneStartNaechster_{};
    const SchienenWert& SchienenTeil(std::size_t q, double C, bool start);
    // The current-independent part of profile q's reactance for the section's soil.
    long double SchienenLx(std::size_t q);
    // Forgets the kept impedances when frequency or soil have changed.
    void VorratPruefen();
    // The mutual impedances of the conductor pairs (W < S, row by row) with
    // the inputs they were computed from; paarN_ < 0: none.
    TVector paare_;
    // Each pair's squared distance and a hash table over them (pair index + 1,
    // 0 empty); each pair's distance and the first pair with the same one,
    // with the positions they were computed from (lageN_ < 0: none).
    std::vector<long double> paarQuadrat_;
    std::vector<std::uint32_t> paarTafel_;
    std::vector<long double> paarWurzel_;
    std::vector<std::uint32_t> paarVertreter_;
    int lageN_ = -1;
    std::array<double, kMaxLeiter + 1> lageAV_{}, lageAH_{};
    int paarN_ = -1;
    double paarF_ = 0, paarKappa_ = 0, paarL_ = 0;
    std::array<double, kMaxLeiter + 1> paarAV_{}, paarAH_{};
    // Set while MatrixAkku runs without a log: the system is released at its
    // end, so what only the system would show need not be computed.
    bool nurErgebnis_ = false;
    // The mutual impedance with earth return (EMM) of each conductor, kept
    // with the distance, soil and frequency it was computed for.
    struct EmmWert {
        double a = 0, kappa = 0, f = 0;
        bool gueltig = false;
        Tkoab z;
    };
    std::array<EmmWert, kMaxLeiter + 1> emm_{};
    // What Verteilung wrote for one current case and cable position from a
    // kept solution: conductor k at k - 1. A wink is written only where the
    // real part is not 0 (the record keeps its earlier angle elsewhere).
    struct Verteilt {
        int BetrArt = 0;
        double kaAbstand = 0, tiefe = 0;
        Tkoab erd, profil;
        bool erdWink = false;
        std::vector<Tkoab> emm, il, ul;
        std::vector<char> ilWink;
    };
    // Iterated systems by everything the set-up and the iteration read (the
    // key's bytes): the solution, the rails' last currents and the steps.
    // Dropped whole when they outgrow their budget.
    struct Geloest {
        TVector mxx;
        std::array<double, kMaxLeiter + 1> schiene{};
        int Zahler = 0;
        bool Grenze = false;
        // Sections sharing the system mostly share the cable's place too.
        std::vector<Verteilt> verteilt;
    };
    std::unordered_map<std::string, Geloest> geloest_;
    std::size_t geloestBytes_ = 0;
    std::string schluessel_;
    // The kept entry of the last SetzenUndIterieren (valid until the next).
    Geloest* aktuell_ = nullptr;
    // MatrixSetzen and Iterieren, or what they gave for the same inputs before.
    bool SetzenUndIterieren(double BIXX);
    // Verteilung, or what it wrote for the same solution and cable before.
    void VerteilungGeteilt(int BetrArt);
};

// Clears the results of one current case (0, 1, 2) of a section.
void MatrixFallLoeschen(MatrixSection& sec, int BetrArt);

} // namespace beb
