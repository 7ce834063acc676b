/*
 * Steps the cross-section value of the TV in doc.QuerAnTV in place, reporting whether it did.
 */
#include "core/plan/plan_keys.h"

#include "core/plan/plan_document.h"

namespace beb {

bool QueranzeigeWeiter(PlanDocument& doc, bool shiftHeld) {
    if (!doc.QuerAnTV || !shiftHeld) return false;
    std::int32_t& q = doc.QuerAnTV->Queranzeige;
    q = (q == 0 || q == 1) ? q + 1 : 0;
    return true;
}

} // namespace beb
