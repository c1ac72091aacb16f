#pragma once
// The fields' readers for the calculator table: the value a field takes from a text, or why it
// refuses the text, and a warning where it reads a text otherwise than a user is likely to mean.
#include <string_view>

#include "solvers/calculator_table.h"

namespace drelk::solvers {

// MKOHMS: resistances and frequencies; never refuses ("abc" reads as 0, "2k2" as 2).
Reading ReadMkohms(std::string_view text);
// PMICRO: inductances, capacitances, the Millman voltages; refuses an empty text, a lone "0" and a
// text that starts with anything but a digit, "." or "-".
Reading ReadPmicro(std::string_view text);
// PMICRO up to 600 volts, exactly 600 taken.
Reading ReadVoltage(std::string_view text);
// PMICRO up to 90 degrees, exactly 90 taken; no lower bound.
Reading ReadAngle(std::string_view text);
// PMICRO screens the text, the reactance's own suffix rule (k and M only) gives the value.
Reading ReadReactance(std::string_view text);
// The DC series count: PMICRO, 2 to 5.
Reading ReadSeriesCount(std::string_view text);
// The DC parallel count: PMICRO, at most 5 (a count of 0 or below gives no branches).
Reading ReadParallelCount(std::string_view text);
// The time-constant counts: a whole number up to 10; the RC table needs one row, the L/R table
// takes "00" (not "0") as an empty table.
Reading ReadRcCount(std::string_view text);
Reading ReadLrCount(std::string_view text);
// Thevenin-Norton's selection: one key, 1 to 4.
Reading ReadSelection(std::string_view text);

}  // namespace drelk::solvers
