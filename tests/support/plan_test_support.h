#pragma once
#include "core/base/host.h"

#include <string>
#include <vector>

namespace beb::test {

// Collects the messages the program would show.
class RecordingMessages : public MessageService {
public:
    std::vector<std::string> texts;
    MsgAnswer answer = MsgAnswer::Ok;
    MsgAnswer show(const std::string& text, MsgKind) override {
        texts.push_back(text);
        return answer;
    }
};

inline DefaultHost FixedHost() {
    DefaultHost h;
    h.useSystemClock = false;
    return h;
}

} // namespace beb::test
