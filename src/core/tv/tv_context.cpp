#include "core/tv/tv_context.h"
#include "core/tv/tv_checks.h"

#include "core/base/cp1252.h"
#include "core/base/fingerprint.h"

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
std::atomic<std::int64_t> rechenzeitNs{0}, rechenCpuNs{0};

std::int64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}
} // namespace

Rechenzeit RechenzeitBisher() {
    return {double(rechenzeitNs.load(std::memory_order_relaxed)) / 1e6,
            double(rechenCpuNs.load(std::memory_order_relaxed)) / 1e6};
}

TVCalcContext::TVCalcContext() = default;
TVCalcContext::~TVCalcContext() = default;

MultiConductor& TVCalcContext::Mehrleiter() {
    if (!matrix_) matrix_ = std::make_unique<MultiConductor>();
    return *matrix_;
}

std::string GrenzSignalSchluessel(const TSignal& s) {
    std::string key = s.SignalKey();
    return key.size() > TAbschnitt::kBezCap ? cutChars(key, TAbschnitt::kBezCap) : key;
}

namespace {
std::uint64_t NamensHash(char art, const std::string& name) {
    Fingerprint f;
    f.word(std::uint64_t(static_cast<unsigned char>(art)));
    f.add(name);
    return f.value();
}
} // namespace

void TVCalcContext::Gelesen(char art, const std::string& name) const {
    if (liest_) liest_->push_back(NamensHash(art, name));
}

TVCalcContext::SignalName TVCalcContext::NameVon(const TSignal& s) { return {GrenzSignalSchluessel(s), s.FIndex}; }

std::vector<TTeilVerb*> TVCalcContext::TVsDieLesen(const std::vector<SignalName>& namen) const {
    std::unordered_set<std::uint64_t> h;
    for (const SignalName& n : namen) {
        h.insert(NamensHash('k', n.key));
        h.insert(NamensHash('i', n.id));
    }
    std::vector<TTeilVerb*> v;
    for (TTeilVerb* p = ETOKette; p; p = p->FTVNachF) {
        const auto it = gelesen_.find(p);
        if (it != gelesen_.end() &&
            std::any_of(it->second.begin(), it->second.end(), [&](std::uint64_t x) { return h.count(x) > 0; }))
            v.push_back(p);
    }
    return v;
}

const std::vector<TSignal*>& TVCalcContext::SignaleMitBezeichnung(const std::string& key) const {
    static const std::vector<TSignal*> kKeine;
    Gelesen('k', key);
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
    bandKm_.clear();
    marked_.clear();
    for (TSignal* s = ESOKette; s; s = s->FSINachF) {
        signalsByKey_[GrenzSignalSchluessel(*s)].push_back(s);
        signalsById_[s->FIndex] = s;
        s->STVMarked = false;
    }
    for (TStrecke* p = EKOKette; p; p = p->FStreckeNachF) linesById_[p->FIndex] = p;
    for (TTeilVerb* p = ETOKette; p; p = p->FTVNachF) tvsById_[p->FIndex] = p;
}

const BandBezugsKm& TVCalcContext::BandKm(const TStrecke& line) {
    auto it = bandKm_.find(&line);
    if (it == bandKm_.end()) it = bandKm_.emplace(&line, BandBezugsKmVon(line)).first;
    return it->second;
}

void TVCalcContext::SignaleEntmarken() {
    for (TSignal* s : marked_) s->STVMarked = false;
    marked_.clear();
}

void TVCalcContext::DatenAktu(TSignal* SKette, TTeilVerb* TKette, TStrecke* FKette, bool rE2018,
                              bool DatenSetzenTV, bool& DatenRechnenTV) {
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
    Indizieren();
    // Contributions of TVs that no longer reach a signal must not linger:
    // the two passes rebuild every list from scratch.
    for (TSignal* s = ESOKette; s; s = s->FSINachF) s->KVULeeren();
    eingetragen_.clear();
    gelesen_.clear();
    if (TKette) {
        TVKetteRechnen(rE2018);
        TVKetteRechnen(rE2018);
    }
    DatenRechnenTV = TVDatenRechnen;
    ganz_ = Ganz{SKette, TKette, FKette, rE2018, DatenSetzenTV};
}

bool TVCalcContext::GanzWie(TSignal* SKette, TTeilVerb* TKette, TStrecke* FKette, bool rE2018, bool setzen) const {
    return ganz_ && ganz_->s == SKette && ganz_->t == TKette && ganz_->f == FKette && ganz_->rE2018 == rE2018 &&
           ganz_->setzen == setzen;
}

bool TVCalcContext::EngVorbereiten(TSignal* SKette, TTeilVerb* TKette, TStrecke* FKette, bool rE2018,
                                   bool DatenSetzenTV) {
    if (!GanzWie(SKette, TKette, FKette, rE2018, DatenSetzenTV)) {
        bool rechnen = false;
        DatenAktu(SKette, TKette, FKette, rE2018, DatenSetzenTV, rechnen);
        return false;
    }
    TVDatenSetzen = DatenSetzenTV;
    ESOKette = SKette;
    EKOKette = FKette;
    ETOKette = TKette;
    Indizieren();
    return true;
}

std::optional<std::vector<TTeilVerb*>> TVCalcContext::DatenTVNeu(TTeilVerb& t, TSignal* SKette, TTeilVerb* TKette,
                                                                 TStrecke* FKette, bool rE2018, bool DatenSetzenTV) {
    if (!EngVorbereiten(SKette, TKette, FKette, rE2018, DatenSetzenTV)) return std::nullopt;
    return MitReichweiteRechnen({&t}, rE2018);
}

std::optional<std::vector<TTeilVerb*>> TVCalcContext::DatenSignalNeu(const std::vector<SignalName>& namen,
                                                                     const std::vector<TSignal*>& signale,
                                                                     TSignal* SKette, TTeilVerb* TKette,
                                                                     TStrecke* FKette, bool rE2018,
                                                                     bool DatenSetzenTV) {
    if (!EngVorbereiten(SKette, TKette, FKette, rE2018, DatenSetzenTV)) return std::nullopt;
    // A TV reads a signal only through looking it up by a name: the TVs
    // that looked up none of the names read nothing of the signals edited.
    return MitReichweiteRechnen(TVsDieLesen(namen), rE2018, signale);
}

std::vector<TTeilVerb*> TVCalcContext::MitReichweiteRechnen(const std::vector<TTeilVerb*>& geaendert, bool rE2018,
                                                             const std::vector<TSignal*>& signale) {
    auto rechne = [&](TTeilVerb& p) {
        ETO = &p;
        p.rETeil2018 = rE2018;
        TVBerechnen();
    };
    // The signals their contributions went to, and go to now (each computed
    // once to learn them). A signal no longer in the chain is passed over.
    std::unordered_set<const TSignal*> imPlan;
    for (const TSignal* s = ESOKette; s; s = s->FSINachF) imPlan.insert(s);
    std::unordered_set<TSignal*> betroffen;
    auto signaleVon = [&](const TTeilVerb& p) {
        if (auto it = eingetragen_.find(&p); it != eingetragen_.end())
            for (TSignal* s : it->second)
                if (imPlan.count(s)) betroffen.insert(s);
    };
    for (TSignal* s : signale)
        if (imPlan.count(s)) betroffen.insert(s);
    for (TTeilVerb* t : geaendert) signaleVon(*t);
    for (TTeilVerb* t : geaendert) rechne(*t);
    for (TTeilVerb* t : geaendert) signaleVon(*t);
    // Every TV that contributes to one of them reads their contributions in
    // its sums; the others see nothing of them.
    const std::unordered_set<const TTeilVerb*> selbst(geaendert.begin(), geaendert.end());
    std::vector<TTeilVerb*> mit;
    for (TTeilVerb* p = ETOKette; p; p = p->FTVNachF) {
        bool trifft = selbst.count(p) > 0;
        if (auto it = eingetragen_.find(p); !trifft && it != eingetragen_.end())
            trifft = std::any_of(it->second.begin(), it->second.end(), [&](TSignal* s) { return betroffen.count(s) > 0; });
        if (trifft) mit.push_back(p);
    }
    // Those signals collect their contributions anew, in the chain's order,
    // in the two passes of the whole calculation.
    for (TSignal* s : betroffen) s->KVULeeren();
    for (TTeilVerb* p : mit) eingetragen_[p].clear();
    for (int durchgang = 0; durchgang < 2; ++durchgang)
        for (TTeilVerb* p : mit) rechne(*p);
    return mit;
}

bool TVCalcContext::DatenRechnenWieGanz() const {
    bool r = TVDatenRechnen;
    for (const TTeilVerb* p = ETOKette; p; p = p->FTVNachF)
        if (const TVCalcInfo* i = Info(p); i && i->DatenRechnen) r = *i->DatenRechnen;
    return r;
}

void TVCalcContext::DatenTVAktu(TTeilVerb* TTTV, TStrecke* FKette, TSignal* SKette, TTeilVerb* TKette) {
    ESOKette = SKette;
    EKOKette = FKette;
    ETOKette = TKette;
    ETO = TTTV;
    if (!ETO) return;
    Indizieren();
    TVBerechnen();
}

void TVCalcContext::TVKetteRechnen(bool rE2018) {
    for (TTeilVerb* p = ETOKette; p; p = p->FTVNachF) {
        ETO = p;
        p->rETeil2018 = rE2018;
        TVBerechnen();
    }
}

void TVCalcContext::TVBerechnen() {
    TTeilVerb& t = *ETO;
    TVCalcInfo& info = info_[&t];
    info = TVCalcInfo{};
    std::vector<std::uint64_t>& gelesen = gelesen_[&t];
    gelesen.clear();
    liest_ = &gelesen;
    struct Lesend {
        std::vector<std::uint64_t>*& ziel;
        ~Lesend() { ziel = nullptr; }
    } const lesend{liest_};
    EinrFAbschnitt = false;
    // Every output of the run starts afresh, whole blocks at a time: a value
    // this run does not reach (a current now 0, a profile now shorter, the
    // coupling matrix switched off) reads as nothing, never as the last run's.
    static_cast<TTVRechenwerte&>(t) = TTVRechenwerte{};
    for (TAbBeleg& R : t.TVBRech) R = TAbBeleg{};
    try {
        AbschnitteBilden(t, info);
        AbschnitteRechnen(t, info);
        KabelReduktion(t, info);
    } catch (const std::exception& e) {
        // A TV whose data cannot be computed (a coordinate that overflows,
        // a damaged section table) is reported; the other TVs go on, and
        // nothing of this one is shown as a result.
        info.Fehler.push_back(e.what());
        t.Ergebnis = TErgebnis{};
        t.Ergebnis.Fehler(e.what());
        for (TAbBeleg& R : t.TVBRech)
            if (R.Ergebnis.Gueltig()) R.Ergebnis = t.Ergebnis;
    }
    rFEndeFehlt = info.rFEndeFehlt;
    rFEndeFehler = info.rFEndeFehler;
}

const std::vector<std::string>& TVCalcContext::ListBoxFehler() const {
    static const std::vector<std::string> kLeer;
    const TVCalcInfo* i = Info(ETO);
    return i ? i->Fehler : kLeer;
}

const TVCalcInfo* TVCalcContext::Info(const TTeilVerb* t) const {
    auto it = info_.find(t);
    return it == info_.end() ? nullptr : &it->second;
}

std::vector<std::string> TVCalcContext::StreckenListe() const {
    std::vector<std::string> v;
    for (const TStrecke* p = EKOKette; p; p = p->FStreckeNachF) v.push_back(p->BezText.t);
    return v;
}

std::vector<std::string> TVCalcContext::StromGeberListe(const TTeilVerb& t) const {
    std::vector<std::string> v;
    for (const TTeilVerb* p = ETOKette; p; p = p->FTVNachF)
        if (p->FIndex != t.FIndex && !p->StromKNehmer) v.push_back(p->BezText.t);
    return v;
}

std::vector<std::string> TVCalcContext::FreieSignaleListe() const {
    std::vector<std::string> v;
    for (const TSignal* s = ESOKette; s; s = s->FSINachF)
        if (!s->STVMarked) v.push_back(s->SignalKey());
    return v;
}

} // namespace beb
