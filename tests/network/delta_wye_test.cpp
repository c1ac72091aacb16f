/*
 * Checks the conversion between delta and wye resistor networks in both directions, first as plain
 * arithmetic and then through the two keyed screens. Each screen test feeds typed resistances to a
 * NetworkRun, runs a calculator on it, then reads text and attributes back from the session by row
 * and column. The session outlives a run, so a second run on the same object starts from the
 * screen the first one left.
 */
#include "circuits/network/delta_wye.h"

#include <gtest/gtest.h>

#include "network/network_fixture.h"
#include "support/navigation_codes.h"

namespace drelk::circuits {
namespace {

// The three sides differ on purpose: a swapped pair of arms or sides would show here, while the
// equal values of the screen tests would hide it. Going back, P = R1R2 + R2R3 + R3R1 = 100, and
// each side is P over the opposite arm, so r12 = 100 / 10 = 10.
TEST(DeltaWye, ARoundTripGivesTheStartingDelta) {
  const WyeArms wye = DeltaToWyeArms(10, 20, 30);
  EXPECT_FLOAT_EQ(wye.s, 60);
  EXPECT_NEAR(wye.r1, 20.0 * 10 / 60, 1e-5);
  EXPECT_NEAR(wye.r2, 10.0 * 30 / 60, 1e-5);
  EXPECT_NEAR(wye.r3, 30.0 * 20 / 60, 1e-5);
  const DeltaSides delta = WyeToDeltaSides(wye.r1, wye.r2, wye.r3);
  EXPECT_NEAR(delta.r12, 10, 1e-4);
  EXPECT_NEAR(delta.r13, 20, 1e-4);
  EXPECT_NEAR(delta.r23, 30, 1e-4);
}

// Each arm is 30 x 30 / 90 = 10.
TEST(DeltaWye, EqualDeltaResistorsGiveAThirdOnEveryArm) {
  NetworkRun calc("30{Enter}30{Enter}30{Enter}");
  ASSERT_TRUE(calc.run(DeltaToWye));
  auto& s = calc.session;
  EXPECT_EQ(s.text(4, 21, 60), std::string() + "═══════════════════════════════════════►");
  EXPECT_EQ(s.attribute(4, 21), 4);
  EXPECT_EQ(s.attribute(4, 60), 11);
  EXPECT_EQ(s.text(9, 31, 47), "╒══[ Delta-Wye ]═");
  EXPECT_EQ(s.text(10, 34, 44), "R12 in Ohms");
  EXPECT_EQ(s.text(12, 34, 44), "R23 in Ohms");
  EXPECT_EQ(s.text(14, 33, 53), "      SOLUTIONS      ");
  EXPECT_EQ(s.attribute(14, 33), 0x70);
  EXPECT_EQ(s.text(13, 31, 31), "╞");
  // The typed texts on the delta, the results in the list and on the wye.
  EXPECT_EQ(s.text(8, 15, 18), "30Ω ");
  EXPECT_EQ(s.text(12, 7, 10), "30Ω ");
  EXPECT_EQ(s.text(12, 22, 25), "30Ω ");
  for (int row : {16, 17, 18}) EXPECT_EQ(s.text(row, 38, 48), std::string("R") + char('1' + row - 16) + " =    10Ω");
  EXPECT_EQ(s.text(8, 54, 60), "    10Ω");
  EXPECT_EQ(s.text(8, 64, 70), "    10Ω");
  EXPECT_EQ(s.text(12, 59, 65), "    10Ω");
  EXPECT_EQ(s.attribute(8, 59), 12);
  EXPECT_EQ(Number(calc.codes.repeatCode), 7);
  EXPECT_EQ(Number(calc.codes.lastMenu), 6);
  EXPECT_EQ(Number(calc.codes.promptRow), 21);
}

// P is 3 x 10 x 10 = 300, and 300 / 10 gives 30 on each side.
TEST(DeltaWye, EqualWyeArmsGiveThreeTimesOnEverySide) {
  NetworkRun calc("10{Enter}10{Enter}10{Enter}");
  ASSERT_TRUE(calc.run(WyeToDelta));
  auto& s = calc.session;
  EXPECT_EQ(s.text(4, 21, 22), "◄═");
  EXPECT_EQ(s.text(4, 60, 60), "═");
  EXPECT_EQ(s.text(9, 31, 50), "╒══[ Wye to Delta ]═");
  EXPECT_EQ(s.text(10, 34, 44), "R1 in Ohms ");
  EXPECT_EQ(s.text(8, 56, 59), "10Ω ");
  EXPECT_EQ(s.text(8, 66, 69), "10Ω ");
  EXPECT_EQ(s.text(12, 62, 65), "10Ω ");
  EXPECT_EQ(s.text(16, 37, 49), "R12 =     30Ω");
  EXPECT_EQ(s.text(18, 37, 49), "R23 =     30Ω");
  EXPECT_EQ(s.text(8, 13, 19), "    30Ω");
  EXPECT_EQ(s.text(12, 5, 11), "    30Ω");
  EXPECT_EQ(s.text(12, 20, 26), "    30Ω");
  EXPECT_EQ(Number(calc.codes.repeatCode), 6);
}

// Both runs share one session, so the arrowhead must survive the repeat while 1.0k replaces the
// earlier 10 in the same seven cells.
TEST(DeltaWye, RepeatKeepsThePictureAndDrawsTheWindowAfresh) {
  NetworkRun calc("30{Enter}30{Enter}30{Enter}");
  ASSERT_TRUE(calc.run(DeltaToWye));
  ASSERT_TRUE(calc.run(DeltaToWye, Entry::Repeat, "3k{Enter}3k{Enter}3k{Enter}"));
  auto& s = calc.session;
  EXPECT_EQ(s.text(4, 60, 60), "►");
  EXPECT_EQ(s.text(8, 15, 18), "3kΩ ");
  EXPECT_EQ(s.text(8, 54, 60), "  1.0kΩ");
  EXPECT_EQ(s.text(16, 38, 48), "R1 =  1.0kΩ");
}

TEST(DeltaWye, ZeroDivisorsShowValuesThatAreNotFinite) {
  NetworkRun calc("0{Enter}0{Enter}0{Enter}");
  ASSERT_TRUE(calc.run(DeltaToWye));
  // The sum of the sides is 0, so the arm is 0 / 0, not a number, and shows as dashes rather than
  // infinity.
  EXPECT_EQ(calc.session.text(16, 42, 48), "   ---Ω");
  NetworkRun wye("1{Enter}1{Enter}0{Enter}");
  ASSERT_TRUE(wye.run(WyeToDelta));
  EXPECT_EQ(wye.session.text(16, 43, 49), "     ∞Ω");  // P / R3 = 1 / 0
}

}  // namespace
}  // namespace drelk::circuits
