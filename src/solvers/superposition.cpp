/*
 * Works out each source's share of the junction voltage with a voltage divider and adds the two
 * with their signs.
 */
#include "solvers/superposition.h"

#include "units/display.h"

namespace drelk::solvers {

SuperpositionSolution SolveSuperposition(float v1, float v2, float r1, float r2) {
  SuperpositionSolution s;
  s.vab1 = r2 / (r1 + r2) * v1;
  s.vab2 = r1 / (r1 + r2) * v2;
  s.vab = s.vab1 + s.vab2;
  return s;
}

std::string SuperpositionVoltageText(float vab) { return units::FormatTemplate("#,###.### Volts", vab); }

}  // namespace drelk::solvers
