#pragma once
// AC circuits: the eight series and parallel RL, RC, LC and RLC circuits.
#include "circuits/context.h"
#include "units/entry.h"

namespace drelk::circuits {

enum class AcCircuit { SeriesRL = 1, SeriesRC, SeriesLC, SeriesRLC, ParallelRL, ParallelRC, ParallelLC, ParallelRLC };

// The AC quantities, shared by the eight circuits and kept for the whole run.
struct AcState {
  units::EnteredValue r, l, c, v, f;  // typed texts and their numbers
  float R = 0, L = 0, C = 0, V = 0, F = 0;
  float XL = 0, XC = 0, Z = 0, I = 0, VR = 0, VL = 0, VC = 0, IR = 0, IL = 0, IC = 0;
  float P = 0, S = 0, PF = 0, theta = 0, fr = 0;
};

// The AC circuits menu clears V, VR, VL, VC, Z, XL, XC, P, PF, theta and fr each time it is shown.
void ClearAcMenuQuantities(AcState& state);

void RunAcCircuit(CalcContext& context, AcState& state, AcCircuit circuit, Entry entry);

}  // namespace drelk::circuits
