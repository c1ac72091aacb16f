/*
 * Finds the voltage between two rails as the summed source currents over the summed conductances,
 * then derives R2's current and the rail polarity from it.
 */
#include "solvers/millman.h"

#include <cmath>

namespace drelk::solvers {

MillmanSolution SolveMillman(const std::array<float, 3>& v, const std::array<float, 3>& r) {
  MillmanSolution s;
  s.g = (1.0f / r[0] + 1.0f / r[1]) + 1.0f / r[2];
  s.vxy = ((v[0] / r[0] + v[1] / r[1]) + v[2] / r[2]) / s.g;
  s.ir2Signed = (s.vxy - v[1]) / r[1];
  s.ir2 = std::fabs(s.vxy - v[1]) / r[1];
  s.railXPositive = MillmanRailXPositive(s.vxy);
  return s;
}

// NaN compares false and so counts as not positive.
bool MillmanRailXPositive(float vxy) { return static_cast<double>(vxy) >= 1e-12; }

}  // namespace drelk::solvers
