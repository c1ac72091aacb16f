// The DC calculations, in single precision, each result stored before the next one reads it.
#include "circuits/dc/dc_circuits.h"

#include <algorithm>

namespace drelk::circuits {

SeriesSolution SolveSeries(float v, std::span<const float> resistances) {
  SeriesSolution s;
  // Resistances beyond the size of drops are left out of the total as well, so the sums stay
  // consistent.
  const std::size_t n = std::min(resistances.size(), s.drops.size());
  for (std::size_t i = 0; i < n; ++i) s.totalResistance += resistances[i];
  s.current = v / s.totalResistance;
  s.power = s.current * v;
  // With 12 V across 2 and 4 ohms the current is 2 A, the drops are 4 V and 8 V, and the powers 8
  // W and 16 W add up to s.power, 24 W.
  for (std::size_t i = 0; i < n; ++i) {
    s.drops[i] = resistances[i] * s.current;
    s.powers[i] = s.drops[i] * s.current;
  }
  return s;
}

ParallelBranch AddParallelBranch(float v, float resistance, ParallelTotals& totals) {
  ParallelBranch branch;
  branch.current = v / resistance;
  const float squared = v * v;
  branch.power = squared / resistance;
  totals.power += branch.power;
  totals.current += branch.current;
  // Needs the new branch's current added first. At 12 V, branches of 4 and 12 ohms draw 3 A and 1
  // A, and 12 / 4 gives 3 ohms.
  totals.resistance = v / totals.current;
  return branch;
}

SeriesParallelSolution SolveSeriesParallel(float v, float r1, float r2, float r3) {
  SeriesParallelSolution s;
  const float conductance = 1.0f / r2 + 1.0f / r3;
  s.parallelResistance = 1.0f / conductance;
  s.totalResistance = r1 + s.parallelResistance;
  s.current = v / s.totalResistance;
  s.drops[0] = s.current * r1;
  s.drops[1] = s.current * s.parallelResistance;
  s.currents[1] = s.drops[1] / r2;
  s.currents[2] = s.drops[1] / r3;
  s.powers[0] = s.drops[0] * s.current;
  s.powers[1] = s.drops[1] * s.currents[1];
  s.powers[2] = s.drops[1] * s.currents[2];
  // The second and third resistors are in parallel, so they share one drop.
  s.drops[2] = s.drops[1];
  s.currents[0] = s.current;
  for (float p : s.powers) s.power += p;
  return s;
}

}  // namespace drelk::circuits
