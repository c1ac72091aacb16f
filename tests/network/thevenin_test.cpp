#include "circuits/network/thevenin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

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

TEST(TheveninNorton, RepeatKeepsThePictureAndWritesEveryArrowCell) {
  NetworkRun calc(SelectionKeys("4", "1k", "1k", "2k", "12", "6"));
  ASSERT_TRUE(calc.run(TheveninNorton));
  calc.session.machine().video().write(pc::VideoMemory::Offset(1, 1), pc::MakeCell('P', 7));  // stands for the picture
  // Equal currents in R1 and R2 (1 A each) and none in R3: the arrows are written all the same.
  ASSERT_TRUE(calc.run(TheveninNorton, Entry::Repeat, SelectionKeys("1", "10", "20", "30", "10", "20")));
  auto& s = calc.session;
  EXPECT_EQ(s.text(1, 1, 1), "P");
  EXPECT_EQ(s.text(5, 14, 14) + s.text(5, 32, 32) + s.text(9, 21, 21), "←←│");  // R3's wire again
  EXPECT_EQ(s.attribute(9, 21), 7);
  EXPECT_EQ(s.text(7, 7, 18), "  1.000 Amps");
  EXPECT_EQ(s.text(10, 54, 67), "Selection  [1]");
}

// The way electrons flow in each resistor, worked out from the picture rather than from the
// Thevenin formulas: node b is the reference, each source lifts the outer wire beyond it by its
// voltage towards the terminal the marks on row 13 show as +, and node a follows from the sum of
// the currents into it. Electrons flow against the conventional current; where none flows the cell
// shows the arrow's wire.
std::string ElectronFlowByNodes(const testing::Session& screen, double r1, double r2, double r3, double v1, double v2) {
  const double left = screen.text(13, 11, 11) == "+" ? v1 : -v1;   // V1's outer terminal
  const double right = screen.text(13, 35, 35) == "+" ? v2 : -v2;  // V2's outer terminal
  const double a = (left / r1 + right / r2) / (1 / r1 + 1 / r2 + 1 / r3);
  auto way = [](double conventional, const char* electronsIfPositive, const char* electronsIfNegative,
                const char* wire) {
    if (std::fabs(conventional) < 1e-9) return wire;
    return conventional > 0 ? electronsIfPositive : electronsIfNegative;
  };
  return std::string(way((left - a) / r1, "←", "→", "─")) + way((a - right) / r2, "←", "→", "─") +
         way(a / r3, "↑", "↓", "│");
}

TEST(TheveninNorton, EveryArrowShowsTheWayElectronsFlowInItsResistor) {
  struct Case {
    const char* selection;
    double r1, r2, r3, v1, v2;
  };
  // Each selection with the sources' signs and sizes swapped round, then the three cases where no
  // current flows in one resistor. All run in one session, each a Repeat of the one before, so
  // every arrow cell must be written anew.
  std::vector<Case> cases;
  for (const char* selection : {"1", "2", "3", "4"})
    for (auto [v1, v2] : {std::pair{12.0, 6.0}, {6.0, 12.0}, {-12.0, 6.0}, {12.0, -6.0}, {-6.0, -12.0}, {3.0, 30.0}})
      cases.push_back({selection, 1000, 1000, 2000, v1, v2});
  cases.push_back({"4", 1000, 1000, 1000, 6, -6});   // node a at b: none in R3
  cases.push_back({"4", 1000, 1000, 1000, 6, 12});   // node a at V1's wire: none in R1
  cases.push_back({"4", 1000, 1000, 1000, 12, 6});   // node a at V2's wire: none in R2
  cases.push_back({"2", 1000, 1000, 1000, -6, 12});  // aiding, the other way round: none in R1

  NetworkRun calc;
  std::set<std::string> seen[3];
  Entry entry = Entry::Full;
  for (const Case& c : cases) {
    auto number = [](double x) { return std::to_string(static_cast<int>(x)); };
    const std::string keys = std::string(c.selection) + number(c.r1) + "{Enter}" + number(c.r2) + "{Enter}" +
                             number(c.r3) + "{Enter}" + number(c.v1) + "{Enter}" + number(c.v2) + "{Enter}";
    ASSERT_TRUE(calc.run(TheveninNorton, entry, keys)) << keys;
    entry = Entry::Repeat;
    const auto& s = calc.session;
    const std::string shown = s.text(5, 14, 14) + s.text(5, 32, 32) + s.text(9, 21, 21);
    const std::string expected = ElectronFlowByNodes(s, c.r1, c.r2, c.r3, c.v1, c.v2);
    EXPECT_EQ(shown, expected) << "selection " << c.selection << ", V1 " << c.v1 << ", V2 " << c.v2 << ", R3 " << c.r3;
    for (int column : {14, 32}) seen[column == 14 ? 0 : 1].insert(s.text(5, column, column));
    seen[2].insert(s.text(9, 21, 21));
  }
  // The table reaches every way each arrow can point, and its wire where no current flows.
  EXPECT_EQ(seen[0], (std::set<std::string>{"←", "→", "─"}));
  EXPECT_EQ(seen[1], (std::set<std::string>{"←", "→", "─"}));
  EXPECT_EQ(seen[2], (std::set<std::string>{"↑", "↓", "│"}));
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
