/*
 * Writes a plan to a DumpWriter as text for comparison or inspection, changing nothing in the
 * plan: its own scalars go first, then the parts through their own dump functions, in a fixed
 * order.
 */
#include "core/plan/plan_dump.h"

#include "core/line/line_dump.h"
#include "core/plan/plan_document.h"
#include "core/sheet/sheet_dump.h"
#include "core/signal/signal_dump.h"
#include "core/stamp/stamp_dump.h"
#include "core/tv/tv_dump.h"

namespace beb {

void DumpPlan(DumpWriter& d, const PlanDocument& doc) {
    d.add("Plan.BEBDateiStatus", doc.BEBDateiStatus);
    d.add("Plan.PlanmaxBreite", doc.PlanmaxBreite);
    d.add("Plan.PlanmaxHoehe", doc.PlanmaxHoehe);
    d.add("Plan.SignalZaehler", doc.SignalZaehler);
    d.add("Plan.TVZaehler", doc.TVZaehler);
    d.add("Plan.StreckeZaehler", doc.StreckeZaehler);
    d.add("Plan.StempelZaehler", doc.StempelZaehler);
    // Loading drops tracks without advancing this counter, so it can differ from the tracks a file
    // held.
    d.add("Plan.GleisZaehler", doc.GleisZaehler);
    // Not the highest number in use: reading TV 12 while this is 0 sets it to 17.
    d.add("Plan.TVNrmax", doc.TVNrmax);
    d.add("Plan.TVBuchstabe", doc.TVBuchstabe);
    // Dereferenced unchecked, so the plan must have its title block.
    DumpSchriftfeld(d, *doc.Schriftfeld);
    // A null head, meaning an empty chain, adds no lines.
    for (const TSignal* s = doc.Signalkette; s; s = s->FSINachF) DumpSignal(d, *s);
    for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) DumpTV(d, *t);
    for (const TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) DumpStrecke(d, *s);
    for (const TStempel* s = doc.StempelKette; s; s = s->FStempelNachF) DumpStempel(d, *s);
}

} // namespace beb
