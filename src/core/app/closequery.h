#pragma once
#include "core/base/host.h"

#include <functional>
#include <string>

namespace beb {

// The question asked before a changed plan window closes.
std::string CloseQueryText(const std::string& fileName);

// Decides whether a plan window may close. save writes the plan (a plan
// without a name gets the save dialog) and returns whether it was written.
// "Ja" closes only when the plan was written: a cancelled save dialog or a
// failed write keeps the window and its changes, as "Abbrechen" does.
bool PlanCloseQuery(bool& changed, const std::string& fileName, MessageService& messages,
                    const std::function<bool()>& save);

} // namespace beb
