#include "circuits/network/bridge.h"

#include <gtest/gtest.h>

#include "network/network_fixture.h"
#include "support/navigation_codes.h"

namespace drelk::circuits {
namespace {

struct Case {
  const char* name;
  std::string keys;
  const char* upperMark;  // (11,8)
  const char* lowerMark;  // (14,8)
  const char* vab;        // (9,61..67)
  const char* ir5;        // (10,61..67)
};

TEST(BridgeCircuit, ResultsAndSourceMarks) {
  // Worked by hand: Va = R3/(R3+R4) V, Vb = R1/(R1+R2) V, Rth = R3||R4 + R1||R2.
  const Case cases[] = {
      // Va = 4, Vb = 6, Vth = 2, Rth = 666.7 + 500; IR5 = 2 / 1266.7 = 1.579 mA, Vab = 157.9 mV.
      {"unbalanced", Keys({"12", "1k", "1k", "1k", "2k", "100"}), "+", "-", "157.9mV", "  1.6mA"},
      // The same bridge on -12 V: the marks swap, Vth is a magnitude so the results stay.
      {"negative supply", Keys({"-12", "1k", "1k", "1k", "2k", "100"}), "-", "+", "157.9mV", "  1.6mA"},
      // R3/(R3+R4) = R1/(R1+R2) = 1/3: Vth = 0.
      {"balanced", Keys({"10", "1k", "2k", "470", "940", "1k"}), "+", "-", "  0.0nV", "  0.0nA"},
      // Va = 75, Vb = 25, Vth = 50, Rth = 7.5 + 7.5; IR5 = 50 / 20 = 2.5 A, Vab = 12.5 V.
      {"amperes", Keys({"100", "10", "30", "30", "10", "5"}), "+", "-", "  12.5V", "   2.5A"},
      // R3 = 0 and R2 = 0: Va = 0, Vb = V, Rth = 0, and R5 = 0 leaves IR5 = 5 / 0 and Vab = inf x 0.
      {"zero loop resistance", Keys({"5", "1", "0.0", "0.0", "1", "0.0"}), "+", "-", "   ---V", "     ∞A"},
  };
  for (const Case& c : cases) {
    NetworkRun calc(c.keys);
    ASSERT_TRUE(calc.run(BridgeCircuit)) << c.name;
    auto& s = calc.session;
    EXPECT_EQ(s.text(11, 8, 8), c.upperMark) << c.name;
    EXPECT_EQ(s.text(14, 8, 8), c.lowerMark) << c.name;
    EXPECT_EQ(s.attribute(11, 8), 15) << c.name;
    EXPECT_EQ(s.attribute(14, 8), 15) << c.name;
    EXPECT_EQ(s.text(9, 55, 67), std::string("Vab = ") + c.vab) << c.name;
    EXPECT_EQ(s.text(10, 55, 67), std::string("IR5 = ") + c.ir5) << c.name;
    EXPECT_EQ(s.attribute(9, 55), 12) << c.name;
    EXPECT_EQ(s.attribute(10, 61), 12) << c.name;
    EXPECT_EQ(Number(calc.codes.repeatCode), 5) << c.name;
    EXPECT_EQ(Number(calc.codes.lastMenu), 2) << c.name;
    EXPECT_EQ(Number(calc.codes.promptRow), 21) << c.name;
  }
}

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
