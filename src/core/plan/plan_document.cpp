#include "core/plan/plan_document.h"

#include "core/base/binstream.h"
#include "core/base/fingerprint.h"
#include "core/tv/tv_abdruck.h"
#include "core/tv/tv_editor.h"

#include "core/base/cp1252.h"
#include "core/base/figure_guard.h"
#include "core/base/null_canvas.h"
#include "core/base/numtext.h"
#include "core/line/line_profile_edit.h"
#include "core/sheet/sheet_eval.h"
#include "core/signal/signal_chain.h"
#include "core/stamp/stamp_links.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

namespace beb {

PlanDocument::PlanDocument(const HostServices& host) : host_(host) {
    Schriftfeld = std::make_unique<TSchriftfeld>(host);
    // The calculation switch starts checked with the data switch off.
    DatenSetzen = false;
    DatenRechnen = false;
}

PlanDocument::~PlanDocument() = default;

namespace {
template <class T> T* adopt(std::vector<std::unique_ptr<TAtom>>& owned) {
    auto p = std::make_unique<T>();
    T* raw = p.get();
    owned.push_back(std::move(p));
    return raw;
}

template <class T, T* T::*Next> bool identifierUsed(const T* head, const TIDText& id) {
    for (const T* p = head; p; p = p->*Next)
        if (p->FIndex == id) return true;
    return false;
}

template <class T, T* T::*Next> TIDText nextIdentifier(const T* head, std::int32_t& counter, const char* prefix) {
    TIDText id;
    do {
        ++counter;
        id = cutChars(std::string(prefix) + std::to_string(counter), kIDTextCap);
    } while (identifierUsed<T, Next>(head, id));
    return id;
}
} // namespace

TGleis* PlanDocument::NewGleis() { return adopt<TGleis>(owned_); }
TSignal* PlanDocument::NewSignal() { return adopt<TSignal>(owned_); }
TTeilVerb* PlanDocument::NewTV() { return adopt<TTeilVerb>(owned_); }
TStrecke* PlanDocument::NewStrecke() { return adopt<TStrecke>(owned_); }
TStempel* PlanDocument::NewStempel() { return adopt<TStempel>(owned_); }

TStempel* PlanDocument::AdoptStempel(std::unique_ptr<TStempel> s) {
    TStempel* raw = s.get();
    if (raw) owned_.push_back(std::move(s));
    return raw;
}

bool PlanDocument::SIAdd(TSignal* e, MessageService& msg) {
    if (identifierUsed<TSignal, &TSignal::FSINachF>(Signalkette, e->FIndex)) {
        msg.show("Signal " + e->BezText.t + " doppelt", MsgKind::Information);
        return false;
    }
    SignalChain::Add(Signalkette, e);
    return true;
}

void PlanDocument::SIListeRaus(TSignal* e) {
    TSignal* oldHead = Signalkette;
    SignalChain::Remove(Signalkette, e);
    KabelNachbarLoesen(oldHead, e);
    if (oldHead == e) KabelNachbarLoesen(Signalkette, e);
    // No TV keeps a removed signal as a boundary: the boundary keeps its
    // name and is bound as a plan read from the file binds it (to none).
    for (TTeilVerb* t = TVKette; t; t = t->FTVNachF)
        for (TSignal*& g : t->TVBezugSignal)
            if (g == e) g = nullptr;
}

void PlanDocument::StreckeListeRaus(TStrecke* e) {
    TStrecke* oldHead = StreckeKette;
    StreckeChain::Remove(StreckeKette, e);
    for (TStrecke* p = oldHead == e ? StreckeKette : oldHead; p; p = p->FStreckeNachF) {
        // The rails taken over from the line that goes must go with it, or
        // the next refresh makes them the line's own and the rails count twice.
        if (p->StreckeBezugObj == e) BezugStreckeVerlassen(*p);
    }
    // No TV keeps the removed line as its reference line, by pointer or by
    // name (a later line may be given the same name): as the calculation
    // leaves a TV whose line is not found.
    for (TTeilVerb* t = TVKette; t; t = t->FTVNachF)
        if (t->StrBezugSystem == e) {
            t->StrBezugSystem = nullptr;
            t->StrBezugSystemt.clear();
        }
}

TGleis* PlanDocument::GEESuchen(const std::string& s) const {
    std::string t = cutChars(s, kIDTextCap);
    deleteChars(t, 1, 2);
    TGleis* found = nullptr;
    for (TGleis* p = GleisKette; p; p = p->FGENachF)
        if (p->FIndex == t) found = p;
    return found;
}

TStempel* PlanDocument::ZEESuchen(const std::string& s, bool st) const {
    std::string t = cutChars(s, kIDTextCap);
    if (st) deleteChars(t, 1, 1);
    TStempel* found = nullptr;
    for (TStempel* p = StempelKette; p; p = p->FStempelNachF)
        if (p->FIndex == t) found = p;
    return found;
}

void PlanDocument::SkizzeZeigenSetzenAlle(bool a) {
    for (TGleis* p = GleisKette; p; p = p->FGENachF) p->GlSkizzeZeigen = a;
    for (TSignal* p = Signalkette; p; p = p->FSINachF) p->SigSkizzeZeigen = a;
    for (TTeilVerb* p = TVKette; p; p = p->FTVNachF) p->TVSkizzeZeigen = a;
    for (TStrecke* p = StreckeKette; p; p = p->FStreckeNachF) p->StrSkizzeZeigen = a;
    for (TStempel* p = StempelKette; p; p = p->FStempelNachF) p->StmSkizzeZeigen = a;
}

void PlanDocument::AlteSchalterSetzen() {
    if (BEBDateiStatus >= 17 || !Schriftfeld) return;
    // Files before version 17 kept no label and sketch switches of their
    // own: the graphic list shows every label, else the site sketch shows.
    // Set once, as the plan is read: a label the user hides afterwards stays
    // hidden, as the file he saves keeps it.
    if (Schriftfeld->GrafListeSp) {
        BezTextZeigenSetzenAlle(true);
    } else {
        Schriftfeld->SkizzeAnSp = true;
        SkizzeZeigenSetzenAlle(true);
    }
}

void PlanDocument::BezTextZeigenSetzenAlle(bool a) {
    for (TTeilVerb* p = TVKette; p; p = p->FTVNachF) p->BezText.ist = a;
    for (TGleis* p = GleisKette; p; p = p->FGENachF) p->BezText.ist = a;
    for (TSignal* p = Signalkette; p; p = p->FSINachF) p->BezText.ist = a;
    for (TStrecke* p = StreckeKette; p; p = p->FStreckeNachF) p->BezText.ist = a;
    for (TStempel* p = StempelKette; p; p = p->FStempelNachF) p->BezText.ist = a;
}

TIDText PlanDocument::NeuerSignalIndex() {
    return nextIdentifier<TSignal, &TSignal::FSINachF>(Signalkette, SignalZaehler, "SI");
}
TIDText PlanDocument::NeuerStreckeIndex() {
    return nextIdentifier<TStrecke, &TStrecke::FStreckeNachF>(StreckeKette, StreckeZaehler, "ST");
}
TIDText PlanDocument::NeuerTVIndex() {
    return nextIdentifier<TTeilVerb, &TTeilVerb::FTVNachF>(TVKette, TVZaehler, "TV");
}
TIDText PlanDocument::NeuerStempelIndex() {
    return nextIdentifier<TStempel, &TStempel::FStempelNachF>(StempelKette, StempelZaehler, "ZE");
}
TIDText PlanDocument::NeuerGleisIndex() {
    return nextIdentifier<TGleis, &TGleis::FGENachF>(GleisKette, GleisZaehler, "GL");
}

void PlanDocument::SetFileName(const std::string& name) {
    FFileName = name;
    Caption = name.empty() ? std::string("unbenannt") : name;
    // The title block finds its pictures beside the plan; a plan without a
    // name (a rescue file opened) keeps the path it holds.
    if (!name.empty()) Schriftfeld->PfadDatei = cutChars(name, 255);
}

void PlanDocument::NeuesModell() {
    Caption = "neue Datei";
    Schriftfeld->schDarst = 2;

    TStrecke* st = NewStrecke();
    st->FIndex = "ST1";
    st->RahmenSetzNeu();
    st->PlanStrecke.Steigung = true;
    st->SetMarked(true);
    StreckeAdd(st);
    StreckeZaehler = 1;

    TSignal* a = NewSignal();
    a->FIndex = "SI1";
    a->Null = {70, 65};
    a->BezText.t = "A";
    a->BezText.x = -5;
    a->kmText.km = 1.0;
    a->kmText.y = 8;
    a->kmText.t = FormatFloat("#,##0.000", a->kmText.km);
    a->RahmenSetzNeu();
    a->SetMarked(true);
    SignalChain::Add(Signalkette, a);
    SignalZaehler = 1;

    TTeilVerb* tv = NewTV();
    tv->BezText.t = "Signale";
    tv->BezText.x = 30;
    tv->BezText.y = 100;
    tv->StrombilderIst = true;
    tv->NAyZW = 120;
    tv->SetMarked(true);
    tv->NAxIA = 50;
    tv->NAyIA = 200;
    tv->StromZeigen = true;
    tv->RahmenSetzNeu();

    TSignal* b = NewSignal();
    b->Null = {260, 55};
    b->SMast.Winkel = 180;
    b->BezText.t = "B";
    b->FIndex = "SI2";
    b->BezText.x = 5;
    b->BezText.Winkel = 180;
    b->kmText.km = 11.0;
    b->kmText.y = 18;
    b->kmText.t = FormatFloat("#,##0.000", b->kmText.km);
    b->RahmenSetzNeu();
    b->SetMarked(true);
    SignalChain::Add(Signalkette, b);
    SignalZaehler = 2;

    tv->FIndex = "TV1";
    TVAdd(tv);
    TVZaehler = 1;
    TVNrmax = 5;
    TVIst.assign(5, false);
    TVIst[0] = true; // the starter TV holds number 1

    Recalculate();

    Schriftfeld->SkizzeAnSp = true;
    Schriftfeld->GrafListeSp = false;
    Nachziehen();
}

std::uint64_t PlanDocument::NeueZeichenmarke() {
    static std::atomic<std::uint64_t> zaehler{0};
    return zaehler.fetch_add(1, std::memory_order_relaxed) + 1;
}

namespace {

// What a TV's drawing reads from its line and boundary signals (a signal is
// drawn whole in the graphic list): their records as the file holds them,
// and what they hold in memory only (a signal's sums and contributions),
// field by field: an element's own bytes hold padding nothing sets.
template <class Save> Fingerprint RecordAbdruck(BinWriter& w, Save save) {
    w.bytes().clear();
    save(w);
    Fingerprint a;
    a.bytes(w.bytes().data(), w.bytes().size());
    return a;
}

std::uint64_t SignalAbdruck(TSignal& s, BinWriter& w) {
    Fingerprint a = RecordAbdruck(w, [&](BinWriter& o) { s.SpeichernSignalDaten(o); });
    a.word(reinterpret_cast<std::uintptr_t>(s.KabelNachbar));
    for (const TRect* r : {&s.FPoints, &s.Bereichkm, &s.Bereich2, &s.Bereich3})
        for (std::int32_t v : {r->Left, r->Top, r->Right, r->Bottom}) a.add(v);
    for (std::int32_t v : {s.KVUZahl, s.OLZahl, s.SignalAnzeige}) a.add(v);
    for (bool v : {s.rF50Zeigen, s.STVMarked, s.FMarked}) a.add(v);
    for (double TSignal::*e : TSignal::Ergebnisse) a.add(s.*e);
    a.word(s.KVU.size());
    for (const TrFFeld& f : s.KVU) {
        a.add(f.ist);
        a.add(f.Bez);
        a.add(f.TVRF);
        a.add(f.UB);
        a.add(f.UK);
        a.add(f.UK3);
        a.add(f.ll1);
        a.add(f.SystemOrd);
        a.add(f.LPlus);
        a.add(f.FGeg);
        a.add(f.SystemFreq);
        a.add(f.Grund);
        for (bool aus : f.Aus) a.add(aus);
    }
    return a.value();
}

std::uint64_t StreckeAbdruck(TStrecke& l, BinWriter& w) {
    Fingerprint a = RecordAbdruck(w, [&](BinWriter& o) { l.SpeichernStreckeDaten(o); });
    for (const TRect* r : {&l.FPoints, &l.Bereichkm, &l.Bereich2, &l.Bereich3})
        for (std::int32_t v : {r->Left, r->Top, r->Right, r->Bottom}) a.add(v);
    a.add(l.FMarked);
    return a.value();
}

} // namespace

PlanDocument::TVAbdruecke PlanDocument::TVZeichenAbdruecke() {
    std::vector<TTeilVerb*> alle;
    for (TTeilVerb* t = TVKette; t; t = t->FTVNachF) alle.push_back(t);
    return Abdruecke(alle, false);
}

PlanDocument::TVAbdruecke PlanDocument::TVZeichenAbdruecke(const std::vector<TTeilVerb*>& nur) {
    return Abdruecke(nur, true);
}

PlanDocument::TVAbdruecke PlanDocument::Abdruecke(const std::vector<TTeilVerb*>& tvs, bool nurIhre) {
    // Each element's print reads only that element (and a TV's the prints
    // of its line and signals, taken first): taken in pieces, on several
    // threads where the window gives them.
    auto verteilt = [&](std::size_t n, const std::function<void(std::size_t, std::size_t)>& stueck) {
        constexpr std::size_t kJe = 64;
        const std::size_t stuecke = (n + kJe - 1) / kJe;
        auto job = [&](int k) { stueck(std::size_t(k) * kJe, std::min(n, std::size_t(k + 1) * kJe)); };
        if (Parallel && stuecke > 1)
            Parallel(int(stuecke), job);
        else
            for (std::size_t k = 0; k < stuecke; ++k) job(int(k));
    };
    // A few TVs need the prints of their own line and signals only; an
    // element outside the chains prints as one unknown (1), as before.
    std::vector<TSignal*> signale;
    std::vector<TStrecke*> linien;
    if (nurIhre) {
        std::unordered_set<const void*> imPlan, dazu;
        for (TSignal* s = Signalkette; s; s = s->FSINachF) imPlan.insert(s);
        for (TStrecke* l = StreckeKette; l; l = l->FStreckeNachF) imPlan.insert(l);
        for (const TTeilVerb* t : tvs) {
            if (TStrecke* l = t->StrBezugSystem; l && imPlan.count(l) && dazu.insert(l).second) linien.push_back(l);
            for (TSignal* s : t->TVBezugSignal)
                if (s && imPlan.count(s) && dazu.insert(s).second) signale.push_back(s);
        }
    } else {
        for (TSignal* s = Signalkette; s; s = s->FSINachF) signale.push_back(s);
        for (TStrecke* l = StreckeKette; l; l = l->FStreckeNachF) linien.push_back(l);
    }
    std::vector<std::uint64_t> drucke(signale.size() + linien.size());
    verteilt(drucke.size(), [&](std::size_t von, std::size_t bis) {
        BinWriter w;
        for (std::size_t i = von; i < bis; ++i)
            drucke[i] = i < signale.size() ? SignalAbdruck(*signale[i], w)
                                           : StreckeAbdruck(*linien[i - signale.size()], w);
    });
    std::unordered_map<const void*, std::uint64_t> andere;
    andere.reserve(drucke.size());
    for (std::size_t i = 0; i < drucke.size(); ++i)
        andere.emplace(i < signale.size() ? static_cast<const void*>(signale[i])
                                          : static_cast<const void*>(linien[i - signale.size()]),
                       drucke[i]);
    auto von = [&](const void* e) -> std::uint64_t {
        if (!e) return 0;
        const auto it = andere.find(e);
        return it == andere.end() ? 1 : it->second;
    };
    TVAbdruecke v;
    v.reserve(tvs.size());
    for (TTeilVerb* t : tvs) v.emplace_back(t, 0);
    verteilt(v.size(), [&](std::size_t vonI, std::size_t bis) {
        for (std::size_t i = vonI; i < bis; ++i) {
            const TTeilVerb* t = v[i].first;
            Fingerprint a;
            a.word(ZeichenAbdruck(*t));
            a.word(reinterpret_cast<std::uintptr_t>(t->StrBezugSystem));
            a.word(von(t->StrBezugSystem));
            for (const TSignal* s : t->TVBezugSignal) {
                a.word(reinterpret_cast<std::uintptr_t>(s));
                a.word(von(s));
            }
            v[i].second = a.value();
        }
    });
    return v;
}

std::vector<TTeilVerb*> PlanDocument::TVsMit(const TAtom* e) const {
    std::vector<TTeilVerb*> v;
    if (!e) return v;
    for (TTeilVerb* t = TVKette; t; t = t->FTVNachF)
        if (t == e || t->StrBezugSystem == e ||
            std::find(t->TVBezugSignal.begin(), t->TVBezugSignal.end(), e) != t->TVBezugSignal.end())
            v.push_back(t);
    return v;
}

void PlanDocument::NachAbdruckMarkieren(const TVAbdruecke& vorher, const std::vector<TTeilVerb*>& nun) {
    std::unordered_set<const TTeilVerb*> imPlan;
    for (const TTeilVerb* t = TVKette; t; t = t->FTVNachF) imPlan.insert(t);
    std::vector<TTeilVerb*> da;
    for (TTeilVerb* t : nun)
        if (imPlan.count(t)) da.push_back(t);
    std::unordered_map<const TTeilVerb*, std::uint64_t> alt(vorher.begin(), vorher.end());
    for (const auto& [t, a] : TVZeichenAbdruecke(da)) {
        const auto it = alt.find(t);
        if (it == alt.end() || it->second != a) Geaendert(*t);
    }
}

void PlanDocument::NachAbdruckMarkieren(const TVAbdruecke& vorher) {
    const TVAbdruecke jetzt = TVZeichenAbdruecke();
    std::unordered_map<const TTeilVerb*, std::uint64_t> nachElement;
    for (std::size_t k = 0; k < jetzt.size(); ++k) {
        TTeilVerb& t = *jetzt[k].first;
        if (k < vorher.size() && vorher[k].first == &t) {
            if (vorher[k].second != jetzt[k].second) Geaendert(t);
            continue;
        }
        // The chain's order changed: found by the element.
        if (nachElement.empty())
            for (const auto& [e, a] : vorher) nachElement.emplace(e, a);
        const auto it = nachElement.find(&t);
        if (it == nachElement.end() || it->second != jetzt[k].second) Geaendert(t);
    }
}

void PlanDocument::Recalculate() {
    SektionenVergessen();
    calc_.DatenAktu(Signalkette, TVKette, StreckeKette, Schriftfeld->rE2018, DatenSetzen, DatenRechnen);
    Nachziehen();
    Berechnet();
}

void PlanDocument::Berechnet() {
    rechnungAktuell_ = true;
    rechnungSetzen_ = DatenSetzen;
    rechnungRE2018_ = Schriftfeld->rE2018;
}

bool PlanDocument::RechnungAktuell() const {
    return rechnungAktuell_ && rechnungSetzen_ == DatenSetzen && rechnungRE2018_ == Schriftfeld->rE2018 &&
           calc_.GanzWie(Signalkette, TVKette, StreckeKette, Schriftfeld->rE2018, DatenSetzen);
}

void PlanDocument::Nachziehen() {
    // An edit of the window commits what it changed.
    SektionenVergessen();
    rechnungAktuell_ = false;
    NachziehenOhneEingaben();
}

void PlanDocument::NachziehenOhneEingaben() {
    Skizze = Schriftfeld->SkizzeAnSp;
    GrafListe = Schriftfeld->GrafListeSp;
    // Linked stamp ends follow their partners.
    if (StempelKette) DatenStempelAktu(StempelKette);
    // The hit frames of what signals and lines draw beside themselves (and
    // the linked profile windows), which follow their partners, positions
    // and the calculation.
    for (TSignal* s = Signalkette; s; s = s->FSINachF) s->BereicheSetzen();
    for (TStrecke* l = StreckeKette; l; l = l->FStreckeNachF) l->Anordnen();
    // Also without TVs: rows whose formulas name TVs then say that none is there.
    EvaluateTotalConnections(*Schriftfeld, TVKette);
    // The title block's layout as the window draws it (hit frames, the
    // stamps' places, its picture's size).
    NullCanvas leer;
    FigurOhneUeberlauf([&] {
        Schriftfeld->Paint(leer, FPlanZoom, TDarstellung::stPlan, TRect{20, 5, 5, 5}, PlanmaxBreite, PlanmaxHoehe, 0,
                           0, false, DragMode);
    });
    const TDarstellung ziel = PlanZiel();
    TVBytes vorher, nachher;
    for (TTeilVerb* t = TVKette; t; t = t->FTVNachF) {
        ZeichenBytes(*t, vorher);
        // The marks stand at the TV's label, where the calculation puts
        // them: a label dragged or moved takes them along at once.
        t->NAyUfw = t->NAyKS1 = t->NAyKS2 = t->BezText.y;
        // Its frame reaches to its end boundary, which the calculation
        // places at its signal: as reading the plan sets it.
        if (!t->TVAbschnitt.empty()) t->RahmenSetzNeu();
        t->Anordnen(ziel);
        ZeichenBytes(*t, nachher);
        if (vorher != nachher) Geaendert(*t);
    }
}

void PlanDocument::SektionenZurueck() {
    if (!sektionen_) {
        sektionen_.emplace();
        for (TTeilVerb* t = TVKette; t; t = t->FTVNachF) sektionen_->emplace_back(t, t->TVAbschnitt);
        return;
    }
    for (auto& [t, a] : *sektionen_) {
        if (t->TVAbschnitt == a) continue;
        t->TVAbschnitt = a;
        t->TVAbschnittZahl = std::int32_t(a.size());
    }
}

void PlanDocument::RecalculateForDialog() {
    SektionenZurueck();
    bool rechnen = DatenRechnen;
    calc_.DatenAktu(Signalkette, TVKette, StreckeKette, Schriftfeld->rE2018, false, rechnen);
    // The preview draws the places and frames the window derives after OK.
    NachziehenOhneEingaben();
}

std::optional<std::vector<TTeilVerb*>> PlanDocument::RecalculateTV(TTeilVerb& t) {
    SektionenVergessen();
    auto v = calc_.DatenTVNeu(t, Signalkette, TVKette, StreckeKette, Schriftfeld->rE2018, DatenSetzen);
    DatenRechnen = calc_.DatenRechnenWieGanz();
    Nachziehen();
    Berechnet();
    return v;
}

std::optional<std::vector<TTeilVerb*>>
PlanDocument::RecalculateSignale(const std::vector<TVCalcContext::SignalName>& namen,
                                 const std::vector<TSignal*>& signale) {
    std::optional<std::vector<TTeilVerb*>> v;
    SektionenVergessen();
    if (RechnungAktuell()) {
        v = calc_.DatenSignalNeu(namen, signale, Signalkette, TVKette, StreckeKette, Schriftfeld->rE2018,
                                 DatenSetzen);
        DatenRechnen = calc_.DatenRechnenWieGanz();
        Nachziehen();
        Berechnet();
    } else {
        Recalculate();
    }
    return v;
}

TVPlanRefs PlanDocument::TVDialogRefs() {
    ++tvDialogOeffnungen_;
    tvDialogAndere_ = false;
    tvDialogUnveraendert_ = false;
    TVPlanRefs r;
    r.StreckeKette = &StreckeKette;
    r.Signalkette = &Signalkette;
    r.TVKette = &TVKette;
    r.Berechnung = &calc_;
    r.TVZaehler = TVZaehler;
    r.TVNrmax = &TVNrmax;
    r.TVIst = &TVIst;
    r.GrafListe = GrafListe;
    // The dialog's own actions change its TV's sections: it calculates on
    // them as they are, gives the committed ones back before it shows what
    // a half-typed entry gives, and commits at every other action.
    r.Rechnen = [this] {
        bool rechnen = DatenRechnen;
        calc_.DatenAktu(Signalkette, TVKette, StreckeKette, Schriftfeld->rE2018, false, rechnen);
        NachziehenOhneEingaben();
    };
    r.SektionenZurueck = [this] { SektionenZurueck(); };
    r.SektionenUebernommen = [this] { SektionenUebernommen(); };
    // After an edit of one TV: the TVs its cable contributions reach.
    r.AndereGeaendert = [this] { tvDialogAndere_ = true; };
    r.Unveraendert = [this] { tvDialogUnveraendert_ = true; };
    r.RechnenTV = [this](TTeilVerb& t) {
        calc_.DatenTVNeu(t, Signalkette, TVKette, StreckeKette, Schriftfeld->rE2018, false);
        NachziehenOhneEingaben();
    };
    // The dialog calculates with the calculation on.
    r.GerechnetWieGanz = [this] { return !DatenSetzen && RechnungAktuell(); };
    return r;
}

} // namespace beb
