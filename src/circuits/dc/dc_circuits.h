#pragma once
// DC circuits: series, parallel and series-parallel resistor circuits.
// The calculations are plain functions; the divisions are not guarded, so a zero divisor gives an
// infinite or undefined result, which the value printers show as such.
#include <array>
#include <span>

#include "circuits/context.h"
#include "units/entry.h"

namespace drelk::circuits {

inline constexpr int kMaxDcResistors = 5;

struct SeriesSolution {
  float totalResistance = 0, current = 0, power = 0;
  std::array<float, kMaxDcResistors> drops{}, powers{};  // per resistor, the first N used
};
// Up to five resistors in series on voltage v.
SeriesSolution SolveSeries(float v, std::span<const float> resistances);

// The parallel circuit as its branches come in: each branch adds its current and power to the
// totals, and the total resistance is v over the total current after every branch.
struct ParallelTotals {
  float current = 0, power = 0, resistance = 0;
};
struct ParallelBranch {
  float current = 0, power = 0;
};
ParallelBranch AddParallelBranch(float v, float resistance, ParallelTotals& totals);

// R1 in series with the parallel pair R2 || R3. Index 0..2 of the arrays is R1..R3.
struct SeriesParallelSolution {
  float parallelResistance = 0, totalResistance = 0, current = 0, power = 0;
  std::array<float, 3> drops{}, currents{}, powers{};
};
SeriesParallelSolution SolveSeriesParallel(float v, float r1, float r2, float r3);

struct DcState {
  int count = 0;  // resistors in the series or parallel circuit
  units::EnteredValue voltage;
  std::array<units::EnteredValue, kMaxDcResistors> resistors;
  float totalResistance = 0, totalCurrent = 0, totalPower = 0;
  std::array<float, kMaxDcResistors> drops{}, powers{}, currents{};  // per resistor of the last run
};

void DcSeries(CalcContext& context, DcState& state, Entry entry);
void DcParallel(CalcContext& context, DcState& state, Entry entry);
void DcSeriesParallel(CalcContext& context, DcState& state, Entry entry);

}  // namespace drelk::circuits
