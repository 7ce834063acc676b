#include "core/plan/working_copy.h"

#include <algorithm>
#include <iterator>

namespace beb {

namespace {

template <class T, T* T::*Next, class K> void Keep(K& k, T* head, T* hand) {
    k.head = head;
    k.elements.clear();
    bool handKept = false;
    for (T* e = head; e; e = e->*Next) {
        k.elements.emplace_back(e, *e);
        handKept = handKept || e == hand;
    }
    if (hand && !handKept) k.elements.emplace_back(hand, *hand);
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

template <class T> T* InHand(const ElementInHand& h) {
    if (T* const* e = std::get_if<T*>(&h)) return *e;
    return nullptr;
}

} // namespace

PlanState PlanState::Of(PlanDocument& doc, const ElementInHand& hand) {
    PlanState s;
    Keep<TGleis, &TGleis::FGENachF>(s.gleise_, doc.GleisKette, InHand<TGleis>(hand));
    Keep<TSignal, &TSignal::FSINachF>(s.signale_, doc.Signalkette, InHand<TSignal>(hand));
    Keep<TTeilVerb, &TTeilVerb::FTVNachF>(s.tvs_, doc.TVKette, InHand<TTeilVerb>(hand));
    Keep<TStrecke, &TStrecke::FStreckeNachF>(s.strecken_, doc.StreckeKette, InHand<TStrecke>(hand));
    Keep<TStempel, &TStempel::FStempelNachF>(s.stempel_, doc.StempelKette, InHand<TStempel>(hand));
    if (doc.Schriftfeld) s.schriftfeld_ = *doc.Schriftfeld;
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
    return s;
}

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

WorkingCopy::WorkingCopy(PlanDocument& doc, ElementInHand hand)
    : doc_(doc), hand_(hand), plan_(PlanState::Of(doc, hand)), work_(plan_) {}

void WorkingCopy::Run(const std::function<void()>& f) {
    if (depth_ > 0) {
        f();
        return;
    }
    ++depth_;
    work_.Restore(doc_);
    try {
        f();
    } catch (...) {
        work_ = PlanState::Of(doc_, hand_);
        plan_.Restore(doc_);
        --depth_;
        throw;
    }
    work_ = PlanState::Of(doc_, hand_);
    plan_.Restore(doc_);
    --depth_;
}

void WorkingCopy::Commit() {
    work_.Restore(doc_);
    plan_ = work_;
}

} // namespace beb
