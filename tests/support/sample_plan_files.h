#pragma once
// A sample plan as it ships: made from the list that makes them, saved, and
// opened again as the window opens the shipped file.
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"

#include "../../bench/sample_plans.h"

#include <string>

namespace beb::test {

// Makes the sample b as the file b.datei in the working folder and opens it
// into doc (an empty document); false with the cause in fehler when it
// cannot be saved.
inline bool BeispielOeffnen(const HostServices& host, const plangen::Beispiel& b, PlanDocument& doc,
                            MessageService& msgs, std::string& fehler) {
    {
        PlanDocument neu(host);
        plangen::BeispielBauen(neu, b);
        if (!SpeichernUnter(neu, b.datei, fehler)) return false;
    }
    LoadFromFile(doc, b.datei, msgs);
    return true;
}

} // namespace beb::test
