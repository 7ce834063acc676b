/*
 * Hands each section to MatrixAkku together with a matrix and a LeiterTeiler that live as long as
 * the MultiConductor, so successive calls share them.
 */
#include "core/tv/tv_matrix.h"

#include "core/tv/matrix_akku.h"
#include "core/tv/teilverb.h"

namespace beb {

struct MultiConductor::Impl {
    TMatte matte;
    LeiterTeiler teiler;
};

MultiConductor::MultiConductor() : impl_(new Impl) {}
MultiConductor::~MultiConductor() { delete impl_; }

bool MultiConductor::Verfuegbar() { return true; }

std::string MultiConductor::Abschnitt(TTeilVerb& tv, int l) { return MatrixAkku(impl_->matte, tv, l, &impl_->teiler); }

} // namespace beb
