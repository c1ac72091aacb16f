#pragma once
// The AC calculations are the solvers'; these work on the shared AC state.
#include "circuits/ac/ac_circuits.h"
#include "solvers/ac.h"

namespace drelk::circuits {

using solvers::ComputeParallelAc;
using solvers::ComputeSeriesAc;

}  // namespace drelk::circuits
