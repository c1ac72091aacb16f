/*
 * Types whole key scripts into TheveninNorton on a headless machine, then checks the screen cells
 * and the state it leaves behind. A repeat run goes through the same NetworkRun, so it starts from
 * the screen and state of the run before. The rounding of currents is tested directly, without a
 * machine.
 */
#include "circuits/network/thevenin.h"

#include <gtest/gtest.h>

#include "network/network_fixture.h"
#include "support/navigation_codes.h"

// The screens of the currents, marks and arrows of each selection, worked by hand, are the cases
// tests/screens/cases/thevenin-*.case.

namespace drelk::circuits {
namespace {

// The selection key, then R1, R2, R3, V1 and V2, each ended by Enter.
std::string SelectionKeys(const char* selection, const char* r1, const char* r2, const char* r3, const char* v1,
                          const char* v2) {
  return selection + Keys({r1, r2, r3, v1, v2});
}

// The unit changes between the two cases: with R1 = 1, 999m gives 0.999 A and 998m gives 998 mA.
TEST(TheveninNorton, CurrentsFromNineHundredNinetyNineMilliampsAreShownInAmps) {
  // R2 = 0 leaves I1 = V1 / R1.
  for (auto [v1, shown] : {std::pair{"999m", "  0.999 Amps"}, std::pair{"998m", "998.00 mAmps"}}) {
    NetworkRun calc(SelectionKeys("1", "1", "0", "1", v1, "0.0"));
    ASSERT_TRUE(calc.run(TheveninNorton));
    EXPECT_EQ(calc.session.text(7, 7, 18), shown) << v1;
  }
}

// Two equal resistors in parallel halve: 198 gives 99.0, 1998 gives 999.0, and 1999 gives 999.5,
// which is shown as 1.0k.
TEST(TheveninNorton, TheveninResistanceTemplates) {
  // R1 = R2 = 2 Rth3.
  struct Case {
    const char* r;
    int column;
    const char* shown;
  };
  for (const Case& c :
       {Case{"198", 7, "Rth(3)=99.0Ω"}, Case{"1998", 6, "Rth(3)=999.0Ω"}, Case{"1999", 6, "Rth(3)= 1.0kΩ"}}) {
    NetworkRun calc(SelectionKeys("1", c.r, c.r, "1", "1", "1"));
    ASSERT_TRUE(calc.run(TheveninNorton));
    // The width is counted in code page 437, where Ω is one byte and one cell; in UTF-8 it takes
    // more bytes. Each text ends in column 18.
    const int width = static_cast<int>(pc::Utf8ToCp437(c.shown).size());
    EXPECT_EQ(calc.session.text(11, c.column, c.column + width - 1), c.shown) << c.r;
  }
}

TEST(TheveninNorton, SelectionAndVoltagesAreAskedForAgainWhenRefused) {
  // x, 5 and Enter are passed over until 2 is typed. 601 is refused for V1, so 600 takes its place
  // and 1 becomes V2.
  NetworkRun calc(
      "x5{Enter}2"
      "10{Enter}20{Enter}30{Enter}601{Enter}600{Enter}1{Enter}");
  ASSERT_TRUE(calc.run(TheveninNorton));
  EXPECT_EQ(calc.state.thevenin.selection, "2");
  EXPECT_EQ(calc.state.thevenin.v1.value, 600.0f);
  auto& s = calc.session;
  EXPECT_EQ(s.text(10, 54, 67), "Selection  [2]");
  EXPECT_EQ(s.text(4, 45, 60), "╒══[ Voltages ]═");
  EXPECT_EQ(s.text(6, 52, 69), "[1] Aiding   [+ -]");
  EXPECT_EQ(s.text(9, 52, 69), "[4] Opposing [+ +]");
  EXPECT_EQ(s.text(13, 45, 64), "╒══[ Input Values ]═");
  EXPECT_EQ(s.text(18, 50, 60), "Voltage V1=");
  EXPECT_EQ(s.text(6, 12, 15), "10Ω ");
  EXPECT_EQ(s.text(15, 12, 16), "600V ");
  EXPECT_EQ(s.text(15, 31, 33), "1V ");
}

TEST(TheveninNorton, RepeatKeepsThePictureAndTheOldArrowsWhenNoneAreDrawn) {
  NetworkRun calc(SelectionKeys("4", "1k", "1k", "2k", "12", "6"));
  ASSERT_TRUE(calc.run(TheveninNorton));
  calc.session.machine().video().write(pc::VideoMemory::Offset(1, 1), pc::MakeCell('P', 7));  // stands for the picture
  // equal currents: no arrows
  ASSERT_TRUE(calc.run(TheveninNorton, Entry::Repeat, SelectionKeys("1", "10", "20", "30", "10", "20")));
  auto& s = calc.session;
  EXPECT_EQ(s.text(1, 1, 1), "P");
  EXPECT_EQ(s.text(5, 14, 14) + s.text(5, 32, 32) + s.text(9, 21, 21), "←←↑");
  EXPECT_EQ(s.text(7, 7, 18), "  1.000 Amps");
  EXPECT_EQ(s.text(10, 54, 67), "Selection  [1]");
}

TEST(TheveninNorton, ZeroSumsShowValuesThatAreNotFinite) {
  // With all resistors zero the divisions have no finite result; the run must still finish, and
  // either text for such a value is accepted.
  NetworkRun calc(SelectionKeys("1", "0", "0", "0", "10", "10"));
  ASSERT_TRUE(calc.run(TheveninNorton));
  const std::string row7 = calc.session.text(7, 7, 18);
  EXPECT_TRUE(row7.find("---") != std::string::npos || row7.find("∞") != std::string::npos) << row7;
  EXPECT_EQ(Number(calc.codes.repeatCode), 11);
}

// EXPECT_FLOAT_EQ allows four units in the last place. Near 0.85 that is about 0.00000024, more
// than one step of the seventh place, so that case needs the exact EXPECT_EQ.
TEST(TheveninNorton, CurrentsAreRoundedToSevenPlaces) {
  EXPECT_FLOAT_EQ(RoundToSevenPlaces(0.03333333f), 0.0333333f);
  EXPECT_FLOAT_EQ(RoundToSevenPlaces(0.12345679f), 0.1234568f);
  EXPECT_FLOAT_EQ(RoundToSevenPlaces(0.12345671f), 0.1234567f);
  // 0.85000014 A: in single precision 8500001.4 + 0.5 rounds up to 8500002 before INT takes it.
  EXPECT_EQ(RoundToSevenPlaces(0.85000013f), 0.8500001f);
  // Scaling by 10000000 would give 4e38, above the largest float of about 3.4e38.
  EXPECT_FLOAT_EQ(RoundToSevenPlaces(4e31f), 4e31f);  // no overflow on the way
  EXPECT_FLOAT_EQ(RoundToSevenPlaces(0.0f), 0.0f);
}

}  // namespace
}  // namespace drelk::circuits
