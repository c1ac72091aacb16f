#pragma once
// The 21 calculators as one table: each is named by its repeat code and runs on its family's state.
#include <optional>

#include "circuits/ac/ac_circuits.h"
#include "circuits/complex/complex_numbers.h"
#include "circuits/context.h"
#include "circuits/dc/dc_circuits.h"
#include "circuits/network/network_circuits.h"
#include "circuits/timeconst/time_constants.h"
#include "solvers/working.h"

namespace drelk::shell {

// Each calculator family's values, which live for the run (a Repeat relies on them).
struct CalculatorStates {
  circuits::AcState ac;
  circuits::ComplexState complex;
  circuits::DcState dc;
  circuits::NetworkState network;
  circuits::TimeConstState timeConstants;
};

// Whether a repeat code names a calculator (14 names none, nor does 0, before any calculator has
// run).
bool HasCalculator(circuits::RepeatCode code);

// The worked solution of the last result of the calculator a repeat code names; none for a code
// that no calculator has.
std::optional<solvers::Working> WorkingOf(circuits::RepeatCode calculator, const CalculatorStates& states);

// Runs the calculator that a repeat code names on its family's state.
void RunCalculator(circuits::RepeatCode calculator, circuits::CalcContext& context, CalculatorStates& states,
                   circuits::Entry entry);

}  // namespace drelk::shell
