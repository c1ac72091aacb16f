#pragma once
// Delta to wye and wye to delta.

namespace drelk::solvers {

// Delta R12, R13, R23 -> wye arms R1, R2, R3 (and the sum S of the delta).
struct WyeArms {
  float s = 0, r1 = 0, r2 = 0, r3 = 0;
};
WyeArms DeltaToWyeArms(float r12, float r13, float r23);

// Wye arms R1, R2, R3 -> delta R12, R13, R23 (and the product sum P of the wye).
struct DeltaSides {
  float p = 0, r12 = 0, r13 = 0, r23 = 0;
};
DeltaSides WyeToDeltaSides(float r1, float r2, float r3);

}  // namespace drelk::solvers
