#pragma once
// Numeric display templates and the value printers with unit prefixes.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "pc/machine.h"
#include "screen/geometry.h"

namespace drelk::units {

// Writes a number through a CP437 template: one numeric field of "#" (with at most one "." and
// optional "," grouping) among literal characters. A number that does not fit is written after
// "%" in full. A value that is not finite is written right-aligned in the field as the infinity
// sign (code 236), "-" and the sign, or "---" when undefined. The text template "&" writes text.
std::string FormatTemplate(std::string_view templ, double value);

// Numbers are rounded half away from zero on their decimal value (the shortest decimal text that
// reads back as the same number; for a value a single holds exactly, the single's): 0.05 in
// "#.#" gives 0.1, 2.5 in "#" gives 3. A number that rounds to zero is written without its sign.
// A template without a "#" field writes its literals and then the overflow "%" and the number.

// One unit of a printer's ladder: its template and the value scaled to that unit.
struct UnitStep {
  std::string_view templ;
  double value;
};
// The value of the chosen step of a ladder (ordered from the smallest unit up), written in the
// next unit up instead wherever rounding to the step's decimals carries the value out of its
// field: 999.96 in "###.#kΩ" is written as 1.0 in " ##.#MΩ". The top step overflows with "%".
std::string FormatInLadder(std::span<const UnitStep> ladder, std::size_t chosen);

// The text template: the first "&" of templ replaced by text, unchanged whatever its length.
std::string FormatTemplateText(std::string_view templ, std::string_view text);

// Writes FormatTemplate(templ, value) through the console at the cursor (current colours), no line break.
void PrintUsing(pc::Machine& machine, std::string_view templ, double value);

// The text a printer writes for a value (without moving the cursor), for tests and for callers
// that place it themselves.
std::string ResistorText(float value);
std::string CurrentText(float value);
std::string VoltageText(float value);
std::string WattsText(float value);
std::string FreqText(float value);
std::string PercentText(float value);
std::string AngleText(float value);

// A value printer: moves the cursor to the cell, sets the colours, writes the text that text gives
// for the value, and ends the line. Defined for the seven texts above.
template <std::string (*text)(float value)>
void PrintValue(pc::Machine& machine, screen::Cell at, screen::Colours colours, float value);

// The seven value printers: each writes the value scaled to its unit prefix through its range's
// template.
inline constexpr auto& RESISTOR = PrintValue<ResistorText>;
inline constexpr auto& CURRENT = PrintValue<CurrentText>;
inline constexpr auto& VOLTAGE = PrintValue<VoltageText>;
inline constexpr auto& WATTS = PrintValue<WattsText>;
inline constexpr auto& FREQ = PrintValue<FreqText>;
inline constexpr auto& PERCENT = PrintValue<PercentText>;
inline constexpr auto& ANGLE = PrintValue<AngleText>;

}  // namespace drelk::units
