// The three DC circuits in the calculator table.
#include <array>

#include "solvers/dc.h"
#include "solvers/table_parts.h"

namespace drelk::solvers::table {
namespace {

using P = Printer;

// The fields of the series and the parallel circuit: the count (its own reader), the voltage,
// then the resistors the count asks for.
constexpr std::array<InputSpec, 7> CountedCircuitInputs(std::string_view countLabel, ReadFunction readCount) {
  // The count has to stay first and the voltage second: both solvers read in[0] and in[1] for them
  // and take the resistors from in[2] on.
  return {{
      {"count", countLabel, "", 1, readCount, "", "", 0},
      Voltage("V", "Voltage in Volts (600 max)", 3),
      CountedResistance("R1", "R1", 1),
      CountedResistance("R2", "R2", 2),
      CountedResistance("R3", "R3", 3),
      CountedResistance("R4", "R4", 4),
      CountedResistance("R5", "R5", 5),
  }};
}

// The series and parallel inputs differ only in the count's label and reader.
constexpr auto kSeriesInputs = CountedCircuitInputs("Number of Resistors (2 to 5)", ReadSeriesCount);
// SolveSeriesCircuit relies on this layout: totals at 0 to 2, voltage drops at 3 to 7, powers at 8
// to 12. Moving a row means changing the start indexes there.
constexpr std::array<OutputSpec, 13> kSeriesOutputs{{
    {"Rtotal", "Rtotal", "Ω", P::Resistor, Role::Shown},
    {"IT", "IT", "A", P::Current, Role::Shown},
    {"PT", "PT", "W", P::Watts, Role::Shown},
    {"VR1", "VR1", "V", P::Voltage, Role::Shown},
    {"VR2", "VR2", "V", P::Voltage, Role::Shown},
    {"VR3", "VR3", "V", P::Voltage, Role::Shown},
    {"VR4", "VR4", "V", P::Voltage, Role::Shown},
    {"VR5", "VR5", "V", P::Voltage, Role::Shown},
    {"PR1", "PR1", "W", P::Watts, Role::Shown},
    {"PR2", "PR2", "W", P::Watts, Role::Shown},
    {"PR3", "PR3", "W", P::Watts, Role::Shown},
    {"PR4", "PR4", "W", P::Watts, Role::Shown},
    {"PR5", "PR5", "W", P::Watts, Role::Shown},
}};

void SolveSeriesCircuit(std::span<const float> in, std::span<Output> out) {
  // Truncates, so a count read as 3.5 solves three resistors.
  const int count = SeriesCount(in[0]);
  // Skips the count and the voltage. The count is at most 5, so the subspan ends within the seven
  // inputs.
  const SeriesSolution s = SolveSeries(in[1], in.subspan(2, static_cast<std::size_t>(count)));
  PrintInOrder(kSeriesOutputs, out, 0, {s.totalResistance, s.current, s.power});
  // drops has room for five resistors whatever the count, so the count is passed along to tell
  // which entries are in use.
  PrintCounted(kSeriesOutputs, out, 3, s.drops, count);
  PrintCounted(kSeriesOutputs, out, 8, s.powers, count);
}

// ReadParallelCount sets only an upper limit, so 0 and negative counts reach the solver, where
// ParallelCount turns them into 0.
constexpr auto kParallelInputs = CountedCircuitInputs("Number of Resistors (5 max)", ReadParallelCount);
// The totals come last here, unlike in the series table: powers at 0 to 4, currents at 5 to 9,
// totals at 10 to 12.
constexpr std::array<OutputSpec, 13> kParallelOutputs{{
    {"PR1", "PR1", "W", P::Watts, Role::Shown},
    {"PR2", "PR2", "W", P::Watts, Role::Shown},
    {"PR3", "PR3", "W", P::Watts, Role::Shown},
    {"PR4", "PR4", "W", P::Watts, Role::Shown},
    {"PR5", "PR5", "W", P::Watts, Role::Shown},
    {"I1", "I1", "A", P::Current, Role::Shown},
    {"I2", "I2", "A", P::Current, Role::Shown},
    {"I3", "I3", "A", P::Current, Role::Shown},
    {"I4", "I4", "A", P::Current, Role::Shown},
    {"I5", "I5", "A", P::Current, Role::Shown},
    {"Rtotal", "Total Resistance", "Ω", P::Resistor, Role::Shown},
    {"Itotal", "Total Current", "A", P::Current, Role::Shown},
    {"Ptotal", "Total Power", "W", P::Watts, Role::Shown},
}};

void SolveParallelCircuit(std::span<const float> in, std::span<Output> out) {
  // Rounds where the series circuit truncates: 3.5 gives four branches here.
  const int count = ParallelCount(in[0]);
  // A count of 0 makes an empty subspan; no division takes place and the totals stay 0.
  const ParallelSolution s = SolveParallel(in[1], in.subspan(2, static_cast<std::size_t>(count)));
  PrintCounted(kParallelOutputs, out, 0, s.powers, count);
  PrintCounted(kParallelOutputs, out, 5, s.currents, count);
  // The list follows the output rows, resistance first, and not the order of the fields in
  // ParallelTotals.
  PrintInOrder(kParallelOutputs, out, 10, {s.totals.resistance, s.totals.current, s.totals.power});
}

// There is no count field, so the voltage is in[0] here and not in[1] as in the two circuits
// above.
constexpr std::array<InputSpec, 4> kSeriesParallelInputs{{
    Voltage("V", "Voltage in Volts (600 max)", 3),
    Resistance("R1", "R1 in Ohms"),
    Resistance("R2", "R2 in Ohms"),
    Resistance("R3", "R3 in Ohms"),
}};
// Three groups of three, each in the order R1 to R3, then the totals at 9 to 11 and the pair's
// resistance as a step at 12.
constexpr std::array<OutputSpec, 13> kSeriesParallelOutputs{{
    {"VR1", "VR1", "V", P::Voltage, Role::Shown},
    {"VR2", "VR2", "V", P::Voltage, Role::Shown},
    {"VR3", "VR3", "V", P::Voltage, Role::Shown},
    {"IR1", "IR1", "A", P::Current, Role::Shown},
    {"IR2", "IR2", "A", P::Current, Role::Shown},
    {"IR3", "IR3", "A", P::Current, Role::Shown},
    {"PR1", "PR1", "W", P::Watts, Role::Shown},
    {"PR2", "PR2", "W", P::Watts, Role::Shown},
    {"PR3", "PR3", "W", P::Watts, Role::Shown},
    {"Rtotal", "Total Resistance", "Ω", P::Resistor, Role::Shown},
    {"Itotal", "Total Current", "A", P::Current, Role::Shown},
    {"Ptotal", "Total Power", "W", P::Watts, Role::Shown},
    {"R23", "R2 || R3", "Ω", P::Resistor, Role::Step},
}};

void SolveSeriesParallelCircuit(std::span<const float> in, std::span<Output> out) {
  const SeriesParallelSolution s = SolveSeriesParallel(in[0], in[1], in[2], in[3]);
  // VR2 and VR3 are equal, since both resistors sit across the pair's voltage.
  PrintInOrder(kSeriesParallelOutputs, out, 0, s.drops);
  PrintInOrder(kSeriesParallelOutputs, out, 3, s.currents);
  PrintInOrder(kSeriesParallelOutputs, out, 6, s.powers);
  // Four values for rows 9 to 12; the pair's resistance must be last to land on the R23 row.
  PrintInOrder(kSeriesParallelOutputs, out, 9, {s.totalResistance, s.current, s.power, s.parallelResistance});
}

// A row's inputs, outputs and solver agree by position alone, so reordering one of them calls for
// a matching change in the others.
const std::array<Calculator, 3> kCalculators{{
    {"dc-series", "DC Circuits > Series Circuits", "two to five resistors in series on a DC source", kSeriesInputs,
     kSeriesOutputs, SolveSeriesCircuit, "31"},
    {"dc-parallel", "DC Circuits > Parallel Circuits", "up to five resistors in parallel on a DC source",
     kParallelInputs, kParallelOutputs, SolveParallelCircuit, "32"},
    {"dc-series-parallel", "DC Circuits > Series-Parallel Circuits", "R1 in series with R2 || R3 on a DC source",
     kSeriesParallelInputs, kSeriesParallelOutputs, SolveSeriesParallelCircuit, "33"},
}};

}  // namespace

std::span<const Calculator> DcCalculators() { return kCalculators; }

}  // namespace drelk::solvers::table
