// The results screen after typed entries: the echo of the input values and every output row.
// The printed texts were worked out by hand from the formulas and the printer ranges.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <string>

#include "ac_fixture.h"
#include "support/navigation_codes.h"

namespace drelk::testing {
namespace {

using circuits::AcCircuit;
using circuits::Entry;

// Every circuit's echo and output rows are the cases tests/screens/cases/ac-*.case.

TEST_F(AcScreen, ResultWindowsFramesLabelsAndColours) {
  ASSERT_TRUE(RunCircuit(AcCircuit::SeriesRLC, "100{Enter}10m{Enter}1u{Enter}10{Enter}1k{Enter}"));
  // Input window: rows 2..8, columns 2..38, single lines in light green.
  EXPECT_EQ(Text(2, 2, 38), "┌──[ Input Values ]─────────────────┐");
  EXPECT_EQ(Text(8, 2, 38), "└───────────────────────────────────┘");
  EXPECT_EQ(Attr(2, 2), 10);
  EXPECT_EQ(Attr(8, 38), 10);
  EXPECT_EQ(Text(6, 2, 38), "│    Source Voltage..........10V    │");
  EXPECT_EQ(Attr(6, 6), 7);
  EXPECT_EQ(Attr(6, 30), 7);   // the dot before the echo
  EXPECT_EQ(Attr(6, 31), 14);  // the echo and its unit in yellow
  EXPECT_EQ(Attr(6, 33), 14);
  // Output window: rows 10..23, columns 1..40, double horizontal lines in light red.
  EXPECT_EQ(Text(10, 1, 40), "╒══[ Output Values ]═══════════════════╕");
  EXPECT_EQ(Text(23, 1, 40), "╘══════════════════════════════════════╛");
  EXPECT_EQ(Attr(10, 1), 12);
  EXPECT_EQ(Text(17, 1, 40), "│  Capacitor Voltage Drop.....  11.5V  │");
  EXPECT_EQ(Text(22, 1, 40), "│  Resonant Frequency........  1.6kHz  │");
  EXPECT_EQ(Attr(17, 4), 7);
  EXPECT_EQ(Attr(17, 30), 7);
  EXPECT_EQ(Attr(17, 31), 12);
  EXPECT_EQ(Attr(22, 30), 12);
  EXPECT_EQ(Attr(17, 38), 12);  // the window's inside, blank in the window's colours
}

// Typed texts end in column 32 (31 for the frequency), their unit after them, whatever their length.
TEST_F(AcScreen, EchoColumnsFollowTheTypedLength) {
  struct Echo {
    AcCircuit circuit;
    const char* keys;
    int row, firstColumn;
    const char* shown;  // typed text and unit
  };
  const Echo table[] = {
      {AcCircuit::SeriesRC, "2.2k{Enter}1u{Enter}10{Enter}1k{Enter}", 3, 29, "2.2kΩ"},
      {AcCircuit::SeriesRC, "33{Enter}1u{Enter}10{Enter}1k{Enter}", 3, 31, "33Ω"},
      {AcCircuit::SeriesRC, "33{Enter}1000p{Enter}10{Enter}1k{Enter}", 5, 28, "1000pF"},
      {AcCircuit::SeriesRC, "33{Enter}1u{Enter}10{Enter}5{Enter}", 7, 31, "5Hz"},
      {AcCircuit::SeriesRC, "33{Enter}1u{Enter}12.5{Enter}1k{Enter}", 6, 29, "12.5V"},
      {AcCircuit::ParallelRL, "1k{Enter}2.2m{Enter}-12{Enter}1k{Enter}", 6, 30, "-12V"},
      {AcCircuit::ParallelRL, "1k{Enter}2.2m{Enter}-12{Enter}1k{Enter}", 4, 29, "2.2mH"},
  };
  for (const Echo& e : table) {
    AcHarness h;
    ASSERT_TRUE(h.RunCircuit(e.circuit, e.keys)) << e.keys;
    EXPECT_EQ(h.Text(e.row, e.firstColumn - 1, 33), std::string(".") + e.shown) << e.keys;
    EXPECT_EQ(h.Attr(e.row, e.firstColumn), 14) << e.keys;
  }
}

// A negative voltage drives the current negative; the current printer puts it in its nano range,
// where it does not fit and is written in full after "%".
TEST_F(AcScreen, NegativeVoltageGivesNegativeCurrentsInTheRangeOfTheirMagnitude) {
  // Parallel RL, 1 kΩ and 1 H at 1 kHz: IR = -12 mA, IL = -12 / 6283.18 = -1.91 mA.
  ASSERT_TRUE(RunCircuit(AcCircuit::ParallelRL, "1k{Enter}1{Enter}-12{Enter}1k{Enter}"));
  EXPECT_EQ(Text(14, 31, 40), "-12.2mA  │");
  EXPECT_EQ(Text(15, 31, 40), "-12.0mA  │");
  EXPECT_EQ(Text(16, 31, 40), " -1.9mA  │");
}

// Series and parallel circuits share the state and the screen: rows 15..17 follow the circuit shown.
TEST_F(AcScreen, MiddleRowsFollowTheArrangement) {
  ASSERT_TRUE(RunCircuit(AcCircuit::ParallelRL, "1k{Enter}100m{Enter}24{Enter}1k{Enter}"));
  EXPECT_EQ(Text(15, 4, 19), "Resistor Current");
  ASSERT_TRUE(RunCircuit(AcCircuit::SeriesRL, "1k{Enter}1{Enter}10{Enter}159{Enter}"));
  EXPECT_EQ(Text(15, 4, 24), "Resistor Voltage Drop");
  EXPECT_EQ(Text(16, 4, 37), "Inductor Voltage Drop......   7.1V");
  EXPECT_EQ(Text(17, 4, 37), "Capacitor Voltage Drop............");
  ASSERT_TRUE(RunCircuit(AcCircuit::ParallelRC, "470{Enter}1u{Enter}5{Enter}100{Enter}"));
  EXPECT_EQ(Text(16, 4, 37), "Inductor Current..................");
  EXPECT_EQ(Text(17, 4, 37), "Capacitor Current..........  3.1mA");
}

// What the AC menu clears in between decides what the next circuit shows.
TEST_F(AcScreen, QuantitiesOfAnEarlierCircuitDoNotShowThrough) {
  ASSERT_TRUE(RunCircuit(AcCircuit::SeriesRLC, "100{Enter}10m{Enter}1u{Enter}10{Enter}1k{Enter}"));
  circuits::ClearAcMenuQuantities(state);
  // The LC circuit clears R: the resistance label stays without a value.
  ASSERT_TRUE(RunCircuit(AcCircuit::SeriesLC, "10m{Enter}1u{Enter}10{Enter}1k{Enter}"));
  EXPECT_EQ(Text(3, 6, 33), " Resistance.................");
  EXPECT_EQ(Text(15, 31, 37), ".......");
  circuits::ClearAcMenuQuantities(state);
  // The RL circuit leaves the resonant frequency at the 0 the menu gave it, and clears C and XC.
  ASSERT_TRUE(RunCircuit(AcCircuit::SeriesRL, "1k{Enter}1{Enter}10{Enter}159{Enter}"));
  EXPECT_EQ(Text(22, 30, 37), "........");
  EXPECT_EQ(Text(12, 31, 37), ".......");
  EXPECT_EQ(Text(5, 28, 33), "......");
  EXPECT_EQ(Text(17, 31, 37), ".......");
}

// Values a user can type that divide by zero: the screen still comes, with the non-finite values
// written by the printers, and the circuit hands over to the prompt.
class AcDegenerate : public AcScreen {
 protected:
  void ExpectNoRawNumbers() {
    // The values (and anything that overflows their field) stand in columns 30 onwards.
    for (int row = 11; row <= 22; ++row) {
      std::string text = Text(row, 30, 60);
      for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_EQ(text.find("inf"), std::string::npos) << session.screenText();
      EXPECT_EQ(text.find("nan"), std::string::npos) << session.screenText();
    }
  }
};

TEST_F(AcDegenerate, InputsThatDivideByZeroStillShowTheResults) {
  // R left empty: IR, P, I and S are infinite, PF is undefined, Z and the angle come out 0.
  ASSERT_TRUE(RunCircuit(AcCircuit::ParallelRL, "{Enter}100m{Enter}10{Enter}1k{Enter}"));
  EXPECT_EQ(Text(3, 28, 33), "......");
  EXPECT_EQ(Text(13, 31, 37), ".......");
  EXPECT_EQ(Text(14, 31, 37), "     ∞A");
  EXPECT_EQ(Text(15, 31, 37), "     ∞A");
  EXPECT_EQ(Text(18, 31, 37), "     ∞W");
  EXPECT_EQ(Text(20, 31, 37), "   ---%");  // undefined is not 0: shown, not left blank
  EXPECT_EQ(Text(21, 31, 37), ".......");
  EXPECT_EQ(Number(codes.promptRow), 24);
  ExpectNoRawNumbers();

  // A negative inductance: the resonant frequency is the root of a negative.
  ASSERT_TRUE(RunCircuit(AcCircuit::SeriesLC, "-.01{Enter}1u{Enter}10{Enter}1k{Enter}"));
  EXPECT_EQ(Text(4, 28, 33), ".-.01H");
  EXPECT_EQ(Text(22, 30, 37), "   ---Hz");

  ExpectNoRawNumbers();
}

}  // namespace
}  // namespace drelk::testing
