#pragma once
// What the families' parts of the calculator table share: the writers of an Output and each
// family's rows.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "solvers/calculator_table.h"
#include "solvers/readers.h"

namespace drelk::solvers::table {

// The output as the screen writes it: the value and its text, trimmed of blanks.
void Show(Output& output, double value, std::string_view text);
// The output written through its printer.
void Print(Output& output, Printer printer, float value);
// Output i written through the printer its row names.
void Print(std::span<const OutputSpec> rows, std::span<Output> out, std::size_t i, float value);
// Outputs first, first + 1, ... written through the printers their rows name, one value each.
void PrintInOrder(std::span<const OutputSpec> rows, std::span<Output> out, std::size_t first,
                  std::span<const float> values);
void PrintInOrder(std::span<const OutputSpec> rows, std::span<Output> out, std::size_t first,
                  std::initializer_list<float> values);
// Outputs first, first + 1, ..., one for each value: written through the printers their rows name
// for the first count values, left blank beyond the count (a resistor or a row the count leaves
// out).
void PrintCounted(std::span<const OutputSpec> rows, std::span<Output> out, std::size_t first,
                  std::span<const float> values, int count);
// The output the screen leaves blank.
void Blank(Output& output, double value);

// A count or a selection given as a value: whole, from 0 up to most (a value that is not a number
// counts 0), so that no value a caller passes makes the conversion undefined.
inline int WholeNumberUpTo(float value, int most) {
  if (!(value >= 0)) return 0;
  if (value >= static_cast<float>(most)) return most;
  return static_cast<int>(value);
}

// Each family's calculators, in menu order.
std::span<const Calculator> AcCalculators();
std::span<const Calculator> ComplexCalculators();
std::span<const Calculator> DcCalculators();
std::span<const Calculator> NetworkCalculators();
std::span<const Calculator> TimeConstantCalculators();

// The fields the calculators share.
inline constexpr int kFieldWidth = 4;
inline constexpr InputSpec Resistance(std::string_view name, std::string_view label) {
  return {name, label, "Ω", kFieldWidth, ReadMkohms, "", "", 0};
}
inline constexpr InputSpec Voltage(std::string_view name, std::string_view label, int width = kFieldWidth) {
  return {name, label, "V", width, ReadVoltage, "", "", 0};
}
// A resistor of a circuit of count resistors.
inline constexpr InputSpec CountedResistance(std::string_view name, std::string_view label, int position) {
  InputSpec inputSpec = Resistance(name, label);
  inputSpec.countedBy = "count";
  inputSpec.position = position;
  return inputSpec;
}

}  // namespace drelk::solvers::table
