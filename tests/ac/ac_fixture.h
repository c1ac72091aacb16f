#pragma once
// A headless machine with the AC state, for running the circuits with typed keys.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "circuits/ac/ac_circuits.h"
#include "support/session.h"

namespace drelk::testing {

class AcHarness {
 public:
  // Runs one circuit with the keys; true when it got through to the end (the keys sufficed).
  bool RunCircuit(circuits::AcCircuit circuit, std::string_view keys, circuits::Entry entry = circuits::Entry::Full) {
    session.host().addKeys(keys);
    return session.run([&](pc::Machine&) { circuits::RunAcCircuit(context, state, circuit, entry); });
  }

  std::string Text(int row, int from, int to) const { return session.text(row, from, to); }
  int Attr(int row, int column) const { return session.attribute(row, column); }
  int Char(int row, int column) const { return session.video().characterAt(row, column); }
  // The cursor of the last frame: where the field waiting for a key is.
  const pc::CursorState& Cursor() { return session.host().lastCursor(); }

  Session session;
  screen::ScreenLibraries libraries;
  circuits::NavigationCodes codes;
  circuits::CalcContext context{session.machine(), libraries, codes};
  circuits::AcState state;
};

class AcScreen : public ::testing::Test, public AcHarness {};

}  // namespace drelk::testing
