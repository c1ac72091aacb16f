#pragma once
// DC circuits: series, parallel and series-parallel resistor circuits.
// The calculations are the solvers'.
#include <array>

#include "circuits/context.h"
#include "solvers/dc.h"
#include "units/entry.h"

namespace drelk::circuits {

using solvers::AddParallelBranch;
using solvers::kMaxDcResistors;
using solvers::ParallelBranch;
using solvers::ParallelSolution;
using solvers::ParallelTotals;
using solvers::SeriesParallelSolution;
using solvers::SeriesSolution;
using solvers::SolveParallel;
using solvers::SolveSeries;
using solvers::SolveSeriesParallel;

struct DcState {
  int count = 0;  // resistors in the series or parallel circuit
  units::EnteredValue voltage;
  std::array<units::EnteredValue, kMaxDcResistors> resistors;
  float totalResistance = 0, totalCurrent = 0, totalPower = 0;
  std::array<float, kMaxDcResistors> drops{}, powers{}, currents{};  // per resistor of the last run
};

void DcSeries(CalcContext& context, DcState& state, Entry entry);
void DcParallel(CalcContext& context, DcState& state, Entry entry);
void DcSeriesParallel(CalcContext& context, DcState& state, Entry entry);

}  // namespace drelk::circuits
