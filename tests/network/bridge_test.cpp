#include "circuits/network/bridge.h"

#include <gtest/gtest.h>

#include "network/network_fixture.h"
#include "support/navigation_codes.h"

// The screens of the results, with the sums worked by hand, are the cases
// tests/screens/cases/bridge-*.case.

namespace drelk::circuits {
namespace {

TEST(BridgeCircuit, SolutionKeepsTheIntermediateValues) {
  // Va = 9 x 2/3 = 6, Vb = 9 x 1/3 = 3, Vth = |6 - 3|; Rth = 2k||1k + 1k||2k = 4000/3;
  // IR5 = 3 / (4000/3 + 2000) = 9/10000, Vab = 1.8.
  const BridgeSolution s = SolveBridge(9, {1000, 2000, 2000, 1000, 2000});
  EXPECT_FLOAT_EQ(s.va, 6);
  EXPECT_FLOAT_EQ(s.vb, 3);
  EXPECT_FLOAT_EQ(s.vth, 3);
  EXPECT_FLOAT_EQ(s.rth, 4000.0f / 3);
  EXPECT_FLOAT_EQ(s.ir5, 0.0009f);
  EXPECT_FLOAT_EQ(s.vab, 1.8f);
  // Va below Vb: Vth stays a magnitude.
  EXPECT_FLOAT_EQ(SolveBridge(9, {2000, 1000, 1000, 2000, 2000}).vth, 3);
}

TEST(BridgeCircuit, EntryWindowAndTypedTextsOnThePicture) {
  NetworkRun calc("601{Enter}" + Keys({"600", "1k", "2.2k", "330", "47k", "4700"}));
  ASSERT_TRUE(calc.run(BridgeCircuit));
  auto& s = calc.session;
  EXPECT_EQ(calc.state.bridge.v.value, 600.0f);  // 601 was offered the field again
  EXPECT_EQ(s.text(4, 45, 62), "╒══[ Data Entry ]═");
  EXPECT_EQ(s.attribute(4, 45), 10);
  EXPECT_EQ(s.text(5, 47, 64), " Voltage (600 max)");
  EXPECT_EQ(s.attribute(5, 47), 7);
  EXPECT_EQ(s.text(5, 71, 74), "600 ");
  EXPECT_EQ(s.text(6, 45, 46) + s.text(6, 78, 78), "╞═╡");
  EXPECT_EQ(s.text(8, 45, 46) + s.text(8, 78, 78), "╞═╡");
  // The five resistances share one field; the last label stays.
  EXPECT_EQ(s.text(7, 52, 64), " R 5 in Ohms=");
  EXPECT_EQ(s.attribute(7, 52), 7);
  EXPECT_EQ(s.text(7, 66, 69), "4700");
  // On the picture: the voltage at the source and each resistance beside its resistor.
  EXPECT_EQ(s.text(13, 9, 14), "600V  ");
  EXPECT_EQ(s.text(8, 34, 39), "1kΩ   ");
  EXPECT_EQ(s.text(17, 34, 40), "2.2kΩ  ");
  EXPECT_EQ(s.text(8, 17, 22), "330Ω  ");
  EXPECT_EQ(s.text(17, 17, 22), "47kΩ  ");
  EXPECT_EQ(s.text(13, 26, 32), "4700Ω  ");
  EXPECT_EQ(s.attribute(13, 26), 15);
  EXPECT_EQ(calc.state.bridge.r[4].text, "4700");
  EXPECT_EQ(calc.state.bridge.r[1].value, 2200.0f);
}

TEST(BridgeCircuit, RepeatKeepsTheWindowAndOverwritesTheValues) {
  NetworkRun calc(Keys({"12", "1000", "1k", "1k", "2k", "100"}));
  ASSERT_TRUE(calc.run(BridgeCircuit));
  // A cell inside the window that no write touches shows whether the window is drawn again.
  calc.session.machine().video().write(pc::VideoMemory::Offset(10, 47), pc::MakeCell('W', 7));
  ASSERT_TRUE(calc.run(BridgeCircuit, Entry::Repeat, Keys({"-6", "1k", "1k", "1k", "1k", "1k"})));
  auto& s = calc.session;
  EXPECT_EQ(s.text(10, 47, 47), "W");
  EXPECT_EQ(s.text(8, 34, 40), "1kΩ    ");  // over "1000Ω  "
  EXPECT_EQ(s.text(13, 9, 14), "-6V   ");
  EXPECT_EQ(s.text(11, 8, 8) + s.text(14, 8, 8), "-+");
  EXPECT_EQ(s.text(9, 55, 67), "Vab =   0.0nV");  // now balanced
  EXPECT_EQ(s.text(10, 55, 67), "IR5 =   0.0nA");
  EXPECT_EQ(Number(calc.codes.repeatCode), 5);
}

}  // namespace
}  // namespace drelk::circuits
