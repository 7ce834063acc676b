#pragma once
// The list of all elements ("Mehrfachauswahl" opened by "alle Objekte"):
// the entry texts per kind and what clicking an entry chooses.
#include "core/base/types.h"

#include <string>
#include <vector>

namespace beb {

class PlanDocument;

struct MfachListen {
    std::vector<std::string> Signal, Strecke, TV, Gleis, Stempel;
};

// One entry per element of each chain, in chain order.
MfachListen MfachFuellen(const PlanDocument& doc);

// The choice; it survives between openings of the list.
struct MfachAuswahl {
    TElement MAuswahl = TElement::Nichts;
    TIDText MBez;
    std::string MWahl;
    std::string Knopf = "Element auswählen"; // caption of the button
};

// Clicking entry text in the list of group gruppe.
void MfachKlick(MfachAuswahl& a, TElement gruppe, const std::string& text);

} // namespace beb
