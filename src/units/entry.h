#pragma once
// The numbers in typed texts: the leading number, its single-precision value, and what MKOHMS
// (k, M) and PMICRO (p, n, u, m) make of a text.
#include <optional>
#include <string_view>

namespace drelk::units {

// The number written at the start of a text (sign, digits, one point, exponent with E or D;
// blanks, tabs and line ends ignored; "&H" hexadecimal, "&" or "&O" octal), in double precision.
double LeadingNumber(std::string_view text);
// A double stored into single precision, rounding to nearest: beyond the largest single it
// becomes infinite (never undefined), and a NaN stays a NaN.
float ToSingle(double value);
// The value MKOHMS gives for a text: the leading number times 1000 for a last character k/K,
// times 1,000,000 for M/m.
float MkohmsValue(std::string_view text);
// The value PMICRO gives for a text, or nullopt when PMICRO refuses it (empty, exactly "0", or
// a first character other than a digit, "." or "-").
std::optional<float> PmicroValue(std::string_view text);
// The most a voltage field takes, in volts.
inline constexpr float kVoltageLimit = 600.0f;

}  // namespace drelk::units
