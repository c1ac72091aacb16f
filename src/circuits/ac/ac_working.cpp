#include <array>

#include "circuits/workings.h"
#include "units/display.h"

namespace drelk::circuits {

using solvers::EchoText;
using solvers::ScreenText;

solvers::Working AcWorking(const AcState& s, AcCircuit circuit) {
  static constexpr std::array<const char*, 8> kNames{"ac-series-rl",   "ac-series-rc",   "ac-series-lc",
                                                     "ac-series-rlc",  "ac-parallel-rl", "ac-parallel-rc",
                                                     "ac-parallel-lc", "ac-parallel-rlc"};
  solvers::Quantities q;
  q.Add("R", s.R, EchoText(s.r.text, "Ω"));
  q.Add("L", s.L, EchoText(s.l.text, "H"));
  q.Add("C", s.C, EchoText(s.c.text, "F"));
  q.Add("V", s.V, EchoText(s.v.text, "V"));
  q.Add("f", s.F, EchoText(s.f.text, "Hz"));
  const auto add = [&](const char* name, float value, std::string (*printer)(float)) {
    q.Add(name, value, ScreenText(printer(value)));
  };
  add("XL", s.XL, units::ResistorText);
  add("XC", s.XC, units::ResistorText);
  add("Z", s.Z, units::ResistorText);
  add("I", s.I, units::CurrentText);
  add("VR", s.VR, units::VoltageText);
  add("VL", s.VL, units::VoltageText);
  add("VC", s.VC, units::VoltageText);
  add("IR", s.IR, units::CurrentText);
  add("IL", s.IL, units::CurrentText);
  add("IC", s.IC, units::CurrentText);
  add("P", s.P, units::WattsText);
  add("S", s.S, units::WattsText);
  add("PF", s.PF, units::PercentText);
  add("theta", s.theta, units::AngleText);
  add("fr", s.fr, units::FreqText);
  add("X", s.X, units::ResistorText);
  return solvers::BuildWorking(kNames[static_cast<std::size_t>(circuit) - 1], q);
}

}  // namespace drelk::circuits
