#pragma once
// Time constants: the RC and L/R tables.
#include "circuits/context.h"
#include "solvers/time_constants.h"
#include "units/entry.h"

namespace drelk::circuits {

// The values of the two calculators, kept for the whole run.
struct TimeConstState {
  units::EnteredValue vs, r, c, l;
  int count = 0;  // time constants in the table, 0..10
};

void RcTimeConstant(CalcContext& context, TimeConstState& state, Entry entry);
void LrTimeConstant(CalcContext& context, TimeConstState& state, Entry entry);

using solvers::CountFromText;
using solvers::LrCurrent;
using solvers::LrTime;
using solvers::LrTimeText;
using solvers::RcTime;
using solvers::RcTimeText;
using solvers::RcVoltage;
using solvers::TableKind;

}  // namespace drelk::circuits
