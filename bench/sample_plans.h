#pragma once
// The sample plans that ship with the program (`bebtool beispiele`), each
// made by the generator of tv_plan_generator.h and laid out as an engineer
// lays out a plan. The list is the one place that names them, so that the
// checks over the samples take every one.
#include "tv_plan_generator.h"

#include "core/base/numtext.h"
#include "core/sheet/schriftfeld.h"

#include <cstdint>
#include <string>
#include <vector>

namespace beb::plangen {

struct Beispiel {
    const char* datei;
    TVPlanShape form;
    const char* strecke; // the construction line's name in the title block
    const char* nummer;  // the plan number
    std::int32_t format = 1; // the sheet: A3, or longer where the title block stands higher
};

inline const std::vector<Beispiel>& Beispiele() {
    static const std::vector<Beispiel> liste = {
        {"Beispiel 16,7 Hz.beb", {.tvs = 2, .sectionsPerTV = 3}, "Strecke 6001 Altstadt – Neudorf", "BSP-001"},
        {"Beispiel 50 Hz.beb", {.tvs = 2, .sectionsPerTV = 2, .hz50 = true}, "Strecke 6002 Altstadt – Bergheim",
         "BSP-002"},
        {"Beispiel Mehrleiter.beb", {.tvs = 1, .sectionsPerTV = 2, .mehrleiter = true},
         "Strecke 6003 Neudorf – Talhausen", "BSP-003"},
        {"Beispiel Schriftfeld 2006.beb", {.tvs = 2, .sectionsPerTV = 1, .schDarst = 0},
         "Strecke 6004 Talhausen – Bergheim", "BSP-004", 2},
    };
    return liste;
}

// Fills an empty document with the sample b, calculated.
inline void BeispielBauen(PlanDocument& doc, const Beispiel& b) {
    BuildTVPlan(doc, b.form);
    doc.Schriftfeld->PlanGrenze = b.format;
    doc.Schriftfeld->PG(b.format);
    doc.PlanmaxBreite = doc.Schriftfeld->PlanBreite;
    doc.PlanmaxHoehe = doc.Schriftfeld->Planhoehe;
    doc.Recalculate();
    TVZeilenLegen(doc, 80);
    TSchriftfeld& s = *doc.Schriftfeld;
    s.Bahnhof1.t = "Altstadt";
    s.Bahnhof2.t = "Neudorf";
    s.BauStrecke.t = b.strecke;
    s.Plannummer.t = b.nummer;
    s.Bearbeiter = "M. Muster";
    s.Pruefer = "E. Beispiel";
    s.Auftragnehmer1 = "Musterplanung GmbH";
    s.Auftragnehmer2 = "Muster";
    s.Planverfasser1 = "Musterplanung GmbH";
    doc.Recalculate();
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) t->RahmenSetzNeu();
}

} // namespace beb::plangen
