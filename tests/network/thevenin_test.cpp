#include "circuits/network/thevenin.h"

#include <gtest/gtest.h>

#include "network/network_fixture.h"
#include "support/navigation_codes.h"

namespace drelk::circuits {
namespace {

// The selection key, then R1, R2, R3, V1 and V2, each ended by Enter.
std::string SelectionKeys(const char* selection, const char* r1, const char* r2, const char* r3, const char* v1,
                          const char* v2) {
  return selection + Keys({r1, r2, r3, v1, v2});
}

struct Expected {
  const char* name;
  std::string keys;
  const char* i1;  // the 12 cells from (7,7), (7,25) and (11,24)
  const char* i2;
  const char* i3;
  const char* marks;   // row 13 at columns 11, 16, 30, 35
  const char* arrows;  // (5,14), (5,32), (9,21); blank when none are drawn
  const char* vth;     // from (9,6)
  int rthColumn;
  const char* rth;
};

TEST(TheveninNorton, EachSelectionShowsItsCurrentsMarksAndArrows) {
  // Worked by hand from the aiding and opposing formulas.
  const Expected cases[] = {
      // Aiding: I1 = 22/22 = 1 A and I2 = 27.5/27.5 = 1 A are equal, so no arrows; Vth3 = |10 - 10| = 0.
      {"aiding, equal currents", SelectionKeys("1", "10", "20", "30", "10", "20"), "  1.000 Amps", "  1.000 Amps",
       "  0.00 mAmps", "+-+-", "   ", "Vth(3)=  0.0V", 7, "Rth(3)= 6.7Ω"},
      // Opposing with V1 = V2: a3 = 0, Vth3 = 10; I1 = I2 = 5/150, I3 = 10/150 > I1: set D.
      {"opposing, V1 = V2", SelectionKeys("3", "100", "100", "100", "10", "10"), " 33.33 mAmps", " 33.33 mAmps",
       " 66.67 mAmps", "-++-", "→←↓", "Vth(3)= 10.0V", 7, "Rth(3)=50.0Ω"},
      // Opposing: I1 = 8/1666.7 = 4.8 mA, I2 = 2/1666.7 = 1.2 mA, I3 = 9/2500 = 3.6 mA; I1 > I3: set B.
      {"opposing, I1 > I3", SelectionKeys("4", "1k", "1k", "2k", "12", "6"), "  4.80 mAmps", "  1.20 mAmps",
       "  3.60 mAmps", "+--+", "←←↑", "Vth(3)=  9.0V", 6, "Rth(3)=500.0Ω"},
      // Equal resistors of 100 Ω: every Rth is 50 Ω and every a is half the other source.
      // Aiding: I1 = (10 + 10)/150, I2 = (20 + 5)/150, I3 = |10 - 15|/150; I2 > I1: set B, R3 down.
      {"aiding [1], I2 > I1", SelectionKeys("1", "100", "100", "100", "10", "20"), "133.33 mAmps", "166.67 mAmps",
       " 33.33 mAmps", "+-+-", "←←↓", "Vth(3)=  5.0V", 7, "Rth(3)=50.0Ω"},
      // I1 = (20 + 5)/150 > I2 = (10 + 10)/150: still set B, R3 up.
      {"aiding [1], I1 > I2", SelectionKeys("1", "100", "100", "100", "20", "10"), "166.67 mAmps", "133.33 mAmps",
       " 33.33 mAmps", "+-+-", "←←↑", "Vth(3)=  5.0V", 7, "Rth(3)=50.0Ω"},
      // The same currents under [2]: set A, R3 up when I2 > I1 and down when I1 > I2.
      {"aiding [2], I2 > I1", SelectionKeys("2", "100", "100", "100", "10", "20"), "133.33 mAmps", "166.67 mAmps",
       " 33.33 mAmps", "-+-+", "→→↑", "Vth(3)=  5.0V", 7, "Rth(3)=50.0Ω"},
      {"aiding [2], I1 > I2", SelectionKeys("2", "100", "100", "100", "20", "10"), "166.67 mAmps", "133.33 mAmps",
       " 33.33 mAmps", "-+-+", "→→↓", "Vth(3)=  5.0V", 7, "Rth(3)=50.0Ω"},
      // Opposing with V2 > V1: a3 = |4 - 10|/200 x 100 = 3 and Vth3 = V1 + a3 = 7;
      // I1 = |4 - 5|/150, I2 = |10 - 2|/150, I3 = 7/150 > I1: set D.
      {"opposing, V2 > V1", SelectionKeys("3", "100", "100", "100", "4", "10"), "  6.67 mAmps", " 53.33 mAmps",
       " 46.67 mAmps", "-++-", "→←↓", "Vth(3)=  7.0V", 7, "Rth(3)=50.0Ω"},
      // The 1k/1k/2k network of the [4] case under [3]: I1 = 4.8 mA > I3 = 3.6 mA: set A, and I1 > I2.
      {"opposing [3], I1 > I3", SelectionKeys("3", "1k", "1k", "2k", "12", "6"), "  4.80 mAmps", "  1.20 mAmps",
       "  3.60 mAmps", "-++-", "→→↓", "Vth(3)=  9.0V", 6, "Rth(3)=500.0Ω"},
      // The V1 = V2 network under [4]: I3 = 10/150 > I1 = 5/150: set C.
      {"opposing [4], I3 > I1", SelectionKeys("4", "100", "100", "100", "10", "10"), " 33.33 mAmps", " 33.33 mAmps",
       " 66.67 mAmps", "+--+", "←→↑", "Vth(3)= 10.0V", 7, "Rth(3)=50.0Ω"},
  };
  for (const Expected& c : cases) {
    NetworkRun calc(c.keys);
    ASSERT_TRUE(calc.run(TheveninNorton)) << c.name;
    auto& s = calc.session;
    EXPECT_EQ(s.text(7, 7, 18), c.i1) << c.name;
    EXPECT_EQ(s.text(7, 25, 36), c.i2) << c.name;
    EXPECT_EQ(s.text(11, 24, 35), c.i3) << c.name;
    EXPECT_EQ(s.text(13, 11, 11) + s.text(13, 16, 16) + s.text(13, 30, 30) + s.text(13, 35, 35), c.marks) << c.name;
    const std::string arrows = s.text(5, 14, 14) + s.text(5, 32, 32) + s.text(9, 21, 21);
    EXPECT_EQ(arrows == "   " || arrows == std::string(3, '\0') ? std::string("   ") : arrows,
              c.arrows[0] == ' ' ? std::string("   ") : std::string(c.arrows))
        << c.name;
    if (c.arrows[0] != ' ') {
      EXPECT_EQ(s.attribute(5, 14), 138) << c.name;
    }
    EXPECT_EQ(s.text(9, 6, 18), c.vth) << c.name;
    EXPECT_EQ(s.text(11, c.rthColumn, c.rthColumn + static_cast<int>(std::string(c.rth).size()) - 2), c.rth) << c.name;
    EXPECT_EQ(Number(calc.codes.repeatCode), 11);
    EXPECT_EQ(Number(calc.codes.lastMenu), 2);
    EXPECT_EQ(Number(calc.codes.promptRow), 24);
  }
}

TEST(TheveninNorton, CurrentsFromNineHundredNinetyNineMilliampsAreShownInAmps) {
  // R2 = 0 leaves I1 = V1 / R1.
  for (auto [v1, shown] : {std::pair{"999m", "  0.999 Amps"}, std::pair{"998m", "998.00 mAmps"}}) {
    NetworkRun calc(SelectionKeys("1", "1", "0", "1", v1, "0.0"));
    ASSERT_TRUE(calc.run(TheveninNorton));
    EXPECT_EQ(calc.session.text(7, 7, 18), shown) << v1;
  }
}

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
    const int width = static_cast<int>(pc::Utf8ToCp437(c.shown).size());
    EXPECT_EQ(calc.session.text(11, c.column, c.column + width - 1), c.shown) << c.r;
  }
}

TEST(TheveninNorton, SelectionAndVoltagesAreAskedForAgainWhenRefused) {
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
  NetworkRun calc(SelectionKeys("1", "0", "0", "0", "10", "10"));
  ASSERT_TRUE(calc.run(TheveninNorton));
  const std::string row7 = calc.session.text(7, 7, 18);
  EXPECT_TRUE(row7.find("---") != std::string::npos || row7.find("∞") != std::string::npos) << row7;
  EXPECT_EQ(Number(calc.codes.repeatCode), 11);
}

TEST(TheveninNorton, CurrentsAreRoundedToSevenPlaces) {
  EXPECT_FLOAT_EQ(RoundToSevenPlaces(0.03333333f), 0.0333333f);
  EXPECT_FLOAT_EQ(RoundToSevenPlaces(0.12345679f), 0.1234568f);
  EXPECT_FLOAT_EQ(RoundToSevenPlaces(0.12345671f), 0.1234567f);
  // 0.85000014 A: in single precision 8500001.4 + 0.5 rounds up to 8500002 before INT takes it.
  EXPECT_EQ(RoundToSevenPlaces(0.85000013f), 0.8500001f);
  EXPECT_FLOAT_EQ(RoundToSevenPlaces(4e31f), 4e31f);  // no overflow on the way
  EXPECT_FLOAT_EQ(RoundToSevenPlaces(0.0f), 0.0f);
}

}  // namespace
}  // namespace drelk::circuits
