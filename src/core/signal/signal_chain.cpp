/*
 * Turns the stored partner texts of a signal chain into pointers, clears them again before a
 * removal and finds signals by key, each in a full walk along FSINachF.
 */
#include "core/signal/signal_chain.h"

namespace beb {

void KabelNachbarnAufloesen(TSignal* head) {
    for (TSignal* s = head; s; s = s->FSINachF) {
        s->KabelNachbar = nullptr;
        if (s->NachbarKabt.empty()) continue;
        // No early exit, so a later signal with the same FIndex replaces an earlier hit.
        for (TSignal* p = head; p; p = p->FSINachF)
            if (p->FIndex == s->NachbarKabt) s->KabelNachbar = p;
    }
}

void KabelNachbarLoesen(TSignal* head, const TSignal* removed) {
    if (!removed) return;
    for (TSignal* s = head; s; s = s->FSINachF) {
        // The text counts even where the pointer is unset.
        const bool named = s->KabelNachbar == removed ||
                           (!s->NachbarKabt.empty() && s->NachbarKabt == removed->FIndex);
        if (!named) continue;
        s->NachbarKabt.clear();
        s->KabelNachbar = nullptr;
    }
}

TSignal* SignalNachSchluessel(TSignal* head, const std::string& key) {
    TSignal* found = nullptr;
    for (TSignal* s = head; s; s = s->FSINachF)
        if (s->SignalKey() == key) found = s;
    return found;
}

} // namespace beb
