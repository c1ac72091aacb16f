/*
 * Converts an impedance between rectangular and polar form, with the reading of a typed reactance
 * and the writing of an angle.
 */
#include "solvers/complex.h"

#include <cmath>

#include "pc/cp437.h"
#include "units/display.h"
#include "units/entry.h"

namespace drelk::solvers {

using namespace drelk::pc::literals;

float ReactanceFromText(std::string_view text) {
  const double leading = units::LeadingNumber(text);
  // Must come before the switch, since back() on an empty text is undefined.
  if (text.empty()) return static_cast<float>(leading);
  switch (text.back()) {
    case 'k':
      return static_cast<float>(leading * 1000.0);
    case 'M':
      return static_cast<float>(leading * 1'000'000.0);
    default:
      return static_cast<float>(leading);
  }
}

// Each formula is worked out in double; only its result is kept in single precision.
float PolarAngle(float r, float x) {
  const double pi = kComplexPi;
  if (r > 0) return static_cast<float>(std::atan(double{x} / r) * 180.0 / pi);
  // The arctangent alone cannot tell opposite quadrants apart: r = -1, x = -1 gives 45, and adding
  // 180 makes it 225.
  if (r < 0) return static_cast<float>(std::atan(double{x} / r) * 180.0 / pi + 180.0);
  if (r == 0) return x > 0 ? 90.0f : -90.0f;
  return r;  // not a number in, not a number out
}

float PolarMagnitude(float r, float x) { return units::ToSingle(std::sqrt(double{r} * r + double{x} * x)); }

std::string PolarAngleText(float theta) {
  // Static, so the template is converted to the code page only once.
  static const std::string templ = "    ###.##° "_cp;
  return units::FormatTemplate(templ, theta);
}

RectangularForm PolarToRectangularForm(float z, float degrees) {
  const double radians = double{degrees} * kComplexPi / 180.0;
  // For z = 10 at -30 degrees this gives about 8.66 and 5; the resistance keeps its sign, the
  // reactance loses it.
  return {static_cast<float>(std::cos(radians) * z), static_cast<float>(std::fabs(std::sin(radians) * z))};
}

}  // namespace drelk::solvers
