/*
 * Runs the calculation of one plan's partial connections and holds its working state. A whole run,
 * DatenAktu, sets the chain heads, indexes them, empties the signals' contribution lists and
 * computes the chain twice. The narrow entries, DatenTVNeu and DatenSignalNeu, check that the last
 * whole run fits, then let MitReichweiteRechnen find and compute the TVs an edit reaches;
 * otherwise the whole plan is calculated. Both ways end in TVBerechnen, which works on the TV in
 * ETO, so ETO must be set before each call. Sichern, Zurueck and Tauschen move the state out and
 * back.
 */
#include "core/tv/tv_context.h"
#include "core/tv/tv_checks.h"

#include "core/base/cp1252.h"

#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/tv/tv_matrix.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <exception>
#include <unordered_set>

namespace beb {

namespace {
// Process-wide sums shared by all work areas, hence atomic. Relaxed order is enough because no
// other data is published through them.
std::atomic<std::int64_t> rechenzeitNs{0}, rechenCpuNs{0};

// Counts the calling thread only, so a start and an end value can be subtracted only if both were
// read on the same thread.
std::int64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}
} // namespace

Rechenzeit RechenzeitBisher() {
    // Nanoseconds to milliseconds: 2500000 becomes 2.5.
    return {double(rechenzeitNs.load(std::memory_order_relaxed)) / 1e6,
            double(rechenCpuNs.load(std::memory_order_relaxed)) / 1e6};
}

TVCalcContext::TVCalcContext() = default;
// Defined here, where MultiConductor is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TVCalcContext::~TVCalcContext() = default;

MultiConductor& TVCalcContext::Mehrleiter() {
    // Created on first use and then kept, so a plan that needs no matrix does not pay for one.
    if (!matrix_) matrix_ = std::make_unique<MultiConductor>();
    return *matrix_;
}

void TVCalcContext::GanzIn(const std::optional<Ganz>& g, Stand& s) {
    s.ganz = g.has_value();
    // Without a whole calculation only the flag is written; the other ganz fields of s may hold
    // old values and count only while s.ganz is true.
    if (!g) return;
    s.ganzS = g->s;
    s.ganzT = g->t;
    s.ganzF = g->f;
    s.ganzRE2018 = g->rE2018;
    s.ganzSetzen = g->setzen;
}

// Copies the containers, but the pointers in them still refer to the plan's own elements, so a
// Stand is usable only while those elements exist. A new member that belongs to the state must be
// added here, in Zurueck and in Tauschen.
TVCalcContext::Stand TVCalcContext::Sichern() const {
    Stand s;
    s.ETO = ETO;
    s.ETOKette = ETOKette;
    s.EKOKette = EKOKette;
    s.ESOKette = ESOKette;
    s.EinrFAbschnitt = EinrFAbschnitt;
    s.rFEndeFehlt = rFEndeFehlt;
    s.TVDatenSetzen = TVDatenSetzen;
    s.TVDatenRechnen = TVDatenRechnen;
    s.rFEndeFehler = rFEndeFehler;
    s.signalsByKey = signalsByKey_;
    s.signalsById = signalsById_;
    s.linesById = linesById_;
    s.tvsById = tvsById_;
    s.bandKm = bandKm_;
    s.marked = marked_;
    s.randsignale = randsignale_;
    s.info = info_;
    GanzIn(ganz_, s);
    return s;
}

void TVCalcContext::Zurueck(const Stand& s) {
    ETO = s.ETO;
    ETOKette = s.ETOKette;
    EKOKette = s.EKOKette;
    ESOKette = s.ESOKette;
    EinrFAbschnitt = s.EinrFAbschnitt;
    rFEndeFehlt = s.rFEndeFehlt;
    TVDatenSetzen = s.TVDatenSetzen;
    TVDatenRechnen = s.TVDatenRechnen;
    rFEndeFehler = s.rFEndeFehler;
    signalsByKey_ = s.signalsByKey;
    signalsById_ = s.signalsById;
    linesById_ = s.linesById;
    tvsById_ = s.tvsById;
    bandKm_ = s.bandKm;
    marked_ = s.marked;
    randsignale_ = s.randsignale;
    info_ = s.info;
    // Cleared first, so that a state saved without a whole calculation leaves none here either,
    // and the next narrow entry calculates the whole plan.
    ganz_.reset();
    if (s.ganz) ganz_ = Ganz{s.ganzS, s.ganzT, s.ganzF, s.ganzRE2018, s.ganzSetzen};
}

void TVCalcContext::Tauschen(Stand& s) {
    using std::swap;
    swap(ETO, s.ETO);
    swap(ETOKette, s.ETOKette);
    swap(EKOKette, s.EKOKette);
    swap(ESOKette, s.ESOKette);
    swap(EinrFAbschnitt, s.EinrFAbschnitt);
    swap(rFEndeFehlt, s.rFEndeFehlt);
    swap(TVDatenSetzen, s.TVDatenSetzen);
    swap(TVDatenRechnen, s.TVDatenRechnen);
    swap(rFEndeFehler, s.rFEndeFehler);
    swap(signalsByKey_, s.signalsByKey);
    swap(signalsById_, s.signalsById);
    swap(linesById_, s.linesById);
    swap(tvsById_, s.tvsById);
    swap(bandKm_, s.bandKm);
    swap(marked_, s.marked);
    swap(randsignale_, s.randsignale);
    swap(info_, s.info);
    // The two sides store this part in different forms and cannot be swapped directly. The own
    // value is copied first, because the next lines overwrite it before GanzIn writes it into s.
    const std::optional<Ganz> mein = ganz_;
    ganz_.reset();
    if (s.ganz) ganz_ = Ganz{s.ganzS, s.ganzT, s.ganzF, s.ganzRE2018, s.ganzSetzen};
    GanzIn(mein, s);
}

// Boundary entries hold the shortened designation, so index and lookups must use the same cut;
// with the full key a long designation would not match its boundary.
std::string GrenzSignalSchluessel(const TSignal& s) {
    std::string key = s.SignalKey();
    return key.size() > TAbschnitt::kBezCap ? cutChars(key, TAbschnitt::kBezCap) : key;
}

TVCalcContext::SignalName TVCalcContext::NameVon(const TSignal& s) { return {GrenzSignalSchluessel(s), s.FIndex}; }

namespace {

// The signals of a chain by identifier and by designation, the last of a
// name winning as in the calculation.
struct SignalIndex {
    std::unordered_map<std::string, const TSignal*> id;
    std::unordered_map<std::string, std::vector<const TSignal*>> key;
    explicit SignalIndex(const TSignal* kette) {
        for (const TSignal* s = kette; s; s = s->FSINachF) {
            id[s->FIndex] = s;
            key[GrenzSignalSchluessel(*s)].push_back(s);
        }
    }
    // The signal an entry is bound to, as the section building binds it.
    const TSignal* Gebunden(const TAbschnitt& a) const {
        // The identifier decides if it is not empty and known in the chain. Otherwise the
        // designation in AnfBez is tried, and of several signals with that designation the last
        // one is taken.
        const std::string i = cutChars(a.TVBezugSignaltext, kIDTextCap);
        if (const auto it = id.find(i); !i.empty() && it != id.end()) return it->second;
        const auto it = key.find(a.AnfBez);
        return it == key.end() || it->second.empty() ? nullptr : it->second.back();
    }
    const std::vector<const TSignal*>& MitSchluessel(const std::string& k) const {
        // A shared empty list lets an unknown key return a reference without inserting anything
        // into the map.
        static const std::vector<const TSignal*> kKeine;
        const auto it = key.find(k);
        return it == key.end() ? kKeine : it->second;
    }
};

// A TV's cable stretches start at the signals its sections start at
// (entry 0, its end, starts none) and at its left earthing point.
std::vector<std::string> Schluessel(const TTeilVerb& t, const SignalIndex& ix) {
    std::vector<std::string> v;
    for (std::size_t i = 1; i < t.TVAbschnitt.size(); ++i) {
        const TAbschnitt& a = t.TVAbschnitt[i];
        if (a.Typ != TAbschnittArt::NSignal) continue;
        const TSignal* s = ix.Gebunden(a);
        // A bound signal gives its present designation, which may differ from the text stored in
        // the entry after a renaming; the stored text serves only when no signal is found. The
        // list may hold duplicates.
        v.push_back(s ? GrenzSignalSchluessel(*s) : a.AnfBez);
    }
    if (!t.LiErdpunktBez.empty()) v.push_back(t.LiErdpunktBez);
    return v;
}

} // namespace

std::vector<TTeilVerb*> TVCalcContext::TVsDieLesen(const std::vector<SignalName>& namen, TTeilVerb* TKette,
                                                  const TSignal* SKette) {
    std::unordered_set<std::string> keys, ids;
    for (const SignalName& n : namen) {
        keys.insert(n.key);
        ids.insert(n.id);
    }
    const SignalIndex ix(SKette);
    std::vector<TTeilVerb*> v;
    for (TTeilVerb* t = TKette; t; t = t->FTVNachF) {
        bool liest = false;
        // Entry 0 is looked at here too, unlike in Schluessel: the right end starts no cable
        // stretch, but it can still be bound to an edited signal.
        for (const TAbschnitt& a : t->TVAbschnitt)
            if (a.Typ == TAbschnittArt::NSignal && (ids.count(cutChars(a.TVBezugSignaltext, kIDTextCap)) ||
                                                    keys.count(a.AnfBez)))
                liest = true;
        // The signals it names, and their cable partners by name.
        for (const std::string& k : Schluessel(*t, ix)) {
            if (liest) break;
            liest = keys.count(k) > 0;
            // A partner's cable counts as read even if the TV does not name the partner itself, so
            // an edit of the partner must find this TV through its neighbour.
            for (const TSignal* s : ix.MitSchluessel(k))
                if (s->KabelNachbar && (keys.count(GrenzSignalSchluessel(*s->KabelNachbar)) ||
                                        ids.count(s->KabelNachbar->FIndex)))
                    liest = true;
        }
        if (liest) v.push_back(t);
    }
    return v;
}

const std::vector<TSignal*>& TVCalcContext::SignaleMitBezeichnung(const std::string& key) const {
    static const std::vector<TSignal*> kKeine;
    auto it = signalsByKey_.find(key);
    return it == signalsByKey_.end() ? kKeine : it->second;
}

void TVCalcContext::Indizieren() {
    // The chains do not change during a calculation; looking signals, lines
    // and TVs up by name through maps keeps a plan's calculation linear in
    // its number of sections. In every map the last match of the chain wins.
    signalsByKey_.clear();
    signalsById_.clear();
    linesById_.clear();
    tvsById_.clear();
    // The cache is keyed by the line's address and would not notice edited bands, so every new
    // index starts without it.
    bandKm_.clear();
    marked_.clear();
    for (TSignal* s = ESOKette; s; s = s->FSINachF) {
        signalsByKey_[GrenzSignalSchluessel(*s)].push_back(s);
        signalsById_[s->FIndex] = s;
        // Reset on every signal of the chain, since marked_ has just been emptied and can no
        // longer tell which flags are set.
        s->STVMarked = false;
    }
    for (TStrecke* p = EKOKette; p; p = p->FStreckeNachF) linesById_[p->FIndex] = p;
    for (TTeilVerb* p = ETOKette; p; p = p->FTVNachF) tvsById_[p->FIndex] = p;
}

const BandBezugsKm& TVCalcContext::BandKm(const TStrecke& line) {
    auto it = bandKm_.find(&line);
    // Filled on first request. The reference stays valid while further lines are added, because
    // unordered_map does not move its elements, but it ends with the next Indizieren.
    if (it == bandKm_.end()) it = bandKm_.emplace(&line, BandBezugsKmVon(line)).first;
    return it->second;
}

void TVCalcContext::SignaleEntmarken() {
    // Visits only the signals noted in marked_ instead of the whole chain, so whoever sets a flag
    // must also enter the signal there.
    for (TSignal* s : marked_) s->STVMarked = false;
    marked_.clear();
}

void TVCalcContext::DatenAktu(TSignal* SKette, TTeilVerb* TKette, TStrecke* FKette, bool rE2018,
                              bool DatenSetzenTV, bool& DatenRechnenTV) {
    // The destructor adds the elapsed time, so the run is counted on every way out of the
    // function, an exception included.
    struct Uhr {
        std::chrono::steady_clock::time_point start;
        std::int64_t cpu;
        ~Uhr() {
            rechenzeitNs.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::steady_clock::now() - start).count(),
                                   std::memory_order_relaxed);
            rechenCpuNs.fetch_add(ThreadCpuNs() - cpu, std::memory_order_relaxed);
        }
    } const uhr{std::chrono::steady_clock::now(), ThreadCpuNs()};
    TVDatenSetzen = DatenSetzenTV;
    ESOKette = SKette;
    EKOKette = FKette;
    ETOKette = TKette;
    // Needs the heads set above, as it walks the chains from them.
    Indizieren();
    // Contributions of TVs that no longer reach a signal must not linger:
    // the two passes rebuild every list from scratch.
    for (TSignal* s = ESOKette; s; s = s->FSINachF) s->KVULeeren();
    if (TKette) {
        TVKetteRechnen(rE2018);
        // If TV 1 and TV 2 feed the same signal, TV 1 is computed in the first pass before TV 2
        // has entered its share; only this second pass gives it the full sum.
        TVKetteRechnen(rE2018);
    }
    DatenRechnenTV = TVDatenRechnen;
    // Remembers what this run covered, for the comparison in GanzWie; it is set only once both
    // passes are through.
    ganz_ = Ganz{SKette, TKette, FKette, rE2018, DatenSetzenTV};
}

bool TVCalcContext::GanzWie(TSignal* SKette, TTeilVerb* TKette, TStrecke* FKette, bool rE2018, bool setzen) const {
    // Compares head addresses and switches, not contents. An edit inside a chain goes unnoticed
    // here, which is why the narrow entries have to be told what was edited.
    return ganz_ && ganz_->s == SKette && ganz_->t == TKette && ganz_->f == FKette && ganz_->rE2018 == rE2018 &&
           ganz_->setzen == setzen;
}

bool TVCalcContext::EngVorbereiten(TSignal* SKette, TTeilVerb* TKette, TStrecke* FKette, bool rE2018,
                                   bool DatenSetzenTV) {
    if (!GanzWie(SKette, TKette, FKette, rE2018, DatenSetzenTV)) {
        bool rechnen = false;
        // The flag returned here is dropped; callers find the same value in TVDatenRechnen.
        DatenAktu(SKette, TKette, FKette, rE2018, DatenSetzenTV, rechnen);
        return false;
    }
    TVDatenSetzen = DatenSetzenTV;
    ESOKette = SKette;
    EKOKette = FKette;
    ETOKette = TKette;
    // The index is rebuilt even though the heads are the same, because the edit may have renamed,
    // added or removed elements. Contribution lists stay as they are until MitReichweiteRechnen
    // empties the affected ones.
    Indizieren();
    return true;
}

std::optional<std::vector<TTeilVerb*>> TVCalcContext::DatenTVNeu(TTeilVerb& t, TSignal* SKette, TTeilVerb* TKette,
                                                                 TStrecke* FKette, bool rE2018, bool DatenSetzenTV) {
    if (!EngVorbereiten(SKette, TKette, FKette, rE2018, DatenSetzenTV)) return std::nullopt;
    // Comes after EngVorbereiten, since the check walks ETOKette, which is set there.
    if (!NummernEinmal()) return GanzRechnen(rE2018, DatenSetzenTV);
    return MitReichweiteRechnen({&t}, rE2018, {});
}

std::optional<std::vector<TTeilVerb*>> TVCalcContext::DatenSignalNeu(const std::vector<SignalName>& namen,
                                                                     const std::vector<TSignal*>& signale,
                                                                     TSignal* SKette, TTeilVerb* TKette,
                                                                     TStrecke* FKette, bool rE2018,
                                                                     bool DatenSetzenTV) {
    if (!EngVorbereiten(SKette, TKette, FKette, rE2018, DatenSetzenTV)) return std::nullopt;
    if (!NummernEinmal()) return GanzRechnen(rE2018, DatenSetzenTV);
    std::vector<std::string> keys;
    // Old and new names both go along, so the lists of signals under either name are rebuilt even
    // if no TV names them any more.
    for (const SignalName& n : namen) keys.push_back(n.key);
    return MitReichweiteRechnen(TVsDieLesen(namen, TKette, SKette), rE2018, std::move(keys), signale);
}

bool TVCalcContext::NummernEinmal() const {
    // A signal keeps one entry per TV number: TVs of one number write the
    // same entry, and which stays depends on all of them.
    std::unordered_set<std::string> nr;
    // Compares the number as cut to four characters: "12341" and "12342" both become "1234", count
    // as the same number and lead to a calculation of the whole plan.
    for (const TTeilVerb* p = ETOKette; p; p = p->FTVNachF)
        if (!nr.insert(cutChars(p->TV, 4)).second) return false;
    return true;
}

std::optional<std::vector<TTeilVerb*>> TVCalcContext::GanzRechnen(bool rE2018, bool DatenSetzenTV) {
    bool rechnen = false;
    // Uses the heads EngVorbereiten has just set; the empty result tells the caller that every TV
    // may have changed.
    DatenAktu(ESOKette, ETOKette, EKOKette, rE2018, DatenSetzenTV, rechnen);
    return std::nullopt;
}

std::vector<TTeilVerb*> TVCalcContext::MitReichweiteRechnen(const std::vector<TTeilVerb*>& geaendert, bool rE2018,
                                                             std::vector<std::string> keys,
                                                             const std::vector<TSignal*>& signale) {
    // The designations the changed TVs contribute to now, and those of the
    // signals holding an entry of theirs (what they contributed to before).
    const SignalIndex ix(ESOKette);
    std::unordered_set<std::string> tvNr;
    for (const TTeilVerb* t : geaendert) {
        // Finds where the TVs contribute now. If a TV moved from signal A to signal B, B comes
        // from here and A from the search through the KVU entries below.
        for (std::string& k : Schluessel(*t, ix)) keys.push_back(std::move(k));
        tvNr.insert(cutChars(t->TV, 4));
    }
    for (const TSignal* s = ESOKette; s; s = s->FSINachF) {
        // Entries left by the previous calculation are matched by TV number, which is why the
        // numbers must be unique before this method is used.
        const bool haelt = std::any_of(s->KVU.begin(), s->KVU.end(), [&](const TrFFeld& f) { return tvNr.count(f.TVRF) > 0; });
        if (haelt || std::find(signale.begin(), signale.end(), s) != signale.end())
            keys.push_back(GrenzSignalSchluessel(*s));
    }
    // Built only when keys is complete; it also removes the duplicates gathered above.
    const std::unordered_set<std::string> betroffen(keys.begin(), keys.end());
    // Every TV contributing to one of them reads their sums; the others see
    // nothing of them.
    const std::unordered_set<const TTeilVerb*> selbst(geaendert.begin(), geaendert.end());
    std::vector<TTeilVerb*> mit;
    for (TTeilVerb* p = ETOKette; p; p = p->FTVNachF) {
        bool trifft = selbst.count(p) > 0;
        if (!trifft)
            for (const std::string& k : Schluessel(*p, ix))
                if (betroffen.count(k)) {
                    trifft = true;
                    break;
                }
        if (trifft) mit.push_back(p);
    }
    // Those signals collect their contributions anew, in the chain's order,
    // in the two passes of the whole calculation.
    for (TSignal* s = ESOKette; s; s = s->FSINachF)
        if (betroffen.count(GrenzSignalSchluessel(*s))) s->KVULeeren();
    // The passes form the outer loop: all TVs in mit enter their shares before any is computed a
    // second time. With the loops exchanged, the first TV would finish before the others had
    // contributed.
    for (int durchgang = 0; durchgang < 2; ++durchgang)
        for (TTeilVerb* p : mit) {
            ETO = p;
            p->rETeil2018 = rE2018;
            TVBerechnen();
        }
    return mit;
}

bool TVCalcContext::DatenRechnenWieGanz() const {
    bool r = TVDatenRechnen;
    // Walks in chain order, so the last TV with a value wins: true, none, false gives false. If no
    // TV has one, TVDatenRechnen stands.
    for (const TTeilVerb* p = ETOKette; p; p = p->FTVNachF)
        if (const TVCalcInfo* i = Info(p); i && i->DatenRechnen) r = *i->DatenRechnen;
    return r;
}

void TVCalcContext::DatenTVAktu(TTeilVerb* TTTV, TStrecke* FKette, TSignal* SKette, TTeilVerb* TKette) {
    ESOKette = SKette;
    EKOKette = FKette;
    ETOKette = TKette;
    ETO = TTTV;
    // Without a TV the heads are already replaced, but index and results remain those of the
    // previous calculation.
    if (!ETO) return;
    Indizieren();
    TVBerechnen();
}

void TVCalcContext::TVKetteRechnen(bool rE2018) {
    for (TTeilVerb* p = ETOKette; p; p = p->FTVNachF) {
        // After the loop ETO stays on the chain's last TV, so ListBoxFehler then shows that TV's
        // errors.
        ETO = p;
        p->rETeil2018 = rE2018;
        TVBerechnen();
    }
}

void TVCalcContext::TVBerechnen() {
    TTeilVerb& t = *ETO;
    // The reference stays valid through all stages, even if the map grows, since unordered_map
    // keeps its elements in place.
    TVCalcInfo& info = info_[&t];
    info = TVCalcInfo{};
    EinrFAbschnitt = false;
    // Every output of the run starts afresh, whole blocks at a time: a value
    // this run does not reach (a current now 0, a profile now shorter, the
    // coupling matrix switched off) reads as nothing, never as the last run's.
    static_cast<TTVRechenwerte&>(t) = TTVRechenwerte{};
    for (TAbBeleg& R : t.TVBRech.Own()) R = TAbBeleg{};
    try {
        // The order is fixed: sections must exist before they are computed, and the reduction by
        // cables works on computed sections. All three report into the same info.
        AbschnitteBilden(t, info);
        AbschnitteRechnen(t, info);
        KabelReduktion(t, info);
    } catch (const std::exception& e) {
        // A TV whose data cannot be computed (a coordinate that overflows,
        // a damaged section table) is reported; the other TVs go on, and
        // nothing of this one is shown as a result.
        info.Fehler.push_back(e.what());
        // Discards whatever state the stages had reached before the error is entered, so the TV
        // does not keep a half-finished result.
        t.Ergebnis = TErgebnis{};
        t.Ergebnis.Fehler(e.what());
        // Records still marked valid take over the TV's error; a section that already has another
        // state keeps it together with its own reason.
        for (TAbBeleg& R : t.TVBRech.Own())
            if (R.Ergebnis.Gueltig()) R.Ergebnis = t.Ergebnis;
    }
    // Stands after the catch, so the work area's fields match this TV even when its calculation
    // was broken off.
    rFEndeFehlt = info.rFEndeFehlt;
    rFEndeFehler = info.rFEndeFehler;
}

const std::vector<std::string>& TVCalcContext::ListBoxFehler() const {
    static const std::vector<std::string> kLeer;
    // Before the first calculation ETO is null, no info is found and the empty list is returned.
    const TVCalcInfo* i = Info(ETO);
    return i ? i->Fehler : kLeer;
}

const TVCalcInfo* TVCalcContext::Info(const TTeilVerb* t) const {
    // Uses find instead of the index operator, so asking about a TV that was not calculated adds
    // no empty entry that would look like a result.
    auto it = info_.find(t);
    return it == info_.end() ? nullptr : &it->second;
}

std::vector<std::string> TVCalcContext::StreckenListe() const {
    std::vector<std::string> v;
    for (const TStrecke* p = EKOKette; p; p = p->FStreckeNachF) v.push_back(p->BezText.t);
    return v;
}

std::vector<std::string> TVCalcContext::FreieSignaleListe() const {
    std::vector<std::string> v;
    for (const TSignal* s = ESOKette; s; s = s->FSINachF)
        if (!s->STVMarked) v.push_back(s->SignalKey());
    return v;
}

} // namespace beb
