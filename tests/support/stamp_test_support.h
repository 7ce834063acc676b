#pragma once
#include "core/plan/plan_document.h"
#include "core/stamp/stamp.h"

#include <cstdint>
#include <string>

namespace beb::test {

// A stamp as the plan window makes one; appended to the chain unless it is
// to stand for a new one.
inline TStempel& NeuerStempel(PlanDocument& doc, TEArt art, const std::string& name, std::int32_t x, std::int32_t y,
                              bool append = true) {
    TStempel* s = doc.NewStempel();
    s->FIndex = doc.NeuerStempelIndex();
    s->Null = TPoint{x, y};
    s->BezText.x = x;
    s->BezText.y = y;
    s->BezText.t = name;
    s->ZeiArt = art;
    s->StempelArtSetzen();
    if (append) doc.StempelAdd(s);
    return *s;
}

} // namespace beb::test
