// The AC formulas, without a screen. Expected values were worked out separately (by hand and with a
// single-precision recalculation of every formula step).
#include "circuits/ac/ac_calculations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace drelk::circuits {
namespace {

using Field = float AcState::*;
struct Expect {
  Field field;
  const char* name;
  float value;
};
#define Q(name) &AcState::name, #name

struct Case {
  const char* name;
  AcArrangement arrangement;
  AcKind kind;
  float R, L, C, V, F;
  std::vector<Expect> expected;
};

void Compute(AcState& s, AcArrangement arrangement, AcKind kind) {
  if (arrangement == AcArrangement::Series) {
    ComputeSeriesAc(s, kind);
  } else {
    ComputeParallelAc(s, kind);
  }
}

AcState Inputs(float R, float L, float C, float V, float F) {
  AcState s;
  s.R = R, s.L = L, s.C = C, s.V = V, s.F = F;
  return s;
}

constexpr auto S = AcArrangement::Series;
constexpr auto P = AcArrangement::Parallel;

// clang-format off
const std::vector<Case> kCases = {
    // f = 159 Hz puts XL just under 1 kΩ: I, drops and powers near 1/sqrt(2) of the resistive case.
    {"SeriesRL", S, AcKind::RL, 1000, 1, 0, 10, 159,
     {{Q(XL), 999.02563f}, {Q(Z), 1413.5248f}, {Q(I), 0.0070745135f}, {Q(VR), 7.0745134f},
      {Q(VL), 7.0676203f}, {Q(P), 0.050048742f}, {Q(S), 0.070745133f}, {Q(PF), 70.74514f},
      {Q(theta), 44.972073f}}},
    {"SeriesRC", S, AcKind::RC, 2200, 0, 1e-9f, 12.5f, 1000,
     {{Q(XC), 159154.94f}, {Q(Z), 159170.14f}, {Q(I), 7.8532321e-05f}, {Q(VC), 12.498807f},
      {Q(S), 0.00098165404f}, {Q(P), 1.3568116e-05f}, {Q(VR), 0.17277111f}, {Q(PF), 1.3821688f},
      {Q(theta), 89.208054f}}},
    {"SeriesLCCapacitive", S, AcKind::LC, 0, 0.01f, 1e-6f, 10, 1000,
     {{Q(XL), 62.831799f}, {Q(XC), 159.15494f}, {Q(Z), 96.323135f}, {Q(fr), 1591.5494f},
      {Q(I), 0.10381722f}, {Q(VL), 6.5230227f}, {Q(VC), 16.523024f}, {Q(P), 0}, {Q(S), 1.0381721f},
      {Q(PF), 0}, {Q(theta), -90}}},
    {"SeriesLCInductive", S, AcKind::LC, 0, 0.01f, 1e-6f, 10, 10000,
     {{Q(XL), 628.31799f}, {Q(XC), 15.915494f}, {Q(Z), 612.40253f}, {Q(I), 0.01632913f},
      {Q(VL), 10.259887f}, {Q(VC), 0.25988618f}, {Q(P), 0}, {Q(S), 0.16329131f}, {Q(PF), 0},
      {Q(theta), 90}}},
    {"SeriesRLC", S, AcKind::RLC, 100, 0.01f, 1e-6f, 10, 1000,
     {{Q(XL), 62.831799f}, {Q(XC), 159.15494f}, {Q(Z), 138.84576f}, {Q(I), 0.072022364f},
      {Q(VC), 11.462715f}, {Q(P), 0.51872206f}, {Q(VR), 7.2022362f}, {Q(theta), 43.927055f},
      {Q(VL), 4.5252948f}, {Q(S), 0.72022367f}, {Q(PF), 72.022354f}, {Q(fr), 1591.5494f}}},
    {"ParallelRL", P, AcKind::RL, 1000, 0.1f, 0, 24, 1000,
     {{Q(XL), 628.31799f}, {Q(IR), 0.024f}, {Q(IL), 0.038197219f}, {Q(P), 0.576f}, {Q(Z), 532.0177f},
      {Q(I), 0.04511128f}, {Q(S), 1.0826707f}, {Q(theta), 57.858116f}, {Q(PF), 53.201771f},
      {Q(IC), 0}, {Q(fr), 0}}},
    {"ParallelRC", P, AcKind::RC, 470, 0, 1e-6f, 5, 100,
     {{Q(XC), 1591.5494f}, {Q(IR), 0.010638298f}, {Q(IC), 0.0031415927f}, {Q(P), 0.05319149f},
      {Q(Z), 450.75607f}, {Q(I), 0.011092474f}, {Q(S), 0.055462368f}, {Q(theta), 16.452383f},
      {Q(PF), 95.905556f}, {Q(IL), 0}, {Q(fr), 0}}},
    // The parallel LC resonance uses 0.1591549: 1591.5491 where the other circuits give 1591.5494.
    {"ParallelLCCapacitive", P, AcKind::LC, 0, 0.01f, 1e-6f, 10, 10000,
     {{Q(XC), 15.915494f}, {Q(XL), 628.31799f}, {Q(fr), 1591.5491f}, {Q(IL), 0.015915507f},
      {Q(IC), 0.62831855f}, {Q(I), 0.61240304f}, {Q(Z), 16.329115f}, {Q(P), 0}, {Q(S), 6.1240301f},
      {Q(PF), 0}, {Q(IR), 0}, {Q(theta), 90}}},
    {"ParallelLCInductive", P, AcKind::LC, 0, 0.01f, 1e-6f, 10, 1000,
     {{Q(IL), 0.15915509f}, {Q(IC), 0.062831856f}, {Q(I), 0.096323229f}, {Q(Z), 103.81712f},
      {Q(S), 0.96323228f}, {Q(theta), -90}}},
    // The parallel RLC reactance uses 0.159: 159.0 Ω where the series circuits give 159.15 Ω.
    {"ParallelRLC", P, AcKind::RLC, 1000, 0.01f, 1e-6f, 10, 1000,
     {{Q(XL), 62.831799f}, {Q(XC), 159.0f}, {Q(IL), 0.15915509f}, {Q(fr), 1591.5494f},
      {Q(IC), 0.062893085f}, {Q(Z), 103.32711f}, {Q(P), 0.1f}, {Q(I), 0.096780024f},
      {Q(S), 0.96780026f}, {Q(PF), 10.332711f}, {Q(IR), 0.01f}, {Q(theta), 84.069206f}}},
};
// clang-format on

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class AcCalculation : public ::testing::TestWithParam<Case> {};

TEST_P(AcCalculation, GivesTheWorkedOutValues) {
  const Case& c = GetParam();
  AcState s = Inputs(c.R, c.L, c.C, c.V, c.F);
  Compute(s, c.arrangement, c.kind);
  for (const Expect& e : c.expected) {
    // Within one step of single precision: the formulas and their constants decide the last digits.
    const float step = std::nextafter(std::fabs(e.value), std::numeric_limits<float>::infinity()) - std::fabs(e.value);
    EXPECT_NEAR(s.*e.field, e.value, step) << e.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Circuits, AcCalculation, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// Each calculation writes only the outputs of its kind; the rest keep what they had (the circuit
// cleared those of its absent component before).
TEST(AcCalculation, LeavesTheOutputsOfOtherKindsAlone) {
  struct Untouched {
    AcArrangement arrangement;
    AcKind kind;
    std::vector<std::pair<Field, const char*>> fields;
  };
  // clang-format off
  const std::vector<Untouched> table = {
      {S, AcKind::RL, {{Q(XC)}, {Q(VC)}, {Q(fr)}, {Q(IR)}, {Q(IL)}, {Q(IC)}}},
      {S, AcKind::RC, {{Q(XL)}, {Q(VL)}, {Q(fr)}, {Q(IR)}, {Q(IL)}, {Q(IC)}}},
      {S, AcKind::LC, {{Q(VR)}, {Q(IR)}, {Q(IL)}, {Q(IC)}}},
      {S, AcKind::RLC, {{Q(IR)}, {Q(IL)}, {Q(IC)}}},
      {P, AcKind::RL, {{Q(XC)}, {Q(VR)}, {Q(VL)}, {Q(VC)}}},
      {P, AcKind::RC, {{Q(XL)}, {Q(VR)}, {Q(VL)}, {Q(VC)}}},
      {P, AcKind::LC, {{Q(VR)}, {Q(VL)}, {Q(VC)}}},
      {P, AcKind::RLC, {{Q(VR)}, {Q(VL)}, {Q(VC)}}},
  };
  // clang-format on
  constexpr float kMark = 12345.0f;
  for (const Untouched& row : table) {
    AcState s = Inputs(100, 0.01f, 1e-6f, 10, 1000);
    for (Field f : {&AcState::XL, &AcState::XC, &AcState::VR, &AcState::VL, &AcState::VC, &AcState::IR, &AcState::IL,
                    &AcState::IC, &AcState::fr})
      s.*f = kMark;
    Compute(s, row.arrangement, row.kind);
    for (const auto& [field, name] : row.fields) {
      EXPECT_EQ(s.*field, kMark) << name << " of kind " << static_cast<int>(row.kind)
                                 << (row.arrangement == S ? " in series" : " in parallel");
    }
  }
}

// The net reactance enters as a magnitude: XL = 2 XC and XC = 2 XL with the same R and the same
// |XL - XC| = 159.155 Ω give the same impedance, current and angle:
// Z = (100² + 159.155²)^0.5 = 187.9635 Ω, I = 53.2018 mA, θ = atan(1.59155) = 57.8581°.
TEST(AcCalculation, SeriesRlcIsSymmetricInTheNetReactance) {
  AcState inductive = Inputs(100, 0.050660634f, 1e-6f, 10, 1000);   // XL = 318.31, XC = 159.155
  AcState capacitive = Inputs(100, 0.025330317f, 5e-7f, 10, 1000);  // XL = 159.155, XC = 318.31
  ComputeSeriesAc(inductive, AcKind::RLC);
  ComputeSeriesAc(capacitive, AcKind::RLC);
  for (const AcState* s : {&inductive, &capacitive}) {
    EXPECT_NEAR(s->Z, 187.9635f, 0.001f);
    EXPECT_NEAR(s->I, 0.0532018f, 1e-6f);
    EXPECT_NEAR(s->theta, 57.8581f, 0.001f);
    EXPECT_NEAR(s->PF, 53.2018f, 0.001f);
  }
  EXPECT_NEAR(inductive.VL, 16.9345f, 0.001f);  // 53.2018 mA across 318.31 Ω
  EXPECT_NEAR(capacitive.VL, 8.4673f, 0.001f);
}

// Inputs a user can type that divide by zero or take the root of a negative: the results come out
// infinite or undefined and nothing traps.
TEST(AcCalculation, DegenerateInputsGiveInfiniteOrUndefinedValues) {
  enum class Is { Inf, NegInf, NaN, Zero, Finite };
  struct Check {
    Field field;
    const char* name;
    Is is;
  };
  struct Degenerate {
    const char* name;
    AcArrangement arrangement;
    AcKind kind;
    float R, L, C, V, F;
    std::vector<Check> checks;
  };
  // clang-format off
  const std::vector<Degenerate> table = {
      {"series RL with R and f empty", S, AcKind::RL, 0, 1, 0, 10, 0,
       {{Q(Z), Is::Zero}, {Q(I), Is::Inf}, {Q(VR), Is::NaN}, {Q(theta), Is::NaN}}},
      {"series RC at f = 0", S, AcKind::RC, 100, 0, 1e-6f, 10, 0,
       {{Q(XC), Is::Inf}, {Q(Z), Is::Inf}, {Q(I), Is::Zero}, {Q(VC), Is::NaN}, {Q(PF), Is::NaN}}},
      {"series LC with a negative inductance", S, AcKind::LC, 0, -0.01f, 1e-6f, 10, 1000,
       {{Q(fr), Is::NaN}, {Q(Z), Is::Finite}, {Q(theta), Is::Finite}}},
      {"parallel RL with R empty", P, AcKind::RL, 0, 0.1f, 0, 10, 1000,
       {{Q(IR), Is::Inf}, {Q(P), Is::Inf}, {Q(Z), Is::Zero}, {Q(I), Is::Inf}, {Q(PF), Is::NaN},
        {Q(theta), Is::Zero}}},
      {"parallel RLC at 0 V", P, AcKind::RLC, 100, 0.01f, 1e-6f, 0, 1000,
       {{Q(I), Is::Zero}, {Q(S), Is::Zero}, {Q(IR), Is::Zero}, {Q(PF), Is::NaN}, {Q(theta), Is::NaN}}},
      {"parallel RC with a negative voltage and R = 0", P, AcKind::RC, 0, 0, 1e-6f, -5, 1000,
       {{Q(IR), Is::NegInf}, {Q(I), Is::NegInf}, {Q(S), Is::Inf}, {Q(P), Is::Inf}}},
  };
  // clang-format on
  for (const Degenerate& d : table) {
    AcState s = Inputs(d.R, d.L, d.C, d.V, d.F);
    Compute(s, d.arrangement, d.kind);
    for (const Check& c : d.checks) {
      const float v = s.*c.field;
      switch (c.is) {
        case Is::Inf:
          EXPECT_TRUE(std::isinf(v) && v > 0) << d.name << ": " << c.name << " = " << v;
          break;
        case Is::NegInf:
          EXPECT_TRUE(std::isinf(v) && v < 0) << d.name << ": " << c.name << " = " << v;
          break;
        case Is::NaN:
          EXPECT_TRUE(std::isnan(v)) << d.name << ": " << c.name << " = " << v;
          break;
        case Is::Zero:
          EXPECT_EQ(v, 0.0f) << d.name << ": " << c.name;
          break;
        case Is::Finite:
          EXPECT_TRUE(std::isfinite(v)) << d.name << ": " << c.name << " = " << v;
          break;
      }
    }
  }
}

// The AC menu zeroes the voltage and the results it lists, and leaves the components, the
// frequency and the currents and apparent power for the next calculation to set.
TEST(AcMenu, ClearsItsQuantitiesOnly) {
  AcState s = Inputs(1, 2, 3, 4, 5);
  for (Field f :
       {&AcState::XL, &AcState::XC, &AcState::Z, &AcState::I, &AcState::VR, &AcState::VL, &AcState::VC, &AcState::IR,
        &AcState::IL, &AcState::IC, &AcState::P, &AcState::S, &AcState::PF, &AcState::theta, &AcState::fr})
    s.*f = 7;
  ClearAcMenuQuantities(s);
  for (auto [field, name] : std::vector<std::pair<Field, const char*>>{
           {Q(V)}, {Q(VR)}, {Q(VL)}, {Q(VC)}, {Q(Z)}, {Q(XL)}, {Q(XC)}, {Q(P)}, {Q(PF)}, {Q(theta)}, {Q(fr)}})
    EXPECT_EQ(s.*field, 0.0f) << name;
  for (auto [field, name] : std::vector<std::pair<Field, const char*>>{{Q(I)}, {Q(S)}, {Q(IR)}, {Q(IL)}, {Q(IC)}})
    EXPECT_EQ(s.*field, 7.0f) << name;
  EXPECT_EQ(s.R, 1.0f);
  EXPECT_EQ(s.L, 2.0f);
  EXPECT_EQ(s.C, 3.0f);
  EXPECT_EQ(s.F, 5.0f);
}

}  // namespace
}  // namespace drelk::circuits
