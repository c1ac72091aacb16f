#include "circuits/network/millman.h"

#include <gtest/gtest.h>

#include <cmath>

#include "network/network_fixture.h"
#include "support/navigation_codes.h"

namespace drelk::circuits {
namespace {

struct Case {
  const char* name;
  std::string keys;
  const char* sourceMarks;  // upper and lower mark of branch 1, 2, 3: (15,8) (18,8) (15,19) ...
  const char* railMarks;    // (7,36) and (18,36)
  const char* vxy;          // (11,51..66): label and VOLTAGE
  const char* arrow;        // (13,21..24)
  const char* ir2;          // (12,51..66): label and CURRENT
};

TEST(MillmanTheorem, RailMarksArrowAndResultsFollowTheSignOfVxy) {
  // Worked by hand: Vxy = (V1/R1 + V2/R2 + V3/R3) / (1/R1 + 1/R2 + 1/R3), IR2 = |Vxy - V2| / R2.
  const Case cases[] = {
      // Vxy = 8/3 = 2.667 V; IR2 = 4.667 / 1k.
      {"Vxy above zero", Keys({"4", "-2", "6", "1k", "1k", "1k"}), "+--++-", "+-", "  Vxy =     2.7V", "↑IR2",
       "  IR2 =    4.7mA"},
      // Vxy = -25/3 = -8.333 V: the sign goes into the label; IR2 = 13.333 / 10.
      {"Vxy below zero", Keys({"-10", "5", "-20", "10", "10", "10"}), "-++--+", "-+", "  Vxy = -   8.3V", "↓IR2",
       "  IR2 = -   1.3A"},
      // 5/1k - 5/1k = 0 exactly: zero reads as negative.
      {"Vxy zero", Keys({"5", "0.0", "-5", "1k", "1k", "1k"}), "+-+--+", "-+", "  Vxy = -  0.0nV", "↓IR2",
       "  IR2 = -  0.0nA"},
      // Vxy = (2 + 3 + 4) / 3 = V2: no current in R2.
      {"V2 equal to Vxy", Keys({"2", "3", "4", "1", "1", "1"}), "+-+-+-", "+-", "  Vxy =     3.0V", "↑IR2",
       "  IR2 =    0.0nA"},
      // No upper limit on the voltages: Vxy = 2400 / 3 = 800, IR2 = 200 / 1.
      {"above 600 volts", Keys({"900", "600", "900", "1", "1", "1"}), "+-+-+-", "+-", "  Vxy =   800.0V", "↑IR2",
       "  IR2 =   200.0A"},
      // R1 = 0: G and V1/R1 are infinite, Vxy = inf / inf is undefined and takes the lower branch.
      {"zero branch resistance", Keys({"1", "1", "1", "0", "1", "1"}), "+-+-+-", "-+", "  Vxy = -   ---V", "↓IR2",
       "  IR2 = -   ---A"},
  };
  for (const Case& c : cases) {
    NetworkRun calc(c.keys);
    ASSERT_TRUE(calc.run(MillmanTheorem)) << c.name;
    auto& s = calc.session;
    std::string marks;
    for (int column : {8, 19, 30}) marks += s.text(15, column, column) + s.text(18, column, column);
    EXPECT_EQ(marks, c.sourceMarks) << c.name;
    EXPECT_EQ(s.attribute(15, 8), 15) << c.name;
    EXPECT_EQ(s.attribute(18, 30), 15) << c.name;
    EXPECT_EQ(s.text(7, 36, 36) + s.text(18, 36, 36), c.railMarks) << c.name;
    EXPECT_EQ(s.attribute(7, 36), 138) << c.name;
    EXPECT_EQ(s.attribute(18, 36), 138) << c.name;
    const int vxyEnd = 51 + static_cast<int>(pc::Utf8ToCp437(c.vxy).size()) - 1;
    EXPECT_EQ(s.text(11, 51, vxyEnd), c.vxy) << c.name;
    EXPECT_EQ(s.text(13, 21, 24), c.arrow) << c.name;
    for (int column = 21; column <= 24; ++column) EXPECT_EQ(s.attribute(13, column), 138) << c.name;
    const int ir2End = 51 + static_cast<int>(pc::Utf8ToCp437(c.ir2).size()) - 1;
    EXPECT_EQ(s.text(12, 51, ir2End), c.ir2) << c.name;
    EXPECT_EQ(s.attribute(11, 51), 12) << c.name;
    EXPECT_EQ(s.attribute(12, 60), 12) << c.name;
    EXPECT_EQ(Number(calc.codes.repeatCode), 4) << c.name;
    EXPECT_EQ(Number(calc.codes.lastMenu), 2) << c.name;
    EXPECT_EQ(Number(calc.codes.promptRow), 21) << c.name;
  }
}

TEST(MillmanTheorem, ANegativeVxyIsKeptAsItsMagnitudeAfterTheDisplay) {
  // Vxy = (-10 + 5 - 20) / 3 = -8.333; IR2 = |-8.333 - 5| / 10 is worked out from the signed value.
  NetworkRun calc(Keys({"-10", "5", "-20", "10", "10", "10"}));
  ASSERT_TRUE(calc.run(MillmanTheorem));
  EXPECT_NEAR(calc.state.millman.solution.vxy, 25.0 / 3, 1e-5);
  EXPECT_NEAR(calc.state.millman.solution.ir2, 40.0 / 30, 1e-6);
  // A positive Vxy stays as it is: (4 - 2 + 6) / 3.
  ASSERT_TRUE(calc.run(MillmanTheorem, Entry::Repeat, Keys({"4", "-2", "6", "1k", "1k", "1k"})));
  EXPECT_NEAR(calc.state.millman.solution.vxy, 8.0 / 3, 1e-5);
}

TEST(MillmanTheorem, TheBranchesMeetAtTenToTheMinusTwelve) {
  // The limit is the double 1e-12; the single nearest to it lies just below.
  struct Boundary {
    float vxy;
    bool positive;
  };
  for (const Boundary& c :
       {Boundary{1e-12f, false}, Boundary{std::nextafter(1e-12f, 1.0f), true}, Boundary{2e-12f, true},
        Boundary{0.0f, false}, Boundary{-0.0f, false}, Boundary{-3.0f, false}}) {
    EXPECT_EQ(MillmanRailXPositive(c.vxy), c.positive) << c.vxy;
  }
}

TEST(MillmanTheorem, EntryWindowAndTypedTextsOnThePicture) {
  NetworkRun calc(Keys({"12", "-6", "1.5", "1k", "2.2k", "470"}));
  ASSERT_TRUE(calc.run(MillmanTheorem));
  auto& s = calc.session;
  EXPECT_EQ(s.text(4, 41, 58), "╒══[ Data Entry ]═");
  EXPECT_EQ(s.attribute(4, 41), 10);
  // The three voltages share one field; the last label stays.
  EXPECT_EQ(s.text(5, 43, 55), " Voltage# 3 =");
  EXPECT_EQ(s.attribute(5, 43), 7);
  EXPECT_EQ(s.text(5, 71, 74), "1.5 ");
  EXPECT_EQ(s.text(6, 41, 42) + s.text(6, 78, 78), "╞═╡");
  EXPECT_EQ(s.text(10, 41, 42) + s.text(10, 78, 78), "╞═╡");
  EXPECT_EQ(s.text(7, 43, 56), " R 1 in Ohms =");
  EXPECT_EQ(s.text(9, 43, 56), " R 3 in Ohms =");
  EXPECT_EQ(s.text(8, 71, 74), "2.2k");
  // On the picture: each resistance above its source, each voltage beside it.
  EXPECT_EQ(s.text(10, 7, 12), "1kΩ   ");
  EXPECT_EQ(s.text(10, 18, 25), "2.2kΩ   ");
  EXPECT_EQ(s.text(10, 29, 35), "470Ω   ");
  EXPECT_EQ(s.text(17, 9, 13), "12V  ");
  EXPECT_EQ(s.text(17, 20, 24), "-6V  ");
  EXPECT_EQ(s.text(17, 31, 36), "1.5V  ");
  EXPECT_EQ(s.attribute(17, 31), 15);
  EXPECT_EQ(s.attribute(10, 29), 15);
  EXPECT_EQ(calc.state.millman.r[1].value, 2200.0f);
  EXPECT_EQ(calc.state.millman.v[1].text, "-6");
}

TEST(MillmanTheorem, RepeatKeepsTheWindowAndWritesEveryMarkAgain) {
  NetworkRun calc(Keys({"4", "-2", "6", "1k", "1k", "1k"}));
  ASSERT_TRUE(calc.run(MillmanTheorem));
  // A cell inside the window that no write touches shows whether the window is drawn again.
  calc.session.machine().video().write(pc::VideoMemory::Offset(11, 45), pc::MakeCell('W', 7));
  ASSERT_TRUE(calc.run(MillmanTheorem, Entry::Repeat, Keys({"-10", "5", "-20", "10", "10", "10"})));
  auto& s = calc.session;
  EXPECT_EQ(s.text(11, 45, 45), "W");
  EXPECT_EQ(s.text(7, 36, 36) + s.text(18, 36, 36), "-+");
  EXPECT_EQ(s.text(13, 21, 24), "↓IR2");
  EXPECT_EQ(s.text(11, 51, 66), "  Vxy = -   8.3V");
  EXPECT_EQ(s.text(15, 8, 8) + s.text(15, 19, 19) + s.text(15, 30, 30), "-+-");
  EXPECT_EQ(s.text(10, 7, 12), "10Ω   ");  // over "1kΩ   "
  EXPECT_EQ(Number(calc.codes.repeatCode), 4);
}

}  // namespace
}  // namespace drelk::circuits
