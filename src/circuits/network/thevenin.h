#pragma once
// Thevenin and Norton: V1 through R1 and V2 through R2 to a common node, R3 to the return.
#include <string>

#include "solvers/thevenin.h"
#include "units/entry.h"

namespace drelk::circuits {

using solvers::RoundToSevenPlaces;
using solvers::SolveThevenin;
using solvers::TheveninSolution;

// The arrows of R1, R2 and R3: the way electrons flow in each resistor (codes 26 right, 27 left,
// 24 up, 25 down), a blank where the current shown is 0 (or not a number): there the picture's
// wire is written instead.
struct CurrentArrows {
  char r1 = ' ', r2 = ' ', r3 = ' ';
};
CurrentArrows ElectronFlowArrows(int selection, const TheveninSolution& solution);

struct TheveninState {
  std::string selection;
  units::EnteredValue r1, r2, r3, v1, v2;
  TheveninSolution solution;
};

}  // namespace drelk::circuits
