// The DC series, parallel and series-parallel calculators: their arithmetic, and their screens
// driven by keys on a headless machine whose libraries are empty (the pictures paint black).
#include "circuits/dc/dc_circuits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "screen/video.h"
#include "support/calculator_run.h"
#include "support/navigation_codes.h"

namespace drelk::circuits {
namespace {

struct DcRun : testing::CalculatorRun<DcState> {
  // Marks cells that only a full entry (picture, window) would paint over.
  void Mark(int row, int column) { screen::PrintAt(session.machine(), "#", row, column, 0x4F); }
};

// ---- arithmetic -------------------------------------------------------------------------------

TEST(SolveSeries, SharesTheSourceVoltageInProportionToTheResistances) {
  const std::vector<float> r = {1000, 2000};
  const SeriesSolution s = SolveSeries(12, r);
  EXPECT_FLOAT_EQ(s.totalResistance, 3000);
  EXPECT_FLOAT_EQ(s.current, 0.004f);
  EXPECT_FLOAT_EQ(s.power, 0.048f);
  EXPECT_FLOAT_EQ(s.drops[0], 4);
  EXPECT_FLOAT_EQ(s.drops[1], 8);
  EXPECT_FLOAT_EQ(s.powers[0], 0.016f);
  EXPECT_FLOAT_EQ(s.powers[1], 0.032f);
  EXPECT_FLOAT_EQ(s.drops[2], 0);  // resistors past the count stay untouched
}

TEST(AddParallelBranch, TotalResistanceIsTheVoltageOverTheRunningCurrent) {
  ParallelTotals totals;
  const ParallelBranch first = AddParallelBranch(12, 1000, totals);
  EXPECT_FLOAT_EQ(first.current, 0.012f);
  EXPECT_FLOAT_EQ(first.power, 0.144f);
  EXPECT_FLOAT_EQ(totals.resistance, 1000);
  const ParallelBranch second = AddParallelBranch(12, 2000, totals);
  EXPECT_FLOAT_EQ(second.power, 0.072f);
  EXPECT_FLOAT_EQ(totals.current, 0.018f);
  EXPECT_FLOAT_EQ(totals.power, 0.216f);
  EXPECT_NEAR(totals.resistance, 666.667f, 0.001f);
}

TEST(SolveSeriesParallel, EqualBranchesEachCarryHalfTheCurrent) {
  const SeriesParallelSolution s = SolveSeriesParallel(12, 100, 200, 200);
  EXPECT_FLOAT_EQ(s.parallelResistance, 100);
  EXPECT_FLOAT_EQ(s.totalResistance, 200);
  EXPECT_FLOAT_EQ(s.current, 0.06f);
  EXPECT_FLOAT_EQ(s.currents[0], 0.06f);
  EXPECT_FLOAT_EQ(s.currents[1], 0.03f);
  EXPECT_FLOAT_EQ(s.currents[2], 0.03f);
  EXPECT_FLOAT_EQ(s.drops[0], 6);
  EXPECT_FLOAT_EQ(s.drops[2], 6);
  EXPECT_FLOAT_EQ(s.powers[0], 0.36f);
  EXPECT_FLOAT_EQ(s.powers[1], 0.18f);
  EXPECT_FLOAT_EQ(s.power, 0.72f);
}

// V squared over Rk and 1 / (1 / R2 + 1 / R3) are single formulas: only their results are rounded
// to single. Expected: the double-precision results rounded once (1 || 7 is exactly 0.875).
TEST(DcArithmetic, OnlyTheResultOfEachFormulaIsRoundedToSingle) {
  ParallelTotals totals;
  EXPECT_EQ(AddParallelBranch(0.1f, 3, totals).power, 0.0033333334140479565f);
  EXPECT_EQ(SolveSeriesParallel(7, 0, 1, 7).parallelResistance, 0.875f);
  EXPECT_EQ(SolveSeriesParallel(7, 0, 1, 10).parallelResistance, 0.9090909090909091f);
}

TEST(DcArithmetic, ZeroDivisorsGiveValuesThatAreNotFinite) {
  const std::vector<float> shorted = {0, 0};
  const SeriesSolution series = SolveSeries(12, shorted);
  EXPECT_TRUE(std::isinf(series.current));
  EXPECT_TRUE(std::isnan(series.drops[0]));  // 0 ohms times an infinite current

  ParallelTotals totals;
  EXPECT_TRUE(std::isinf(AddParallelBranch(12, 0, totals).current));
  EXPECT_FLOAT_EQ(totals.resistance, 0);
  ParallelTotals dead;
  AddParallelBranch(0, 100, dead);
  EXPECT_TRUE(std::isnan(dead.resistance));  // 0 V over 0 A

  const SeriesParallelSolution pair = SolveSeriesParallel(12, 100, 0, 100);
  EXPECT_FLOAT_EQ(pair.parallelResistance, 0);
  EXPECT_FLOAT_EQ(pair.current, 0.12f);
  EXPECT_TRUE(std::isnan(pair.currents[1]));
  EXPECT_FLOAT_EQ(pair.currents[2], 0);
}

// ---- series -----------------------------------------------------------------------------------

TEST(DcSeriesScreen, SolutionsForTwoResistors) {
  DcRun run;
  ASSERT_TRUE(run.run(DcSeries, Entry::Full, "2{Enter}12{Enter}1k{Enter}2k{Enter}"));
  EXPECT_EQ(run.text(5, 38, 66), " Voltage in Volts (600 max)  ");
  EXPECT_EQ(run.text(7, 51, 55), " R 2 ");
  EXPECT_EQ(run.text(9, 38, 76), "           S O L U T I O N S           ");
  EXPECT_EQ(run.session.attribute(9, 50), 112);
  EXPECT_EQ(run.text(11, 40, 52), "IT =    4.0mA");
  EXPECT_EQ(run.text(11, 61, 72), "PT =  48.0mW");
  EXPECT_EQ(run.text(13, 39, 52), " VR 1 =   4.0V");
  EXPECT_EQ(run.text(14, 39, 52), " VR 2 =   8.0V");
  EXPECT_EQ(run.text(13, 60, 73), "PR 1 =  16.0mW");
  EXPECT_EQ(run.text(14, 60, 73), "PR 2 =  32.0mW");
  EXPECT_EQ(run.text(19, 49, 64), "Rtotal =   3.0kΩ");
  EXPECT_EQ(run.session.attribute(11, 48), 12);
  EXPECT_EQ(run.session.attribute(13, 40), 7);
  EXPECT_EQ(Number(run.codes.repeatCode), 8);
  EXPECT_EQ(Number(run.codes.lastMenu), 3);
  EXPECT_EQ(Number(run.codes.promptRow), 21);
}

// The panel's centre line runs from its tee on row 10 to the closing line on row N + 13; fewer than
// five resistors leave a divider on row 18 as well.
TEST(DcSeriesScreen, SolutionsPanelClosesUnderTheLastResistor) {
  for (int count = 2; count <= 5; ++count) {
    SCOPED_TRACE(count);
    DcRun run;
    std::string keys = std::to_string(count) + "{Enter}10{Enter}";
    for (int i = 0; i < count; ++i) keys += "100{Enter}";
    ASSERT_TRUE(run.run(DcSeries, Entry::Full, keys));
    const int closing = count + 13;
    std::string centre, expected = "╦║╬", closingLine = "╞";
    for (int row = 10; row <= closing; ++row) centre += run.text(row, 56, 56);
    for (int row = 13; row < closing; ++row) expected += "║";
    expected += "╩";
    for (int column = 37; column <= 55; ++column) closingLine += "═";
    EXPECT_EQ(centre, expected);
    EXPECT_EQ(run.text(closing, 36, 55), closingLine);
    EXPECT_EQ(run.text(closing, 78, 78), "╡");
    EXPECT_EQ(run.text(12 + count, 39, 45), " VR " + std::to_string(count) + " =");
    EXPECT_EQ(run.text(18, 36, 36), "╞");
    EXPECT_EQ(run.text(18, 56, 56), count == 5 ? "╩" : "═");
    if (count <= 3) {
      EXPECT_EQ(run.text(closing + 1, 56, 56), " ");
    }
  }
}

TEST(DcSeriesScreen, LabelsThePictureForEachCount) {
  struct Label {
    int row, column;
    const char* text;
  };
  struct Case {
    const char* keys;
    std::vector<Label> labels;
  };
  const Case cases[] = {
      {"5{Enter}12{Enter}1k{Enter}2.2k{Enter}330{Enter}47{Enter}1{Enter}",
       {{6, 11, "1kΩ   "}, {6, 24, "2.2kΩ   "}, {9, 28, " 330Ω"}, {13, 24, "47Ω   "}, {13, 11, "1Ω   "}}},
      {"4{Enter}12{Enter}1k{Enter}2.2k{Enter}330{Enter}47{Enter}",
       {{6, 11, "1kΩ   "}, {6, 24, "2.2kΩ   "}, {13, 24, "330Ω   "}, {13, 11, "47Ω   "}}},
      {"3{Enter}12{Enter}1k{Enter}2.2k{Enter}330{Enter}", {{6, 18, "1kΩ   "}, {9, 28, "2.2kΩ"}, {13, 18, "330Ω   "}}},
      {"2{Enter}12{Enter}1k{Enter}2.2k{Enter}", {{6, 18, "1kΩ   "}, {13, 18, "2.2kΩ   "}}},
      // The upright resistor's text ends at its Ω in column 32; a text of one character or none
      // starts in column 31.
      {"3{Enter}12{Enter}1{Enter}1{Enter}1{Enter}", {{9, 28, "   1Ω"}}},
      {"3{Enter}12{Enter}1{Enter}47{Enter}1{Enter}", {{9, 28, "  47Ω"}}},
      {"3{Enter}12{Enter}1{Enter}{Enter}1{Enter}", {{9, 28, "   Ω "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DcRun run;
    ASSERT_TRUE(run.run(DcSeries, Entry::Full, c.keys));
    EXPECT_EQ(run.text(9, 7, 10), " 12V");
    EXPECT_EQ(run.session.attribute(9, 9), 15);
    for (const Label& label : c.labels) {
      const std::string text = label.text;
      EXPECT_EQ(run.text(label.row, label.column, label.column + static_cast<int>(pc::Utf8ToCp437(text).size()) - 1),
                text)
          << "at " << label.row << "," << label.column;
    }
  }
}

TEST(DcSeriesScreen, RefusesCountsOutsideTwoToFiveAndVoltagesAbove600) {
  struct Case {
    const char* keys;
    int closingRow;       // N + 13
    const char* voltage;  // row 9, columns 7..10
    const char* current;  // row 11, columns 46..52
  };
  const Case cases[] = {
      {"1{Enter}6{Enter}9{Enter}0{Enter}.{Enter}-{Enter}3{Enter}10{Enter}1{Enter}2{Enter}2{Enter}", 16, " 10V",
       "   2.0A"},
      {"2{Enter}601{Enter}999{Enter}600{Enter}1k{Enter}1k{Enter}", 15, "600V", "300.0mA"},
      // A fractional voltage shows rounded on the picture; the results use the exact value.
      {"2{Enter}9.6{Enter}1k{Enter}1k{Enter}", 15, " 10V", "  4.8mA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DcRun run;
    ASSERT_TRUE(run.run(DcSeries, Entry::Full, c.keys));
    EXPECT_EQ(run.text(c.closingRow, 56, 56), "╩");
    EXPECT_EQ(run.text(9, 7, 10), c.voltage);
    EXPECT_EQ(run.text(11, 46, 52), c.current);
  }
  DcRun waiting;
  EXPECT_FALSE(waiting.run(DcSeries, Entry::Full, "2{Enter}601{Enter}"));
}

TEST(DcSeriesScreen, NegativeVoltageGivesPositivePowers) {
  DcRun run;
  ASSERT_TRUE(run.run(DcSeries, Entry::Full, "2{Enter}-12{Enter}1k{Enter}2k{Enter}"));
  EXPECT_EQ(run.text(9, 7, 10), "-12V");
  EXPECT_EQ(run.text(11, 66, 72), " 48.0mW");
  EXPECT_EQ(run.text(13, 67, 73), " 16.0mW");
  EXPECT_EQ(run.text(14, 67, 73), " 32.0mW");
  EXPECT_LT(run.state.totalCurrent, 0);
  EXPECT_LT(run.state.drops[1], 0);
}

TEST(DcSeriesScreen, ZeroTotalResistanceShowsInfiniteAndUndefinedResults) {
  DcRun run;
  ASSERT_TRUE(run.run(DcSeries, Entry::Full, "2{Enter}12{Enter}0{Enter}x{Enter}"));
  EXPECT_EQ(run.text(19, 58, 64), "     0Ω");
  EXPECT_EQ(run.text(11, 46, 52), "     ∞A");
  EXPECT_EQ(run.text(11, 66, 72), "     ∞W");
  EXPECT_EQ(run.text(13, 46, 52), "   ---V");
  EXPECT_EQ(run.text(14, 67, 73), "   ---W");
  EXPECT_EQ(Number(run.codes.repeatCode), 8);
}

TEST(DcSeriesScreen, RepeatKeepsTheCountAndPictureAndWritesOverTheLabels) {
  DcRun run;
  ASSERT_TRUE(run.run(DcSeries, Entry::Full, "3{Enter}12{Enter}2.2k{Enter}2.2k{Enter}330{Enter}"));
  run.Mark(1, 1);
  run.Mark(19, 40);
  run.codes = {};
  // No count this time: three resistors and the run is over.
  ASSERT_TRUE(run.run(DcSeries, Entry::Repeat, "24{Enter}1{Enter}47{Enter}10{Enter}"));
  EXPECT_EQ(run.text(1, 1, 1), "#");
  EXPECT_EQ(run.text(19, 40, 40), "#");
  EXPECT_EQ(run.text(9, 7, 10), " 24V");
  EXPECT_EQ(run.text(6, 18, 25), "1Ω      ");
  EXPECT_EQ(run.text(9, 28, 32), "  47Ω");
  EXPECT_EQ(run.text(13, 18, 24), "10Ω    ");
  EXPECT_EQ(run.text(19, 58, 64), "    58Ω");
  EXPECT_EQ(run.text(11, 46, 52), "413.8mA");
  EXPECT_EQ(run.text(16, 56, 56), "╩");
  EXPECT_EQ(Number(run.codes.repeatCode), 8);
}

// ---- parallel ---------------------------------------------------------------------------------

TEST(DcParallelScreen, EachBranchOnItsOwnLineThenTheTotals) {
  DcRun run;
  ASSERT_TRUE(run.run(DcParallel, Entry::Full, "2{Enter}12{Enter}1k{Enter}2k{Enter}"));
  EXPECT_EQ(run.text(5, 38, 66), " Voltage in Volts (600 max)  ");
  EXPECT_EQ(run.text(7, 39, 41), "R1=");
  EXPECT_EQ(run.text(7, 52, 62), "PR1=144.0mW");
  EXPECT_EQ(run.text(7, 66, 75), "I1= 12.0mA");
  EXPECT_EQ(run.text(8, 36, 38), "╞══");
  EXPECT_EQ(run.text(9, 39, 41), "R2=");
  EXPECT_EQ(run.text(9, 52, 62), "PR2= 72.0mW");
  EXPECT_EQ(run.text(9, 66, 75), "I2=  6.0mA");
  EXPECT_EQ(run.text(10, 78, 78), "╡");
  EXPECT_EQ(run.text(11, 45, 69), "Total Resistance =   667Ω");
  EXPECT_EQ(run.text(12, 46, 68), "Total  Current = 18.0mA");
  EXPECT_EQ(run.text(13, 47, 67), "Total  Power =216.0mW");
  EXPECT_EQ(run.text(14, 36, 37), "╞═");
  EXPECT_EQ(run.session.attribute(7, 40), 7);
  EXPECT_EQ(run.session.attribute(7, 58), 12);
  EXPECT_EQ(Number(run.codes.repeatCode), 9);
  EXPECT_EQ(Number(run.codes.lastMenu), 3);
  EXPECT_EQ(Number(run.codes.promptRow), 21);
}

TEST(DcParallelScreen, TotalsFollowTheLastBranchForEveryCount) {
  struct Case {
    const char* keys;
    int totalsRow;  // 7 + 2N
    const char* resistance;
    const char* current;
    const char* power;
  };
  const Case cases[] = {
      {".{Enter}12{Enter}", 7, "     0Ω", "  0.0nA", "  0.0nW"},  // a count of 0: no branches
      {"1{Enter}10{Enter}470{Enter}", 9, "   470Ω", " 21.3mA", "212.8mW"},
      {"6{Enter}9{Enter}5{Enter}10{Enter}10{Enter}10{Enter}10{Enter}10{Enter}10{Enter}", 17, "     2Ω", "   5.0A",
       "  50.0W"},
      // A negative voltage: negative currents, positive powers, and V / IT is positive again.
      {"1{Enter}-12{Enter}1k{Enter}", 9, "  1.0kΩ", nullptr, "144.0mW"},
      {"1{Enter}12{Enter}0{Enter}", 9, "     0Ω", "     ∞A", "     ∞W"},     // a shorted branch
      {"1{Enter}0.0{Enter}100{Enter}", 9, "   ---Ω", "  0.0nA", "  0.0nW"},  // 0 V over 0 A
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DcRun run;
    ASSERT_TRUE(run.run(DcParallel, Entry::Full, c.keys));
    const int row = c.totalsRow;
    EXPECT_EQ(run.text(row, 45, 62), "Total Resistance =");
    EXPECT_EQ(run.text(row, 63, 69), c.resistance);
    if (c.current) {
      EXPECT_EQ(run.text(row + 1, 62, 68), c.current);
    }
    EXPECT_EQ(run.text(row + 2, 61, 67), c.power);
    // Five branches fill the window down to its lower edge; fewer get a closing divider.
    EXPECT_EQ(run.text(row + 3, 36, 36), row + 3 == 20 ? "╘" : "╞");
  }
}

TEST(DcParallelScreen, RepeatKeepsTheCountAndWritesOverTheBranches) {
  DcRun run;
  ASSERT_TRUE(run.run(DcParallel, Entry::Full, "2{Enter}12{Enter}1k{Enter}2k{Enter}"));
  run.Mark(1, 1);
  run.Mark(19, 40);
  ASSERT_TRUE(run.run(DcParallel, Entry::Repeat, "24{Enter}100{Enter}200{Enter}"));
  EXPECT_EQ(run.text(1, 1, 1), "#");
  EXPECT_EQ(run.text(19, 40, 40), "#");
  EXPECT_EQ(run.text(7, 52, 75), "PR1=   5.8W   I1=240.0mA");
  EXPECT_EQ(run.text(9, 52, 75), "PR2=   2.9W   I2=120.0mA");
  EXPECT_EQ(run.text(11, 63, 69), "    67Ω");
  EXPECT_EQ(run.text(12, 62, 68), "360.0mA");
  EXPECT_EQ(run.text(13, 61, 67), "   8.6W");
  EXPECT_EQ(Number(run.codes.repeatCode), 9);
}

// ---- series-parallel --------------------------------------------------------------------------

TEST(DcSeriesParallelScreen, EqualBranchesShareTheCurrent) {
  DcRun run;
  ASSERT_TRUE(run.run(DcSeriesParallel, Entry::Full, "12{Enter}100{Enter}200{Enter}200{Enter}"));
  EXPECT_EQ(run.text(5, 36, 66), "   Voltage in Volts (600 max)  ");
  EXPECT_EQ(run.text(7, 45, 59), " R 3 in Ohms = ");
  EXPECT_EQ(run.text(9, 36, 76), "            S O L U T I O N S            ");
  EXPECT_EQ(run.session.attribute(9, 36), 112);
  EXPECT_EQ(run.text(11, 36, 76), "VR1=   6.0V   IR1=  60.0mA   PR1= 360.0mW");
  EXPECT_EQ(run.text(12, 36, 76), "VR2=   6.0V   IR2=  30.0mA   PR2= 180.0mW");
  EXPECT_EQ(run.text(13, 36, 76), "VR3=   6.0V   IR3=  30.0mA   PR3= 180.0mW");
  for (int row : {14, 16, 18}) EXPECT_EQ(run.text(row, 34, 35), "╞═") << row;
  EXPECT_EQ(run.text(15, 43, 68), "Total Resistance =    200Ω");
  EXPECT_EQ(run.text(17, 45, 66), "Total Current = 60.0mA");
  EXPECT_EQ(run.text(19, 46, 65), "Total Power =720.0mW");
  EXPECT_EQ(run.text(4, 34, 34), "╒");
  EXPECT_EQ(run.session.attribute(11, 42), 12);
  EXPECT_EQ(run.session.attribute(11, 38), 7);
  EXPECT_EQ(Number(run.codes.repeatCode), 10);
  EXPECT_EQ(Number(run.codes.lastMenu), 3);
  EXPECT_EQ(Number(run.codes.promptRow), 21);
}

TEST(DcSeriesParallelScreen, LabelsThePicture) {
  struct Case {
    const char* keys;
    const char* voltage;  // row 9, columns 7..10
    const char* r1;       // row 6, columns 10..17
    const char* r2;       // row 11, columns 14..18
    const char* r3;       // row 11, columns 25..29
  };
  const Case cases[] = {
      {"12{Enter}47{Enter}1k{Enter}2.2k{Enter}", " 12V", "47Ω     ", "  1kΩ", "2.2kΩ"},
      {"601{Enter}600{Enter}2.2k{Enter}5{Enter}330{Enter}", "600V", "2.2kΩ   ", "   5Ω", " 330Ω"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DcRun run;
    ASSERT_TRUE(run.run(DcSeriesParallel, Entry::Full, c.keys));
    EXPECT_EQ(run.text(9, 7, 10), c.voltage);
    EXPECT_EQ(run.text(6, 10, 17), c.r1);
    EXPECT_EQ(run.text(11, 14, 18), c.r2);
    EXPECT_EQ(run.text(11, 25, 29), c.r3);
    EXPECT_EQ(run.session.attribute(11, 18), 15);
  }
}

TEST(DcSeriesParallelScreen, ZeroResistancesShowInfiniteAndUndefinedResults) {
  struct Case {
    const char* keys;
    const char* row12;  // the R2 line, columns 36..76
    const char* totalCurrent;
    const char* totalPower;
  };
  const Case cases[] = {
      {"12{Enter}100{Enter}0{Enter}100{Enter}", "VR2=  0.0nV   IR2=    ---A   PR2=    ---W", "120.0mA", "   ---W"},
      {"12{Enter}0{Enter}0{Enter}0{Enter}", "VR2=   ---V   IR2=    ---A   PR2=    ---W", "     ∞A", "   ---W"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DcRun run;
    ASSERT_TRUE(run.run(DcSeriesParallel, Entry::Full, c.keys));
    EXPECT_EQ(run.text(12, 36, 76), c.row12);
    EXPECT_EQ(run.text(17, 60, 66), c.totalCurrent);
    EXPECT_EQ(run.text(19, 59, 65), c.totalPower);
    EXPECT_EQ(Number(run.codes.repeatCode), 10);
  }
}

TEST(DcSeriesParallelScreen, RepeatWritesOverTheValuesInTheSameWindow) {
  DcRun run;
  ASSERT_TRUE(run.run(DcSeriesParallel, Entry::Full, "12{Enter}2.2k{Enter}2.2k{Enter}2.2k{Enter}"));
  run.Mark(1, 1);
  run.Mark(20, 40);
  ASSERT_TRUE(run.run(DcSeriesParallel, Entry::Repeat, "12{Enter}100{Enter}200{Enter}200{Enter}"));
  EXPECT_EQ(run.text(1, 1, 1), "#");
  EXPECT_EQ(run.text(20, 40, 40), "#");
  EXPECT_EQ(run.text(6, 10, 17), "100Ω    ");
  EXPECT_EQ(run.text(11, 14, 18), " 200Ω");
  EXPECT_EQ(run.text(15, 62, 68), "   200Ω");
  EXPECT_EQ(run.text(13, 36, 76), "VR3=   6.0V   IR3=  30.0mA   PR3= 180.0mW");
  EXPECT_EQ(Number(run.codes.repeatCode), 10);
}

}  // namespace
}  // namespace drelk::circuits
