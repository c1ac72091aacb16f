#pragma once
// Superposition: source 1 drives junction a through resistor 1, source 2 through resistor 2.
#include "solvers/superposition.h"
#include "units/entry.h"

namespace drelk::circuits {

using solvers::SolveSuperposition;
using solvers::SuperpositionSolution;

struct SuperpositionState {
  units::EnteredValue v1, v2, r1, r2;
  SuperpositionSolution solution;
};

}  // namespace drelk::circuits
