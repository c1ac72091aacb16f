/*
 * Turns typed lines into numbers: screen::InputLine supplies the text and the conversions of
 * units/entry.h give its value. MKOHMS takes the first line whatever it holds, while the other
 * readers go back to PMICRO's loop, which returns only once PmicroValue accepts the text.
 */
#include "units/fields.h"

#include "screen/input_line.h"
#include "units/entry.h"

namespace drelk::units {

EnteredValue MKOHMS(pc::Machine& machine, Field field, screen::Colours colours) {
  EnteredValue entered;
  entered.text = screen::InputLine(machine, field.at, field.width, colours);
  entered.value = MkohmsValue(entered.text);
  return entered;
}

EnteredValue PMICRO(pc::Machine& machine, Field field, screen::Colours colours) {
  for (;;) {
    EnteredValue entered;
    entered.text = screen::InputLine(machine, field.at, field.width, colours);
    if (const std::optional<float> value = PmicroValue(entered.text)) {
      entered.value = *value;
      return entered;
    }
  }
}

EnteredValue PMICROUpTo(pc::Machine& machine, Field field, screen::Colours colours, float limit) {
  // Only the upper side is checked: -12 is not above a limit of 600 and is returned.
  EnteredValue entered = PMICRO(machine, field, colours);
  while (entered.value > limit) entered = PMICRO(machine, field, colours);
  return entered;
}

EnteredValue ReadVoltage(pc::Machine& machine, Field field, screen::Colours colours) {
  return PMICROUpTo(machine, field, colours, kVoltageLimit);
}

}  // namespace drelk::units
