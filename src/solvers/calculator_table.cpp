/*
 * Joins the calculators of five families into one table and fills the output records that hold a
 * value with its text. A value goes through Print, which gets its text from PrinterText and hands
 * both to Show; Blank is the counterpart for an output that does not apply. The joined table is
 * built on the first call of Calculators, and FindCalculator searches it.
 */
#include "solvers/calculator_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "solvers/table_parts.h"
#include "solvers/time_constants.h"
#include "units/display.h"

namespace drelk::solvers {

namespace table {

void Show(Output& output, double value, std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  const std::size_t end = text.find_last_not_of(' ');
  output.value = value;
  // A text with nothing but blanks has no first character to cut from, and substr would throw on
  // npos; the output is then empty but still counts as shown.
  if (start == std::string_view::npos) {
    output.text.clear();
  } else {
    output.text.assign(text.substr(start, end - start + 1));
  }
  output.shown = true;
}

void Print(Output& output, Printer printer, float value) { Show(output, value, PrinterText(printer, value)); }

void Print(std::span<const OutputSpec> rows, std::span<Output> out, std::size_t i, float value) {
  Print(out[i], rows[i].printer, value);
}

// Row i of rows describes out[i], so both spans must reach first + values.size(); the indexing
// checks no bounds.
void PrintInOrder(std::span<const OutputSpec> rows, std::span<Output> out, std::size_t first,
                  std::span<const float> values) {
  for (std::size_t k = 0; k < values.size(); ++k) Print(rows, out, first + k, values[k]);
}

void PrintInOrder(std::span<const OutputSpec> rows, std::span<Output> out, std::size_t first,
                  std::initializer_list<float> values) {
  PrintInOrder(rows, out, first, std::span<const float>(values.begin(), values.size()));
}

void PrintCounted(std::span<const OutputSpec> rows, std::span<Output> out, std::size_t first,
                  std::span<const float> values, int count) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    // With five values and a count of 3, the first three are printed and the last two blanked; a
    // count of 0 or less blanks them all.
    if (static_cast<int>(k) < count) {
      Print(rows, out, first + k, values[k]);
    } else {
      Blank(out[first + k], values[k]);
    }
  }
}

// The value stays readable although nothing is shown. The text must be cleared because output
// records are reused from one solve to the next.
void Blank(Output& output, double value) {
  output.value = value;
  output.text.clear();
  output.shown = false;
}

}  // namespace table

std::string PrinterText(Printer printer, float value) {
  switch (printer) {
    case Printer::Resistor:
      return units::ResistorText(value);
    case Printer::Current:
      return units::CurrentText(value);
    case Printer::Voltage:
      return units::VoltageText(value);
    case Printer::Watts:
      return units::WattsText(value);
    case Printer::Freq:
      return units::FreqText(value);
    case Printer::Percent:
      return units::PercentText(value);
    case Printer::Angle:
      return units::AngleText(value);
    case Printer::RcTime:
      return RcTimeText(value);
    case Printer::LrTime:
      return LrTimeText(value);
    case Printer::Number:
      return fmt::format("{}", value);
    case Printer::Own:
      break;
  }
  return "";
}

namespace {

// Must equal the families' combined length: the copying below checks no bound, and a shorter total
// would leave entries without a name or solver at the end.
constexpr std::size_t kCalculatorCount = 21;

std::array<Calculator, kCalculatorCount> AllInMenuOrder() {
  std::array<Calculator, kCalculatorCount> all{};
  auto next = all.begin();
  for (const auto family : {table::AcCalculators(), table::ComplexCalculators(), table::DcCalculators(),
                            table::NetworkCalculators(), table::TimeConstantCalculators()})
    next = std::copy(family.begin(), family.end(), next);
  return all;
}

}  // namespace

std::span<const Calculator> Calculators() {
  // Built once and kept until the program ends, so spans and pointers into the table stay valid.
  static const std::array<Calculator, kCalculatorCount> all = AllInMenuOrder();
  return all;
}

const Calculator* FindCalculator(std::string_view name) {
  for (const Calculator& calculator : Calculators())
    if (calculator.name == name) return &calculator;
  return nullptr;
}

}  // namespace drelk::solvers
