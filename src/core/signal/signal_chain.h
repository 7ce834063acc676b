#pragma once
#include "core/signal/signal.h"

#include <string>

namespace beb {

// Services of the signal chain for the plan document. In every search the
// last match of the chain wins, as the plan reader always did.

// After loading: KabelNachbar of every signal := the signal whose FIndex
// equals its NachbarKabt; nil when the text is empty or names no signal.
void KabelNachbarnAufloesen(TSignal* head);

// Before a signal leaves the chain: every signal that names it as cable
// partner loses NachbarKabt and KabelNachbar.
void KabelNachbarLoesen(TSignal* head, const TSignal* removed);

// The signal whose key (kind prefix and designation) equals key, or nil.
TSignal* SignalNachSchluessel(TSignal* head, const std::string& key);

} // namespace beb
