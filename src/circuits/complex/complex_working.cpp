/*
 * Builds the solvers::Working of each conversion from its two typed entries. Only the first name,
 * R or Z, is compared; any other gets the second entry.
 */
#include "circuits/workings.h"

namespace drelk::circuits {

solvers::Working RectangularToPolarWorking(const ComplexState& s) {
  return WorkingFromFields("rect-to-polar",
                           [&](std::string_view name) { return Typed(name == "R" ? s.resistance : s.reactance); });
}

solvers::Working PolarToRectangularWorking(const ComplexState& s) {
  return WorkingFromFields("polar-to-rect",
                           [&](std::string_view name) { return Typed(name == "Z" ? s.impedance : s.angle); });
}

}  // namespace drelk::circuits
