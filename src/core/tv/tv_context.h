#pragma once
#include "core/tv/teilverb.h"
#include "core/tv/tv_calc.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace beb {

class TSignal;
class TStrecke;
class MultiConductor;

// What one calculation left about a partial connection besides its own
// fields: the error list the dialog shows and the open cable end.
struct TVCalcInfo {
    std::vector<std::string> Fehler; // "Abschnitt <n> <text>" lines
    bool rFEndeFehlt = false;
    std::string rFEndeFehler;
    // What the TV's last section with a reference line set TVDatenRechnen
    // to; none where no section did.
    std::optional<bool> DatenRechnen;
};

// The time every DatenAktu of this process took, summed, as wall time and
// as the calculating thread's processor time: a measurement (the program's
// action log, the bench) takes it before and after a user's action to tell
// the calculation's share, the first one after opening too.
struct Rechenzeit {
    double ms = 0, cpuMs = 0;
};
Rechenzeit RechenzeitBisher();

// The calculation work area of one plan. Every plan document owns one, so
// two open plans never share chain heads, and every entry sets all heads
// from its arguments (empty ones included) so no head outlives its element.
class TVCalcContext {
public:
    TVCalcContext();
    ~TVCalcContext();
    TVCalcContext(const TVCalcContext&) = delete;
    TVCalcContext& operator=(const TVCalcContext&) = delete;

    // Work-area fields.
    TTeilVerb* ETO = nullptr;
    TTeilVerb* ETOKette = nullptr;
    TStrecke* EKOKette = nullptr;
    TSignal* ESOKette = nullptr;
    bool EinrFAbschnitt = false;
    bool rFEndeFehlt = false;
    std::string rFEndeFehler;
    // Automatic calculation off: sections are built and checked, voltages kept.
    bool TVDatenSetzen = false;
    // The reference line of the last computed section asks for no
    // multi-conductor calculation.
    bool TVDatenRechnen = false;

    // Computes every TV of a plan twice (the second pass sees the cable
    // contributions of all TVs). Every signal's contribution list is emptied
    // first. With TKette null nothing is computed. rE2018 is the title
    // block's switch, handed to every TV as its rETeil2018.
    void DatenAktu(TSignal* SKette, TTeilVerb* TKette, TStrecke* FKette, bool rE2018, bool DatenSetzenTV,
                   bool& DatenRechnenTV);
    // Computes one TV with the chains given; keeps its rETeil2018.
    void DatenTVAktu(TTeilVerb* TTTV, TStrecke* FKette, TSignal* SKette, TTeilVerb* TKette);

    // Narrow calculation. What a TV reads of the plan besides itself is its
    // line, the signals its boundaries are bound to by identifier, the
    // signals it names by designation (its boundaries', its left earthing
    // point's) and the cable partners of those; its results depend on other
    // TVs only through the contributions every TV enters into the signals
    // of its contribution designations (Beitragsschluessel). So after an
    // edit of a TV, or of signals, a whole calculation changes only the TVs
    // that read what was edited and the TVs that contribute to a signal
    // those contribute to, before the edit (the signals holding their
    // entries) or after it. Computing exactly those, in the chain's order
    // and the two passes of DatenAktu, after emptying those signals' lists,
    // gives every byte the whole calculation gives. That holds where the
    // last whole calculation in this work area was of these chains with
    // these switches and nothing but what is named changed since; a work
    // area without one calculates the whole plan. Each gives the TVs
    // computed, in chain order; none where it calculated the whole plan.

    // After an edit of t's own inputs.
    std::optional<std::vector<TTeilVerb*>> DatenTVNeu(TTeilVerb& t, TSignal* SKette, TTeilVerb* TKette,
                                                      TStrecke* FKette, bool rE2018, bool DatenSetzenTV);
    // TVDatenRechnen as a whole calculation of the chain computed last
    // leaves it: what the chain's last TV that set it set (after DatenTVNeu
    // the TV computed last may be another one).
    bool DatenRechnenWieGanz() const;

    // Whether the last whole calculation was of these chains and switches.
    bool GanzWie(TSignal* SKette, TTeilVerb* TKette, TStrecke* FKette, bool rE2018, bool setzen) const;

    // How a signal is named: by the key boundaries and cables name it with,
    // and by its identifier.
    struct SignalName {
        std::string key, id;
    };
    static SignalName NameVon(const TSignal& s);
    // The TVs of the chain that read a signal named so (under any of the
    // names: a key or an identifier), from their inputs, in chain order.
    static std::vector<TTeilVerb*> TVsDieLesen(const std::vector<SignalName>& namen, TTeilVerb* TKette,
                                               const TSignal* SKette);
    // After edits of signals alone (their cable, partner, designation, place,
    // deletion or a new one), named by what they were called before the edit
    // and what they are called now. The signals edited collect their
    // contributions anew.
    std::optional<std::vector<TTeilVerb*>> DatenSignalNeu(const std::vector<SignalName>& namen,
                                                          const std::vector<TSignal*>& signale, TSignal* SKette,
                                                          TTeilVerb* TKette, TStrecke* FKette, bool rE2018,
                                                          bool DatenSetzenTV);

    // The error list of the TV computed last (the dialog's list).
    const std::vector<std::string>& ListBoxFehler() const;
    // What the last calculation left about t, or null if it was never computed.
    const TVCalcInfo* Info(const TTeilVerb* t) const;
    // Designations of the boundary signals found for the TV computed last.
    const std::vector<std::string>& Randsignale() const { return randsignale_; }

    // Lists the dialog shows, from the chains as they are now.
    std::vector<std::string> StreckenListe() const;
    // Signals no boundary of the TV computed last uses.
    std::vector<std::string> FreieSignaleListe() const;

    // Signals whose designation (kind prefix and label) is key, in chain order.
    const std::vector<TSignal*>& SignaleMitBezeichnung(const std::string& key) const;
    bool HatSignale() const { return ESOKette != nullptr; }

    // The multi-conductor calculator this plan uses as its work area.
    MultiConductor& Mehrleiter();

    // What the work area holds of the last calculation (everything but its
    // scratch space and the pure caches), to put back where a plan is put
    // back to what it held: a dialog's working copy calculates in this work
    // area and leaves it as the plan had it.
    struct Stand {
        TTeilVerb* ETO = nullptr;
        TTeilVerb* ETOKette = nullptr;
        TStrecke* EKOKette = nullptr;
        TSignal* ESOKette = nullptr;
        bool EinrFAbschnitt = false, rFEndeFehlt = false, TVDatenSetzen = false, TVDatenRechnen = false;
        std::string rFEndeFehler;
        std::unordered_map<std::string, std::vector<TSignal*>> signalsByKey;
        std::unordered_map<std::string, TSignal*> signalsById;
        std::unordered_map<std::string, TStrecke*> linesById;
        std::unordered_map<std::string, TTeilVerb*> tvsById;
        std::unordered_map<const TStrecke*, BandBezugsKm> bandKm;
        std::vector<TSignal*> marked;
        std::vector<std::string> randsignale;
        std::unordered_map<const TTeilVerb*, TVCalcInfo> info;
        bool ganz = false;
        TSignal* ganzS = nullptr;
        TTeilVerb* ganzT = nullptr;
        TStrecke* ganzF = nullptr;
        bool ganzRE2018 = false, ganzSetzen = false;
    };
    Stand Sichern() const;
    void Zurueck(const Stand& s);
    // Exchanges the work area with s without copying (a dialog's working
    // copy takes turns with the plan's on every action).
    void Tauschen(Stand& s);

private:
    void TVKetteRechnen(bool rE2018);
    // Computes the TVs given (their inputs changed) once, then with every TV
    // sharing a signal their contributions went to before or go to now, in
    // the two passes of DatenAktu. The TVs computed, in chain order.
    // The signals given collect their contributions anew as well.
    // Before a narrow calculation: the chains and switches set, the index
    // built. Where the last whole calculation was of other chains or
    // switches, calculates the whole plan instead and returns false.
    bool EngVorbereiten(TSignal* SKette, TTeilVerb* TKette, TStrecke* FKette, bool rE2018, bool DatenSetzenTV);
    // Computes the TVs given (their inputs changed) with every TV sharing a
    // contribution designation with them (keys: further designations whose
    // signals' lists are rebuilt), in the two passes of DatenAktu.
    std::vector<TTeilVerb*> MitReichweiteRechnen(const std::vector<TTeilVerb*>& geaendert, bool rE2018,
                                                 std::vector<std::string> keys,
                                                 const std::vector<TSignal*>& signale = {});
    // Whether every TV of the chain has a number of its own.
    bool NummernEinmal() const;
    // The whole plan instead of a narrow calculation.
    std::optional<std::vector<TTeilVerb*>> GanzRechnen(bool rE2018, bool DatenSetzenTV);
    void TVBerechnen();
    void Indizieren();
    void SignaleEntmarken();

    // Stages of one TV.
    void AbschnitteBilden(TTeilVerb& t, TVCalcInfo& info);
    void AbschnitteRechnen(TTeilVerb& t, TVCalcInfo& info);
    void KabelReduktion(TTeilVerb& t, TVCalcInfo& info);
    void KabelDatenUebernehmen(const std::string& key, TAbBeleg& r) const;
    void rFFeldEintragen(TTeilVerb& t, TAbBeleg& r, const std::string& name);
    // The band ends of a line on the reference axis, computed once per calculation.
    const BandBezugsKm& BandKm(const TStrecke& line);

    std::unordered_map<std::string, std::vector<TSignal*>> signalsByKey_;
    std::unordered_map<std::string, TSignal*> signalsById_;
    std::unordered_map<std::string, TStrecke*> linesById_;
    std::unordered_map<std::string, TTeilVerb*> tvsById_;
    std::unordered_map<const TStrecke*, BandBezugsKm> bandKm_;
    std::vector<TSignal*> marked_;
    std::vector<std::string> randsignale_;
    std::unordered_map<const TTeilVerb*, TVCalcInfo> info_;
    std::unique_ptr<MultiConductor> matrix_;
    // What the last whole calculation was of.
    struct Ganz {
        TSignal* s = nullptr;
        TTeilVerb* t = nullptr;
        TStrecke* f = nullptr;
        bool rE2018 = false;
        bool setzen = false;
    };
    std::optional<Ganz> ganz_;
    static void GanzIn(const std::optional<Ganz>& g, Stand& s);
    GegeninduktivitaetSpeicher gegeninduktivitaet_;
};

// Section operations on a TV's section table (entry 0 = right end).

// Duplicates section II2 into a new section II2 + 1; II2 beyond the last
// section appends a zero entry. The result records are not resized.
void TeileAb(TTeilVerb& t, std::int32_t II2);
// Joins section Zs with its successor: Zs takes its end name, end kilometre
// and end distance. Nothing happens for a single section or the last one.
void ZusammenTV(TTeilVerb& t, std::int32_t Zs);
// Closes section S at the start of S + 1; both keep a constant distance.
void Streckenteiler(TTeilVerb& t, std::int32_t S);
// Near-zone state (0..5) and plan x of a mark point at reference-axis km:
// TT 0 the mark, 1 the start of its window, 2 its end. xlan keeps what it
// held when the point lies inside the TV on no section boundary.
void BereichNahsetzen(const TTeilVerb& t, std::int32_t TT, double km, std::int32_t& xlan, std::int32_t& nah);

} // namespace beb
