#include <string>

#include "circuits/workings.h"
#include "units/display.h"

namespace drelk::circuits {

using solvers::EchoText;
using solvers::ScreenText;

solvers::Working RcTimeWorking(const TimeConstState& s) {
  solvers::Quantities q;
  q.Add("Vs", s.vs.value, EchoText(s.vs.text, "V"));
  q.Add("R", s.r.value, EchoText(s.r.text, "Ω"));
  q.Add("C", s.c.value, EchoText(s.c.text, "F"));
  q.Add("n", s.count, std::to_string(s.count));
  for (int k = 1; k <= s.count; ++k) {
    const float t = RcTime(k, s.r.value, s.c.value);
    const float vc = RcVoltage(s.vs.value, t, s.r.value, s.c.value);
    q.Add("t" + std::to_string(k), t, ScreenText(RcTimeText(t)));
    q.Add("Vc" + std::to_string(k), vc, ScreenText(units::VoltageText(vc)));
  }
  return solvers::BuildWorking("rc-time", q);
}

solvers::Working LrTimeWorking(const TimeConstState& s) {
  solvers::Quantities q;
  q.Add("Vs", s.vs.value, EchoText(s.vs.text, "V"));
  q.Add("R", s.r.value, EchoText(s.r.text, "Ω"));
  q.Add("L", s.l.value, EchoText(s.l.text, "H"));
  q.Add("n", s.count, std::to_string(s.count));
  for (int k = 1; k <= s.count; ++k) {
    const float t = LrTime(k, s.l.value, s.r.value);
    const float il = LrCurrent(s.vs.value, t, s.r.value, s.l.value);
    q.Add("t" + std::to_string(k), t, ScreenText(LrTimeText(t)));
    q.Add("IL" + std::to_string(k), il, ScreenText(units::CurrentText(il)));
  }
  return solvers::BuildWorking("lr-time", q);
}

}  // namespace drelk::circuits
