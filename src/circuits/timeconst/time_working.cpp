#include <string>

#include "circuits/workings.h"
#include "units/display.h"

namespace drelk::circuits {

using solvers::EchoText;
using solvers::ScreenText;

namespace {

// The typed values and every row of the table, its time through the table's ladder and its value
// through the printer of its unit.
solvers::Quantities TableQuantities(const TimeConstState& s, const units::EnteredValue& part, const char* unit,
                                    const solvers::TimeConstantTable& table, const char* value,
                                    std::string (*timeText)(float), std::string (*valueText)(float)) {
  solvers::Quantities q;
  q.Add("Vs", s.vs.value, EchoText(s.vs.text, "V"));
  q.Add("R", s.r.value, EchoText(s.r.text, "Ω"));
  q.Add(unit[0] == 'F' ? "C" : "L", part.value, EchoText(part.text, unit));
  q.Add("n", table.count, std::to_string(table.count));
  q.Add("Imax", table.imax, ScreenText(units::CurrentText(table.imax)));
  for (int k = 1; k <= table.count; ++k) {
    const float t = table.times[static_cast<std::size_t>(k - 1)];
    const float y = table.values[static_cast<std::size_t>(k - 1)];
    q.Add("t" + std::to_string(k), t, ScreenText(timeText(t)));
    q.Add(value + std::to_string(k), y, ScreenText(valueText(y)));
  }
  return q;
}

}  // namespace

solvers::Working RcTimeWorking(const TimeConstState& s) {
  const auto table = solvers::SolveRcTable(s.vs.value, s.r.value, s.c.value, s.count);
  return solvers::BuildWorking("rc-time",
                               TableQuantities(s, s.c, "F", table, "Vc", solvers::RcTimeText, units::VoltageText));
}

solvers::Working LrTimeWorking(const TimeConstState& s) {
  const auto table = solvers::SolveLrTable(s.vs.value, s.r.value, s.l.value, s.count);
  return solvers::BuildWorking("lr-time",
                               TableQuantities(s, s.l, "H", table, "IL", solvers::LrTimeText, units::CurrentText));
}

}  // namespace drelk::circuits
