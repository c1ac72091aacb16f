// The workings of the two impedance conversions. Quantities: rectangular to polar R, X, Z, theta;
// polar to rectangular Z, phi, R and the reactance as XL or XC.
#include "solvers/working_steps.h"

namespace drelk::solvers {

void RectangularToPolarSteps(WorkingWriter& w) {
  const double r = w.known().Value("R"), x = w.known().Value("X");
  if (r > 0) {
    w.Case("R > 0: the angle is the arctangent of X ÷ R");
    w.Step("theta", "θ = arctan(X ÷ R) × 180 ÷ π", "arctan({X} ÷ {R}) × 180 ÷ 3.14159");
  } else if (r < 0) {
    w.Case("R < 0: the arctangent is moved by 180° into the left half-plane");
    w.Step("theta", "θ = arctan(X ÷ R) × 180 ÷ π + 180", "arctan({X} ÷ {R}) × 180 ÷ 3.14159 + 180");
  } else {
    w.Case(x > 0 ? "R = 0 and X > 0: the impedance is pure inductive reactance, θ = 90°"
                 : "R = 0 and X ≤ 0: the impedance is pure capacitive reactance, θ = -90°");
    w.Step("theta", "θ", "");
  }
  w.Step("Z", "Z = √(R² + X²)", "√(({R})² + ({X})²)");
}

void PolarToRectangularSteps(WorkingWriter& w) {
  w.Step("R", "R = cos(φ × π ÷ 180) × Z", "cos({phi} × 3.14159 ÷ 180) × {Z}");
  // The screen writes the reactance under the label of its kind.
  w.Step(w.known().Value("phi") >= 0 ? "XL" : "XC", "X = |sin(φ × π ÷ 180) × Z|", "|sin({phi} × 3.14159 ÷ 180) × {Z}|");
  w.Case(w.known().Value("phi") >= 0 ? "φ ≥ 0: the reactance is inductive, +(XL)"
                                     : "φ < 0: the reactance is capacitive, -(XC)");
}

}  // namespace drelk::solvers
