/*
 * Writes complex values as text for the calculation log. The sign comes from the unrounded
 * imaginary part and its modulus is printed, so -0.0001 still reads as minus j and zeros.
 */
#include "core/calc/complex.h"

#include "core/base/numtext.h"

#include <cmath>

namespace beb {

std::string komplex(const Tkoxx& ko) {
    const char* s = ko.im >= 0 ? "+" : "-";
    return FormatFloat("#,##0.000", double(ko.re)) + s + "j" + FormatFloat("#,##0.000", double(std::fabs(ko.im)));
}

std::string KoabText(int mode, const Tkoab& z) {
    const char* p = mode == 1 ? "#,##0.0A" : "#,##0.0V";
    const char* s = z.im >= 0 ? "+" : "-";
    return FormatFloat(p, double(z.re)) + s + "j" + FormatFloat(p, double(std::fabs(z.im))) + "  " +
           FormatFloat(p, double(z.betr)) + s + FormatFloat(" #,##0.0°", double(std::fabs(z.wink)));
}

} // namespace beb
