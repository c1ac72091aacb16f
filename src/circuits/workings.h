#pragma once
// The worked solution of each calculator's last result: the quantities its screen showed (the
// typed texts as echoed, the results as printed), handed to the working's steps.
#include "circuits/ac/ac_circuits.h"
#include "circuits/complex/complex_numbers.h"
#include "circuits/dc/dc_circuits.h"
#include "circuits/network/network_circuits.h"
#include "circuits/timeconst/time_constants.h"
#include "solvers/working.h"

namespace drelk::circuits {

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
