/*
 * Captures a plan's element chains, title block, counters and calculation state by value and
 * trades them with the live plan. A WorkingCopy fills a PlanState when it is made; until Commit,
 * each outermost Run swaps that state into the plan, calls the edit, takes in elements made
 * meanwhile and swaps back. Commit swaps one last time and leaves the edited state in the plan.
 * Values move in and out of the elements at their own addresses, so each captured element must
 * outlive the state that points to it.
 */
#include "core/plan/working_copy.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace beb {

namespace {

// Each element's copy is assigned over one kept before, so that its
// vectors and texts take the memory that one holds.
template <class T, T* T::*Next, class K> void Keep(K& k, T* head, T* hand) {
    k.head = head;
    std::size_t n = 0;
    const auto keep = [&](T* e) {
        if (n < k.elements.size()) {
            k.elements[n].first = e;
            k.elements[n].second = *e;
        } else {
            k.elements.emplace_back(e, *e);
        }
        ++n;
    };
    // The element in hand may be in the chain already. A second entry for it would be exchanged
    // twice in each swap, and after a swap in and back the element would hold its working value
    // instead of the plan's.
    bool handKept = false;
    for (T* e = head; e; e = e->*Next) {
        keep(e);
        handKept = handKept || e == hand;
    }
    if (hand && !handKept) keep(hand);
    // Drops entries left from a longer earlier capture: with 5 kept before and 3 elements now, n
    // is 3 and the last two go. Otherwise a later swap would write through pointers that no longer
    // belong to this state.
    k.elements.erase(k.elements.begin() + std::ptrdiff_t(n), k.elements.end());
}

// Which elements are highlighted is the window's, not the plan's: a mark
// set or taken by a dialog (its element while it is open) stands in both.
template <class T, class K> void Put(const K& k, T*& head) {
    head = k.head;
    for (const auto& [e, v] : k.elements) {
        const bool marked = e->Marked();
        *e = v;
        e->SetMarked(marked);
    }
}

// The mark is read before the exchange and set again after it, so it stays with the element and
// does not travel with the value.
template <class T, class K> void SwapIn(K& k, T*& head) {
    std::swap(head, k.head);
    for (auto& [e, v] : k.elements) {
        const bool marked = e->Marked();
        std::swap(*e, v);
        e->SetMarked(marked);
    }
}

// Elements are known by address, not by content. A new entry's value equals the element itself, so
// the next swap leaves that element as it stands.
template <class T, T* T::*Next, class K> void New(K& k, T* head) {
    std::unordered_set<const T*> known;
    known.reserve(k.elements.size());
    for (const auto& kept : k.elements) known.insert(kept.first);
    for (T* e = head; e; e = e->*Next)
        if (!known.count(e)) k.elements.emplace_back(e, *e);
}

// Gives a pointer only when the element in hand is of type T, so at most one of Fill's five Keep
// calls gets one to add.
template <class T> T* InHand(const ElementInHand& h) {
    if (T* const* e = std::get_if<T*>(&h)) return *e;
    return nullptr;
}

} // namespace

PlanState PlanState::Of(PlanDocument& doc, const ElementInHand& hand) {
    PlanState s;
    s.Fill(doc, hand);
    return s;
}

void PlanState::Fill(PlanDocument& doc, const ElementInHand& hand) {
    PlanState& s = *this;
    Keep<TGleis, &TGleis::FGENachF>(s.gleise_, doc.GleisKette, InHand<TGleis>(hand));
    Keep<TSignal, &TSignal::FSINachF>(s.signale_, doc.Signalkette, InHand<TSignal>(hand));
    Keep<TTeilVerb, &TTeilVerb::FTVNachF>(s.tvs_, doc.TVKette, InHand<TTeilVerb>(hand));
    Keep<TStrecke, &TStrecke::FStreckeNachF>(s.strecken_, doc.StreckeKette, InHand<TStrecke>(hand));
    Keep<TStempel, &TStempel::FStempelNachF>(s.stempel_, doc.StempelKette, InHand<TStempel>(hand));
    if (doc.Schriftfeld) s.schriftfeld_ = *doc.Schriftfeld;
    else s.schriftfeld_.reset();
    // Restore and Swap rely on this order of the counters: index 2, for example, is GleisZaehler
    // in all three.
    const std::int32_t z[6] = {doc.StreckeZaehler, doc.TVZaehler,      doc.GleisZaehler,
                               doc.SignalZaehler,  doc.StempelZaehler, doc.ETVNr};
    std::copy(std::begin(z), std::end(z), std::begin(s.zaehler_));
    s.breite_ = doc.PlanmaxBreite;
    s.hoehe_ = doc.PlanmaxHoehe;
    s.tvNrmax_ = doc.TVNrmax;
    s.tvIst_ = doc.TVIst;
    s.querAnTV_ = doc.QuerAnTV;
    s.changed_ = doc.Changed;
    s.skizze_ = doc.Skizze;
    s.grafListe_ = doc.GrafListe;
    s.datenRechnen_ = doc.DatenRechnen;
    s.rechnung_ = doc.RechnungSichern();
}

// Copies where Swap exchanges, so this state keeps its values and can be restored again.
void PlanState::Restore(PlanDocument& doc) const {
    Put(gleise_, doc.GleisKette);
    Put(signale_, doc.Signalkette);
    Put(tvs_, doc.TVKette);
    Put(strecken_, doc.StreckeKette);
    Put(stempel_, doc.StempelKette);
    if (schriftfeld_ && doc.Schriftfeld) *doc.Schriftfeld = *schriftfeld_;
    doc.StreckeZaehler = zaehler_[0];
    doc.TVZaehler = zaehler_[1];
    doc.GleisZaehler = zaehler_[2];
    doc.SignalZaehler = zaehler_[3];
    doc.StempelZaehler = zaehler_[4];
    doc.ETVNr = zaehler_[5];
    doc.PlanmaxBreite = breite_;
    doc.PlanmaxHoehe = hoehe_;
    doc.TVNrmax = tvNrmax_;
    doc.TVIst = tvIst_;
    doc.QuerAnTV = querAnTV_;
    doc.Changed = changed_;
    doc.Skizze = skizze_;
    doc.GrafListe = grafListe_;
    doc.DatenRechnen = datenRechnen_;
    doc.RechnungZurueck(rechnung_);
}

// A second call undoes the first, which is what Run builds on. A field added to Fill must be added
// here and in Restore too, or it would stay behind when the states change places.
void PlanState::Swap(PlanDocument& doc) {
    SwapIn(gleise_, doc.GleisKette);
    SwapIn(signale_, doc.Signalkette);
    SwapIn(tvs_, doc.TVKette);
    SwapIn(strecken_, doc.StreckeKette);
    SwapIn(stempel_, doc.StempelKette);
    if (schriftfeld_ && doc.Schriftfeld) std::swap(*doc.Schriftfeld, *schriftfeld_);
    std::int32_t* z[6] = {&doc.StreckeZaehler, &doc.TVZaehler,      &doc.GleisZaehler,
                          &doc.SignalZaehler,  &doc.StempelZaehler, &doc.ETVNr};
    for (std::size_t i = 0; i < 6; ++i) std::swap(*z[i], zaehler_[i]);
    std::swap(doc.PlanmaxBreite, breite_);
    std::swap(doc.PlanmaxHoehe, hoehe_);
    std::swap(doc.TVNrmax, tvNrmax_);
    std::swap(doc.TVIst, tvIst_);
    std::swap(doc.QuerAnTV, querAnTV_);
    // Plain flags, not references into a container: swapped by value.
    bool flags[4] = {doc.Changed, doc.Skizze, doc.GrafListe, doc.DatenRechnen};
    doc.Changed = changed_;
    doc.Skizze = skizze_;
    doc.GrafListe = grafListe_;
    doc.DatenRechnen = datenRechnen_;
    changed_ = flags[0];
    skizze_ = flags[1];
    grafListe_ = flags[2];
    datenRechnen_ = flags[3];
    doc.RechnungTauschen(rechnung_);
}

void PlanState::TakeNew(PlanDocument& doc) {
    New<TGleis, &TGleis::FGENachF>(gleise_, doc.GleisKette);
    New<TSignal, &TSignal::FSINachF>(signale_, doc.Signalkette);
    New<TTeilVerb, &TTeilVerb::FTVNachF>(tvs_, doc.TVKette);
    New<TStrecke, &TStrecke::FStreckeNachF>(strecken_, doc.StreckeKette);
    New<TStempel, &TStempel::FStempelNachF>(stempel_, doc.StempelKette);
}

// Moving the spare state out leaves the plan's slot empty until the destructor refills it.
WorkingCopy::WorkingCopy(PlanDocument& doc, ElementInHand hand)
    : doc_(doc), work_(std::move(doc.SpareWorkingState)) {
    if (!work_) work_ = std::make_shared<PlanState>();
    work_->Fill(doc, hand);
}

void PlanState::LetGoOfRecords() {
    for (auto& kept : tvs_.elements) kept.second.TVBRech = {};
}

// The plan must outlive this object, since its spare slot is written here. Whatever work_ still
// holds is given up as values and serves only as room for the next Fill.
WorkingCopy::~WorkingCopy() {
    work_->LetGoOfRecords();
    doc_.SpareWorkingState = std::move(work_);
}

void WorkingCopy::Run(const std::function<void()>& f) {
    // Inside a running action work_ holds the plan's own state, so another swap would bring that
    // back in the middle of the edit. After Commit there is nothing left to exchange.
    if (depth_ > 0 || committed_) {
        f();
        return;
    }
    ++depth_;
    work_->Swap(doc_);
    // The plan takes its own state back also when f throws.
    struct Back {
        WorkingCopy& w;
        ~Back() {
            // TakeNew has to come before Swap: it walks the plan's chains while they still hold
            // the working state. After the swap the heads lead to the plan's own chains, and
            // elements made by f would be missed.
            w.work_->TakeNew(w.doc_);
            w.work_->Swap(w.doc_);
            --w.depth_;
        }
    } back{*this};
    f();
}

void WorkingCopy::Commit() {
    // A second exchange would put the state from before the dialog back into the plan.
    if (committed_) return;
    work_->Swap(doc_);
    committed_ = true;
}

} // namespace beb
