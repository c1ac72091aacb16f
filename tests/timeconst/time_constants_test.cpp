#include "circuits/timeconst/time_constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "support/calculator_run.h"

// The screens of both tables, their window heights, the data entry and zero components are the
// cases tests/screens/cases/rc-time-constants-*.case and lr-time-constants-*.case.

namespace drelk::circuits {
namespace {

using Calculator = testing::CalculatorRun<TimeConstState>;

TEST(TimeConstants, CountTextsAreReadAsTheTableAllows) {
  struct Case {
    const char* text;
    int rc;
    int lr;
  };
  for (const Case& c : {Case{"1", 1, 1}, Case{"10", 10, 10}, Case{"5x", 5, 5}, Case{"11", -1, -1}, Case{"99", -1, -1},
                        Case{"", -1, -1}, Case{"0", -1, -1}, Case{"00", -1, 0}, Case{" 1", -1, -1}, Case{"-1", -1, -1},
                        Case{"+1", -1, -1}, Case{".5", -1, -1}, Case{"x", -1, -1}}) {
    EXPECT_EQ(CountFromText(c.text, TableKind::Rc), c.rc) << "RC '" << c.text << "'";
    EXPECT_EQ(CountFromText(c.text, TableKind::Lr), c.lr) << "L/R '" << c.text << "'";
  }
}

TEST(TimeConstants, TimeLaddersPickTheirUnits) {
  struct Case {
    float t;
    const char* rc;
    const char* lr;
  };
  for (const Case& c :
       {Case{0.001f, "  1.000 mS", "  1.000 mS"}, Case{100.0f, "100.000 S", "100.000 S"},
        Case{120.0f, "  2.000 M", "120.000 S"}, Case{1.0f, "  1.000 S", "  1.000 S"},
        Case{0.5f, "500.000 mS", "500.000 mS"}, Case{2.2e-6f, "  2.200 µS", "  2.200 µS"},
        Case{4.7e-9f, "  4.700 nS", "  4.700 nS"}, Case{2.5e-11f, " 25.000 pS", " 25.000 pS"},
        Case{1e-13f, "", "  0.100 pS"}, Case{0.0f, "", "  0.000 pS"},
        // At the thresholds: RC compares seconds and picoseconds in single precision
        // (0.999 s x 1000 and 0.999 ps x 10^15 come to exactly 999) but microseconds in
        // double (0.999 us x 10^9 is 999.000008 there, 999 in single).
        Case{0.999f, "999.000 mS", "999.000 mS"}, Case{9.99e-7f, "  0.999 µS", "999.000 nS"},
        Case{9.99e-13f, "", "  0.999 pS"}, Case{1e-12f, "  1.000 pS", "  1.000 pS"},
        // Just below a unit: a time that rounds out of its field is written in the
        // next unit up; the top unit overflows.
        Case{std::nextafter(1e-9f, 0.0f), "  1.000 nS", "  1.000 nS"},
        Case{std::nextafter(1e-6f, 0.0f), "  1.000 µS", "  1.000 µS"},
        Case{std::nextafter(1e-3f, 0.0f), "  1.000 mS", "  1.000 mS"},
        Case{std::nextafter(1.0f, 0.0f), "  1.000 S", "  1.000 S"}, Case{999.9996f, " 16.667 M", "%1000.000 S"}}) {
    EXPECT_EQ(pc::Cp437ToUtf8(RcTimeText(c.t)), c.rc) << c.t;
    EXPECT_EQ(pc::Cp437ToUtf8(LrTimeText(c.t)), c.lr) << c.t;
  }
}

// Reads the timer tick at which each table row first shows a value.
std::map<int, std::int64_t> RowTicks(Calculator& calc) {
  auto ticks = std::make_shared<std::map<int, std::int64_t>>();
  pc::Machine& machine = calc.session.machine();
  calc.session.host().onPresent([ticks, &machine](const pc::Frame& frame, pc::Micros) {
    for (int row = 9; row <= 18; ++row) {
      if (frame.video.characterAt(row, 55) == 'V' && !ticks->count(row)) (*ticks)[row] = machine.elapsedTicks();
    }
  });
  calc.run(RcTimeConstant);
  return *ticks;
}

// The table's screen is the case rc-time-constants-three-rows; here, its pace.
TEST(TimeConstants, RcTableFillsOneRowASecond) {
  Calculator calc("10{Enter}1k{Enter}1u{Enter}3{Enter}");
  const auto ticks = RowTicks(calc);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks.at(10) - ticks.at(9), 18);
  EXPECT_EQ(ticks.at(11) - ticks.at(10), 18);
}

TEST(TimeConstants, ATimeJustBelowAMillisecondStaysInsideTheTimeColumn) {
  // 10 x 10 mH / 100 ohms is stored just below 0.001 s.
  Calculator calc("10{Enter}100{Enter}10m{Enter}10{Enter}");
  ASSERT_TRUE(calc.run(LrTimeConstant));
  EXPECT_LT(LrTime(10, calc.state.l.value, calc.state.r.value), 1e-3f);
  EXPECT_EQ(calc.session.text(18, 63, 76), "║   1.000 mS ║");
}

TEST(TimeConstants, RefusedEntriesAreAskedForAgain) {
  // 601 V is over the limit; then 11, a blank start and an empty count are refused.
  Calculator calc("601{Enter}600{Enter}1k{Enter}1u{Enter}11{Enter} 1{Enter}{Enter}2{Enter}");
  ASSERT_TRUE(calc.run(RcTimeConstant));
  EXPECT_EQ(calc.state.vs.value, 600.0f);
  EXPECT_EQ(calc.state.count, 2);
  EXPECT_EQ(calc.session.text(13, 8, 14), "Vs=600V");
}

}  // namespace
}  // namespace drelk::circuits
