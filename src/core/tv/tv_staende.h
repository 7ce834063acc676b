#pragma once
// TVs as they stood before a dialog computed them to show its values: a
// dialog left without a change gives them back, so that a plan the window
// did not compute afterwards (the calculation switched off) keeps its bytes.
#include <memory>
#include <utility>
#include <vector>

namespace beb {

class TTeilVerb;

class TVStaende {
public:
    // Every TV of the chain but `ausser`, as it stands now.
    void Sichern(TTeilVerb* kette, const TTeilVerb* ausser = nullptr);
    // One TV more, as it stands now.
    void Dazu(TTeilVerb& t);
    // Each TV back to what it held, with its links to the plan's elements
    // and its place in the chain as they are now; the copies go.
    void Zurueck();
    void Vergessen() { v_.clear(); }
    bool Leer() const { return v_.empty(); }

    // One TV back to `alt`, its links as they are now.
    static void Zurueck(TTeilVerb& t, const TTeilVerb& alt);

private:
    std::vector<std::pair<TTeilVerb*, std::shared_ptr<const TTeilVerb>>> v_;
};

} // namespace beb
