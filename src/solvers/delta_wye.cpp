/*
 * Converts three resistances between delta and wye by dividing by or into one shared intermediate,
 * rounded to single before use.
 */
#include "solvers/delta_wye.h"

#include "units/entry.h"

namespace drelk::solvers {

// Each formula is worked out in double and its result stored in single precision.
WyeArms DeltaToWyeArms(float r12, float r13, float r23) {
  using units::ToSingle;
  WyeArms w;
  // With r12 = 10, r13 = 20 and r23 = 30 the sum is 60 and the arms are 3.33, 5 and 10.
  w.s = ToSingle((static_cast<double>(r23) + r13) + r12);
  w.r1 = ToSingle(static_cast<double>(r13) * r12 / w.s);
  w.r2 = ToSingle(static_cast<double>(r12) * r23 / w.s);
  w.r3 = ToSingle(static_cast<double>(r23) * r13 / w.s);
  return w;
}

DeltaSides WyeToDeltaSides(float r1, float r2, float r3) {
  using units::ToSingle;
  DeltaSides d;
  d.p = ToSingle(static_cast<double>(r1) * r2 + static_cast<double>(r2) * r3 + static_cast<double>(r3) * r1);
  // Each side divides by the arm whose number its name lacks.
  d.r12 = ToSingle(static_cast<double>(d.p) / r3);
  d.r13 = ToSingle(static_cast<double>(d.p) / r2);
  d.r23 = ToSingle(static_cast<double>(d.p) / r1);
  return d;
}

}  // namespace drelk::solvers
