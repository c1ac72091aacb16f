#include "shell/calculators.h"

#include <algorithm>
#include <array>

namespace drelk::shell {
namespace {

using circuits::AcCircuit;
using circuits::CalcContext;
using circuits::Entry;
using Calculator = circuits::RepeatCode;
using RunFunction = void (*)(CalcContext&, CalculatorStates&, Entry);

// A calculator of a family whose procedure takes the family's state.
template <auto procedure, auto family>
void Run(CalcContext& context, CalculatorStates& states, Entry entry) {
  procedure(context, states.*family, entry);
}

// One of the eight AC circuits, which share one procedure.
template <AcCircuit circuit>
void RunAc(CalcContext& context, CalculatorStates& states, Entry entry) {
  circuits::RunAcCircuit(context, states.ac, circuit, entry);
}

struct CalculatorRow {
  Calculator calculator;
  RunFunction run;
};

constexpr auto kNetwork = &CalculatorStates::network;
constexpr auto kDc = &CalculatorStates::dc;
constexpr auto kComplex = &CalculatorStates::complex;
constexpr auto kTimeConstants = &CalculatorStates::timeConstants;

constexpr std::array kCalculators{
    CalculatorRow{Calculator::RcTimeConstants, Run<circuits::RcTimeConstant, kTimeConstants>},
    CalculatorRow{Calculator::LrTimeConstants, Run<circuits::LrTimeConstant, kTimeConstants>},
    CalculatorRow{Calculator::Superposition, Run<circuits::Superposition, kNetwork>},
    CalculatorRow{Calculator::Millman, Run<circuits::MillmanTheorem, kNetwork>},
    CalculatorRow{Calculator::Bridge, Run<circuits::BridgeCircuit, kNetwork>},
    CalculatorRow{Calculator::WyeToDelta, Run<circuits::WyeToDelta, kNetwork>},
    CalculatorRow{Calculator::DeltaToWye, Run<circuits::DeltaToWye, kNetwork>},
    CalculatorRow{Calculator::DcSeries, Run<circuits::DcSeries, kDc>},
    CalculatorRow{Calculator::DcParallel, Run<circuits::DcParallel, kDc>},
    CalculatorRow{Calculator::DcSeriesParallel, Run<circuits::DcSeriesParallel, kDc>},
    CalculatorRow{Calculator::TheveninNorton, Run<circuits::TheveninNorton, kNetwork>},
    CalculatorRow{Calculator::RectangularToPolar, Run<circuits::RectangularToPolar, kComplex>},
    CalculatorRow{Calculator::PolarToRectangular, Run<circuits::PolarToRectangular, kComplex>},
    CalculatorRow{Calculator::AcSeriesRL, RunAc<AcCircuit::SeriesRL>},
    CalculatorRow{Calculator::AcSeriesRC, RunAc<AcCircuit::SeriesRC>},
    CalculatorRow{Calculator::AcSeriesLC, RunAc<AcCircuit::SeriesLC>},
    CalculatorRow{Calculator::AcSeriesRLC, RunAc<AcCircuit::SeriesRLC>},
    CalculatorRow{Calculator::AcParallelRL, RunAc<AcCircuit::ParallelRL>},
    CalculatorRow{Calculator::AcParallelRC, RunAc<AcCircuit::ParallelRC>},
    CalculatorRow{Calculator::AcParallelLC, RunAc<AcCircuit::ParallelLC>},
    CalculatorRow{Calculator::AcParallelRLC, RunAc<AcCircuit::ParallelRLC>},
};

const CalculatorRow* FindCalculator(Calculator calculator) {
  const auto row = std::find_if(kCalculators.begin(), kCalculators.end(),
                                [&](const CalculatorRow& r) { return r.calculator == calculator; });
  return row == kCalculators.end() ? nullptr : &*row;
}

}  // namespace

bool HasCalculator(circuits::RepeatCode code) { return FindCalculator(code) != nullptr; }

void RunCalculator(Calculator calculator, CalcContext& context, CalculatorStates& states, Entry entry) {
  if (const CalculatorRow* row = FindCalculator(calculator)) row->run(context, states, entry);
}

}  // namespace drelk::shell
