#pragma once
#include "core/base/host.h"
#include "recording_messages.h"

#include <string>
#include <vector>

namespace beb::test {

inline DefaultHost FixedHost() {
    DefaultHost h;
    h.useSystemClock = false;
    return h;
}

} // namespace beb::test
