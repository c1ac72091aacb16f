#pragma once
// The input fields that read values typed with unit suffixes: MKOHMS (k, M) and PMICRO (p, n, u, m).
#include <string>

#include "pc/machine.h"
#include "screen/geometry.h"

namespace drelk::units {

// An entered value: the text exactly as typed (CP437) and its converted number.
struct EnteredValue {
  std::string text;
  float value = 0.0f;
};

// An input field: the cell it opens in and how many characters it takes.
struct Field {
  screen::Cell at;
  int width = 4;
};

// Opens an input field (InputLine) in its colours and reads a value.
EnteredValue MKOHMS(pc::Machine& machine, Field field, screen::Colours colours);
// Opens the field again, empty, for as long as the text is refused.
EnteredValue PMICRO(pc::Machine& machine, Field field, screen::Colours colours);
// PMICRO, with the field opened again in the same place for as long as the value is above limit.
EnteredValue PMICROUpTo(pc::Machine& machine, Field field, screen::Colours colours, float limit);
// A source voltage: PMICRO up to kVoltageLimit (600 volts at most, exactly 600 accepted), the
// field opened again in place (the prompt is not written again) for as long as it is above.
EnteredValue ReadVoltage(pc::Machine& machine, Field field, screen::Colours colours);

}  // namespace drelk::units
