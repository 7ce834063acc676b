#include "core/calc/complex.h"

#include "core/base/numtext.h"

#include <cmath>

namespace beb {

namespace {

long double Angle(long double re, long double im) {
    long double w = 0;
    if (re != 0) w = std::atan(im / re) * 57.29577951308232L;
    if (im > 0 && re < 0) w = w + 180;
    if (im < 0 && re < 0) w = w - 180;
    if (im > 0 && re == 0) w = 90;
    if (im < 0 && re == 0) w = -90;
    if (im == 0 && re < 0) w = 180;
    return w;
}

} // namespace

long double KoWinkel(Tkoxx z) { return Angle(z.re, z.im); }

long double KoabBetrag(const Tkoab& z) { return std::sqrt(z.re * z.re + z.im * z.im); }

long double KoabWinkel(const Tkoab& z) { return Angle(z.re, z.im); }

void KoabMult(Tkoab a, Tkoab b, Tkoab& out) {
    out.re = a.re * b.re - a.im * b.im;
    out.im = a.re * b.im + a.im * b.re;
}

void KoabPolar(Tkoab& z) {
    z.betr = KoabBetrag(z);
    z.wink = KoabWinkel(z);
}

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
