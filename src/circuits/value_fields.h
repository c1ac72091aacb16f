#pragma once
// The value fields and value printers of units/ at the screen's typed places: a calculator names
// a field by where it opens and how wide it is, and a printed value by its cell and colours.
#include "pc/machine.h"
#include "screen/geometry.h"
#include "units/display.h"
#include "units/entry.h"
#include "units/fields.h"

namespace drelk::circuits {

// An input field: the cell it opens in and how many characters it takes.
struct Field {
  screen::Cell at;
  int width = 4;
};

inline units::EnteredValue MKOHMS(pc::Machine& machine, Field field, screen::Colours colours) {
  return units::MKOHMS(machine, field.at.row, field.at.column, field.width, colours.fg, colours.bg);
}
inline units::EnteredValue PMICRO(pc::Machine& machine, Field field, screen::Colours colours) {
  return units::PMICRO(machine, field.at.row, field.at.column, field.width, colours.fg, colours.bg);
}
// A source voltage: PMICRO, opened again in place (the prompt is not written again) for as long as
// the value is above 600 volts.
inline units::EnteredValue ReadVoltage(pc::Machine& machine, Field field, screen::Colours colours) {
  return units::PMICROUpTo(machine, field.at.row, field.at.column, field.width, colours.fg, colours.bg,
                           units::kVoltageLimit);
}

// A value printer of units/ (RESISTOR, CURRENT ...): the value at a cell, in its colours.
using ValuePrinter = void (*)(pc::Machine& machine, screen::Cell at, screen::Colours colours, float value);

template <void (*print)(pc::Machine&, int, int, int, int, float)>
void PrintValueAt(pc::Machine& machine, screen::Cell at, screen::Colours colours, float value) {
  print(machine, at.row, at.column, colours.fg, colours.bg, value);
}
inline constexpr ValuePrinter RESISTOR = PrintValueAt<units::RESISTOR>;
inline constexpr ValuePrinter CURRENT = PrintValueAt<units::CURRENT>;
inline constexpr ValuePrinter VOLTAGE = PrintValueAt<units::VOLTAGE>;
inline constexpr ValuePrinter WATTS = PrintValueAt<units::WATTS>;
inline constexpr ValuePrinter FREQ = PrintValueAt<units::FREQ>;
inline constexpr ValuePrinter PERCENT = PrintValueAt<units::PERCENT>;
inline constexpr ValuePrinter ANGLE = PrintValueAt<units::ANGLE>;

}  // namespace drelk::circuits
