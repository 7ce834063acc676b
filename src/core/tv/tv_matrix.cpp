#include "core/tv/tv_matrix.h"

#include "core/tv/teilverb.h"

#include <stdexcept>

namespace beb {

struct MultiConductor::Impl {};

MultiConductor::MultiConductor() = default;
MultiConductor::~MultiConductor() = default;

bool MultiConductor::Verfuegbar() { return false; }

std::string MultiConductor::Abschnitt(TTeilVerb&, int) {
    throw std::runtime_error("Mehrleiterrechnung nicht verfügbar");
}

} // namespace beb
