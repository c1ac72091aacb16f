// The network solvers' working: the signed values behind each abs() the screens apply, the case
// choices and the Norton currents, against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "solvers/bridge.h"
#include "solvers/millman.h"
#include "solvers/thevenin.h"

namespace drelk::solvers {
namespace {

TEST(TheveninWorking, OpposingSourcesKeepTheSignsTheScreenDrops) {
  // Opposing, V2 above V1: a1 = 6 exceeds V1, so the voltage seen by R1 is negative.
  const TheveninSolution s = SolveThevenin(3, 1000, 1000, 1000, 2, 12);
  EXPECT_FALSE(s.aiding);
  EXPECT_FLOAT_EQ(s.a1, 6);
  EXPECT_FLOAT_EQ(s.vth1Signed, -4);
  EXPECT_FLOAT_EQ(s.vth1, 4);
  EXPECT_FLOAT_EQ(s.rth1, 500);
  EXPECT_FLOAT_EQ(s.in1, 0.008f);
  EXPECT_NEAR(s.i1, 4.0 / 1500, 1e-7);
  EXPECT_EQ(s.i1Signed, -s.i1);
  EXPECT_FLOAT_EQ(s.a2, 1);
  EXPECT_FLOAT_EQ(s.vth2Signed, 11);
  EXPECT_EQ(s.i2Signed, s.i2);
  // |V1 - V2| / (R1 + R2) x R1 = 5, added to V1 since V2 is the larger.
  EXPECT_FLOAT_EQ(s.a3, 5);
  EXPECT_FALSE(s.vth3FromDifference);
  EXPECT_FLOAT_EQ(s.vth3, 7);
  EXPECT_FLOAT_EQ(s.in3, 7.0f / 500);
  EXPECT_EQ(s.i3Signed, s.i3);
  // V1 + a3 is taken without abs(): below zero, the current is negative as it stands.
  const TheveninSolution below = SolveThevenin(4, 13, 1000, 14, -479, 411);
  EXPECT_FALSE(below.vth3FromDifference);
  EXPECT_LT(below.i3, 0);
  EXPECT_EQ(below.i3Signed, below.i3);
}

TEST(TheveninWorking, AidingSourcesTakeTheSumAtTheNode) {
  const TheveninSolution s = SolveThevenin(1, 1000, 1000, 2000, 12, 6);
  EXPECT_TRUE(s.aiding);
  EXPECT_FLOAT_EQ(s.a1, 4);  // 2k / 3k x 6
  EXPECT_FLOAT_EQ(s.vth1Signed, 16);
  EXPECT_FLOAT_EQ(s.a3, 9);  // 18 / 2k x 1k
  EXPECT_FLOAT_EQ(s.vth3Signed, 3);
  EXPECT_TRUE(s.vth3FromDifference);
}

TEST(MillmanWorking, TheCurrentInR2CarriesItsDirection) {
  const MillmanSolution up = SolveMillman({4, -2, 6}, {1000, 1000, 1000});
  EXPECT_TRUE(up.railXPositive);
  EXPECT_NEAR(up.ir2Signed, (8.0 / 3 + 2) / 1000, 1e-7);
  EXPECT_EQ(up.ir2, up.ir2Signed);

  const MillmanSolution down = SolveMillman({-4, -2, -6}, {1000, 2000, 3000});
  EXPECT_FALSE(down.railXPositive);
  EXPECT_NEAR(down.vxy, -0.007 / (1.0 / 1000 + 1.0 / 2000 + 1.0 / 3000), 1e-5);
  EXPECT_LT(down.ir2Signed, 0);
  EXPECT_EQ(down.ir2, -down.ir2Signed);
  // Zero reads as the negative rail.
  EXPECT_FALSE(SolveMillman({0, 0, 0}, {1, 1, 1}).railXPositive);
}

TEST(BridgeWorking, TheSignOfVaMinusVbFollowsTheSupply) {
  for (const float v : {12.0f, -12.0f}) {
    SCOPED_TRACE(v);
    const BridgeSolution s = SolveBridge(v, {1000, 2000, 3000, 4000, 5000});
    const float sign = v > 0 ? 1.0f : -1.0f;
    EXPECT_FLOAT_EQ(s.vthSigned, sign * (36.0f / 7 - 4));
    EXPECT_FLOAT_EQ(s.vth, std::fabs(s.vthSigned));
    EXPECT_FLOAT_EQ(s.ir5Signed, sign * s.ir5);
    EXPECT_NEAR(s.ir5, (36.0 / 7 - 4) / (12000.0 / 7 + 2000.0 / 3 + 5000), 1e-9);
  }
}

}  // namespace
}  // namespace drelk::solvers
