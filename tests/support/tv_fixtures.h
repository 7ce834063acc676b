#pragma once
#include "core/tv/teilverb.h"

#include <string>

namespace beb::test {

// A TV with one section over the catenary of one track: contact wire and
// messenger (codes 1, -1) above two rails (10, -10), at 16,7 Hz.
inline TTeilVerb TVMitKettenwerk() {
    TTeilVerb tv;
    tv.ResizeResults();
    TAbBeleg& r = tv.TVBRech.Own()[1];
    const int codes[4] = {1, -1, 10, -10};
    const double x[4] = {0, 0, -0.75, 0.75};
    const double h[4] = {5.5, 6.9, 0, 0};
    r.OLAZahl = 4;
    for (int i = 1; i <= 4; ++i) {
        r.ArtV[i] = codes[i - 1];
        r.aV[i] = x[i - 1];
        r.aH[i] = h[i - 1];
        r.OLABezTV[i] = "L" + std::to_string(i);
    }
    r.KAOLAAbstand = 4;
    r.KabelTiefeTV = 0.8;
    r.NLaenge = 1.5;
    r.KappaTV = 0.01;
    tv.TVFrequenz = true;
    return tv;
}

} // namespace beb::test
