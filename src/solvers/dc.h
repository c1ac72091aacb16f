#pragma once
// DC circuits: series, parallel and series-parallel resistor circuits.
// The divisions are not guarded, so a zero divisor gives an infinite or undefined result, which the
// value printers show as such.
#include <array>
#include <span>

namespace drelk::solvers {

inline constexpr int kMaxDcResistors = 5;

// The number of resistors a count field's value gives: the series field takes 2 to 5 (and, with
// one character, only whole numbers); the parallel field takes up to 5, a count of 0 or below
// giving no branches, a fraction rounded half to even.
int SeriesCount(float n);
int ParallelCount(float n);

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

// Up to five branches on voltage v, added in order; the totals are those after the last branch
// (all 0 without a branch).
struct ParallelSolution {
  std::array<float, kMaxDcResistors> currents{}, powers{};  // per branch, the first N used
  ParallelTotals totals;
};
ParallelSolution SolveParallel(float v, std::span<const float> resistances);

// R1 in series with the parallel pair R2 || R3. Index 0..2 of the arrays is R1..R3.
struct SeriesParallelSolution {
  float parallelResistance = 0, totalResistance = 0, current = 0, power = 0;
  std::array<float, 3> drops{}, currents{}, powers{};
};
SeriesParallelSolution SolveSeriesParallel(float v, float r1, float r2, float r3);

}  // namespace drelk::solvers
