#pragma once
// The AC circuits: series and parallel RL, RC, LC and RLC.
namespace drelk::solvers {

// The components a circuit has; selects the branch of the calculation.
enum class AcKind { RL, RC, LC, RLC };
enum class AcArrangement { Series, Parallel };

// The AC quantities: the inputs (a component the circuit lacks is 0) and every result.
struct AcQuantities {
  float R = 0, L = 0, C = 0, V = 0, F = 0;
  float XL = 0, XC = 0, Z = 0, I = 0, VR = 0, VL = 0, VC = 0, IR = 0, IL = 0, IC = 0;
  float P = 0, S = 0, PF = 0, theta = 0, fr = 0;
  float X = 0;  // series RLC only: the net reactance |XL - XC|
};

// Each writes only the results of its kind, formula by formula, every result rounded to single
// precision before the next formula reads it; the other members keep what they held. Nothing is
// guarded: a zero divisor gives an infinite or undefined result, a root of a negative an undefined
// one.
void ComputeSeriesAc(AcQuantities& quantities, AcKind kind);
void ComputeParallelAc(AcQuantities& quantities, AcKind kind);

// The results of a circuit from its inputs alone, every result it does not write 0.
AcQuantities SolveAc(AcArrangement arrangement, AcKind kind, float r, float l, float c, float v, float f);

// The results window leaves a result of 0 blank (a result that is not a number is shown); it
// always shows the total current.
inline bool AcResultShown(float value) { return value != 0; }

}  // namespace drelk::solvers
