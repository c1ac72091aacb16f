// The workings of the two time-constant tables. Quantities: RC Vs, R, C, count and for each row
// k = 1..n tk and Vck; L/R Vs, R, L, count, Imax and for each row tk and ILk. The first row's time is the
// time constant itself.
#include <string>

#include "solvers/working_steps.h"

namespace drelk::solvers {
namespace {

// The steps of each row, '#' standing for its number.
constexpr StepFormula kRcTime{"t#", "t# = # × R × C", "# × {R} × {C}"};
constexpr StepFormula kRcVoltage{"Vc#", "Vc# = Vs × (1 - e^(-t# ÷ RC))", "{Vs} × (1 - e^(-#))"};
constexpr StepFormula kLrTime{"t#", "t# = # × L ÷ R", "# × {L} ÷ {R}"};
constexpr StepFormula kLrCurrent{"IL#", "IL# = Imax × (1 - e^(-t# × R ÷ L))", "{Imax} × (1 - e^(-#))"};

int Rows(const WorkingWriter& w) { return static_cast<int>(w.known().Value("count")); }

void CountCase(WorkingWriter& w) {
  const int n = Rows(w);
  w.Case(n == 0 ? std::string("0 time constants: the table has no rows")
                : std::to_string(n) + (n == 1 ? " time constant: one row, its time is T itself"
                                              : " time constants: one row each, t1 is T itself"));
}

}  // namespace

void RcTimeSteps(WorkingWriter& w) {
  CountCase(w);
  for (int k = 1; k <= Rows(w); ++k) w.NumberedSteps({kRcTime, kRcVoltage}, k);
}

void LrTimeSteps(WorkingWriter& w) {
  w.Step("Imax", "Imax = Vs ÷ R", "{Vs} ÷ {R}");
  CountCase(w);
  for (int k = 1; k <= Rows(w); ++k) w.NumberedSteps({kLrTime, kLrCurrent}, k);
}

}  // namespace drelk::solvers
