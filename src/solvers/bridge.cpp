/*
 * Solves the bridge in single precision from two voltage dividers, whose difference drives R5.
 */
#include "solvers/bridge.h"

#include <cmath>

namespace drelk::solvers {

BridgeSolution SolveBridge(float v, const std::array<float, 5>& r) {
  const float r1 = r[0], r2 = r[1], r3 = r[2], r4 = r[3], r5 = r[4];
  BridgeSolution s;
  s.va = r3 / (r3 + r4) * v;
  s.vb = r1 / (r1 + r2) * v;
  s.vthSigned = s.va - s.vb;
  s.vth = std::fabs(s.vthSigned);
  // A product over a sum: R3 = 100 and R4 = 300 give 0.25 * 300 = 75.
  const float left = r3 / (r3 + r4) * r4;
  const float right = r1 / (r1 + r2) * r2;
  s.rth = left + right;
  s.ir5 = s.vth / (s.rth + r5);
  s.ir5Signed = s.vthSigned / (s.rth + r5);
  s.vab = s.ir5 * r5;
  return s;
}

}  // namespace drelk::solvers
