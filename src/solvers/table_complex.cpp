// Rectangular to polar and back in the calculator table.
#include <array>

#include "solvers/complex.h"
#include "solvers/table_parts.h"

namespace drelk::solvers::table {
namespace {

// X has a reader of its own, which lets a leading minus through for a capacitive reactance and
// scales by k and M only.
constexpr std::array<InputSpec, 2> kRectangularInputs{{
    {"R", "Resistance (R)", "Ω", 4, ReadMkohms, "", "", 0},
    {"X", "Reactance ±(X)", "Ω", 5, ReadReactance, "", "", 0},
}};
// theta is marked Own because its text comes from PolarAngleText instead of a shared printer.
constexpr std::array<OutputSpec, 2> kPolarOutputs{{
    {"Z", "Impedance", "Ω", Printer::Resistor, Role::Shown},
    {"theta", "Angle", "°", Printer::Own, Role::Shown},
}};

void SolveRectangularToPolar(std::span<const float> in, std::span<Output> out) {
  const float r = in[0], x = in[1];
  const float theta = PolarAngle(r, x);
  const float magnitude = PolarMagnitude(r, x);
  Print(kPolarOutputs, out, 0, magnitude);
  Show(out[1], theta, PolarAngleText(theta));
}

// ReadAngle stops at 90 but has no lower bound, so an angle such as -120 does reach the solver.
constexpr std::array<InputSpec, 2> kPolarInputs{{
    {"Z", "Impedance (Z)", "Ω", 4, ReadMkohms, "", "", 0},
    {"phi", "Angle ±(φ)", "°", 5, ReadAngle, "", "", 0},
}};
// The reactance is written under the label of its kind: +(XL) for an angle of 0 or more.
constexpr std::array<OutputSpec, 3> kRectangularOutputs{{
    {"R", "Resistance", "Ω", Printer::Resistor, Role::Shown},
    {"XL", "Reactance +(XL)", "Ω", Printer::Resistor, Role::Shown},
    {"XC", "Reactance -(XC)", "Ω", Printer::Resistor, Role::Shown},
}};

void SolvePolarToRectangular(std::span<const float> in, std::span<Output> out) {
  const float degrees = in[1];
  const RectangularForm form = PolarToRectangularForm(in[0], degrees);
  // The angle picks the label, not the sign of the computed reactance. At 30 degrees entry 1 (XL)
  // is printed and entry 2 (XC) blanked; at -30 degrees the two swap.
  const bool inductive = InductiveAngle(degrees);
  Print(kRectangularOutputs, out, 0, form.resistance);
  Print(kRectangularOutputs, out, inductive ? 1 : 2, form.reactance);
  // Blanking the other label means that all three outputs are set whichever kind applies.
  Blank(out[inductive ? 2 : 1], form.reactance);
}

// Each solver indexes its inputs and outputs by number, so a row's arrays must keep the order its
// solver uses.
const std::array<Calculator, 2> kCalculators{{
    {"rect-to-polar", "Complex Numbers > R --► P", "an impedance R + jX in polar form", kRectangularInputs,
     kPolarOutputs, SolveRectangularToPolar, "21"},
    {"polar-to-rect", "Complex Numbers > P --► R", "an impedance Z at an angle in rectangular form", kPolarInputs,
     kRectangularOutputs, SolvePolarToRectangular, "22"},
}};

}  // namespace

std::span<const Calculator> ComplexCalculators() { return kCalculators; }

}  // namespace drelk::solvers::table
