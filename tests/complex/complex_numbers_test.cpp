// Rectangular <-> polar conversion: the conversions themselves, and the two screens driven by keys.
#include "circuits/complex/complex_numbers.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/video.h"
#include "support/calculator_run.h"
#include "support/navigation_codes.h"

// The screens of the results of both conversions for typed values are the cases
// tests/screens/cases/rectangular-to-polar-*.case and polar-to-rectangular-*.case.

namespace drelk::circuits {
namespace {

TEST(ReactanceFromText, OnlyLowerCaseKAndUpperCaseMMultiply) {
  struct Case {
    const char* text;
    float expected;
  };
  const Case cases[] = {
      {"2.2k", 2200.0f}, {"2.2K", 2.2f},  {"1M", 1'000'000.0f}, {"1m", 1.0f},  {"-5k", -5000.0f},
      {"470", 470.0f},   {".5k", 500.0f}, {"2.2u", 2.2f},       {"2k ", 2.0f}, {"", 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(ReactanceFromText(c.text), c.expected) << c.text;
}

TEST(PolarAngle, EveryQuadrantAndBothAxes) {
  struct Case {
    float r, x, degrees;
  };
  // atan(4/3) = 53.1301 degrees with pi taken as 3.14159.
  const Case cases[] = {
      {3, 4, 53.1301f},    {3, -4, -53.1301f}, {-3, 4, 126.8699f}, {-3, -4, 233.1301f}, {-3, 0, 180.0f},
      {-3, -0.0f, 180.0f}, {5, 0, 0.0f},       {0, 4, 90.0f},      {0, -4, -90.0f},     {0, 0, -90.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(PolarAngle(c.r, c.x), c.degrees, 0.001f) << c.r << " + j" << c.x;
  }
}

TEST(PolarToRectangularForm, ReactanceIsAMagnitudeAndResistanceKeepsItsSign) {
  struct Case {
    float z, degrees, r, x;
  };
  const Case cases[] = {
      {100, 30, 86.6026f, 50.0f},    {100, -30, 86.6026f, 50.0f}, {100, 90, 0.0001f, 100.0f},
      {100, -120, -50.0f, 86.6026f}, {0, 45, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const RectangularForm form = PolarToRectangularForm(c.z, c.degrees);
    EXPECT_NEAR(form.resistance, c.r, 0.001f) << c.z << " at " << c.degrees;
    EXPECT_NEAR(form.reactance, c.x, 0.001f) << c.z << " at " << c.degrees;
  }
}

// Each conversion is one formula: its parts are worked out in double and only the result is kept
// in single precision, so a square beyond the single range does not make the magnitude infinite.
// The expected values are the double-precision results rounded once to single.
TEST(ConversionPrecision, OnlyTheResultOfEachFormulaIsRoundedToSingle) {
  EXPECT_EQ(PolarAngle(1, -5.3f), -79.31515502929688f);
  EXPECT_EQ(PolarAngle(3, 4), 53.13014602661133f);
  EXPECT_EQ(PolarMagnitude(-60, -5.6f), 60.260765075683594f);
  EXPECT_EQ(PolarMagnitude(0, 9e30f), 9e30f);
  EXPECT_EQ(PolarMagnitude(1e-30f, 1e-30f), 1.4142135555081815e-30f);
  const RectangularForm form = PolarToRectangularForm(1, -167);
  EXPECT_EQ(form.resistance, -0.9743695259094238f);
  EXPECT_EQ(form.reactance, 0.22495335340499878f);
}

using ConversionRun = testing::CalculatorRun<ComplexState>;

TEST(RectangularToPolarScreen, DrawsItsWindowAndLabelsAndHandsOverOnRow24) {
  ConversionRun run;
  ASSERT_TRUE(run.run(RectangularToPolar, Entry::Full, "3{Enter}4{Enter}"));
  EXPECT_EQ(run.text(5, 25, 55), "╒══[ Rectangular --> Polar ]══╕");
  EXPECT_EQ(run.text(10, 25, 55), "╘═════════════════════════════╛");
  EXPECT_EQ(run.text(6, 28, 43), "Resistance (R)  ");
  EXPECT_EQ(run.text(7, 28, 43), "Reactance ±(X)  ");
  EXPECT_EQ(run.session.attribute(6, 28), 7);
  EXPECT_EQ(run.session.attribute(8, 28), 12);
  EXPECT_EQ(run.text(6, 48, 48), "3");
  EXPECT_EQ(run.text(7, 47, 47), "4");
  EXPECT_EQ(run.state.resistance.text, "3");
  EXPECT_EQ(run.state.reactance.text, "4");
  EXPECT_EQ(Number(run.codes.repeatCode), 12);
  EXPECT_EQ(Number(run.codes.lastMenu), 4);
  EXPECT_EQ(Number(run.codes.promptRow), 24);
}

TEST(PolarToRectangularScreen, KeepsAskingForTheAngleWhileItIsAbove90) {
  ConversionRun run;
  EXPECT_FALSE(run.run(PolarToRectangular, Entry::Full, "100{Enter}91{Enter}"));
  EXPECT_EQ(Number(run.codes.repeatCode), 0);
}

TEST(PolarToRectangularScreen, DrawsItsWindowAndHandsOverOnRow24) {
  ConversionRun run;
  ASSERT_TRUE(run.run(PolarToRectangular, Entry::Full, "100{Enter}30{Enter}"));
  EXPECT_EQ(run.text(5, 25, 55), "╒══[ Polar --> Rectangular ]══╕");
  EXPECT_EQ(run.text(6, 28, 42), "Impedance (Z)  ");
  EXPECT_EQ(run.text(7, 28, 39), "Angle ±(φ)  ");
  EXPECT_EQ(Number(run.codes.repeatCode), 13);
  EXPECT_EQ(Number(run.codes.lastMenu), 4);
  EXPECT_EQ(Number(run.codes.promptRow), 24);
}

// A repeat reads both values again over the previous screen: the picture, the window and the
// first label are not drawn again, and every result and the reactance label are written over.
TEST(ConversionRepeat, WritesOverThePreviousResultsAndLeavesTheRestAlone) {
  struct Case {
    ConversionRun::Calculator calculator;
    const char* first;
    const char* again;
    int row;
    int from, to;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {RectangularToPolar, "3{Enter}4{Enter}", "-3{Enter}-4{Enter}", 9, 42, 53, "     53.13° ", "    233.13° "},
      {RectangularToPolar, "3{Enter}4{Enter}", "2.2k{Enter}{Enter}0{Enter}1k{Enter}", 8, 46, 52, "     5Ω", "  2.4kΩ"},
      {PolarToRectangular, "100{Enter}30{Enter}", "100{Enter}-120{Enter}", 9, 28, 52, "Reactance +(XL)       50Ω",
       "Reactance -(XC)       87Ω"},
      {PolarToRectangular, "100{Enter}-120{Enter}", "1k{Enter}0.0{Enter}", 8, 46, 52, "   -50Ω", "  1.0kΩ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.again);
    ConversionRun run;
    ASSERT_TRUE(run.run(c.calculator, Entry::Full, c.first));
    ASSERT_EQ(run.text(c.row, c.from, c.to), c.before);
    // Marks where the picture and the first label are; a full entry would paint over them.
    screen::PrintAt(run.session.machine(), {1, 1}, 0x4F, "#");
    screen::PrintAt(run.session.machine(), {6, 28}, 0x4F, "#");
    run.codes = {};
    ASSERT_TRUE(run.run(c.calculator, Entry::Repeat, c.again));
    EXPECT_EQ(run.text(c.row, c.from, c.to), c.after);
    EXPECT_EQ(run.text(1, 1, 1), "#");
    EXPECT_EQ(run.text(6, 28, 28), "#");
    EXPECT_EQ(Number(run.codes.repeatCode), c.calculator == RectangularToPolar ? 12 : 13);
  }
}

}  // namespace
}  // namespace drelk::circuits
