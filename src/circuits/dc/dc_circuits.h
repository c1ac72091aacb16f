#pragma once
// DC circuits: series, parallel and series-parallel resistor circuits.
#include <array>

#include "circuits/context.h"
#include "units/entry.h"

namespace drelk::circuits {

struct DcState {
  int count = 0;                              // resistors in the series or parallel circuit
  units::EnteredValue voltage;
  std::array<units::EnteredValue, 5> resistors;
  float totalResistance = 0, totalCurrent = 0, totalPower = 0;
};

void DcSeries(CalcContext& context, DcState& state, Entry entry);
void DcParallel(CalcContext& context, DcState& state, Entry entry);
void DcSeriesParallel(CalcContext& context, DcState& state, Entry entry);

}  // namespace drelk::circuits
