#pragma once
// Superposition: source 1 drives junction a through resistor 1, source 2 through resistor 2.
#include <string>

namespace drelk::solvers {

struct SuperpositionSolution {
  float vab1 = 0;  // source 1 alone, source 2 shorted
  float vab2 = 0;  // source 2 alone, source 1 shorted
  float vab = 0;   // signed sum
};

SuperpositionSolution SolveSuperposition(float v1, float v2, float r1, float r2);

// Vab as the data-entry window writes it: "#,###.### Volts".
std::string SuperpositionVoltageText(float vab);

}  // namespace drelk::solvers
