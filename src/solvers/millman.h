#pragma once
// Millman's theorem: three branches, each a source Vk in series with Rk, between rails x and y.
#include <array>

namespace drelk::solvers {

struct MillmanSolution {
  float g = 0;                 // 1/R1 + 1/R2 + 1/R3
  float vxy = 0;               // signed as computed; the display leaves a value below 10^-12 as its magnitude
  float ir2 = 0;               // |Vxy - V2| / R2, as the screen writes it after a label that carries the sign
  float ir2Signed = 0;         // (Vxy - V2) / R2: positive when electrons flow up R2 towards rail x
  bool railXPositive = false;  // MillmanRailXPositive(vxy): chooses the rail marks and Vxy's label
};

MillmanSolution SolveMillman(const std::array<float, 3>& v, const std::array<float, 3>& r);

// The rails read x positive from 10^-12 upwards; below that, zero included, they read negative.
bool MillmanRailXPositive(float vxy);

}  // namespace drelk::solvers
