#pragma once
// Network analysis: Thevenin and Norton, delta-wye, bridge, Millman, superposition.
#include "circuits/context.h"
#include "circuits/network/bridge.h"
#include "circuits/network/delta_wye.h"
#include "circuits/network/millman.h"
#include "circuits/network/superposition.h"
#include "circuits/network/thevenin.h"

namespace drelk::circuits {

// The values of the network calculators, kept for the whole run.
struct NetworkState {
  TheveninState thevenin;
  DeltaWyeState deltaWye;
  BridgeState bridge;
  MillmanState millman;
  SuperpositionState superposition;
};

void TheveninNorton(CalcContext& context, NetworkState& state, Entry entry);
void DeltaToWye(CalcContext& context, NetworkState& state, Entry entry);
void WyeToDelta(CalcContext& context, NetworkState& state, Entry entry);
void BridgeCircuit(CalcContext& context, NetworkState& state, Entry entry);
void MillmanTheorem(CalcContext& context, NetworkState& state, Entry entry);
void Superposition(CalcContext& context, NetworkState& state, Entry entry);

}  // namespace drelk::circuits
