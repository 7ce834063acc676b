#include "core/base/atom.h"

// Drawing primitives: every element drawing goes through these.

namespace beb {

void TAtom::TextZeichnen(Canvas&, std::uint8_t, TDarstellung, TColor, TBrushStyle, TColor, TPenStyle, std::int32_t,
                         bool, double, double, double, double, double, double, const std::string&, double) const {}
void TAtom::FigurZeichnen(Canvas&, std::uint8_t, TDarstellung, TColor, TBrushStyle, TColor, TPenStyle, std::int32_t,
                          double, double, double, double, double, double, double, double, double, double,
                          const std::string&, double) const {}
TPenStyle TAtom::GleisLinienStil(const TGlSch& Sch) {
    switch (Sch.GleisArt) {
    case TGleisArt::HauptGleis:
    case TGleisArt::NebenGleis: return TPenStyle::psSolid;
    case TGleisArt::GleisAusserBetrieb:
    case TGleisArt::PerspektivGleis: return TPenStyle::psDot;
    default: return TPenStyle::psClear;
    }
}

} // namespace beb
