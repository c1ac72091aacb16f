#pragma once
// The value fields and value printers of units/ as the calculators name them: a field by where it
// opens and how wide it is, a printed value by its cell and colours.
#include "units/display.h"
#include "units/fields.h"

namespace drelk::circuits {

using units::Field;
using units::MKOHMS;
using units::PMICRO;
using units::ReadVoltage;

// A value printer of units/ (RESISTOR, CURRENT ...): the value at a cell, in its colours.
using ValuePrinter = void (*)(pc::Machine& machine, screen::Cell at, screen::Colours colours, float value);
using units::ANGLE;
using units::CURRENT;
using units::FREQ;
using units::PERCENT;
using units::RESISTOR;
using units::VOLTAGE;
using units::WATTS;

}  // namespace drelk::circuits
