#pragma once
#include <string>

namespace beb {

class TTeilVerb;

// The multi-conductor calculation of one section, behind one call site so
// the TV calculation does not depend on how the coupling matrix is built.
class MultiConductor {
public:
    MultiConductor();
    ~MultiConductor();
    MultiConductor(const MultiConductor&) = delete;
    MultiConductor& operator=(const MultiConductor&) = delete;

    // Whether this build can compute multi-conductor sections at all.
    static bool Verfuegbar();

    // Fills the profile results of section l of tv (its TVBRech[l]) and
    // recounts its rails (the coupling matrix's MatrixAkku). Returns a
    // section error text, empty if none; throws EMatrixError with the
    // solver's text when the system cannot be solved.
    std::string Abschnitt(TTeilVerb& tv, int l);

private:
    struct Impl;
    Impl* impl_ = nullptr;
};

} // namespace beb
