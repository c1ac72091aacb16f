#pragma once
// Network analysis: Thevenin and Norton, delta-wye, bridge, Millman, superposition.
#include "circuits/context.h"
#include "units/entry.h"

namespace drelk::circuits {

struct NetworkState {
  int selection = 0;  // Thevenin-Norton selection 1..4
};

void TheveninNorton(CalcContext& context, NetworkState& state, Entry entry);
void DeltaToWye(CalcContext& context, NetworkState& state, Entry entry);
void WyeToDelta(CalcContext& context, NetworkState& state, Entry entry);
void BridgeCircuit(CalcContext& context, NetworkState& state, Entry entry);
void MillmanTheorem(CalcContext& context, NetworkState& state, Entry entry);
void Superposition(CalcContext& context, NetworkState& state, Entry entry);

}  // namespace drelk::circuits
