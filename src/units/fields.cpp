#include "units/fields.h"

#include "screen/input_line.h"
#include "units/entry.h"

namespace drelk::units {

EnteredValue MKOHMS(pc::Machine& machine, int row, int column, int width, int fg, int bg) {
  EnteredValue entered;
  entered.text = screen::InputLine(machine, row, column, width, fg, bg);
  entered.value = MkohmsValue(entered.text);
  return entered;
}

EnteredValue PMICRO(pc::Machine& machine, int row, int column, int width, int fg, int bg) {
  for (;;) {
    EnteredValue entered;
    entered.text = screen::InputLine(machine, row, column, width, fg, bg);
    if (const std::optional<float> value = PmicroValue(entered.text)) {
      entered.value = *value;
      return entered;
    }
  }
}

EnteredValue PMICROUpTo(pc::Machine& machine, int row, int column, int width, int fg, int bg, float limit) {
  EnteredValue entered = PMICRO(machine, row, column, width, fg, bg);
  while (entered.value > limit) entered = PMICRO(machine, row, column, width, fg, bg);
  return entered;
}

}  // namespace drelk::units
