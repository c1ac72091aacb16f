#pragma once
// The worked solution of each calculator's last result: the quantities its screen showed (the
// typed texts as echoed, the results as printed), handed to the working's steps.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "circuits/ac/ac_circuits.h"
#include "circuits/complex/complex_numbers.h"
#include "circuits/dc/dc_circuits.h"
#include "circuits/network/network_circuits.h"
#include "circuits/timeconst/time_constants.h"
#include "solvers/calculator_table.h"
#include "solvers/working.h"

namespace drelk::circuits {

// A field's text as typed (CP437) and the number it read.
struct TypedValue {
  std::string text;
  float value = 0;
};
inline TypedValue Typed(const units::EnteredValue& entered) { return {entered.text, entered.value}; }

// The working of the calculator of that command-line name, from the values its fields hold: typed
// gives each input of the table by its name.
template <typename Lookup>
solvers::Working WorkingFromFields(std::string_view calculator, Lookup typed) {
  const solvers::Calculator* table = solvers::FindCalculator(calculator);
  if (table == nullptr) throw std::out_of_range("no calculator " + std::string(calculator));
  std::vector<std::string> texts;
  std::vector<float> values;
  for (const solvers::InputSpec& input : table->inputs) {
    TypedValue field = typed(input.name);
    texts.push_back(std::move(field.text));
    values.push_back(field.value);
  }
  return solvers::WorkingOf(*table, texts, values);
}

solvers::Working AcWorking(const AcState& state, AcCircuit circuit);
solvers::Working RectangularToPolarWorking(const ComplexState& state);
solvers::Working PolarToRectangularWorking(const ComplexState& state);
solvers::Working DcSeriesWorking(const DcState& state);
solvers::Working DcParallelWorking(const DcState& state);
solvers::Working DcSeriesParallelWorking(const DcState& state);
solvers::Working TheveninWorking(const NetworkState& state);
solvers::Working DeltaToWyeWorking(const NetworkState& state);
solvers::Working WyeToDeltaWorking(const NetworkState& state);
solvers::Working BridgeWorking(const NetworkState& state);
solvers::Working MillmanWorking(const NetworkState& state);
solvers::Working SuperpositionWorking(const NetworkState& state);
solvers::Working RcTimeWorking(const TimeConstState& state);
solvers::Working LrTimeWorking(const TimeConstState& state);

}  // namespace drelk::circuits
