// The two time-constant tables in the calculator table: ten rows of outputs, shown up to the count.
#include <array>

#include "solvers/table_parts.h"
#include "solvers/time_constants.h"

namespace drelk::solvers::table {
namespace {

using P = Printer;

// SolveRcTimeConstants reads these by position: in[0] is Vs, in[1] R, in[2] C and in[3] the count,
// so a field moved here must move there too.
constexpr std::array<InputSpec, 4> kRcInputs{{
    Voltage("Vs", "Voltage (Vs) (600max)", 3),
    Resistance("R", "Resistance"),
    {"C", "Capacitance", "F", 5, ReadPmicro, "", "", 0},
    {"count", "Time constants (10 max)", "", 2, ReadRcCount, "", "", 0},
}};
constexpr std::array<InputSpec, 4> kLrInputs{{
    Voltage("Vs", "Voltage (Vs) (600 max)", 3),
    Resistance("R", "Resistance"),
    {"L", "Inductance", "H", 4, ReadPmicro, "", "", 0},
    {"count", "Time constants (10 max)", "", 2, ReadLrCount, "", "", 0},
}};

// t1..t10, then the value of each row, then any steps.
template <std::size_t N>
constexpr std::array<OutputSpec, N> Rows(Printer timePrinter, std::string_view valueName, std::string_view unit,
                                         Printer valuePrinter) {
  // Whole literals rather than names built from k, because the views kept in the rows need
  // characters that live on after this function returns.
  constexpr std::string_view kTimes[] = {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10"};
  constexpr std::string_view kVc[] = {"Vc1", "Vc2", "Vc3", "Vc4", "Vc5", "Vc6", "Vc7", "Vc8", "Vc9", "Vc10"};
  constexpr std::string_view kIl[] = {"IL1", "IL2", "IL3", "IL4", "IL5", "IL6", "IL7", "IL8", "IL9", "IL10"};
  std::array<OutputSpec, N> rows{};
  // One pass fills both halves: k = 0 writes rows 0 (t1) and 10 (Vc1 or IL1), k = 9 writes rows 9
  // and 19, so N must be at least 20.
  for (std::size_t k = 0; k < kMaxTimeConstants; ++k) {
    rows[k] = {kTimes[k], kTimes[k], "s", timePrinter, Role::Shown};
    rows[kMaxTimeConstants + k] = {valueName == "Vc" ? kVc[k] : kIl[k], valueName == "Vc" ? kVc[k] : kIl[k], unit,
                                   valuePrinter, Role::Shown};
  }
  return rows;
}

constexpr auto kRcOutputs = Rows<20>(P::RcTime, "Vc", "V", P::Voltage);
// The table keeps indexes 0 to 19 and Imax takes index 20, the one SolveLrTimeConstants prints to.
constexpr auto kLrOutputs = [] {
  std::array<OutputSpec, 21> rows{};
  const auto table = Rows<20>(P::LrTime, "IL", "A", P::Current);
  for (std::size_t i = 0; i < table.size(); ++i) rows[i] = table[i];
  rows[20] = {"Imax", "Imax = Vs / R", "A", P::Current, Role::Step};
  return rows;
}();

// The rows up to the count; the RC ladder writes nothing for a time below about a femtosecond.
void PrintRows(std::span<const OutputSpec> rows, const TimeConstantTable& table, std::span<Output> out) {
  // With a count of 3, outputs 0 to 2 and 10 to 12 are written, while 3 to 9 and 13 to 19 are left
  // blank.
  PrintCounted(rows, out, 0, table.times, table.count);
  PrintCounted(rows, out, kMaxTimeConstants, table.values, table.count);
}

void SolveRcTimeConstants(std::span<const float> in, std::span<Output> out) {
  // The count arrives as a float: 3.7 gives 3 rows and 25 gives 10.
  const TimeConstantTable table = SolveRcTable(in[0], in[1], in[2], WholeNumberUpTo(in[3], kMaxTimeConstants));
  PrintRows(kRcOutputs, table, out);
}

void SolveLrTimeConstants(std::span<const float> in, std::span<Output> out) {
  const TimeConstantTable table = SolveLrTable(in[0], in[1], in[2], WholeNumberUpTo(in[3], kMaxTimeConstants));
  PrintRows(kLrOutputs, table, out);
  // Imax does not depend on the count, so it is written even when the table is empty.
  Print(kLrOutputs, out, 20, table.imax);
}

// The names "rc-time" and "lr-time" are also keys in kWorkings; renamed on one side only,
// BuildWorking would throw for them.
const std::array<Calculator, 2> kCalculators{{
    {"rc-time", "Time Constants > RC Time Constants", "a capacitor charging through a resistor, row by time constant",
     kRcInputs, kRcOutputs, SolveRcTimeConstants, "41"},
    {"lr-time", "Time Constants > L/R Time Constants", "the current rising in an inductor, row by time constant",
     kLrInputs, kLrOutputs, SolveLrTimeConstants, "42"},
}};

}  // namespace

std::span<const Calculator> TimeConstantCalculators() { return kCalculators; }

}  // namespace drelk::solvers::table
