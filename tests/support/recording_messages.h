#pragma once
// The one stand-in for the message boxes in tests: it writes down what the
// program would show, with its kind, and answers from a script (then with
// `answer`), so that a test can say which question came and how it was met.
#include "core/base/host.h"

#include <deque>
#include <string>
#include <vector>

namespace beb::test {

class RecordingMessages : public MessageService {
public:
    std::vector<std::string> texts;
    std::vector<MsgKind> kinds;
    std::deque<MsgAnswer> answers; // given in order, one per message
    MsgAnswer answer = MsgAnswer::Ok; // once the script is used up

    MsgAnswer show(const std::string& text, MsgKind kind) override {
        texts.push_back(text);
        kinds.push_back(kind);
        if (answers.empty()) return answer;
        const MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Forgets what was shown (the script stays).
    void clear() {
        texts.clear();
        kinds.clear();
    }
};

} // namespace beb::test
