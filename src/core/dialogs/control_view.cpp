#include "core/dialogs/control_view.h"

namespace beb {

bool KeepsTypedText(const ControlView& v, const std::string& typed) {
    if (v.keepTyped || typed == v.text) return true;
    // An emptied field shows what it is read as.
    if (typed.empty() || !v.rule.Number()) return false;
    const FieldValue a = FieldRead(v.rule, typed);
    const FieldValue b = FieldRead(v.rule, v.text);
    return a.ok && b.ok && a.value == b.value;
}

} // namespace beb
