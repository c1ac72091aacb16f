// The workings of the eight AC circuits. Quantities: the inputs R, L, C, V, f and the results
// XL, XC, Z, I, VR, VL, VC, IR, IL, IC, P, S, PF, theta, fr, and series RLC's net reactance X.
#include "solvers/working_steps.h"

namespace drelk::solvers {
namespace {

constexpr auto kXL = "XL = 2πfL";
constexpr auto kXLValues = "2π × {f} × {L}";
constexpr auto kXC = "XC = 1 ÷ (2πfC)";
constexpr auto kXCValues = "1 ÷ (2π × {f} × {C})";
constexpr auto kFr = "fr = 1 ÷ (2π√(LC))";
constexpr auto kFrValues = "1 ÷ (2π × √({L} × {C}))";

void ApparentPower(WorkingWriter& w) { w.Step("S", "S = V × I", "{V} × {I}"); }

}  // namespace

void SeriesRlSteps(WorkingWriter& w) {
  w.Step("XL", kXL, kXLValues);
  w.Step("Z", "Z = √(R² + XL²)", "√(({R})² + ({XL})²)");
  w.Step("I", "I = V ÷ Z", "{V} ÷ {Z}");
  w.Step("VR", "VR = I × R", "{I} × {R}");
  w.Step("VL", "VL = I × XL", "{I} × {XL}");
  w.Step("P", "P = I² × R", "({I})² × {R}");
  ApparentPower(w);
  w.Step("PF", "PF = P × 100 ÷ S", "{P} × 100 ÷ {S}");
  w.Step("theta", "θ = arctan(XL ÷ R)", "arctan({XL} ÷ {R})");
}

void SeriesRcSteps(WorkingWriter& w) {
  w.Step("XC", kXC, kXCValues);
  w.Step("Z", "Z = √(R² + XC²)", "√(({R})² + ({XC})²)");
  w.Step("I", "I = V ÷ Z", "{V} ÷ {Z}");
  w.Step("VC", "VC = I × XC", "{I} × {XC}");
  ApparentPower(w);
  w.Step("P", "P = I² × R", "({I})² × {R}");
  w.Step("VR", "VR = I × R", "{I} × {R}");
  w.Step("PF", "PF = P × 100 ÷ S", "{P} × 100 ÷ {S}");
  w.Step("theta", "θ = arctan(XC ÷ R)", "arctan({XC} ÷ {R})");
}

void SeriesLcSteps(WorkingWriter& w) {
  w.Step("XL", kXL, kXLValues);
  w.Step("XC", kXC, kXCValues);
  w.Step("Z", "Z = |XL - XC|", "|{XL} - {XC}|");
  w.Step("fr", kFr, kFrValues);
  w.Step("I", "I = V ÷ Z", "{V} ÷ {Z}");
  w.Step("VL", "VL = I × XL", "{I} × {XL}");
  w.Step("VC", "VC = I × XC", "{I} × {XC}");
  w.Case("P = 0: without a resistor the circuit takes no true power");
  ApparentPower(w);
  w.Step("PF", "PF = P × 100 ÷ S", "0 × 100 ÷ {S}");
  const double xl = w.known().Value("XL"), xc = w.known().Value("XC");
  if (xl > xc) {
    w.Case("XL > XC (f above fr): the circuit is inductive, so θ = +90°");
  } else if (xl < xc) {
    w.Case("XL < XC (f below fr): the circuit is capacitive, so θ = -90°");
  } else {
    w.Case("XL = XC: the circuit is at resonance, so θ = 0°");
  }
  w.Step("theta", "θ", "");
}

void SeriesRlcSteps(WorkingWriter& w) {
  w.Step("XL", kXL, kXLValues);
  w.Step("XC", kXC, kXCValues);
  w.Step("X", "X = |XL - XC|", "|{XL} - {XC}|");
  w.Step("Z", "Z = √(R² + X²)", "√(({R})² + ({X})²)");
  w.Step("I", "I = V ÷ Z", "{V} ÷ {Z}");
  w.Step("VC", "VC = I × XC", "{I} × {XC}");
  w.Step("P", "P = I² × R", "({I})² × {R}");
  w.Step("VR", "VR = I × R", "{I} × {R}");
  w.Step("theta", "θ = arctan(X ÷ R)", "arctan({X} ÷ {R})");
  w.Step("VL", "VL = I × XL", "{I} × {XL}");
  ApparentPower(w);
  w.Step("PF", "PF = P × 100 ÷ S", "{P} × 100 ÷ {S}");
  w.Step("fr", kFr, kFrValues);
}

void ParallelRlSteps(WorkingWriter& w) {
  w.Step("XL", kXL, kXLValues);
  w.Step("IR", "IR = V ÷ R", "{V} ÷ {R}");
  w.Step("IL", "IL = V ÷ XL", "{V} ÷ {XL}");
  w.Step("P", "P = V² ÷ R", "({V})² ÷ {R}");
  w.Step("Z", "Z = 1 ÷ √((1/R)² + (1/XL)²)", "1 ÷ √((1/{R})² + (1/{XL})²)");
  w.Step("I", "I = V ÷ Z", "{V} ÷ {Z}");
  ApparentPower(w);
  w.Step("theta", "θ = arctan(IL ÷ IR)", "arctan({IL} ÷ {IR})");
  w.Step("PF", "PF = P × 100 ÷ S", "{P} × 100 ÷ {S}");
}

void ParallelRcSteps(WorkingWriter& w) {
  w.Step("XC", kXC, kXCValues);
  w.Step("IR", "IR = V ÷ R", "{V} ÷ {R}");
  w.Step("IC", "IC = V ÷ XC", "{V} ÷ {XC}");
  w.Step("P", "P = V² ÷ R", "({V})² ÷ {R}");
  w.Step("Z", "Z = 1 ÷ √((1/R)² + (1/XC)²)", "1 ÷ √((1/{R})² + (1/{XC})²)");
  w.Step("I", "I = V ÷ Z", "{V} ÷ {Z}");
  ApparentPower(w);
  w.Step("theta", "θ = arctan(IC ÷ IR)", "arctan({IC} ÷ {IR})");
  w.Step("PF", "PF = P × 100 ÷ S", "{P} × 100 ÷ {S}");
}

void ParallelLcSteps(WorkingWriter& w) {
  w.Step("XC", kXC, kXCValues);
  w.Step("XL", kXL, kXLValues);
  w.Step("fr", "fr = 1 ÷ (2π√(LC))", "0.1591549 ÷ √({L} × {C})");
  w.Step("IL", "IL = V ÷ XL", "{V} ÷ {XL}");
  w.Step("IC", "IC = V ÷ XC", "{V} ÷ {XC}");
  w.Step("I", "I = |IL - IC|", "|{IL} - {IC}|");
  w.Step("Z", "Z = 1 ÷ |1/XL - 1/XC|", "1 ÷ |1/{XL} - 1/{XC}|");
  w.Case("P = 0 and PF = 0: without a resistor the circuit takes no true power");
  ApparentPower(w);
  if (w.known().Value("IC") > w.known().Value("IL")) {
    w.Case("IC > IL (f above fr): the capacitor's current leads, so θ = +90°");
  } else {
    w.Case("IL ≥ IC (f at or below fr): the inductor's current lags, so θ = -90°");
  }
  w.Step("theta", "θ", "");
}

void ParallelRlcSteps(WorkingWriter& w) {
  w.Step("XL", kXL, kXLValues);
  w.Step("XC", "XC = 0.159 ÷ (Cf)", "0.159 ÷ ({C} × {f})");
  w.Step("IL", "IL = V ÷ XL", "{V} ÷ {XL}");
  w.Step("fr", kFr, kFrValues);
  w.Step("IC", "IC = V ÷ XC", "{V} ÷ {XC}");
  w.Step("Z", "Z = 1 ÷ √((1/R)² + |1/XL - 1/XC|²)", "1 ÷ √((1/{R})² + |1/{XL} - 1/{XC}|²)");
  w.Step("P", "P = V² ÷ R", "({V})² ÷ {R}");
  w.Step("I", "I = V ÷ Z", "{V} ÷ {Z}");
  ApparentPower(w);
  w.Step("PF", "PF = P × 100 ÷ S", "{P} × 100 ÷ {S}");
  w.Step("IR", "IR = V ÷ R", "{V} ÷ {R}");
  w.Step("theta", "θ = arctan(|IL - IC| ÷ IR)", "arctan(|{IL} - {IC}| ÷ {IR})");
}

}  // namespace drelk::solvers
