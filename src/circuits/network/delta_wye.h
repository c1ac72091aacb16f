#pragma once
// Delta to wye and wye to delta.
#include <array>

#include "solvers/delta_wye.h"
#include "units/entry.h"

namespace drelk::circuits {

using solvers::DeltaSides;
using solvers::DeltaToWyeArms;
using solvers::WyeArms;
using solvers::WyeToDeltaSides;

struct DeltaWyeState {
  std::array<units::EnteredValue, 3> inputs;  // R12, R13, R23 or R1, R2, R3 as typed
  WyeArms wye;
  DeltaSides delta;
};

}  // namespace drelk::circuits
