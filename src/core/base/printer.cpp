/*
 * Turns a sheet size in millimetres and a resolution into device capabilities: 210 mm at 600 dpi
 * is 4960.6 pixels before rounding.
 */
#include "core/base/printer.h"

#include "core/base/numeric.h"

namespace beb {

PrinterCaps FullPageCaps(std::int32_t widthMm, std::int32_t heightMm, std::int32_t dpi, const std::string& name) {
    PrinterCaps c;
    c.LogPixelsX = c.LogPixelsY = dpi;
    c.PhysicalWidth = Round((long double)widthMm * dpi / 25.4L);
    c.PhysicalHeight = Round((long double)heightMm * dpi / 25.4L);
    c.HorzSize = widthMm;
    c.VertSize = heightMm;
    c.Name = name;
    return c;
}

} // namespace beb
