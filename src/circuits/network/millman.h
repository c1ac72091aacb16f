#pragma once
// Millman's theorem: three branches, each a source Vk in series with Rk, between rails x and y.
#include <array>

#include "units/entry.h"

namespace drelk::circuits {

struct MillmanSolution {
  float g = 0;    // 1/R1 + 1/R2 + 1/R3
  float vxy = 0;  // signed as computed; the display leaves a value below 10^-12 as its magnitude
  float ir2 = 0;  // |Vxy - V2| / R2
};

MillmanSolution SolveMillman(const std::array<float, 3>& v, const std::array<float, 3>& r);

// The rails read x positive from 10^-12 upwards; below that, zero included, they read negative.
bool MillmanRailXPositive(float vxy);

struct MillmanState {
  std::array<units::EnteredValue, 3> v;  // V1..V3 as typed
  std::array<units::EnteredValue, 3> r;  // R1..R3 as typed
  MillmanSolution solution;
};

}  // namespace drelk::circuits
