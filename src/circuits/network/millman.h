#pragma once
// Millman's theorem: three branches, each a source Vk in series with Rk, between rails x and y.
#include <array>

#include "solvers/millman.h"
#include "units/entry.h"

namespace drelk::circuits {

using solvers::MillmanRailXPositive;
using solvers::MillmanSolution;
using solvers::SolveMillman;

struct MillmanState {
  std::array<units::EnteredValue, 3> v;  // V1..V3 as typed
  std::array<units::EnteredValue, 3> r;  // R1..R3 as typed
  MillmanSolution solution;
};

}  // namespace drelk::circuits
