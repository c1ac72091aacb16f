#include <algorithm>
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

// The count, the voltage and the first n resistors as typed.
solvers::Quantities Inputs(const DcState& s, int n) {
  solvers::Quantities q;
  q.Add("N", n, std::to_string(n));
  q.Add("V", s.voltage.value, EchoText(s.voltage.text, "V"));
  for (int i = 0; i < n; ++i) {
    q.Add("R" + std::to_string(i + 1), s.resistors[i].value, EchoText(s.resistors[i].text, "Ω"));
  }
  return q;
}

}  // namespace

solvers::Working DcSeriesWorking(const DcState& s) {
  const int n = std::clamp(s.count, 0, kMaxDcResistors);
  solvers::Quantities q = Inputs(s, n);
  AddPrinted(q, "Rtotal", s.totalResistance, units::ResistorText);
  AddPrinted(q, "IT", s.totalCurrent, units::CurrentText);
  AddPrinted(q, "PT", s.totalPower, units::WattsText);
  for (int i = 0; i < n; ++i) {
    AddPrinted(q, "VR" + std::to_string(i + 1), s.drops[i], units::VoltageText);
    AddPrinted(q, "PR" + std::to_string(i + 1), s.powers[i], units::WattsText);
  }
  return solvers::BuildWorking("dc-series", q);
}

solvers::Working DcParallelWorking(const DcState& s) {
  const int n = std::clamp(s.count, 0, kMaxDcResistors);
  solvers::Quantities q = Inputs(s, n);
  for (int i = 0; i < n; ++i) {
    AddPrinted(q, "I" + std::to_string(i + 1), s.currents[i], units::CurrentText);
    AddPrinted(q, "PR" + std::to_string(i + 1), s.powers[i], units::WattsText);
  }
  AddPrinted(q, "Rtotal", s.totalResistance, units::ResistorText);
  AddPrinted(q, "IT", s.totalCurrent, units::CurrentText);
  AddPrinted(q, "PT", s.totalPower, units::WattsText);
  return solvers::BuildWorking("dc-parallel", q);
}

solvers::Working DcSeriesParallelWorking(const DcState& s) {
  solvers::Quantities q = Inputs(s, 3);
  const SeriesParallelSolution solution =
      SolveSeriesParallel(s.voltage.value, s.resistors[0].value, s.resistors[1].value, s.resistors[2].value);
  AddPrinted(q, "Rp", solution.parallelResistance, units::ResistorText);
  AddPrinted(q, "RT", solution.totalResistance, units::ResistorText);
  AddPrinted(q, "IT", solution.current, units::CurrentText);
  AddPrinted(q, "PT", solution.power, units::WattsText);
  for (int i = 0; i < 3; ++i) {
    const std::string k = std::to_string(i + 1);
    AddPrinted(q, "VR" + k, solution.drops[i], units::VoltageText);
    AddPrinted(q, "IR" + k, solution.currents[i], units::CurrentText);
    AddPrinted(q, "PR" + k, solution.powers[i], units::WattsText);
  }
  return solvers::BuildWorking("dc-series-parallel", q);
}

}  // namespace drelk::circuits
