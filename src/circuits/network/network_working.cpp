#include <cmath>
#include <string>

#include "circuits/workings.h"
#include "units/display.h"

namespace drelk::circuits {

using solvers::EchoText;
using solvers::ScreenText;

namespace {

void AddPrinted(solvers::Quantities& q, const std::string& name, float value, std::string (*printer)(float)) {
  q.Add(name, value, ScreenText(printer(value)));
}

void AddEcho(solvers::Quantities& q, const std::string& name, const units::EnteredValue& entered, const char* unit) {
  q.Add(name, entered.value, EchoText(entered.text, unit));
}

}  // namespace

solvers::Working TheveninWorking(const NetworkState& state) {
  const TheveninState& t = state.thevenin;
  const TheveninSolution& s = t.solution;
  solvers::Quantities q;
  q.Add("Sel", s.selection, t.selection);
  AddEcho(q, "R1", t.r1, "Ω");
  AddEcho(q, "R2", t.r2, "Ω");
  AddEcho(q, "R3", t.r3, "Ω");
  AddEcho(q, "V1", t.v1, "V");
  AddEcho(q, "V2", t.v2, "V");
  AddPrinted(q, "a1", s.a1, units::VoltageText);
  AddPrinted(q, "Vth1", s.vth1, units::VoltageText);
  AddPrinted(q, "Rth1", s.rth1, units::ResistorText);
  q.Add("I1", s.i1, ScreenText(solvers::TheveninCurrentText(s.i1)));
  AddPrinted(q, "a2", s.a2, units::VoltageText);
  AddPrinted(q, "Vth2", s.vth2, units::VoltageText);
  AddPrinted(q, "Rth2", s.rth2, units::ResistorText);
  q.Add("I2", s.i2, ScreenText(solvers::TheveninCurrentText(s.i2)));
  AddPrinted(q, "a3", s.a3, units::VoltageText);
  q.Add("Vth3", s.vth3, ScreenText(solvers::TheveninVoltageText(s.vth3)));
  q.Add("Rth3", s.rth3, ScreenText(solvers::TheveninResistanceText(s.rth3)));
  q.Add("I3", s.i3, ScreenText(solvers::TheveninCurrentText(s.i3)));
  q.Add("V3FromDifference", s.vth3FromDifference ? 1 : 0, {});
  // The Norton equivalent seen by R3, which the picture does not show.
  AddPrinted(q, "IN", s.in3, units::CurrentText);
  AddPrinted(q, "RN", s.rth3, units::ResistorText);
  return solvers::BuildWorking("thevenin", q);
}

solvers::Working DeltaToWyeWorking(const NetworkState& state) {
  const DeltaWyeState& d = state.deltaWye;
  solvers::Quantities q;
  AddEcho(q, "R12", d.inputs[0], "Ω");
  AddEcho(q, "R13", d.inputs[1], "Ω");
  AddEcho(q, "R23", d.inputs[2], "Ω");
  AddPrinted(q, "S", d.wye.s, units::ResistorText);
  AddPrinted(q, "R1", d.wye.r1, units::ResistorText);
  AddPrinted(q, "R2", d.wye.r2, units::ResistorText);
  AddPrinted(q, "R3", d.wye.r3, units::ResistorText);
  return solvers::BuildWorking("delta-to-wye", q);
}

solvers::Working WyeToDeltaWorking(const NetworkState& state) {
  const DeltaWyeState& d = state.deltaWye;
  solvers::Quantities q;
  AddEcho(q, "R1", d.inputs[0], "Ω");
  AddEcho(q, "R2", d.inputs[1], "Ω");
  AddEcho(q, "R3", d.inputs[2], "Ω");
  // A product of two resistances, in square ohms with the ohm printer's prefixes.
  q.Add("P", d.delta.p, ScreenText(units::ResistorText(d.delta.p)) + "²");
  AddPrinted(q, "R12", d.delta.r12, units::ResistorText);
  AddPrinted(q, "R13", d.delta.r13, units::ResistorText);
  AddPrinted(q, "R23", d.delta.r23, units::ResistorText);
  return solvers::BuildWorking("wye-to-delta", q);
}

solvers::Working BridgeWorking(const NetworkState& state) {
  const BridgeState& b = state.bridge;
  solvers::Quantities q;
  AddEcho(q, "V", b.v, "V");
  for (int i = 0; i < 5; ++i) AddEcho(q, "R" + std::to_string(i + 1), b.r[i], "Ω");
  AddPrinted(q, "Va", b.solution.va, units::VoltageText);
  AddPrinted(q, "Vb", b.solution.vb, units::VoltageText);
  AddPrinted(q, "Vth", b.solution.vth, units::VoltageText);
  q.Add("VthSigned", b.solution.vthSigned, {});
  AddPrinted(q, "Rth", b.solution.rth, units::ResistorText);
  AddPrinted(q, "IR5", b.solution.ir5, units::CurrentText);
  AddPrinted(q, "Vab", b.solution.vab, units::VoltageText);
  return solvers::BuildWorking("bridge", q);
}

solvers::Working MillmanWorking(const NetworkState& state) {
  const MillmanState& m = state.millman;
  solvers::Quantities q;
  for (int i = 0; i < 3; ++i) AddEcho(q, "V" + std::to_string(i + 1), m.v[i], "V");
  for (int i = 0; i < 3; ++i) AddEcho(q, "R" + std::to_string(i + 1), m.r[i], "Ω");
  // The screen keeps a Vxy below 10^-12 as its magnitude; the solver gives it back signed. The
  // screen writes that sign into the label before the magnitude, so Vxy reads as it does there.
  const MillmanSolution solution =
      SolveMillman({m.v[0].value, m.v[1].value, m.v[2].value}, {m.r[0].value, m.r[1].value, m.r[2].value});
  q.Add("G", solution.g, solvers::SiemensText(solution.g));
  const bool positive = solution.railXPositive;
  const std::string vxy = ScreenText(units::VoltageText(positive ? solution.vxy : std::fabs(solution.vxy)));
  q.Add("Vxy", solution.vxy, positive ? vxy : "-" + vxy);
  AddPrinted(q, "IR2", solution.ir2, units::CurrentText);
  return solvers::BuildWorking("millman", q);
}

solvers::Working SuperpositionWorking(const NetworkState& state) {
  const SuperpositionState& s = state.superposition;
  solvers::Quantities q;
  AddEcho(q, "V1", s.v1, "V");
  AddEcho(q, "V2", s.v2, "V");
  AddEcho(q, "R1", s.r1, "Ω");
  AddEcho(q, "R2", s.r2, "Ω");
  AddPrinted(q, "Vab1", s.solution.vab1, units::VoltageText);
  AddPrinted(q, "Vab2", s.solution.vab2, units::VoltageText);
  q.Add("Vab", s.solution.vab, ScreenText(solvers::SuperpositionVoltageText(s.solution.vab)));
  return solvers::BuildWorking("superposition", q);
}

}  // namespace drelk::circuits
