#include "circuits/network/millman.h"

#include <gtest/gtest.h>

#include <cmath>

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
