#pragma once
// Runs a network calculator on a headless machine with a key script.
#include <functional>

#include "circuits/network/network_circuits.h"
#include "support/session.h"

namespace drelk::circuits {

using NetworkCalculator = void (*)(CalcContext&, NetworkState&, Entry);

struct NetworkRun {
  testing::Session session;
  screen::ScreenLibraries libraries;
  NavigationCodes codes;
  NetworkState state;

  explicit NetworkRun(std::string_view keys = {}) : session(keys) {}

  // Runs the calculator; true when it finished before the script ran out.
  bool run(NetworkCalculator calculator, Entry entry = Entry::Full) {
    CalcContext context{session.machine(), libraries, codes};
    return session.run([&](pc::Machine&) { calculator(context, state, entry); });
  }
  // Adds keys for a further run (a Repeat).
  void type(std::string_view keys) { session.host().addKeys(keys); }
};

}  // namespace drelk::circuits
