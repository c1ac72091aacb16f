// The DC series, parallel and series-parallel calculators: their arithmetic, and what a repeat
// keeps of their screens, driven by keys on a headless machine whose libraries are empty (the
// pictures paint black). The screens themselves are the cases tests/screens/cases/dc-*.case.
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
  void Mark(int row, int column) { screen::PrintAt(session.machine(), {row, column}, 0x4F, "#"); }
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

// The screen of this run is the case dc-series-negative-voltage; the state keeps the signs.
TEST(DcSeriesScreen, NegativeVoltageKeepsNegativeCurrentsInTheState) {
  DcRun run;
  ASSERT_TRUE(run.run(DcSeries, Entry::Full, "2{Enter}-12{Enter}1k{Enter}2k{Enter}"));
  EXPECT_LT(run.state.totalCurrent, 0);
  EXPECT_LT(run.state.drops[1], 0);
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
