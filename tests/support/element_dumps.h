#pragma once
// Every element of a plan with the kind the rule table names it by
// (core/dialogs/value_rules), the key its dump writes before each field and
// its dump: what a walk over every stored number goes through.
#include "core/base/dump.h"
#include "core/line/line_dump.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/sheet/schriftfeld.h"
#include "core/sheet/sheet_dump.h"
#include "core/signal/signal.h"
#include "core/signal/signal_dump.h"
#include "core/stamp/stamp.h"
#include "core/stamp/stamp_dump.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_dump.h"

#include <functional>
#include <string>
#include <vector>

namespace beb::test {

struct ElementDump {
    std::string art; // the table's kind
    std::string key; // the dump's prefix
    std::function<void(DumpWriter&)> dump;
};

inline std::vector<ElementDump> ElementDumps(PlanDocument& doc) {
    std::vector<ElementDump> v;
    TSchriftfeld& sf = *doc.Schriftfeld;
    v.push_back({"Schriftfeld", sf.FIndex, [&sf](DumpWriter& d) { DumpSchriftfeld(d, sf); }});
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF)
        v.push_back({"Signal", s->FIndex, [s](DumpWriter& d) { DumpSignal(d, *s); }});
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF)
        v.push_back({"TV", t->FIndex, [t](DumpWriter& d) { DumpTV(d, *t); }});
    for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF)
        v.push_back({"Strecke", s->FIndex, [s](DumpWriter& d) { DumpStrecke(d, *s); }});
    for (TStempel* s = doc.StempelKette; s; s = s->FStempelNachF)
        v.push_back({"Stempel", s->FIndex, [s](DumpWriter& d) { DumpStempel(d, *s); }});
    return v;
}

} // namespace beb::test
