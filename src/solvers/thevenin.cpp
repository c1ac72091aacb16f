#include "solvers/thevenin.h"

#include <cmath>

#include "pc/cp437.h"
#include "units/display.h"
#include "units/entry.h"

namespace drelk::solvers {

using namespace pc::literals;

// Worked out in double and stored in single: in single precision the + 0.5 itself rounds for
// currents from about 0.84 A, and I x 10000000 overflows for very large ones.
float RoundToSevenPlaces(float current) {
  return units::ToSingle(std::floor(static_cast<double>(current) * 10000000.0 + 0.5) / 10000000.0);
}

namespace {

float WithSignOf(float magnitude, float sign) { return sign < 0 ? -magnitude : magnitude; }

}  // namespace

// Each formula is worked out in double and its result stored in single precision; the abs() of a
// stored single is the single of the abs(), so the signed voltages are kept on the way.
TheveninSolution SolveThevenin(int selection, float r1, float r2, float r3, float v1, float v2) {
  using units::ToSingle;
  const bool aiding = selection == 1 || selection == 2;
  const double R1 = r1, R2 = r2, R3 = r3, V1 = v1, V2 = v2;
  TheveninSolution s;
  s.selection = selection;
  s.aiding = aiding;
  s.a1 = ToSingle(R3 / (R2 + R3) * V2);
  s.vth1Signed = ToSingle(aiding ? V1 + s.a1 : V1 - s.a1);
  s.vth1 = std::fabs(s.vth1Signed);
  s.rth1 = ToSingle(R2 / (R2 + R3) * R3);
  s.i1 = RoundToSevenPlaces(ToSingle(s.vth1 / (static_cast<double>(s.rth1) + R1)));
  s.a2 = ToSingle(R3 / (R1 + R3) * V1);
  s.vth2Signed = ToSingle(aiding ? V2 + s.a2 : V2 - s.a2);
  s.vth2 = std::fabs(s.vth2Signed);
  s.rth2 = ToSingle(R1 / (R1 + R3) * R3);
  s.i2 = RoundToSevenPlaces(ToSingle(s.vth2 / (static_cast<double>(s.rth2) + R2)));
  if (aiding) {
    s.a3 = ToSingle((V1 + V2) / (R1 + R2) * R1);
    s.vth3Signed = ToSingle(V1 - s.a3);
    s.vth3 = std::fabs(s.vth3Signed);
  } else {
    s.a3 = ToSingle(std::fabs(V1 - V2) / (R1 + R2) * R1);
    s.vth3FromDifference = v2 <= v1;
    s.vth3Signed = s.vth3FromDifference ? ToSingle(V1 - s.a3) : ToSingle(V1 + s.a3);
    s.vth3 = s.vth3FromDifference ? std::fabs(s.vth3Signed) : s.vth3Signed;
  }
  s.rth3 = ToSingle(R1 / (R1 + R2) * R2);
  s.i3 = RoundToSevenPlaces(ToSingle(s.vth3 / (static_cast<double>(s.rth3) + R3)));
  s.in1 = ToSingle(static_cast<double>(s.vth1) / s.rth1);
  s.in2 = ToSingle(static_cast<double>(s.vth2) / s.rth2);
  s.in3 = ToSingle(static_cast<double>(s.vth3) / s.rth3);
  s.i1Signed = WithSignOf(s.i1, s.vth1Signed);
  s.i2Signed = WithSignOf(s.i2, s.vth2Signed);
  // Opposing with V2 above V1, Vth3 = V1 + a3 is taken as it is, sign and all, so I3 has its sign.
  const bool vth3IsMagnitude = aiding || s.vth3FromDifference;
  s.i3Signed = vth3IsMagnitude ? WithSignOf(s.i3, s.vth3Signed) : s.i3;
  return s;
}

// The unit follows the current's size, so a negative current is written with its sign in mAmps or
// Amps like a positive one, not blown up a thousandfold across the picture.
std::string TheveninCurrentText(float current) {
  if (std::fabs(current) < 0.999f) return units::FormatTemplate("###.## mAmps", current * 1000.0f);
  return units::FormatTemplate("###.### Amps ", current);
}

std::string TheveninVoltageText(float vth3) { return units::FormatTemplate("###.#V", vth3); }

std::string TheveninResistanceText(float rth3) {
  static const std::string kilo = "##.#kΩ"_cp, ohms = "###.#Ω"_cp, small = "##.#Ω"_cp;
  if (rth3 > 999.0f) return units::FormatTemplate(kilo, rth3 / 1000.0f);
  if (rth3 > 99.0f) return units::FormatTemplate(ohms, rth3);
  return units::FormatTemplate(small, rth3);
}

}  // namespace drelk::solvers
