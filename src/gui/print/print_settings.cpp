/*
 * Keeps one settings object, built on the first call.
 */
#include "gui/print/print_settings.h"

namespace beb {

PrintSettings& GlobalPrintSettings() {
    static PrintSettings s;
    return s;
}

} // namespace beb
