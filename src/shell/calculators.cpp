/*
 * Maps each calculator code to two functions, one that runs the calculator and one that produces
 * its working. The procedures differ in the state they take, so small templates wrap them into two
 * common signatures that fit one table. The public functions all look a code up through
 * FindCalculator and treat an unknown one as nothing to do. Running and showing the working read
 * the same CalculatorStates, which is how a working reflects the values the last run left there.
 */
#include "shell/calculators.h"

#include <algorithm>
#include <array>

#include "circuits/workings.h"

namespace drelk::shell {
namespace {

using circuits::AcCircuit;
using circuits::CalcContext;
using circuits::Entry;
using Calculator = circuits::RepeatCode;
using RunFunction = void (*)(CalcContext&, CalculatorStates&, Entry);
using WorkingFunction = solvers::Working (*)(const CalculatorStates&);

// A calculator of a family whose procedure takes the family's state.
template <auto procedure, auto family>
void Run(CalcContext& context, CalculatorStates& states, Entry entry) {
  // The member pointer picks the family's state by reference, so what the procedure stores there
  // is still present at the next run. For DcSeries this amounts to circuits::DcSeries(context,
  // states.dc, entry).
  procedure(context, states.*family, entry);
}

// One of the eight AC circuits, which share one procedure.
template <AcCircuit circuit>
void RunAc(CalcContext& context, CalculatorStates& states, Entry entry) {
  // The circuit is a template argument because RunFunction has no parameter to carry it; each
  // circuit thus gets a function of its own.
  circuits::RunAcCircuit(context, states.ac, circuit, entry);
}

// The working of a family's calculator from the family's state.
template <auto working, auto family>
solvers::Working Work(const CalculatorStates& states) {
  // The states are const here, so a working is derived from the stored values and cannot replace
  // them.
  return working(states.*family);
}

// The counterpart of RunAc: all the circuits read states.ac, and the template argument tells
// AcWorking which one to explain.
template <AcCircuit circuit>
solvers::Working WorkAc(const CalculatorStates& states) {
  return circuits::AcWorking(states.ac, circuit);
}

// Plain function pointers suffice because everything that varies is fixed in the template
// arguments; this also lets the table be built at compile time.
struct CalculatorRow {
  Calculator calculator;
  RunFunction run;
  WorkingFunction working;
};

// Calculators that name the same constant share one state object. Superposition and Millman, for
// example, both work on states.network, so a change to that type or its values concerns both.
constexpr auto kNetwork = &CalculatorStates::network;
constexpr auto kDc = &CalculatorStates::dc;
constexpr auto kComplex = &CalculatorStates::complex;
constexpr auto kTimeConstants = &CalculatorStates::timeConstants;

// The array's size is deduced from its rows, so a new calculator needs only a row here. Rows are
// found by code and their order does not matter, but a code listed twice would only ever reach its
// first row. Both functions in a row must name the same family or AC circuit, or the working would
// explain values other than those just calculated.
constexpr std::array kCalculators{
    CalculatorRow{Calculator::RcTimeConstants, Run<circuits::RcTimeConstant, kTimeConstants>,
                  Work<circuits::RcTimeWorking, kTimeConstants>},
    CalculatorRow{Calculator::LrTimeConstants, Run<circuits::LrTimeConstant, kTimeConstants>,
                  Work<circuits::LrTimeWorking, kTimeConstants>},
    CalculatorRow{Calculator::Superposition, Run<circuits::Superposition, kNetwork>,
                  Work<circuits::SuperpositionWorking, kNetwork>},
    CalculatorRow{Calculator::Millman, Run<circuits::MillmanTheorem, kNetwork>,
                  Work<circuits::MillmanWorking, kNetwork>},
    CalculatorRow{Calculator::Bridge, Run<circuits::BridgeCircuit, kNetwork>, Work<circuits::BridgeWorking, kNetwork>},
    CalculatorRow{Calculator::WyeToDelta, Run<circuits::WyeToDelta, kNetwork>,
                  Work<circuits::WyeToDeltaWorking, kNetwork>},
    CalculatorRow{Calculator::DeltaToWye, Run<circuits::DeltaToWye, kNetwork>,
                  Work<circuits::DeltaToWyeWorking, kNetwork>},
    CalculatorRow{Calculator::DcSeries, Run<circuits::DcSeries, kDc>, Work<circuits::DcSeriesWorking, kDc>},
    CalculatorRow{Calculator::DcParallel, Run<circuits::DcParallel, kDc>, Work<circuits::DcParallelWorking, kDc>},
    CalculatorRow{Calculator::DcSeriesParallel, Run<circuits::DcSeriesParallel, kDc>,
                  Work<circuits::DcSeriesParallelWorking, kDc>},
    CalculatorRow{Calculator::TheveninNorton, Run<circuits::TheveninNorton, kNetwork>,
                  Work<circuits::TheveninWorking, kNetwork>},
    CalculatorRow{Calculator::RectangularToPolar, Run<circuits::RectangularToPolar, kComplex>,
                  Work<circuits::RectangularToPolarWorking, kComplex>},
    CalculatorRow{Calculator::PolarToRectangular, Run<circuits::PolarToRectangular, kComplex>,
                  Work<circuits::PolarToRectangularWorking, kComplex>},
    CalculatorRow{Calculator::AcSeriesRL, RunAc<AcCircuit::SeriesRL>, WorkAc<AcCircuit::SeriesRL>},
    CalculatorRow{Calculator::AcSeriesRC, RunAc<AcCircuit::SeriesRC>, WorkAc<AcCircuit::SeriesRC>},
    CalculatorRow{Calculator::AcSeriesLC, RunAc<AcCircuit::SeriesLC>, WorkAc<AcCircuit::SeriesLC>},
    CalculatorRow{Calculator::AcSeriesRLC, RunAc<AcCircuit::SeriesRLC>, WorkAc<AcCircuit::SeriesRLC>},
    CalculatorRow{Calculator::AcParallelRL, RunAc<AcCircuit::ParallelRL>, WorkAc<AcCircuit::ParallelRL>},
    CalculatorRow{Calculator::AcParallelRC, RunAc<AcCircuit::ParallelRC>, WorkAc<AcCircuit::ParallelRC>},
    CalculatorRow{Calculator::AcParallelLC, RunAc<AcCircuit::ParallelLC>, WorkAc<AcCircuit::ParallelLC>},
    CalculatorRow{Calculator::AcParallelRLC, RunAc<AcCircuit::ParallelRLC>, WorkAc<AcCircuit::ParallelRLC>},
};

// The pointer stays valid for the whole run because it leads into the constant table; nullptr
// means the code has no row, and callers must test for it.
const CalculatorRow* FindCalculator(Calculator calculator) {
  const auto row = std::find_if(kCalculators.begin(), kCalculators.end(),
                                [&](const CalculatorRow& r) { return r.calculator == calculator; });
  return row == kCalculators.end() ? nullptr : &*row;
}

}  // namespace

// App::Navigate asks this before it accepts R, so a code without a calculator is refused with the
// chime instead of leading to a step that does nothing.
bool HasCalculator(circuits::RepeatCode code) { return FindCalculator(code) != nullptr; }

// The working is built anew from the current states at each call. An empty result means that the
// code has no row, not that the calculator has no values yet.
std::optional<solvers::Working> WorkingOf(circuits::RepeatCode calculator, const CalculatorStates& states) {
  if (const CalculatorRow* row = FindCalculator(calculator)) return row->working(states);
  return std::nullopt;
}

// An unknown code returns silently with the context and states untouched, so a caller that needs
// to know must ask HasCalculator first.
void RunCalculator(Calculator calculator, CalcContext& context, CalculatorStates& states, Entry entry) {
  if (const CalculatorRow* row = FindCalculator(calculator)) row->run(context, states, entry);
}

}  // namespace drelk::shell
