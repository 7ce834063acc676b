/*
 * Resolves the cable partners of a small chain of signals from their stored identifiers, looks
 * signals up by key, then releases and removes one.
 */
#include "core/plan/chain.h"
#include "core/signal/signal_chain.h"

#include <gtest/gtest.h>

using namespace beb;

namespace {
using SignalChain = Chain<TSignal, &TSignal::FSINachF, &TSignal::FSIVorG>;
}

TEST(SignalChain, PartnerLinksAndKeys) {
    TSignal a, b, c, d;
    a.FIndex = "SI1";
    b.FIndex = "SI2";
    c.FIndex = "SI3";
    d.FIndex = "SI2"; // a duplicate identifier: the last one wins
    a.NachbarKabt = "SI2";
    b.NachbarKabt = "SI1";
    c.NachbarKabt = "SI7"; // names no signal
    a.SiArt = TEArt::Kabelvert;
    a.BezText.t = "K7";
    b.BezText.t = "K7";
    d.BezText.t = "K7";
    TSignal* head = nullptr;
    for (TSignal* s : {&a, &b, &c, &d}) SignalChain::Add(head, s);

    KabelNachbarnAufloesen(head);
    EXPECT_EQ(a.KabelNachbar, &d);
    EXPECT_EQ(b.KabelNachbar, &a);
    EXPECT_EQ(c.KabelNachbar, nullptr);
    EXPECT_EQ(d.KabelNachbar, nullptr);

    // Both a and d carry the name K7; the prefix, which follows from SiArt, tells them apart.
    EXPECT_EQ(SignalNachSchluessel(head, "KV K7"), &a);
    EXPECT_EQ(SignalNachSchluessel(head, "Signal K7"), &d);
    EXPECT_EQ(SignalNachSchluessel(head, "KVK7"), nullptr);

    // The link must go before a leaves the chain, otherwise b would keep pointing to a signal no
    // longer in it.
    KabelNachbarLoesen(head, &a);
    SignalChain::Remove(head, &a);
    EXPECT_EQ(b.KabelNachbar, nullptr);
    EXPECT_EQ(b.NachbarKabt, "");
    EXPECT_EQ(c.NachbarKabt, "SI7");
}
