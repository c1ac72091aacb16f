#pragma once
// Complex numbers: an impedance from rectangular to polar form and back.
#include "circuits/context.h"
#include "solvers/complex.h"
#include "units/entry.h"

namespace drelk::circuits {

struct ComplexState {
  units::EnteredValue resistance, reactance, impedance, angle;
  float magnitude = 0, theta = 0, real = 0, imaginary = 0;
};

using solvers::kComplexPi;
using solvers::PolarAngle;
using solvers::PolarMagnitude;
using solvers::PolarToRectangularForm;
using solvers::ReactanceFromText;
using solvers::RectangularForm;

void RectangularToPolar(CalcContext& context, ComplexState& state, Entry entry);
void PolarToRectangular(CalcContext& context, ComplexState& state, Entry entry);

}  // namespace drelk::circuits
