// The workings of the eight AC circuits. Quantities: the inputs R, L, C, V, f and the results
// XL, XC, Z, I, VR, VL, VC, IR, IL, IC, P, S, PF, theta, fr, and series RLC's net reactance X.
#include "solvers/working_steps.h"

namespace drelk::solvers {
namespace {

// The steps the circuits take, each written once; a circuit's working is the list of its steps.
constexpr StepFormula kXL{"XL", "XL = 2πfL", "2π × {f} × {L}"};
constexpr StepFormula kXC{"XC", "XC = 1 ÷ (2πfC)", "1 ÷ (2π × {f} × {C})"};
// 0.159 is 1 ÷ 2π cut to three digits, so the formula gives about 0.1% less than kXC: 1µF at 1kHz
// comes to 159Ω here and 159.15Ω there. Only parallel RLC lists it.
constexpr StepFormula kParallelRlcXC{"XC", "XC = 0.159 ÷ (Cf)", "0.159 ÷ ({C} × {f})"};
constexpr StepFormula kX{"X", "X = |XL - XC|", "|{XL} - {XC}|"};
constexpr StepFormula kFr{"fr", "fr = 1 ÷ (2π√(LC))", "1 ÷ (2π × √({L} × {C}))"};
// The symbols match kFr, but the values show 1 ÷ 2π already worked out as 0.1591549.
constexpr StepFormula kParallelLcFr{"fr", "fr = 1 ÷ (2π√(LC))", "0.1591549 ÷ √({L} × {C})"};

// The brackets go round {R} because its text carries a unit, and the square must cover both: 3Ω
// and 4Ω give √((3Ω)² + (4Ω)²), which is 5Ω.
constexpr StepFormula kSeriesRlZ{"Z", "Z = √(R² + XL²)", "√(({R})² + ({XL})²)"};
constexpr StepFormula kSeriesRcZ{"Z", "Z = √(R² + XC²)", "√(({R})² + ({XC})²)"};
constexpr StepFormula kSeriesLcZ{"Z", "Z = |XL - XC|", "|{XL} - {XC}|"};
constexpr StepFormula kSeriesRlcZ{"Z", "Z = √(R² + X²)", "√(({R})² + ({X})²)"};
constexpr StepFormula kParallelRlZ{"Z", "Z = 1 ÷ √((1/R)² + (1/XL)²)", "1 ÷ √((1/{R})² + (1/{XL})²)"};
constexpr StepFormula kParallelRcZ{"Z", "Z = 1 ÷ √((1/R)² + (1/XC)²)", "1 ÷ √((1/{R})² + (1/{XC})²)"};
constexpr StepFormula kParallelLcZ{"Z", "Z = 1 ÷ |1/XL - 1/XC|", "1 ÷ |1/{XL} - 1/{XC}|"};
constexpr StepFormula kParallelRlcZ{"Z", "Z = 1 ÷ √((1/R)² + |1/XL - 1/XC|²)", "1 ÷ √((1/{R})² + |1/{XL} - 1/{XC}|²)"};

constexpr StepFormula kI{"I", "I = V ÷ Z", "{V} ÷ {Z}"};
// The two branch currents are in opposite phase, so they subtract: 3A and 1A leave 2A. The step
// needs no Z, which parallel LC lists after it.
constexpr StepFormula kParallelLcI{"I", "I = |IL - IC|", "|{IL} - {IC}|"};
constexpr StepFormula kVR{"VR", "VR = I × R", "{I} × {R}"};
constexpr StepFormula kVL{"VL", "VL = I × XL", "{I} × {XL}"};
constexpr StepFormula kVC{"VC", "VC = I × XC", "{I} × {XC}"};
constexpr StepFormula kIR{"IR", "IR = V ÷ R", "{V} ÷ {R}"};
constexpr StepFormula kIL{"IL", "IL = V ÷ XL", "{V} ÷ {XL}"};
constexpr StepFormula kIC{"IC", "IC = V ÷ XC", "{V} ÷ {XC}"};

constexpr StepFormula kSeriesP{"P", "P = I² × R", "({I})² × {R}"};
constexpr StepFormula kParallelP{"P", "P = V² ÷ R", "({V})² ÷ {R}"};
constexpr StepFormula kS{"S", "S = V × I", "{V} × {I}"};
// The factor 100 makes PF a percentage: P = 3 and S = 5 give 60.
constexpr StepFormula kPF{"PF", "PF = P × 100 ÷ S", "{P} × 100 ÷ {S}"};
// A literal 0 stands where kPF has {P}, so filling this pattern looks up no quantity P.
constexpr StepFormula kSeriesLcPF{"PF", "PF = P × 100 ÷ S", "0 × 100 ÷ {S}"};

constexpr StepFormula kSeriesRlTheta{"theta", "θ = arctan(XL ÷ R)", "arctan({XL} ÷ {R})"};
constexpr StepFormula kSeriesRcTheta{"theta", "θ = arctan(XC ÷ R)", "arctan({XC} ÷ {R})"};
constexpr StepFormula kSeriesRlcTheta{"theta", "θ = arctan(X ÷ R)", "arctan({X} ÷ {R})"};
// Parallel branches share V, so the angle comes from reactive over resistive current, where the
// series circuits divide reactance by resistance.
constexpr StepFormula kParallelRlTheta{"theta", "θ = arctan(IL ÷ IR)", "arctan({IL} ÷ {IR})"};
constexpr StepFormula kParallelRcTheta{"theta", "θ = arctan(IC ÷ IR)", "arctan({IC} ÷ {IR})"};
constexpr StepFormula kParallelRlcTheta{"theta", "θ = arctan(|IL - IC| ÷ IR)", "arctan(|{IL} - {IC}| ÷ {IR})"};
// Without a resistor the angle is a case the circuit picks, not a formula.
constexpr StepFormula kThetaOfCase{"theta", "θ", ""};

}  // namespace

void SeriesRlSteps(WorkingWriter& w) { w.Steps({kXL, kSeriesRlZ, kI, kVR, kVL, kSeriesP, kS, kPF, kSeriesRlTheta}); }

void SeriesRcSteps(WorkingWriter& w) { w.Steps({kXC, kSeriesRcZ, kI, kVC, kS, kSeriesP, kVR, kPF, kSeriesRcTheta}); }

void SeriesLcSteps(WorkingWriter& w) {
  w.Steps({kXL, kXC, kSeriesLcZ, kFr, kI, kVL, kVC});
  w.Case("P = 0: without a resistor the circuit takes no true power");
  w.Steps({kS, kSeriesLcPF});
  // The case is picked from the values, not from their rounded texts: 63.1Ω and 62.8Ω both print
  // as 63Ω, yet they still count as XL > XC.
  const double xl = w.known().Value("XL"), xc = w.known().Value("XC");
  if (xl > xc) {
    w.Case("XL > XC (f above fr): the circuit is inductive, so θ = +90°");
  } else if (xl < xc) {
    w.Case("XL < XC (f below fr): the circuit is capacitive, so θ = -90°");
  } else {
    w.Case("XL = XC: the circuit is at resonance, so θ = 0°");
  }
  // There are no values to put in, so the line gives just the text of theta; the case line before
  // it carries the reason.
  w.Step(kThetaOfCase);
}

void SeriesRlcSteps(WorkingWriter& w) {
  // X has to come before Z and theta, as both formulas put its text in.
  w.Steps({kXL, kXC, kX, kSeriesRlcZ, kI, kVC, kSeriesP, kVR, kSeriesRlcTheta, kVL, kS, kPF, kFr});
}

void ParallelRlSteps(WorkingWriter& w) {
  w.Steps({kXL, kIR, kIL, kParallelP, kParallelRlZ, kI, kS, kParallelRlTheta, kPF});
}

void ParallelRcSteps(WorkingWriter& w) {
  w.Steps({kXC, kIR, kIC, kParallelP, kParallelRcZ, kI, kS, kParallelRcTheta, kPF});
}

void ParallelLcSteps(WorkingWriter& w) {
  w.Steps({kXC, kXL, kParallelLcFr, kIL, kIC, kParallelLcI, kParallelLcZ});
  w.Case("P = 0 and PF = 0: without a resistor the circuit takes no true power");
  w.Step(kS);
  // The test is the reverse of series LC in its effect: above fr the capacitor has the smaller
  // reactance and so the larger current. Equal currents have no case of their own and fall to the
  // else branch with -90°.
  if (w.known().Value("IC") > w.known().Value("IL")) {
    w.Case("IC > IL (f above fr): the capacitor's current leads, so θ = +90°");
  } else {
    w.Case("IL ≥ IC (f at or below fr): the inductor's current lags, so θ = -90°");
  }
  w.Step(kThetaOfCase);
}

void ParallelRlcSteps(WorkingWriter& w) {
  w.Steps({kXL, kParallelRlcXC, kIL, kFr, kIC, kParallelRlcZ, kParallelP, kI, kS, kPF, kIR, kParallelRlcTheta});
}

}  // namespace drelk::solvers
