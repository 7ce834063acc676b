#pragma once
#include <cstdint>
#include <string>

namespace beb {

// What the printer reports about itself (the device capabilities).
struct PrinterCaps {
    std::int32_t LogPixelsX = 600, LogPixelsY = 600;             // dpi
    std::int32_t PhysicalWidth = 0, PhysicalHeight = 0;          // whole sheet in pixels
    std::int32_t HorzSize = 0, VertSize = 0;                     // printable area in mm
    std::int32_t PhysicalOffsetX = 0, PhysicalOffsetY = 0;       // printable area's corner in pixels
    std::string Name;                                            // as the printer list names it
};

// A device that prints the whole sheet (a PDF page): no offsets, the
// printable area is the page.
PrinterCaps FullPageCaps(std::int32_t widthMm, std::int32_t heightMm, std::int32_t dpi, const std::string& name);

} // namespace beb
