#include "solvers/ac.h"

#include <cmath>

namespace drelk::solvers {
namespace {

constexpr double kTwoPi = 6.28318;
constexpr double kOneOverTwoPi = 0.15915494;
constexpr double kOneOverTwoPiShorter = 0.1591549;  // resonance of the parallel LC circuit
constexpr double kOneOverTwoPiShortest = 0.159;     // reactance of the parallel RLC circuit
constexpr double kDegreesPerRadian = 57.29578;

// Every formula is evaluated in double and its result kept in single precision.
float Single(double value) { return static_cast<float>(value); }
double Square(double value) { return value * value; }

using Member = float AcQuantities::*;

// Series RL and RC are one circuit: the resistor in series with one reactance x (XL or XC), across
// which the drop vx (VL or VC) stands. Each result reads only the inputs and the results before it,
// so one order serves both; the series RC working lists its steps in the order that circuit's
// calculator has always taken them.
void ComputeResistorAndReactanceInSeries(AcQuantities& s, Member x, Member vx) {
  s.Z = Single(std::sqrt(Square(s.R) + Square(s.*x)));
  s.I = Single(double{s.V} / s.Z);
  s.VR = Single(double{s.I} * s.R);
  s.*vx = Single(double{s.I} * s.*x);
  s.P = Single(Square(s.I) * s.R);
  s.S = Single(double{s.V} * s.I);
  s.PF = Single(s.P * 100.0 / s.S);
  s.theta = Single(std::atan(double{s.*x} / s.R) * kDegreesPerRadian);
}

// Parallel RL and RC are one circuit: the resistor beside one reactance x (XL or XC), whose branch
// carries ix (IL or IC); the missing branch's current other and the resonance are 0.
void ComputeResistorBesideReactance(AcQuantities& s, Member x, Member ix, Member other) {
  s.IR = Single(double{s.V} / s.R);
  s.*ix = Single(double{s.V} / s.*x);
  s.P = Single(Square(s.V) / s.R);
  s.Z = Single(1.0 / std::sqrt(Square(1.0 / s.R) + Square(1.0 / s.*x)));
  s.I = Single(double{s.V} / s.Z);
  s.S = Single(double{s.V} * s.I);
  s.theta = Single(std::atan(double{s.*ix} / s.IR) * kDegreesPerRadian);
  s.PF = Single(s.P * 100.0 / s.S);
  s.*other = 0;
  s.fr = 0;
}

}  // namespace

void ComputeSeriesAc(AcQuantities& s, AcKind kind) {
  switch (kind) {
    case AcKind::RL:
      s.XL = Single(kTwoPi * s.F * s.L);
      ComputeResistorAndReactanceInSeries(s, &AcQuantities::XL, &AcQuantities::VL);
      break;
    case AcKind::RC:
      s.XC = Single(kOneOverTwoPi / (double{s.F} * s.C));
      ComputeResistorAndReactanceInSeries(s, &AcQuantities::XC, &AcQuantities::VC);
      break;
    case AcKind::LC:
      s.XL = Single(kTwoPi * s.F * s.L);
      s.XC = Single(kOneOverTwoPi / (double{s.F} * s.C));
      s.Z = Single(std::fabs(double{s.XL} - s.XC));
      s.fr = Single(kOneOverTwoPi / std::sqrt(double{s.L} * s.C));
      s.I = Single(double{s.V} / s.Z);
      s.VL = Single(double{s.I} * s.XL);
      s.VC = Single(double{s.I} * s.XC);
      s.P = 0;
      s.S = Single(double{s.V} * s.I);
      s.PF = Single(s.P * 100.0 / s.S);
      s.theta = s.XL > s.XC ? 90.0f : s.XL < s.XC ? -90.0f : 0.0f;
      break;
    case AcKind::RLC: {
      s.XL = Single(kTwoPi * s.F * s.L);
      s.XC = Single(kOneOverTwoPi / (double{s.F} * s.C));
      s.X = Single(std::fabs(double{s.XL} - s.XC));
      s.Z = Single(std::sqrt(Square(s.R) + Square(s.X)));
      s.I = Single(double{s.V} / s.Z);
      s.VC = Single(double{s.I} * s.XC);
      s.P = Single(Square(s.I) * s.R);
      s.VR = Single(double{s.I} * s.R);
      s.theta = Single(std::atan(double{s.X} / s.R) * kDegreesPerRadian);
      s.VL = Single(double{s.I} * s.XL);
      s.S = Single(double{s.V} * s.I);
      s.PF = Single(s.P * 100.0 / s.S);
      s.fr = Single(kOneOverTwoPi / std::sqrt(double{s.L} * s.C));
      break;
    }
  }
}

void ComputeParallelAc(AcQuantities& s, AcKind kind) {
  switch (kind) {
    case AcKind::RL:
      s.XL = Single(kTwoPi * s.F * s.L);
      ComputeResistorBesideReactance(s, &AcQuantities::XL, &AcQuantities::IL, &AcQuantities::IC);
      break;
    case AcKind::RC:
      s.XC = Single(kOneOverTwoPi / (double{s.F} * s.C));
      ComputeResistorBesideReactance(s, &AcQuantities::XC, &AcQuantities::IC, &AcQuantities::IL);
      break;
    case AcKind::LC:
      s.XC = Single(kOneOverTwoPi / (double{s.F} * s.C));
      s.XL = Single(kTwoPi * s.F * s.L);
      s.fr = Single(kOneOverTwoPiShorter / std::sqrt(double{s.L} * s.C));
      s.IL = Single(double{s.V} / s.XL);
      s.IC = Single(double{s.V} / s.XC);
      s.I = Single(std::sqrt(Square(double{s.IL} - s.IC)));
      s.Z = Single(1.0 / std::sqrt(Square(1.0 / s.XL - 1.0 / s.XC)));
      s.P = 0;
      s.S = Single(double{s.V} * s.I);
      s.PF = 0;
      s.IR = 0;
      s.theta = s.IC > s.IL ? 90.0f : -90.0f;
      break;
    case AcKind::RLC:
      s.XL = Single(kTwoPi * s.F * s.L);
      s.XC = Single(kOneOverTwoPiShortest / (double{s.C} * s.F));
      s.IL = Single(double{s.V} / s.XL);
      s.fr = Single(kOneOverTwoPi / std::sqrt(double{s.L} * s.C));
      s.IC = Single(double{s.V} / s.XC);
      s.Z = Single(1.0 / std::sqrt(Square(1.0 / s.R) + Square(std::fabs(1.0 / s.XL - 1.0 / s.XC))));
      s.P = Single(Square(s.V) / s.R);
      s.I = Single(double{s.V} / s.Z);
      s.S = Single(double{s.V} * s.I);
      s.PF = Single(s.P * 100.0 / s.S);
      s.IR = Single(double{s.V} / s.R);
      s.theta = Single(std::atan(std::fabs(double{s.IL} - s.IC) / s.IR) * kDegreesPerRadian);
      break;
  }
}

AcQuantities SolveAc(AcArrangement arrangement, AcKind kind, float r, float l, float c, float v, float f) {
  AcQuantities q;
  q.R = r, q.L = l, q.C = c, q.V = v, q.F = f;
  if (arrangement == AcArrangement::Series) {
    ComputeSeriesAc(q, kind);
  } else {
    ComputeParallelAc(q, kind);
  }
  return q;
}

}  // namespace drelk::solvers
