#pragma once
// Time constants: the RC and L/R tables.
#include "circuits/context.h"
#include "units/entry.h"

namespace drelk::circuits {

struct TimeConstState {
  units::EnteredValue vs, r, c, l;
  int count = 0;
};

void RcTimeConstant(CalcContext& context, TimeConstState& state, Entry entry);
void LrTimeConstant(CalcContext& context, TimeConstState& state, Entry entry);

}  // namespace drelk::circuits
