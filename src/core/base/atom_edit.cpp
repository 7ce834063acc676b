#include "core/base/atom.h"

// Hit test, decimal-comma clean-up, track frame and cursor glide.

namespace beb {

void TAtom::Komma(std::string& s, std::int32_t& z) { (void)s; (void)z; }
void TAtom::Komma2(EditText& FF) { (void)FF; }
bool TAtom::PointInShape(TPoint, double, std::int32_t& PP) const { PP = 0; return false; }
void TAtom::MoveMouse(CursorService&, std::int32_t, std::int32_t, std::int32_t) {}
void TAtom::GleisRahmenSetzen(TGlSch, TGlSch, TGlSch, TGlSch, TGlSch) {}

} // namespace beb
