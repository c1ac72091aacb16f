#pragma once
// One calculator on a headless machine: its state, the navigation codes it sets, and screen
// libraries that are empty (the pictures paint black), so that tests see only what the
// calculator itself writes.
#include <string>
#include <string_view>

#include "circuits/context.h"
#include "screen/image.h"
#include "support/session.h"

namespace drelk::testing {

template <typename State>
struct CalculatorRun {
  using Calculator = void (*)(circuits::CalcContext&, State&, circuits::Entry);

  explicit CalculatorRun(std::string_view keys = {}) : session(keys) {}

  // Adds keys to the script and runs the calculator; true when it finished before the script ran
  // out (false when it was still waiting for a key).
  bool run(Calculator calculator, circuits::Entry entry = circuits::Entry::Full, std::string_view keys = {}) {
    session.host().addKeys(keys);
    return session.run([&](pc::Machine& machine) {
      circuits::CalcContext context{machine, libraries, codes};
      calculator(context, state, entry);
    });
  }
  std::string text(int row, int from, int to) const { return session.text(row, from, to); }

  Session session;
  screen::ScreenLibraries libraries;
  circuits::NavigationCodes codes;
  State state;
};

}  // namespace drelk::testing
