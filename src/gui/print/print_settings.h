#pragma once
#include "core/base/atom.h"

namespace beb {

// The application's print settings: read from beb.ini by the print dialog,
// changed by the print and options dialogs, and handed by the dialogs to the
// editors and printouts that need them. Only the interface thread touches
// them; drawing gets the values it needs.
PrintSettings& GlobalPrintSettings();

} // namespace beb
