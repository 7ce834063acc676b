#pragma once
#include "core/base/atom.h"

namespace beb {

// The application's print settings: read from beb.ini when the print dialog
// is made at start-up, taken over from the print and options dialogs when
// the user confirms them, and handed by the dialogs to the editors and
// printouts that need them. Only the interface thread touches
// them; drawing gets the values it needs.
PrintSettings& GlobalPrintSettings();

} // namespace beb
