#pragma once
#include "core/base/host.h"
#include "core/base/numtext.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "recording_messages.h"

#include <string>
#include <vector>

namespace beb::test {

inline DefaultHost FixedHost() {
    DefaultHost h;
    h.useSystemClock = false;
    return h;
}

// The test plans' signals stand before their lines (the plans' generator
// counts their kilometres from 0): put onto the first line's kilometres, so
// that a TV between two of them that runs forward runs along its line.
inline void SignaleAufDieErsteStrecke(PlanDocument& doc) {
    if (!doc.StreckeKette) return;
    const double anf = doc.StreckeKette->PlanStrecke.Anfkm;
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF)
        if (s->kmText.km < anf) {
            s->kmText.km += anf;
            s->kmText.t = FormatFloat("#,##0.000", s->kmText.km);
        }
}

} // namespace beb::test
