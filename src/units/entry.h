#pragma once
// Reading values typed with unit suffixes: MKOHMS (k, M) and PMICRO (p, n, u, m).
#include <optional>
#include <string>
#include <string_view>

#include "pc/machine.h"

namespace drelk::units {

// An entered value: the text exactly as typed (CP437) and its converted number.
struct EnteredValue {
  std::string text;
  float value = 0.0f;
};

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

// Open an input field (InputLine) at (row, column) of width cells in fg on bg and read a value.
EnteredValue MKOHMS(pc::Machine& machine, int row, int column, int width, int fg, int bg);
// Opens the field again, empty, for as long as the text is refused.
EnteredValue PMICRO(pc::Machine& machine, int row, int column, int width, int fg, int bg);
// PMICRO, with the field opened again in the same place for as long as the value is above limit
// (the voltage fields: 600 volts at most, exactly 600 accepted).
EnteredValue PMICROUpTo(pc::Machine& machine, int row, int column, int width, int fg, int bg, float limit);
inline constexpr float kVoltageLimit = 600.0f;

}  // namespace drelk::units
