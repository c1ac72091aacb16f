/*
 * Checks how a number is written into a template of "#" positions, how the value printers pick a
 * unit prefix for it, and how the result reaches the screen. The first tables test the bare
 * formatting: alignment, rounding, overflow and values that are not finite. The next ones run the
 * text printers, whose code page 437 output is converted to UTF-8 before it is compared. The last
 * tests print on a session's machine and read back the cells, the attributes and the cursor.
 */
#include "units/display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "pc/cp437.h"
#include "support/session.h"

namespace drelk::units {
namespace {

using namespace drelk::pc::literals;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kInfF = std::numeric_limits<float>::infinity();
// Only const, as std::nan is not a constexpr function.
const double kNaN = std::nan("");

struct TemplateCase {
  std::string templ;
  double value;
  // Code page 437 bytes, compared without conversion: "\xEC" is the infinity sign.
  std::string written;
};

// The field's width counts the sign, the point and the commas. "###.#" is five wide, so -0.5 gets
// one blank before it; "#.#" is three wide, so the zero has to go. A comma position with no digit
// before it turns blank, as with 123 in "#,###".
TEST(FormatTemplate, WritesTheNumberRightAlignedInItsField) {
  const TemplateCase cases[] = {
      {"###", 470, "470"},
      {"###", 33, " 33"},
      {"###.#", 2.5, "  2.5"},
      {"###.#", 0.5, "  0.5"},  // a free position gets the zero before the point
      {"###.#", -0.5, " -0.5"},
      {"#.#", -0.5, "-.5"},  // no position free for the zero
      {".##", 0.5, ".50"},
      {"##.", 12.4, "12."},
      {"###", 0.4, "  0"},
      {"##", -7, "-7"},
      {"###.###", 1.5, "  1.500"},
      {"#.##", 1e-30, "0.00"},
      {"x=##.# V", 3.14159, "x= 3.1 V"},
      {"Total: ##%", 5, "Total:  5%"},
      {"## and ##", 5, " 5 and ##"},  // only the first run of "#" is the field
      {"#,###", 1234, "1,234"},
      {"#,###", 123, "  123"},
      {"##,###,###", 1234567, " 1,234,567"},
      {"#,###.##", 999.999, "1,000.00"},
  };
  for (const TemplateCase& c : cases)
    EXPECT_EQ(FormatTemplate(c.templ, c.value), c.written) << '"' << c.templ << "\" " << c.value;
}

// The number is rounded before its width is judged: 9.96 becomes 10.0 and just fills "##.#". The
// sign is judged after rounding too, which is why -0.04 loses it.
TEST(FormatTemplate, RoundsHalfAwayFromZeroOnTheDecimalValue) {
  const TemplateCase cases[] = {
      {"#.#", 0.05, "0.1"},    {"#", 2.5, "3"},
      {"##", -2.5, "-3"},      {"#", 0.5, "1"},
      {"#", 1.5, "2"},         {"#.##", 0.125, "0.13"},  // exact half in binary as well: not to even
      {"#.##", 2.675, "2.68"},                           // binary 2.67499999...; its decimal value is 2.675
      {"#.#", 0.15, "0.2"},    {"#.#", static_cast<double>(1.05f), "1.1"},  // a single's decimal value, not 1.04999995
      {"#.#", 0.95, "1.0"},    {"##.#", 9.96, "10.0"},
      {"##.#", -0.04, " 0.0"},  // rounded to zero: no sign
      {"#", -0.4, "0"},
  };
  for (const TemplateCase& c : cases)
    EXPECT_EQ(FormatTemplate(c.templ, c.value), c.written) << '"' << c.templ << "\" " << c.value;
}

// The mark goes between the leading literals and the number, which keeps its decimals and commas.
// In "#", -2.5 rounds to -3, two characters for one position, giving "%-3". A template without a
// field has no decimals either, so 12.5 is written as 13.
TEST(FormatTemplate, ANumberThatDoesNotFitIsWrittenInFullAfterAPercentSign) {
  const TemplateCase cases[] = {
      {"###", 999.5, "%1000"},
      {"###.#", 999.95, "%1000.0"},
      {"#.#", 9.95, "%10.0"},
      {"#", -2.5, "%-3"},
      {".#", 1.5, "%1.5"},
      {"#,###", -1234, "%-1,234"},
      {"#,###.##", 1234567.891, "%1,234,567.89"},
      {"[#]", 1e20, "[%100000000000000000000]"},
      {"####.#W", 12345, "%12345.0W"},
      // Without a field, every number overflows after the literals.
      {"abc", 12.5, "abc%13"},
      {"", 7, "%7"},
  };
  for (const TemplateCase& c : cases)
    EXPECT_EQ(FormatTemplate(c.templ, c.value), c.written) << '"' << c.templ << "\" " << c.value;
}

// The sign or dashes are right-aligned over the whole field, the point's position included:
// "###.#" is five wide and gives two blanks and "---". NaN needs three positions, so "##"
// overflows.
TEST(FormatTemplate, ValuesThatAreNotFiniteKeepTheFieldsWidth) {
  const TemplateCase cases[] = {
      {"###", kInf, "  \xEC"},   {"###", -kInf, " -\xEC"}, {"###.#", kNaN, "  ---"},
      {"[##]", kInf, "[ \xEC]"}, {"#", kInf, "\xEC"},      {"#", -kInf, "%-\xEC"},  // narrower than the sign: overflow
      {"##", kNaN, "%---"},      {"ab", kNaN, "ab%---"},
  };
  for (const TemplateCase& c : cases)
    EXPECT_EQ(FormatTemplate(c.templ, c.value), c.written) << '"' << c.templ << "\" " << c.value;
}

// The text has no field width, so it is neither padded nor marked as overflowing, and an empty one
// leaves nothing behind. Only the first "&" is replaced; a second stays as a literal.
TEST(FormatTemplateText, ReplacesTheAmpersandByTheTextWhateverItsLength) {
  EXPECT_EQ(FormatTemplateText("&", "2.2k"), "2.2k");
  EXPECT_EQ(FormatTemplateText("&", ""), "");
  EXPECT_EQ(FormatTemplateText("R = &\xEA", "470"), "R = 470\xEA");
  EXPECT_EQ(FormatTemplateText("&&", "ab"), "ab&");
  EXPECT_EQ(FormatTemplateText("&", std::string(100, 'x')), std::string(100, 'x'));
}

struct PrinterCase {
  std::string (*print)(float);
  // Serves only to name the printer in a failure message.
  const char* name;
  // A single, as the printers take it: a case such as 0.999f is compared with the thresholds after
  // rounding to single precision.
  float value;
  std::string written;  // UTF-8
};

// Results that fit have one width per printer, seven characters or eight for FREQ, so that columns
// line up whatever the prefix. Some templates reach it with a literal blank in front, which is why
// "%" comes second in " %1000.0A". Ohms and hertz keep 999 in the plain unit, while 0.999 A
// already counts as amperes. Negative resistances stay in ohms: -100 needs four characters in a
// field of three.
TEST(ValuePrinters, ChooseTheRangeAndScaleToItsPrefix) {
  const PrinterCase cases[] = {
      {ResistorText, "RESISTOR", 470, "   470Ω"},
      {ResistorText, "RESISTOR", 33, "    33Ω"},
      {ResistorText, "RESISTOR", 999, "   999Ω"},
      {ResistorText, "RESISTOR", 999.4f, "  1.0kΩ"},
      {ResistorText, "RESISTOR", 4700, "  4.7kΩ"},
      {ResistorText, "RESISTOR", 999949, "999.9kΩ"},
      {ResistorText, "RESISTOR", 1000000, "  1.0MΩ"},
      {ResistorText, "RESISTOR", 2200000, "  2.2MΩ"},
      {ResistorText, "RESISTOR", 99949992, " 99.9MΩ"},
      {ResistorText, "RESISTOR", 99950000, " %100.0MΩ"},
      // The mega ranges divide in double precision: 2.049999875 and 16.049999, where a single
      // quotient would be 2.05 and 16.05.
      {ResistorText, "RESISTOR", 2049999.875f, "  2.0MΩ"},
      {ResistorText, "RESISTOR", 0.4f, "     0Ω"},
      {ResistorText, "RESISTOR", -5, "    -5Ω"},
      {ResistorText, "RESISTOR", -99, "   -99Ω"},
      {ResistorText, "RESISTOR", -100, "   %-100Ω"},
      {FreqText, "FREQ", 1270, "  1.3kHz"},
      {FreqText, "FREQ", 60, "    60Hz"},
      {FreqText, "FREQ", 999, "   999Hz"},
      {FreqText, "FREQ", 15000000, " 15.0MHz"},
      {FreqText, "FREQ", 16049999, " 16.0MHz"},
      {CurrentText, "CURRENT", 0.0025f, "  2.5mA"},
      {CurrentText, "CURRENT", 0.999f, "   1.0A"},  // equal to the threshold: the larger unit
      {CurrentText, "CURRENT", std::nextafter(0.999f, 0.0f), "999.0mA"},
      {CurrentText, "CURRENT", 0.000999f, "  1.0mA"},
      {CurrentText, "CURRENT", 0.000000999f, "  1.0µA"},
      {CurrentText, "CURRENT", 0.000000998f, "998.0nA"},
      {CurrentText, "CURRENT", 0, "  0.0nA"},
      {CurrentText, "CURRENT", 2.5f, "   2.5A"},
      {CurrentText, "CURRENT", 999.95f, " %1000.0A"},
      // Scaled in single precision: the single products 35.6500015, 39.6500015 and 50.1500015
      // lie above the half, where the exact products 35.64999998, 39.64999996 and 50.14999997
      // lie below it.
      {CurrentText, "CURRENT", 0.03565f, " 35.7mA"},
      {VoltageText, "VOLTAGE", 3.965e-05f, " 39.7µV"},
      {WattsText, "WATTS", 5.015e-08f, " 50.2nW"},
      {VoltageText, "VOLTAGE", 120, " 120.0V"},
      {VoltageText, "VOLTAGE", 0.0022f, "  2.2mV"},
      {VoltageText, "VOLTAGE", 0.000047f, " 47.0µV"},
      {WattsText, "WATTS", 1500, "1500.0W"},
      {WattsText, "WATTS", 12345, "%12345.0W"},
      {WattsText, "WATTS", 0.75f, "750.0mW"},
      {PercentText, "PERCENT", 100, " 100.0%"},
      {PercentText, "PERCENT", 999.95f, " %1000.0%"},
      {AngleText, "ANGLE", 45, "  45.0°"},
      {AngleText, "ANGLE", -90, " -90.0°"},
  };
  // The printers return Ω, µ, ° and ∞ as single code page 437 bytes, while the table holds them in
  // UTF-8.
  for (const PrinterCase& c : cases)
    EXPECT_EQ(pc::Cp437ToUtf8(c.print(c.value)), c.written) << c.name << ' ' << c.value;
}

TEST(ValuePrinters, AValueThatRoundsOutOfItsFieldIsWrittenInTheNextUnitUp) {
  const PrinterCase cases[] = {
      {ResistorText, "RESISTOR", 999949, "999.9kΩ"},  // rounds within the field
      {ResistorText, "RESISTOR", 999950, "  1.0MΩ"},
      {ResistorText, "RESISTOR", 999999, "  1.0MΩ"},
      {FreqText, "FREQ", 999960, "  1.0MHz"},
      {CurrentText, "CURRENT", -0.00099996f, " -1.0mA"},  // the magnitude rounds up, the sign stays
      {VoltageText, "VOLTAGE", -0.99996f, "  -1.0V"},
      // The top ranges have no unit above them.
      {ResistorText, "RESISTOR", 99950000, " %100.0MΩ"},
      {CurrentText, "CURRENT", 999.95f, " %1000.0A"},
      {WattsText, "WATTS", 12345, "%12345.0W"},
      {PercentText, "PERCENT", 999.95f, " %1000.0%"},
  };
  for (const PrinterCase& c : cases)
    EXPECT_EQ(pc::Cp437ToUtf8(c.print(c.value)), c.written) << c.name << ' ' << c.value;
}

// The range comes from the magnitude, but the sign still takes a position. -72.0 just fills the
// five of the milliampere field, while -500.0 needs six and overflows. Such a value is not moved
// up a unit, since its magnitude alone would fit; only rounding out of the field does that.
TEST(ValuePrinters, ANegativeAmpereVoltOrWattValueTakesTheRangeOfItsMagnitude) {
  const PrinterCase cases[] = {
      {CurrentText, "CURRENT", -0.072f, "-72.0mA"},
      {CurrentText, "CURRENT", -0.0000025f, " -2.5µA"},
      {CurrentText, "CURRENT", -5e-8f, "-50.0nA"},
      {CurrentText, "CURRENT", -2.5f, "  -2.5A"},
      {CurrentText, "CURRENT", -0.999f, "  -1.0A"},  // equal to the threshold: the larger unit
      {CurrentText, "CURRENT", -0.000999f, " -1.0mA"},
      {VoltageText, "VOLTAGE", -12, " -12.0V"},
      {VoltageText, "VOLTAGE", -0.0022f, " -2.2mV"},
      {WattsText, "WATTS", -0.75f, "%-750.0mW"},
      {WattsText, "WATTS", -1500, "%-1500.0W"},
      // A value whose sign does not fit overflows in its own unit.
      {CurrentText, "CURRENT", -0.5f, "%-500.0mA"},
      {VoltageText, "VOLTAGE", -0.9985f, "%-998.5mV"},
      {CurrentText, "CURRENT", -0.04f / 1e9f, "  0.0nA"},  // rounded to zero: no sign
  };
  for (const PrinterCase& c : cases)
    EXPECT_EQ(pc::Cp437ToUtf8(c.print(c.value)), c.written) << c.name << ' ' << c.value;
}

// NaN compares false with any threshold, and an infinity has no meaningful prefix, so both end in
// the plain unit.
TEST(ValuePrinters, ValuesThatAreNotFiniteUseTheRangeWithoutPrefix) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const PrinterCase cases[] = {
      {ResistorText, "RESISTOR", kInfF, "     ∞Ω"}, {ResistorText, "RESISTOR", -kInfF, "    -∞Ω"},
      {ResistorText, "RESISTOR", nan, "   ---Ω"},   {FreqText, "FREQ", kInfF, "     ∞Hz"},
      {CurrentText, "CURRENT", nan, "   ---A"},     {CurrentText, "CURRENT", -kInfF, "    -∞A"},
      {VoltageText, "VOLTAGE", kInfF, "     ∞V"},   {WattsText, "WATTS", nan, "   ---W"},
      {PercentText, "PERCENT", kInfF, "     ∞%"},   {AngleText, "ANGLE", nan, "   ---°"},
  };
  for (const PrinterCase& c : cases)
    EXPECT_EQ(pc::Cp437ToUtf8(c.print(c.value)), c.written) << c.name << ' ' << c.value;
}

// The single nearest to 1e38 is not exactly that power of ten. The digits expected are those of
// its short decimal form, a 1 and 38 zeros, not those of the stored binary value.
TEST(ValuePrinters, AHugeNegativeValueOverflowsInFullInItsPlainRange) {
  // -1e38 A is written in amperes, every digit of its decimal value, never as infinite.
  EXPECT_EQ(CurrentText(-1e38f), " %-1" + std::string(38, '0') + ".0A");
  // No blank before the mark here: the watts field has four positions before the point and starts
  // the template.
  EXPECT_EQ(WattsText(-1e38f), "%-1" + std::string(38, '0') + ".0W");
}

TEST(ValuePrinters, PlaceTheValueSetTheColoursAndEndTheLine) {
  // Owns the machine, so it has to outlive the reference taken below.
  testing::Session session;
  pc::Machine& machine = session.machine();
  struct Call {
    void (*print)(pc::Machine&, screen::Cell, screen::Colours, float);
    float value;
    std::string written;
  };
  const Call calls[] = {
      {RESISTOR, 4700, "  4.7kΩ"}, {CURRENT, 0.0025f, "  2.5mA"}, {VOLTAGE, 12, "  12.0V"}, {WATTS, 1500, "1500.0W"},
      {FREQ, 60, "    60Hz"},      {PERCENT, 50, "  50.0%"},      {ANGLE, -90, " -90.0°"},
  };
  // Steps by two, so the blank row between two values shows that the cursor went down by one line
  // only.
  int row = 3;
  for (const Call& c : calls) {
    c.print(machine, {row, 20}, {14, 1}, c.value);
    // Counted in code page 437, where a character is one byte and one cell: "  4.7kΩ" is eight
    // bytes in UTF-8 but seven cells, columns 20 to 26.
    const int width = static_cast<int>(pc::Utf8ToCp437(c.written).size());
    EXPECT_EQ(session.text(row, 20, 19 + width), c.written);
    EXPECT_EQ(session.text(row, 19, 19), " ") << "nothing before the column";
    EXPECT_EQ(session.text(row, 20 + width, 20 + width), " ") << "nothing after the template";
    // First and last cell of the value: foreground 14 in the low four bits and background 1 above
    // them make 30.
    EXPECT_EQ(session.attribute(row, 20), 14 + 16 * 1);
    EXPECT_EQ(session.attribute(row, 19 + width), 14 + 16 * 1);
    // The line is ended after the value: the cursor is at column 1 of the next row, not at the
    // column the value started in.
    EXPECT_EQ(machine.console().row(), row + 1);
    EXPECT_EQ(machine.console().column(), 1);
    // The colours given to the call stay set on the console afterwards.
    EXPECT_EQ(machine.console().foreground(), 14);
    EXPECT_EQ(machine.console().background(), 1);
    row += 2;
  }
}

// PrintUsing takes neither place nor colours, so the console must have them beforehand. " 3.1mS"
// fills columns 30 to 35 and " (typed)" 36 to 43, which leaves the cursor at 44 on the same row,
// ready for more text.
TEST(PrintUsing, WritesAtTheCursorInTheCurrentColoursWithoutEndingTheLine) {
  testing::Session session;
  pc::Machine& machine = session.machine();
  machine.console().setColors(2, 4);
  machine.console().locate(7, 30);
  PrintUsing(machine, "##.#mS", 3.14159);
  machine.console().write(FormatTemplateText(" (&)", "typed"));
  // Reads one cell past the text, to show that column 44 is still blank.
  EXPECT_EQ(session.text(7, 30, 44), " 3.1mS (typed) ");
  EXPECT_EQ(session.attribute(7, 30), 2 + 16 * 4);
  EXPECT_EQ(machine.console().row(), 7);
  EXPECT_EQ(machine.console().column(), 44);
}

}  // namespace
}  // namespace drelk::units
