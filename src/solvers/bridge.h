#pragma once
// The unbalanced bridge: R3 over R4 meet at node a, R1 over R2 at node b, R5 joins a and b.
#include <array>

namespace drelk::solvers {

// Everything but R5 reduced to its Thevenin equivalent, and what that drives through R5.
struct BridgeSolution {
  float va = 0;   // across R3, from the supply rail to node a
  float vb = 0;   // across R1, from the supply rail to node b
  float vth = 0;  // |Va - Vb|, so never negative
  float rth = 0;  // R3 || R4 in series with R1 || R2
  float ir5 = 0;
  float vab = 0;
  // The sign the abs() drops: Va - Vb, and the current in R5 from a to b with that sign.
  float vthSigned = 0;
  float ir5Signed = 0;
};

// r holds R1..R5.
BridgeSolution SolveBridge(float v, const std::array<float, 5>& r);

}  // namespace drelk::solvers
