#pragma once
// Complex numbers: an impedance from rectangular to polar form and back.
#include <string>
#include <string_view>

namespace drelk::solvers {

// Both calculators convert between degrees and radians with 180 and this value of pi.
inline constexpr float kComplexPi = 3.14159f;

// The reactance of a typed text: the leading number times 1000 for a last character "k", times
// 1,000,000 for "M"; any other last character (the upper-case "K" and the lower-case "m" too)
// leaves the leading number as it is.
float ReactanceFromText(std::string_view text);

// The phase angle in degrees of resistance r and reactance x, from -90 to 270: the arctangent of
// x / r, moved by 180 for a negative resistance (so the second and third quadrants and the
// negative real axis read 90..270), and 90 or -90 on the imaginary axis (-90 for 0 + j0).
float PolarAngle(float r, float x);
// (r^2 + x^2)^0.5
float PolarMagnitude(float r, float x);
// The angle as the screen writes it after "Angle": "    ###.##° ".
std::string PolarAngleText(float theta);

struct RectangularForm {
  float resistance = 0;
  float reactance = 0;  // the magnitude; the sign of the angle tells inductive from capacitive
};
// An impedance z at angle degrees in rectangular form.
RectangularForm PolarToRectangularForm(float z, float degrees);
// An angle of 0 or more reads as inductive (+XL), below 0 as capacitive (-XC).
inline bool InductiveAngle(float degrees) { return degrees >= 0.0f; }

}  // namespace drelk::solvers
