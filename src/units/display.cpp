#include "units/display.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "pc/cp437.h"

namespace drelk::units {

using namespace drelk::pc::literals;

namespace {

constexpr char kInfinity = '\xEC';  // code 236

// Where the numeric field of a template lies, and its shape.
struct Field {
  std::size_t start = 0;
  std::size_t end = 0;
  int integerPositions = 0;  // "#" and "," before the point
  int decimals = 0;          // "#" after the point
  bool point = false;
  bool grouping = false;
};

// The first run of "#" (with at most one "." and, before it, "," between digit positions). A
// template without one gets an empty field at its end, so that every number overflows there.
Field FindField(std::string_view templ) {
  Field field;
  const std::size_t n = templ.size();
  std::size_t i = 0;
  while (i < n && !(templ[i] == '#' || (templ[i] == '.' && i + 1 < n && templ[i + 1] == '#'))) ++i;
  field.start = field.end = i;
  if (i == n) return field;
  for (; i < n; ++i) {
    const char c = templ[i];
    if (c == '#') {
      ++(field.point ? field.decimals : field.integerPositions);
    } else if (c == '.' && !field.point) {
      field.point = true;
    } else if (c == ',' && !field.point && i + 1 < n && templ[i + 1] == '#') {
      ++field.integerPositions;
      field.grouping = true;
    } else {
      break;
    }
  }
  field.end = i;
  return field;
}

// A finite number as decimal digits of which the first pointPosition stand before the decimal
// point (a pointPosition of 0 or less means leading zeros after it).
struct Decimal {
  bool negative = false;
  std::string digits;
  int pointPosition = 0;
};

// The decimal value of a number: its shortest decimal text that reads back as the same number. A
// number that a single holds exactly is taken at the single's shortest text, so that a single 1.05
// reads as 1.05, not 1.0499999523.
Decimal ToDecimal(double value) {
  char buffer[64];
  const bool single =
      std::fabs(value) <= std::numeric_limits<float>::max() && static_cast<double>(static_cast<float>(value)) == value;
  const auto result = single ? fmt::format_to_n(buffer, sizeof buffer, "{}", static_cast<float>(value))
                             : fmt::format_to_n(buffer, sizeof buffer, "{}", value);
  const std::string_view text(buffer, std::min(result.size, sizeof buffer));

  // The text is "123.45", "0.00012" or "1.2e-07": digits with an optional point and exponent.
  Decimal decimal;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    decimal.negative = true;
    ++i;
  }
  int integerDigits = 0;
  bool point = false;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      point = true;
    } else {
      decimal.digits += text[i];
      if (!point) ++integerDigits;
    }
  }
  int exponent = 0;
  if (i < text.size()) {
    std::size_t j = i + 1;
    const bool negativeExponent = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    for (; j < text.size(); ++j) exponent = exponent * 10 + (text[j] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  // Leading zeros ("0.00012") carry no value.
  const std::size_t firstNonZero = decimal.digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) {
    decimal.digits = "0";
    decimal.pointPosition = 1;
    return decimal;
  }
  decimal.digits.erase(0, firstNonZero);
  decimal.pointPosition = integerDigits - static_cast<int>(firstNonZero) + exponent;
  return decimal;
}

// The integer digits (no leading zeros, empty for a zero integer part) and exactly `decimals`
// fraction digits of a decimal rounded half away from zero.
void RoundDecimal(const Decimal& decimal, int decimals, std::string& integer, std::string& fraction) {
  const int length = static_cast<int>(decimal.digits.size());
  const int p = decimal.pointPosition;
  int integerLength = p > 0 ? p : 0;
  const int total = integerLength + decimals;
  const int shift = p - integerLength;  // digit index of output position 0
  std::string out(static_cast<std::size_t>(total), '0');
  for (int t = 0; t < total; ++t) {
    const int index = t + shift;
    if (index >= 0 && index < length)
      out[static_cast<std::size_t>(t)] = decimal.digits[static_cast<std::size_t>(index)];
  }
  const int roundIndex = total + shift;
  if (roundIndex >= 0 && roundIndex < length && decimal.digits[static_cast<std::size_t>(roundIndex)] >= '5') {
    int t = total - 1;
    for (; t >= 0; --t) {
      char& digit = out[static_cast<std::size_t>(t)];
      if (digit == '9') {
        digit = '0';
      } else {
        ++digit;
        break;
      }
    }
    if (t < 0) {
      out.insert(out.begin(), '1');
      ++integerLength;
    }
  }
  integer = out.substr(0, static_cast<std::size_t>(integerLength));
  fraction = out.substr(static_cast<std::size_t>(integerLength));
  const std::size_t firstNonZero = integer.find_first_not_of('0');
  integer.erase(0, firstNonZero == std::string::npos ? integer.size() : firstNonZero);
}

std::string Grouped(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string FieldText(const Field& field, double value) {
  const int width = static_cast<int>(field.end - field.start);
  if (!std::isfinite(value)) {
    std::string sign = std::isnan(value) ? "---" : value < 0 ? std::string("-") + kInfinity : std::string(1, kInfinity);
    if (static_cast<int>(sign.size()) > width) return "%" + sign;
    return std::string(static_cast<std::size_t>(width) - sign.size(), ' ') + sign;
  }

  const Decimal decimal = ToDecimal(value);
  std::string integer, fraction;
  RoundDecimal(decimal, field.decimals, integer, fraction);
  // A number that rounds to zero is written without its sign.
  const bool negative = decimal.negative && (!integer.empty() || fraction.find_first_not_of('0') != std::string::npos);
  if (field.grouping) integer = Grouped(integer);
  const std::string sign = negative ? "-" : "";
  const std::string tail = field.point ? "." + fraction : "";

  const int needed = static_cast<int>(integer.size() + sign.size());
  if (needed > field.integerPositions) return "%" + sign + (integer.empty() ? "0" : integer) + tail;
  if (integer.empty() && needed < field.integerPositions) integer = "0";
  const std::string head = sign + integer;
  return std::string(static_cast<std::size_t>(field.integerPositions) - head.size(), ' ') + head + tail;
}

void PrintLine(pc::Machine& machine, int row, int column, int fg, int bg, const std::string& text) {
  pc::Console& console = machine.console();
  console.locate(row, column);
  console.setColors(fg, bg);
  console.write(text);
  console.lineBreak();
}

// The ohm and hertz printers: mega and kilo above their thresholds, plain otherwise.
std::string LargeRangeText(float x, std::string_view mega, std::string_view kilo, std::string_view plain) {
  if (!std::isfinite(x)) return FormatTemplate(plain, x);
  const UnitStep ladder[] = {{plain, x}, {kilo, x / 1000.0f}, {mega, static_cast<double>(x) / 1000000.0}};
  const std::size_t chosen = x > 999999.0f ? 2 : x > 999.0f ? 1 : 0;
  return FormatInLadder(ladder, chosen);
}

// The ampere, volt and watt printers: nano, micro and milli below their thresholds, chosen by the
// value's magnitude and written with its sign. The scalings are in single precision.
std::string SmallRangeText(float x, std::string_view nano, std::string_view micro, std::string_view milli,
                           std::string_view plain) {
  if (!std::isfinite(x)) return FormatTemplate(plain, x);
  const UnitStep ladder[] = {{nano, x * 1e9f}, {micro, x * 1e6f}, {milli, x * 1000.0f}, {plain, x}};
  const float magnitude = std::fabs(x);
  const std::size_t chosen = magnitude < 0.000000999f ? 0 : magnitude < 0.000999f ? 1 : magnitude < 0.999f ? 2 : 3;
  return FormatInLadder(ladder, chosen);
}

}  // namespace

std::string FormatTemplate(std::string_view templ, double value) {
  const Field field = FindField(templ);
  std::string out(templ.substr(0, field.start));
  out += FieldText(field, value);
  out += templ.substr(field.end);
  return out;
}

std::string FormatInLadder(std::span<const UnitStep> ladder, std::size_t chosen) {
  std::size_t step = chosen;
  // Only the magnitude counts: a negative value whose sign alone takes the field's last position
  // stays in its unit and overflows there.
  while (step + 1 < ladder.size() &&
         FormatTemplate(ladder[step].templ, std::fabs(ladder[step].value)).size() > ladder[step].templ.size())
    ++step;
  return FormatTemplate(ladder[step].templ, ladder[step].value);
}

std::string FormatTemplateText(std::string_view templ, std::string_view text) {
  const std::size_t at = templ.find('&');
  if (at == std::string_view::npos) return std::string(templ);
  std::string out(templ.substr(0, at));
  out += text;
  out += templ.substr(at + 1);
  return out;
}

void PrintUsing(pc::Machine& machine, std::string_view templ, double value) {
  machine.console().write(FormatTemplate(templ, value));
}

std::string ResistorText(float value) {
  static const std::string mega = " ##.#MΩ"_cp, kilo = "###.#kΩ"_cp, plain = "   ###Ω"_cp;
  return LargeRangeText(value, mega, kilo, plain);
}

std::string FreqText(float value) { return LargeRangeText(value, " ##.#MHz", "###.#kHz", "   ###Hz"); }

std::string CurrentText(float value) {
  static const std::string micro = "###.#µA"_cp;
  return SmallRangeText(value, "###.#nA", micro, "###.#mA", " ###.#A");
}

std::string VoltageText(float value) {
  static const std::string micro = "###.#µV"_cp;
  return SmallRangeText(value, "###.#nV", micro, "###.#mV", " ###.#V");
}

std::string WattsText(float value) {
  static const std::string micro = "###.#µW"_cp;
  return SmallRangeText(value, "###.#nW", micro, "###.#mW", "####.#W");
}

std::string PercentText(float value) { return FormatTemplate(" ###.#%", value); }

std::string AngleText(float value) {
  static const std::string degrees = " ###.#°"_cp;
  return FormatTemplate(degrees, value);
}

void RESISTOR(pc::Machine& machine, int row, int column, int fg, int bg, float value) {
  PrintLine(machine, row, column, fg, bg, ResistorText(value));
}
void CURRENT(pc::Machine& machine, int row, int column, int fg, int bg, float value) {
  PrintLine(machine, row, column, fg, bg, CurrentText(value));
}
void VOLTAGE(pc::Machine& machine, int row, int column, int fg, int bg, float value) {
  PrintLine(machine, row, column, fg, bg, VoltageText(value));
}
void WATTS(pc::Machine& machine, int row, int column, int fg, int bg, float value) {
  PrintLine(machine, row, column, fg, bg, WattsText(value));
}
void FREQ(pc::Machine& machine, int row, int column, int fg, int bg, float value) {
  PrintLine(machine, row, column, fg, bg, FreqText(value));
}
void PERCENT(pc::Machine& machine, int row, int column, int fg, int bg, float value) {
  PrintLine(machine, row, column, fg, bg, PercentText(value));
}
void ANGLE(pc::Machine& machine, int row, int column, int fg, int bg, float value) {
  PrintLine(machine, row, column, fg, bg, AngleText(value));
}

}  // namespace drelk::units
