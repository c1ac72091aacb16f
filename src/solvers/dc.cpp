// The DC calculations: each formula worked out in double and its result stored in single before
// the next one reads it.
#include "solvers/dc.h"

#include <algorithm>
#include <cmath>

namespace drelk::solvers {

// Both bounds are tested before the cast, which truncates: 2.9 gives 2. NaN fails the comparisons
// and gives 0.
int SeriesCount(float n) { return n >= 2 && n <= kMaxDcResistors ? static_cast<int>(n) : 0; }

int ParallelCount(float n) {
  // Written as a negated test so that NaN ends here too.
  if (!(n > 0)) return 0;
  // The cap comes before the rounding, so an infinite or huge n never reaches the cast to int.
  if (!(n <= kMaxDcResistors)) return kMaxDcResistors;
  // In the default rounding mode 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0.
  return static_cast<int>(std::nearbyint(n));
}

SeriesSolution SolveSeries(float v, std::span<const float> resistances) {
  SeriesSolution s;
  // Resistances beyond the fifth are ignored, which keeps the writes inside the arrays.
  const std::size_t n = std::min(resistances.size(), s.drops.size());
  for (std::size_t i = 0; i < n; ++i) s.totalResistance += resistances[i];
  s.current = v / s.totalResistance;
  s.power = s.current * v;
  for (std::size_t i = 0; i < n; ++i) {
    s.drops[i] = resistances[i] * s.current;
    s.powers[i] = s.drops[i] * s.current;
  }
  return s;
}

ParallelBranch AddParallelBranch(float v, float resistance, ParallelTotals& totals) {
  ParallelBranch branch;
  branch.current = v / resistance;
  branch.power = static_cast<float>(double{v} * v / resistance);
  totals.power += branch.power;
  totals.current += branch.current;
  // Must follow the addition to totals.current. For 12 V, a 4 ohm branch gives 3 A and 4 ohms; a 6
  // ohm one then makes it 5 A and 2.4 ohms.
  totals.resistance = v / totals.current;
  return branch;
}

ParallelSolution SolveParallel(float v, std::span<const float> resistances) {
  ParallelSolution s;
  const std::size_t n = std::min(resistances.size(), s.currents.size());
  for (std::size_t i = 0; i < n; ++i) {
    const ParallelBranch branch = AddParallelBranch(v, resistances[i], s.totals);
    s.currents[i] = branch.current;
    s.powers[i] = branch.power;
  }
  return s;
}

SeriesParallelSolution SolveSeriesParallel(float v, float r1, float r2, float r3) {
  SeriesParallelSolution s;
  s.parallelResistance = static_cast<float>(1.0 / (1.0 / r2 + 1.0 / r3));
  s.totalResistance = r1 + s.parallelResistance;
  s.current = v / s.totalResistance;
  s.drops[0] = s.current * r1;
  // The voltage across the pair, which both branch currents below divide. 12 V with R1 = 2 and R2
  // = R3 = 8 gives a pair of 4, a current of 2 and a drop of 8 here.
  s.drops[1] = s.current * s.parallelResistance;
  s.currents[1] = s.drops[1] / r2;
  s.currents[2] = s.drops[1] / r3;
  s.powers[0] = s.drops[0] * s.current;
  s.powers[1] = s.drops[1] * s.currents[1];
  s.powers[2] = s.drops[1] * s.currents[2];
  s.drops[2] = s.drops[1];
  s.currents[0] = s.current;
  for (float p : s.powers) s.power += p;
  return s;
}

}  // namespace drelk::solvers
