// Bounded random inputs with a fixed seed into the number reader, the template engine and the
// printers, each checked against a property that holds for every input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "support/random_text.h"
#include "units/display.h"
#include "units/entry.h"

namespace drelk::units {
namespace {

// Rounds per test, not in total. The printer test also calls each of its printers once in every
// round.
constexpr int kRounds = 100000;

class RandomInputs : public ::testing::Test, protected testing::RandomText {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts from the same seed whatever
  // ran before it, and a failure repeats. Adding or removing a draw shifts all later inputs of
  // that test.
  RandomInputs() : RandomText(20240611) {}

  // Any double: raw bit patterns (NaN, infinities, subnormals), wide magnitudes, exact halves.
  double AnyDouble() {
    switch (Uniform(0, 3)) {
      case 0: {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
      }
      case 1:
        // The exponent is what is drawn evenly, so small magnitudes come up as often as large
        // ones.
        return (Chance(0.5) ? -1 : 1) * std::pow(10.0, std::uniform_real_distribution<double>(-12, 12)(random));
      case 2:
        // Puts values on or next to a rounding tie: 12.5 / 10 = 1.25 lies halfway between 1.2 and
        // 1.3 at one decimal.
        return (Uniform(-20000, 20000) + 0.5) / std::pow(10.0, Uniform(0, 4));
      default:
        // Counts up to 100000 fit a float's 24-bit mantissa and 64 is a power of two, so the
        // division is exact, as in 100000 / 64 = 1562.5.
        return static_cast<double>(static_cast<float>(Uniform(-100000, 100000)) / 64.0f);
    }
  }
};

// A well-formed decimal number, with the same number spelt for strtod.
struct Spelt {
  std::string typed;
  std::string plain;
};

TEST_F(RandomInputs, TheReaderAgreesWithStrtodOnDecimalNumbersFollowedByAnything) {
  for (int round = 0; round < kRounds; ++round) {
    Spelt number;
    // Blanks go into the typed form only, because strtod would stop at one inside the number.
    const auto add = [&](const std::string& typed, const std::string& plain) {
      number.typed += typed;
      number.plain += plain;
      if (Chance(0.1)) number.typed += Pick(" \t\r\n");  // skipped wherever it stands
    };
    if (Chance(0.3)) {
      // Drawn once and passed twice; two draws could give the two spellings different signs.
      const char sign = Pick("+-");
      add(std::string(1, sign), std::string(1, sign));
    }
    const std::string integer = Digits(Chance(0.2) ? 0 : 1, 25);
    add(integer, integer);
    // Without integer digits the point is forced, and the fraction then gets at least one digit,
    // so the mantissa is never empty. Without a point the "fraction" simply lengthens the integer
    // in both spellings.
    if (integer.empty() || Chance(0.5)) add(".", ".");
    const std::string fraction = Digits(integer.empty() ? 1 : 0, 25);
    add(fraction, fraction);
    if (Chance(0.5)) {
      const char letter = Pick("eEdD");
      // strtod knows no D exponent, so the plain form has "e" for all four letters.
      add(std::string(1, letter), "e");
      if (Chance(0.5)) {
        const char sign = Pick("+-");
        add(std::string(1, sign), std::string(1, sign));
      }
      // Up to 12 exponent digits drive some numbers past the double range, where both readers must
      // give infinity or zero.
      const std::string exponent = Digits(1, Chance(0.1) ? 12 : 3);
      add(exponent, exponent);
    }
    // Whatever follows cannot continue the number.
    std::string tail;
    // The first tail character must not be a digit, point, sign, exponent letter or skipped blank,
    // or the random bytes after it could still belong to the number.
    tail += Pick("kKmMpPnNuUxh&%\xEA,");
    for (int n = Uniform(0, 5); n > 0; --n) tail += static_cast<char>(Uniform(0, 255));
    const std::string text = number.typed + tail;

    const double expected = std::strtod(number.plain.c_str(), nullptr);
    // The comparison is exact, to the last bit, except that -0.0 equals 0.0, so the reader's
    // unsigned zero passes where strtod keeps the minus.
    ASSERT_EQ(LeadingNumber(text), expected) << '"' << text << "\" read as \"" << number.plain << '"';
  }
}

TEST_F(RandomInputs, AnyTextGivesAValueOrARefusalWithoutFault) {
  for (int round = 0; round < kRounds; ++round) {
    std::string text;
    for (int n = Uniform(0, 30); n > 0; --n)
      text += Chance(0.9) ? Pick("0123456789.+-eEdD&hHoO kKmMpPnNuU\t\r\n") : static_cast<char>(Uniform(0, 255));
    const double number = LeadingNumber(text);
    ASSERT_FALSE(std::isnan(number)) << '"' << text << '"';
    const float ohms = MkohmsValue(text);
    ASSERT_FALSE(std::isnan(ohms)) << '"' << text << '"';
    const std::optional<float> micro = PmicroValue(text);
    // Only the exact text "0" is refused among those starting with a digit; "00" and "0p" have
    // values. The test for empty text comes first because the others look at the first character.
    const bool refusable =
        text.empty() || text == "0" || !(text[0] == '.' || text[0] == '-' || (text[0] >= '0' && text[0] <= '9'));
    ASSERT_EQ(micro.has_value(), !refusable) << '"' << text << '"';
  }
}

TEST_F(RandomInputs, ATemplateWritesItsLiteralsAndAFieldOfItsWidthOrAnOverflow) {
  // No '#', '.' or ',' here, since in a prefix they could become part of the field.
  const std::string literals = "ab =()%-+*\xEA\xE6\xF8";
  for (int round = 0; round < kRounds; ++round) {
    std::string prefix, field, suffix;
    for (int n = Uniform(0, 3); n > 0; --n) prefix += Pick(literals);
    const int integerDigits = Uniform(0, 6);
    // A field without integer digits needs a point and at least one decimal, so it always holds a
    // '#'.
    const bool point = integerDigits == 0 || Chance(0.6);
    const int decimals = point ? Uniform(integerDigits == 0 ? 1 : 0, 5) : 0;
    for (int i = 0; i < integerDigits; ++i) field += (i > 0 && Chance(0.2)) ? ",#" : "#";
    if (point) field += '.' + std::string(static_cast<std::size_t>(decimals), '#');
    if (Chance(0.7)) {
      // A literal ends the field first. Any '#', '.' or ',' after it must come out unchanged, as
      // only the first field takes the value.
      suffix += Pick(literals);
      for (int n = Uniform(0, 3); n > 0; --n) suffix += Pick(literals + "#.,");
    }
    const std::string templ = prefix + field + suffix;
    const double value = AnyDouble();

    const std::string out = FormatTemplate(templ, value);
    const std::string context = '"' + templ + "\" " + std::to_string(value) + " -> \"" + out + '"';
    // Also keeps the subtractions of sizes below from wrapping round.
    ASSERT_GE(out.size(), templ.size()) << context;
    ASSERT_EQ(out.substr(0, prefix.size()), prefix) << context;
    ASSERT_EQ(out.substr(out.size() - suffix.size()), suffix) << context;
    std::string middle = out.substr(prefix.size(), out.size() - prefix.size() - suffix.size());
    // An overflowing number is written in full behind a '%'. The prefix may hold a '%' of its own,
    // so the mark is looked for only after the prefix is cut off.
    if (middle.size() != field.size()) {
      ASSERT_GT(middle.size(), field.size()) << context;
      ASSERT_EQ(middle[0], '%') << context;
      middle.erase(0, 1);
    } else {
      // Right-aligned: blanks, then the number without a gap.
      const std::size_t start = middle.find_first_not_of(' ');
      ASSERT_NE(start, std::string::npos) << context;
      ASSERT_EQ(middle.find(' ', start), std::string::npos) << context;
    }
    middle.erase(0, middle.find_first_not_of(' '));

    if (std::isnan(value)) {
      ASSERT_EQ(middle, "---") << context;
    } else if (std::isinf(value)) {
      ASSERT_EQ(middle, value > 0 ? "\xEC" : "-\xEC") << context;
    } else {
      std::string plain;
      // LeadingNumber stops at a comma and would read "1,234" as 1.
      for (char c : middle)
        if (c != ',') plain += c;
      const double written = LeadingNumber(plain);
      // Rounding to the field's decimals, on the decimal value (a single's when it holds the value).
      const bool single = std::fabs(value) <= std::numeric_limits<float>::max() &&
                          static_cast<double>(static_cast<float>(value)) == value;
      // Half a unit of the last decimal plus a relative allowance. For 1562.5 with two decimals
      // that is 0.005 + 0.00015625 = 0.00515625.
      const double tolerance = 0.5 * std::pow(10.0, -decimals) + std::fabs(value) * (single ? 1e-7 : 1e-15);
      ASSERT_LE(std::fabs(written - value), tolerance) << context;
      if (written == 0) {
        ASSERT_EQ(plain.find('-'), std::string::npos) << context;
      }
      // A template's point is written even with no decimals after it, and none appears without
      // one.
      ASSERT_EQ(plain.find('.') != std::string::npos, point) << context;
    }
  }
}

TEST_F(RandomInputs, EveryPrinterWritesItsWidthOrAnOverflowWithItsUnit) {
  struct Printer {
    std::string (*text)(float);
    // Length of the whole text, unit included.
    std::size_t width;
    std::string unit;
    char topPrefix;  // before the unit in the top range; '0' for a digit
  };
  const Printer printers[] = {
      {ResistorText, 7, "\xEA", 'M'}, {CurrentText, 7, "A", '0'}, {VoltageText, 7, "V", '0'},  {WattsText, 7, "W", '0'},
      {FreqText, 8, "Hz", 'M'},       {PercentText, 7, "%", '0'}, {AngleText, 7, "\xF8", '0'},
  };
  for (int round = 0; round < kRounds; ++round) {
    float value;
    if (Chance(0.5)) {
      const auto bits = static_cast<std::uint32_t>(random());
      std::memcpy(&value, &bits, sizeof value);
    } else {
      value = static_cast<float>(AnyDouble());
    }
    for (const Printer& printer : printers) {
      const std::string out = printer.text(value);
      const std::string context = std::to_string(value) + " -> \"" + out + '"';
      ASSERT_EQ(out.substr(out.size() - printer.unit.size()), printer.unit) << context;
      if (out.size() != printer.width) {
        ASSERT_GT(out.size(), printer.width) << context;
        // The first '%' is the overflow mark, even for PercentText, whose unit is also '%'. If
        // there is none, npos fails the next check.
        const std::size_t percent = out.find('%');
        ASSERT_LE(percent, 3u) << context;  // after the literal blanks of the template
        ASSERT_EQ(out.find_first_not_of(' '), percent) << context;
        // A value that rounds out of a smaller unit's field is written in the next unit up, so
        // only the top range overflows with a value that is not negative.
        if (!std::signbit(value)) {
          const char prefix = out[out.size() - printer.unit.size() - 1];
          ASSERT_EQ(printer.topPrefix == '0' ? (prefix >= '0' && prefix <= '9') : prefix == printer.topPrefix, true)
              << context;
        }
      }
      // Scaling to a unit must not turn a finite value into infinity or NaN, as the largest float
      // times 1000 would in single precision.
      if (std::isfinite(value)) {
        ASSERT_EQ(out.find('\xEC'), std::string::npos) << context;
        ASSERT_EQ(out.find("---"), std::string::npos) << context;
      }
    }
  }
}

}  // namespace
}  // namespace drelk::units
