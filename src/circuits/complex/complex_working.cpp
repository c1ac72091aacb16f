#include "circuits/workings.h"
#include "units/display.h"

namespace drelk::circuits {

using solvers::EchoText;
using solvers::ScreenText;

solvers::Working RectangularToPolarWorking(const ComplexState& s) {
  solvers::Quantities q;
  q.Add("R", s.resistance.value, EchoText(s.resistance.text, "Ω"));
  q.Add("X", s.reactance.value, EchoText(s.reactance.text, "Ω"));
  q.Add("theta", s.theta, ScreenText(solvers::PolarAngleText(s.theta)));
  q.Add("Z", s.magnitude, ScreenText(units::ResistorText(s.magnitude)));
  return solvers::BuildWorking("rect-to-polar", q);
}

solvers::Working PolarToRectangularWorking(const ComplexState& s) {
  solvers::Quantities q;
  q.Add("Z", s.impedance.value, EchoText(s.impedance.text, "Ω"));
  q.Add("phi", s.angle.value, EchoText(s.angle.text, "°"));
  q.Add("R", s.real, ScreenText(units::ResistorText(s.real)));
  q.Add("X", s.imaginary, ScreenText(units::ResistorText(s.imaginary)));
  return solvers::BuildWorking("polar-to-rect", q);
}

}  // namespace drelk::circuits
