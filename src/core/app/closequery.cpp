/*
 * Asks about unsaved changes before a plan window closes, and turns the answer and the outcome of
 * saving into a yes or no.
 */
#include "core/app/closequery.h"

namespace beb {

std::string CloseQueryText(const std::string& fileName) {
    const std::string name = fileName.empty() ? "unbenannter Datei" : fileName;
    return "Änderungen in " + name + ", die noch nicht gespeichert sind. Speichern?";
}

bool PlanCloseQuery(bool& changed, const std::string& fileName, MessageService& messages,
                    const std::function<bool()>& save) {
    if (!changed) return true;
    switch (messages.show(CloseQueryText(fileName), MsgKind::Confirmation)) {
    case MsgAnswer::Yes:
        if (!save()) return false;
        changed = false;
        return true;
    // Nothing was written, so changed stays true although the window may close.
    case MsgAnswer::No:
        return true;
    default:
        return false;
    }
}

} // namespace beb
