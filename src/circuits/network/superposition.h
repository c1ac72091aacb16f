#pragma once
// Superposition: source 1 drives junction a through resistor 1, source 2 through resistor 2.
#include "units/entry.h"

namespace drelk::circuits {

struct SuperpositionSolution {
  float vab1 = 0;  // source 1 alone, source 2 shorted
  float vab2 = 0;  // source 2 alone, source 1 shorted
  float vab = 0;   // signed sum
};

SuperpositionSolution SolveSuperposition(float v1, float v2, float r1, float r2);

struct SuperpositionState {
  units::EnteredValue v1, v2, r1, r2;
  SuperpositionSolution solution;
};

}  // namespace drelk::circuits
