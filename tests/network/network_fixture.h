#pragma once
// A network calculator on a headless machine with a key script.
#include <initializer_list>
#include <string>

#include "circuits/network/network_circuits.h"
#include "support/calculator_run.h"

namespace drelk::circuits {

using NetworkRun = testing::CalculatorRun<NetworkState>;

// The values of a data-entry window, each ended by Enter.
inline std::string Keys(std::initializer_list<const char*> values) {
  std::string keys;
  for (const char* value : values) keys += std::string(value) + "{Enter}";
  return keys;
}

}  // namespace drelk::circuits
