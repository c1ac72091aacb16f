#include "units/entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace drelk::units {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kInfF = std::numeric_limits<float>::infinity();

struct NumberCase {
  std::string text;
  double value;
};

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfTheText) {
  const NumberCase cases[] = {
      {"", 0},
      {"470", 470},
      {"2.2k", 2.2},
      {"+7", 7},
      {"-12", -12},
      {"0.1", 0.1},
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.", 5},
      {".", 0},
      {"-", 0},
      {"1.2.3", 1.2},  // a second point ends the number
      {"2k2", 2},
      {"12abc", 12},
      {"abc", 0},
      {"e5", 0},  // an exponent needs a mantissa
      {"123456789012345678", 123456789012345678.0},
      // Blanks, tabs and line ends are skipped wherever they stand.
      {"1 000", 1000},
      {"- 5", -5},
      {" \t1\r\n2", 12},
      {"1 e 3", 1000},
      {"2 . 5", 2.5},
      // Exponents with E or D in either case, an optional sign.
      {"1e3", 1000},
      {"1E3", 1000},
      {"1d3", 1000},
      {"1D-2", 0.01},
      {"2.5e+2", 250},
      {"1.5e2.5", 150},
      {"1e", 1},  // a lone exponent letter adds nothing
      {"1e+", 1},
      {"1D-", 1},
      {"1ex", 1},
      // Whole numbers after "&".
      {"&H1F", 31},
      {"&h1f", 31},
      {"&HfF", 255},
      {"&17", 15},
      {"&O17", 15},
      {"&o17", 15},
      {"&18", 1},  // 8 is no octal digit
      {"&H", 0},
      {"&HG1", 0},
      {"& H 1 F", 31},
      {"&", 0},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(LeadingNumber, NumbersBeyondTheDoubleRangeBecomeInfiniteOrZero) {
  const NumberCase cases[] = {
      {"1e308", 1e308},
      {"1e309", kInf},
      {"-1e999", -kInf},
      {"1e99999999999999999999999", kInf},  // an exponent too long for any integer
      {"1" + std::string(400, '0'), kInf},
      {"1e-999", 0},
      {"-1e-999", 0},
      {"0." + std::string(400, '0') + "1", 0},
      {"0.000e999999", 0},  // zero stays zero under any exponent
      {std::string(400, '0') + "7", 7},
      {"0." + std::string(300, '0') + "1e301", 1},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << '"' << c.text.substr(0, 40) << '"';
}

TEST(LeadingNumber, ZeroIsNeverNegative) {
  for (const char* text : {"-0", "-0.000", "-1e-999", "- 0e5"}) {
    EXPECT_EQ(LeadingNumber(text), 0.0) << text;
    EXPECT_FALSE(std::signbit(LeadingNumber(text))) << text;
  }
}

TEST(ToSingle, RoundsToNearestAndOverflowsToInfinity) {
  constexpr double maxF = std::numeric_limits<float>::max();
  EXPECT_EQ(ToSingle(0.1), 0.1f);
  EXPECT_EQ(ToSingle(maxF), std::numeric_limits<float>::max());
  EXPECT_EQ(ToSingle(maxF + std::ldexp(1.0, 102)), std::numeric_limits<float>::max());
  EXPECT_EQ(ToSingle(maxF + std::ldexp(1.0, 103)), kInfF);
  EXPECT_EQ(ToSingle(-1e99), -kInfF);
  EXPECT_EQ(ToSingle(kInf), kInfF);
  EXPECT_TRUE(std::isnan(ToSingle(std::nan(""))));
  EXPECT_EQ(ToSingle(1e-50), 0.0f);
}

struct ValueCase {
  std::string text;
  float value;
};

TEST(MkohmsValue, MultipliesByTheLastCharactersFactor) {
  const ValueCase cases[] = {
      {"2.2k", 2200.0f},
      {"2.2K", 2200.0f},
      {"2.2M", 2200000.0f},
      {"2.2m", 2200000.0f},
      {"470", 470.0f},
      {"1e3", 1000.0f},
      {"-5k", -5000.0f},
      {"2k2", 2.0f},  // the last character is a digit
      {"", 0.0f},
      {"k", 0.0f},
      {"ohms", 0.0f},
      {"2.2k ", 2.2f},  // the blank is the last character
      {"4.7 k", 4700.0f},
      {"1.5\xEA", 1.5f},  // a unit sign (Ω) is no suffix
      {"0.1M", 100000.0f},
      {"1e99", kInfF},  // too large for a single
      {"-1e36k", -kInfF},
      {"3e35k", 3e38f},
      // Multiplied in double precision, then stored: 98103.3 lies nearer 98103.296875 than
      // 98103.3046875, which the single 98.1033 times 1000 would give.
      {"98.1033k", 98103.296875f},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(MkohmsValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(PmicroValue, DividesByTheLastCharactersDivisor) {
  const ValueCase cases[] = {
      {"470p", 4.7e-10f},
      {"22n", 2.2e-8f},
      {"1.2u", 1.2e-6f},
      {"2.2m", 0.0022f},
      {"2.2M", 0.0022f},
      {"1000p", 1e-9f},
      {"1P", static_cast<float>(1.0 / 999999995904.0)},
      {"3N", 3e-9f},
      {"3U", 3e-6f},
      {"683.803n", 6.838030230937875e-07f},  // divided in double precision, then stored
      {"600", 600.0f},
      {"2.2m ", 2.2f},  // a blank last character means no suffix
      {"5V", 5.0f},
      {"0.0", 0.0f},
      {"00", 0.0f},
      {"0p", 0.0f},
      {"1e99", kInfF},
      // A leading point always means micro-units.
      {".47", 4.7e-7f},
      {".1u", 1e-7f},
      {".1", 1e-7f},
      {".5m", 5e-7f},
      {".", 0.0f},
      // A leading minus takes the number without its suffix.
      {"-12", -12.0f},
      {"-2.2u", -2.2f},
      {"-", 0.0f},
      {"-k", 0.0f},
  };
  for (const ValueCase& c : cases) {
    const std::optional<float> value = PmicroValue(c.text);
    ASSERT_TRUE(value.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(*value, c.value) << '"' << c.text << '"';
  }
}

TEST(PmicroValue, PicoDividesByTheSinglePrecisionTenToTheTwelfth) {
  // 57 is a count where the two divisors give different singles.
  const float expected = static_cast<float>(57.0 / 999999995904.0);
  ASSERT_NE(expected, static_cast<float>(57.0 / 1e12));
  EXPECT_EQ(PmicroValue("57p"), expected);
}

TEST(PmicroValue, RefusesEmptyZeroAndTextsThatDoNotStartWithADigit) {
  for (const char* text : {"", "0", "u", " 5", "\t5", "k5", "+5", "&H10", "\xEA"}) {
    EXPECT_EQ(PmicroValue(text), std::nullopt) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace drelk::units
