#pragma once
// The unbalanced bridge: R3 over R4 meet at node a, R1 over R2 at node b, R5 joins a and b.
#include <array>

#include "solvers/bridge.h"
#include "units/entry.h"

namespace drelk::circuits {

using solvers::BridgeSolution;
using solvers::SolveBridge;

struct BridgeState {
  units::EnteredValue v;
  std::array<units::EnteredValue, 5> r;  // R1..R5 as typed
  BridgeSolution solution;
};

}  // namespace drelk::circuits
