#pragma once
#include "core/base/host.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace beb {

// German number and date texts, whatever the machine's locale.

// FormatFloat with the original's patterns ("#,##0.000", "#,##0.0 V", "0.00",
// "#0°"): '#' and '0' digit rules, ',' grouping (shown as '.'), the pattern's
// '.' shown as a decimal comma, literal text kept; ties rounded away from zero
// on the decimal expansion of the value. Sections "positive;negative;zero"
// and quoted literals are understood; a value rounding to zero has no sign.
std::string FormatFloat(std::string_view pattern, double value);
// Up to 15 significant digits, shortest form, exponent notation for very
// small or large values ("1,25664E-6"): below 0,00001 or from 1E15 on.
std::string FloatToStr(double value);
// Parses a typed number: blanks around, optional sign, digits, one decimal
// comma ("2," and ",5" are numbers; "," and "" are not), and an exponent as
// FloatToStr writes it. On failure value is left unchanged.
bool TryStrToFloat(std::string_view text, double& value);
// StrToFloat that throws EConvertError-like std::invalid_argument on failure.
double StrToFloat(std::string_view text);
std::string IntToStr(long long v);
// A count with the German thousands point: 10485760 → "10.485.760".
std::string GroupedCount(std::size_t n);
// Blanks around, optional sign, decimal digits, within Integer range.
bool TryStrToInt(std::string_view text, int& value);

// Short date "dd.MM.yyyy".
std::string DateToStr(const TDate& d);
// Month/year text made from the short date: "MM/yy" ("12/26" for 10.12.2026).
std::string MonthYearText(const TDate& d);

} // namespace beb
