#include "circuits/network/millman.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "network/network_fixture.h"
#include "support/navigation_codes.h"

// The screens of the results, with the sums worked by hand, are the cases
// tests/screens/cases/millman-*.case.

namespace drelk::circuits {
namespace {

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

// The R2 arrow and IR2's label against the current in R2 worked out in the test: Vxy is the
// weighted mean of the sources; the conventional current flows up R2 from V2's + terminal when V2
// is above Vxy, and electrons the other way. Each sign of V1, V2, V3 and of Vxy - V2, and no current
// at all; one session, each run a Repeat of the one before.
TEST(MillmanTheorem, TheR2ArrowAndIR2LabelShowTheWayElectronsFlow) {
  struct Case {
    double v1, v2, v3;
  };
  std::vector<Case> cases;
  for (double s1 : {1.0, -1.0})
    for (double s2 : {1.0, -1.0})
      for (double s3 : {1.0, -1.0}) cases.push_back({4 * s1, 2 * s2, 6 * s3});
  cases.push_back({1, 9, 1});  // V2 well above the rest
  cases.push_back({-1, -9, -1});
  cases.push_back({1, 0, -1});  // Vxy = V2 = 0 reads as the negative rail, and no current flows
  cases.push_back({2, 3, 4});   // Vxy = V2 above zero: no current either
  // One ohm each, so that a Vxy equal to V2 comes out exactly in single precision too.
  const double r[3] = {1, 1, 1};

  NetworkRun calc;
  Entry entry = Entry::Full;
  std::set<std::string> seen;
  for (const Case& c : cases) {
    // A field refuses a lone "0".
    auto number = [](double x) { return x == 0 ? std::string("0.0") : std::to_string(static_cast<int>(x)); };
    ASSERT_TRUE(calc.run(MillmanTheorem, entry,
                         Keys({number(c.v1).c_str(), number(c.v2).c_str(), number(c.v3).c_str(), "1", "1", "1"})));
    entry = Entry::Repeat;
    const double vxy = (c.v1 / r[0] + c.v2 / r[1] + c.v3 / r[2]) / (1 / r[0] + 1 / r[1] + 1 / r[2]);
    const double upR2 = (c.v2 - vxy) / r[1];  // conventional, towards rail x
    const char* arrow = std::fabs(upR2) < 1e-12 ? " " : upR2 > 0 ? "↓" : "↑";
    const auto& s = calc.session;
    SCOPED_TRACE(number(c.v1) + " " + number(c.v2) + " " + number(c.v3));
    EXPECT_EQ(s.text(13, 21, 24), std::string(arrow) + "IR2");
    EXPECT_EQ(s.text(12, 51, 59), upR2 > 1e-12 ? "  IR2 = -" : "  IR2 =  ");
    seen.insert(s.text(13, 21, 21));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"↑", "↓", " "}));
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
