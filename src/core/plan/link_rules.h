#pragma once
// The links between a plan's elements, one row per kind of link: what it may
// point at, whether it is mirrored on its partner, whether it may form a
// ring, whether it may point at its own element. The soundness check and the
// check after reading walk the same rows, so that a kind added to the table
// is checked by both.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace beb {

class PlanDocument;

// One link of the plan as the rules see it.
struct Verbindung {
    std::string wer;      // the element (and end) that holds the link, as the notes name it
    std::string text;     // the stored name of the target ("" for none)
    const void* von = nullptr;
    const void* nach = nullptr; // the resolved target; null when it points nowhere
    bool imPlan = true;    // the target is an element of the plan's chain
    bool erlaubt = true;   // the target is of a kind (and end) the link may point at
    bool gespiegelt = true; // the target points back as the mirror says (mirrored kinds)
    // The ring the link lies on, as "A → B → A"; only for kinds without rings.
    std::function<std::optional<std::string>()> ring;
    // Drops the link (and its mirror), as the dialog's unlink would.
    std::function<void()> loesen;
    // Whether the link still points at `nach` (another link's loesen may
    // have taken it as its mirror).
    std::function<bool()> steht;
};

struct VerbindungsArt {
    const char* name;     // "Stempelende", "Kabelpartner", ...
    const char* selbst;   // the finding of a link to its own element
    bool gespiegelt;      // a link is mirrored on its partner
    bool ohneRing;        // no ring of any length (along what follows the link)
    bool ohneSelbst;      // never to its own element
    bool lesenLoest;      // reading drops a link that breaks a rule (else it only tells)
    // Every link of this kind in the plan, in chain order.
    void (*sammeln)(PlanDocument& doc, std::vector<Verbindung>& out);
};

// The rows, one per kind of link.
const std::vector<VerbindungsArt>& VerbindungsArten();

// One line per broken rule, naming the element: links to the element itself,
// outside the plan, to a kind it may not point at, without their mirror, in a
// ring, and links whose stored name points nowhere.
std::vector<std::string> VerbindungenPruefen(const PlanDocument& doc);

// After reading: drops every link that breaks its rule, where the kind says
// so, and returns one note per dropped link (naming the element); a plan
// whose links are sound gets none.
std::vector<std::string> VerbindungenNachLesen(PlanDocument& doc);

} // namespace beb
