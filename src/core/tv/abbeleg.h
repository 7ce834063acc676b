#pragma once
#include "core/base/errors.h"
#include "core/base/types.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

namespace beb {

// Per-conductor values of one cross-section profile, indexed 1..30 by
// conductor as the profile rows are numbered. An index outside 1..30 is a
// range error, never a stray access. The values are held only once something
// is written to them: most sections never use a conductor profile, and a
// record carries a dozen of these fields. Unwritten, every entry reads as T{}.
// Copies share the values until one of them is written (the sections of a
// profile all carry its conductors; a fresh plan's first calculation would
// otherwise fill a page of copies per few sections).
template <class T> struct TLeiterFeld {
    static constexpr int kMax = 30;
    using Werte = std::array<T, kMax>;

    TLeiterFeld() = default;
    TLeiterFeld(const TLeiterFeld& o) noexcept : v_(o.v_) {
        if (v_) v_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    TLeiterFeld(TLeiterFeld&& o) noexcept : v_(std::exchange(o.v_, nullptr)) {}
    TLeiterFeld& operator=(const TLeiterFeld& o) noexcept {
        Block* b = o.v_;
        if (b) b->refs.fetch_add(1, std::memory_order_relaxed);
        loesen();
        v_ = b;
        return *this;
    }
    TLeiterFeld& operator=(TLeiterFeld&& o) noexcept {
        if (this != &o) {
            loesen();
            v_ = std::exchange(o.v_, nullptr);
        }
        return *this;
    }
    ~TLeiterFeld() { loesen(); }

    T& operator[](int k) {
        const std::size_t i = check(k);
        Block& b = eigen();
        if (i >= b.n) b.n = std::uint8_t(i + 1);
        return b.w[i];
    }
    const T& operator[](int k) const { return gelesen()[check(k)]; }
    // All 30 entries, entry j holding conductor j + 1 (the form the line's
    // cable drawing takes).
    std::span<T, kMax> rows() {
        Block& b = eigen();
        b.n = kMax;
        return std::span<T, kMax>(b.w);
    }
    std::span<const T, kMax> rows() const { return std::span<const T, kMax>(gelesen()); }
    bool belegt() const { return v_ != nullptr; }
    // The entries that may differ from T{} (those beyond certainly do not).
    std::span<const T> werte() const { return v_ ? std::span<const T>(v_->w.data(), v_->n) : std::span<const T>(); }
    // Whether every entry certainly reads as T{}.
    bool leer() const { return !v_ || v_->n == 0; }
    // Every entry back to T{}. Values held alone keep their storage, and only
    // the entries ever handed out for writing are reset, so that a record
    // cleared and filled on every calculation costs no more than its rows.
    // Shared values are let go.
    void leeren() {
        if (!v_) return;
        if (v_->refs.load(std::memory_order_acquire) > 1) {
            loesen();
            return;
        }
        std::fill_n(v_->w.begin(), v_->n, T{});
        v_->n = 0;
    }

private:
    // n: entries 0 .. n-1 may differ from T{}; the others certainly do not.
    // refs: the fields sharing the block, counted atomically: the plan's
    // TVs are drawn on several threads at once, and fields of different
    // TVs' records share blocks.
    struct Block {
        std::atomic<std::uint32_t> refs{1};
        std::uint8_t n = 0;
        Werte w{};
        Block() = default;
        Block(const Block& o) : n(o.n), w(o.w) {}
        Block& operator=(const Block&) = delete;
    };

    static std::size_t check(int k) {
        if (k < 1 || k > kMax) throw ERangeError();
        return std::size_t(k - 1);
    }
    // The block, held alone, for writing.
    Block& eigen() {
        if (!v_) {
            v_ = new Block();
        } else if (v_->refs.load(std::memory_order_acquire) > 1) {
            Block* b = new Block(*v_);
            loesen();
            v_ = b;
        }
        return *v_;
    }
    void loesen() noexcept {
        if (v_ && v_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete v_;
        v_ = nullptr;
    }
    const Werte& gelesen() const {
        static const Werte leer{};
        return v_ ? v_->w : leer;
    }

    Block* v_ = nullptr;
};

// The conductor rows of one profile as section records carry them, built once
// per profile and shared by the records of every section it applies to.
struct TProfilLeiter {
    TLeiterFeld<double> aV;
    TLeiterFeld<double> aH;
    TLeiterFeld<std::int32_t> ArtV;
    TLeiterFeld<std::string> OLABezTV;
};

// Whether voltages held in memory are a result of the inputs as they are now.
// The calculation sets it for every section and TV; every view that shows a
// voltage asks it first and shows the reason instead of a value that is not.
enum class ErgebnisZustand : std::uint8_t {
    NichtBerechnet, // never computed, or the calculation is switched off
    Berechnet,      // computed from the current inputs (warnings may be listed)
    Fehler,         // the inputs give no valid voltage; Grund says why
};

inline constexpr const char* kNichtBerechnet = "nicht berechnet";

struct TErgebnis {
    ErgebnisZustand Zustand = ErgebnisZustand::NichtBerechnet;
    std::string Grund = kNichtBerechnet;

    bool Gueltig() const { return Zustand == ErgebnisZustand::Berechnet; }
    void Berechnet() {
        Zustand = ErgebnisZustand::Berechnet;
        Grund.clear();
    }
    void NichtBerechnet(std::string grund = kNichtBerechnet) {
        Zustand = ErgebnisZustand::NichtBerechnet;
        Grund = std::move(grund);
    }
    // The first reason given is kept: it is the cause, later ones follow from it.
    void Fehler(std::string grund) {
        if (Zustand == ErgebnisZustand::Fehler) return;
        Zustand = ErgebnisZustand::Fehler;
        Grund = std::move(grund);
    }
    // What a view shows: the formatted value, or the reason.
    template <class F> std::string Text(F format) const { return Gueltig() ? format() : Grund; }
    // The same for a narrow cell: a short mark, the reason is listed elsewhere.
    template <class F> std::string Zelle(F format) const {
        if (Gueltig()) return format();
        return Zustand == ErgebnisZustand::Fehler ? "Fehler" : "n. ber.";
    }
};

// Calculation record of one section of a partial connection: the inputs taken
// from the reference line and the section, the intermediate values, the cable
// reduction and the multi-conductor results. Held in memory only; entry i of
// TTeilVerb::TVBRech belongs to section i, entry 0 carries no section.
struct TAbBeleg {
    // Texts of capacity 50 in the original record; whoever writes them cuts.
    static constexpr std::size_t kTextCap = 50;

    // Whether this section's voltages may be shown (not part of any file).
    TErgebnis Ergebnis;

    std::string Fehlertext;
    std::string rFZiel;
    std::string Reduktion;
    std::string rFStart;
    bool Erdf = false;
    bool KrNa = false;
    bool PlusTV = false;
    bool TVRail = false;
    std::int32_t Anf1Abstand = 0;
    std::int32_t End1Abstand = 0;
    std::int32_t Anfrf = 0;
    std::int32_t EndrF = 0;
    std::int32_t FaktrF = 0;
    std::int32_t OLAZahl = 0;
    std::int32_t OBild = 0;
    std::int32_t ABild = 0;
    std::int32_t FltgTVZahl = 0;
    std::int32_t GleisTVzahl = 0;
    std::int32_t SeilTVzahl = 0;
    std::int32_t SchienenTVzahl = 0;
    std::int32_t OLABreiteTV = 0;
    std::int32_t OLAHoeheTV = 0;
    std::int32_t OLAGleisTV = 0;
    std::int32_t OLAAbstandTV = 0;
    double NKAbstand = 0.0;
    double KAOLAAbstand = 0.0;
    double Abstandverh = 0.0;
    double NLaenge = 0.0;
    double rFLaenge = 0.0;
    double AnfBBkm = 0.0;
    double EndBBkm = 0.0;
    double NAELaenge = 0.0;
    double NLaengeFehler = 0.0;
    double NXX = 0.0;
    double NMM = 0.0;
    double KMM = 0.0;
    double KorrfB = 0.0;
    double KorrfK = 0.0;
    double korrfK3 = 0.0;
    double ABezugsgleis = 0.0;
    double GleisAnTV = 0.0;
    double SeilAnTV = 0.0;
    double TunnelAnTV = 0.0;
    double KabelTiefeTV = 0.0;
    double UBProfilNahfaktor = 0.0;
    double UKProfilNahfaktor = 0.0;
    double UK3ProfilNahfaktor = 0.0;
    TLeiterFeld<double> aV;
    TLeiterFeld<double> aH;
    TLeiterFeld<double> SStromaltli;
    TLeiterFeld<double> SStromaltre;
    TLeiterFeld<double> Aabs;
    TLeiterFeld<Tkoab> ULB;
    TLeiterFeld<Tkoab> ULK;
    TLeiterFeld<Tkoab> ULK3;
    TLeiterFeld<Tkoab> EMM;
    TLeiterFeld<Tkoab> ILB;
    TLeiterFeld<Tkoab> ILK;
    TLeiterFeld<Tkoab> ILK3;
    Tkoab UBProfil;
    Tkoab UKProfil;
    Tkoab UK3Profil;
    Tkoab ErdstromBB;
    Tkoab ErdstromKK;
    Tkoab ErdstromK3;
    TLeiterFeld<std::string> OLABezTV;
    TLeiterFeld<std::int32_t> ArtV;
    double rEB = 0.0;
    double rEK = 0.0;
    double rEK3 = 0.0;
    double rX = 0.0;
    double rSB = 0.0;
    double rSK = 0.0;
    double rSK3 = 0.0;
    double EB = 0.0;
    double UB = 0.0;
    double rKB = 0.0;
    double URB = 0.0;
    double UB819 = 0.0;
    double EK = 0.0;
    double UK = 0.0;
    double rKK = 0.0;
    double URK = 0.0;
    double UK819 = 0.0;
    double EK3 = 0.0;
    double UK3 = 0.0;
    double rKK3 = 0.0;
    double URK3 = 0.0;
    double UK3819 = 0.0;
    double KappaTV = 0.0;
    std::int32_t Gleise = 0;
    bool NahbereichB = false;
    bool NahbereichK = false;
    bool NahbereichK3 = false;
    bool Seile = false;
};

} // namespace beb
