#pragma once
// The input fields that read values typed with unit suffixes: MKOHMS (k, M) and PMICRO (p, n, u, m).
#include <string>

#include "pc/machine.h"

namespace drelk::units {

// An entered value: the text exactly as typed (CP437) and its converted number.
struct EnteredValue {
  std::string text;
  float value = 0.0f;
};

// Open an input field (InputLine) at (row, column) of width cells in fg on bg and read a value.
EnteredValue MKOHMS(pc::Machine& machine, int row, int column, int width, int fg, int bg);
// Opens the field again, empty, for as long as the text is refused.
EnteredValue PMICRO(pc::Machine& machine, int row, int column, int width, int fg, int bg);
// PMICRO, with the field opened again in the same place for as long as the value is above limit
// (the voltage fields: kVoltageLimit, 600 volts at most, exactly 600 accepted).
EnteredValue PMICROUpTo(pc::Machine& machine, int row, int column, int width, int fg, int bg, float limit);

}  // namespace drelk::units
