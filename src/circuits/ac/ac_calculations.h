#pragma once
// The AC calculations: pure arithmetic over the shared AC state, no screen.
#include "circuits/ac/ac_circuits.h"

namespace drelk::circuits {

// Each writes only the outputs of its kind, formula by formula, every result rounded to single
// precision before the next formula reads it. Nothing is guarded: a zero divisor gives an infinite
// or undefined result, a root of a negative an undefined one.
void ComputeSeriesAc(AcState& state, AcKind kind);
void ComputeParallelAc(AcState& state, AcKind kind);

}  // namespace drelk::circuits
