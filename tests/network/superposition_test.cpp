#include "circuits/network/superposition.h"

#include <gtest/gtest.h>

#include "network/network_fixture.h"
#include "support/navigation_codes.h"

// The screens of the results, with the sums worked by hand, are the cases
// tests/screens/cases/superposition-*.case.

namespace drelk::circuits {
namespace {

TEST(Superposition, EachSourceAloneThenTheSum) {
  // R2/(R1+R2) = 0.75 and R1/(R1+R2) = 0.25: 0.75 x 8 and 0.25 x (-2).
  const SuperpositionSolution s = SolveSuperposition(8, -2, 1000, 3000);
  EXPECT_FLOAT_EQ(s.vab1, 6);
  EXPECT_FLOAT_EQ(s.vab2, -0.5f);
  EXPECT_FLOAT_EQ(s.vab, 5.5f);
}

TEST(Superposition, EntryWindowLimitsAndTypedTexts) {
  NetworkRun calc(
      "601{Enter}"
      "600{Enter}"
      "700{Enter}" +
      Keys({"-600", "4.7k", "470"}));
  ASSERT_TRUE(calc.run(Superposition));
  auto& s = calc.session;
  EXPECT_EQ(calc.state.superposition.v1.value, 600.0f);  // 601 and 700 were offered the field again
  EXPECT_EQ(calc.state.superposition.v2.value, -600.0f);
  EXPECT_EQ(s.text(7, 39, 56), "╒══[ Data Entry ]═");
  EXPECT_EQ(s.attribute(7, 39), 10);
  EXPECT_EQ(s.text(8, 43, 67), "Source Voltage No. 1 = ± ");
  EXPECT_EQ(s.text(10, 43, 67), "Source Voltage No. 2 = ± ");
  EXPECT_EQ(s.text(12, 43, 59), "Resistor No. 1 = ");
  EXPECT_EQ(s.text(14, 43, 59), "Resistor No. 2 = ");
  EXPECT_EQ(s.attribute(8, 43), 7);
  EXPECT_EQ(s.text(8, 70, 73), "600 ");
  EXPECT_EQ(s.text(10, 70, 73), "-600");
  EXPECT_EQ(s.text(12, 62, 65), "4.7k");
  for (int row : {9, 11, 13, 15}) EXPECT_EQ(s.text(row, 39, 40) + s.text(row, 77, 77), "╞═╡") << row;
  EXPECT_EQ(s.text(16, 43, 55), "Voltage Vab =");
  EXPECT_EQ(s.attribute(16, 43), 7);
  EXPECT_EQ(s.text(4, 10, 15), "4.7kΩ ");
  EXPECT_EQ(s.text(4, 27, 32), "470Ω  ");
  EXPECT_EQ(s.attribute(4, 27), 15);
  // 470/5170 x 600 + 4700/5170 x (-600) = -490.909.
  EXPECT_EQ(s.text(16, 56, 70), " -490.909 Volts");
  EXPECT_EQ(calc.session.machine().console().foreground(), 7);
}

TEST(Superposition, RepeatKeepsTheMarksItDoesNotWrite) {
  NetworkRun calc(Keys({"10", "6", "1k", "1k"}));
  ASSERT_TRUE(calc.run(Superposition));
  // A cell inside the window that no write touches shows whether the window is drawn again.
  calc.session.machine().video().write(pc::VideoMemory::Offset(16, 74), pc::MakeCell('W', 7));
  // V2 = 0 and Vab = 0: neither gets marks
  ASSERT_TRUE(calc.run(Superposition, Entry::Repeat, Keys({"0.0", "0.0", "2k", "2k"})));
  auto& s = calc.session;
  EXPECT_EQ(s.text(16, 74, 74), "W");
  EXPECT_EQ(s.text(10, 6, 6) + s.text(12, 6, 6), "-+");
  EXPECT_EQ(s.text(10, 31, 31) + s.text(12, 31, 31), "+-");  // from the first run
  EXPECT_EQ(s.text(8, 18, 18) + s.text(10, 18, 18), "+-");   // from the first run
  EXPECT_EQ(s.text(11, 6, 9) + s.text(11, 31, 34), "  0V  0V");
  EXPECT_EQ(s.text(9, 16, 23), "  0.000V");
  EXPECT_EQ(s.text(16, 56, 70), "    0.000 Volts");
  EXPECT_EQ(s.text(4, 10, 14), "2kΩ  ");
}

}  // namespace
}  // namespace drelk::circuits
