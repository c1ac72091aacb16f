#include "units/display.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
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
// point (a pointPosition of 0 or less means leading zeros after it). A double's shortest text has
// at most 17 significant digits.
struct Decimal {
  bool negative = false;
  char digits[24] = {};
  int length = 0;
  int pointPosition = 0;
};

// The decimal value of a number: its shortest decimal text that reads back as the same number. A
// number that a single holds exactly is taken at the single's shortest text, so that a single 1.05
// reads as 1.05, not 1.0499999523.
Decimal ToDecimal(double value) {
  char buffer[64];
  const bool single =
      std::fabs(value) <= std::numeric_limits<float>::max() && static_cast<double>(static_cast<float>(value)) == value;
  // The shortest text: the standard library's, which reads no format string, where it has one
  // for floating point (the browser build's does not).
#if defined(__EMSCRIPTEN__)
  const auto result = single ? fmt::format_to_n(buffer, sizeof buffer, "{}", static_cast<float>(value))
                             : fmt::format_to_n(buffer, sizeof buffer, "{}", value);
  const std::string_view text(buffer, std::min(result.size, sizeof buffer));
#else
  const auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                             : std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
#endif

  // The text is "123.45", "0.00012", "1.2e-07" or "1e+05": digits with an optional point and
  // exponent.
  Decimal decimal;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    decimal.negative = true;
    ++i;
  }
  int integerDigits = 0;
  int leadingZeros = 0;
  bool point = false;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      point = true;
    } else {
      if (!point) ++integerDigits;
      // Leading zeros ("0.00012") carry no value.
      if (decimal.length == 0 && text[i] == '0') {
        ++leadingZeros;
      } else if (decimal.length < static_cast<int>(sizeof decimal.digits)) {
        decimal.digits[decimal.length++] = text[i];
      }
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
  if (decimal.length == 0) {
    decimal.digits[0] = '0';
    decimal.length = 1;
    decimal.pointPosition = 1;
    return decimal;
  }
  decimal.pointPosition = integerDigits - leadingZeros + exponent;
  return decimal;
}

void AppendGrouped(std::string& out, const char* digits, int length) {
  for (int i = 0; i < length; ++i) {
    if (i > 0 && (length - i) % 3 == 0) out += ',';
    out += digits[i];
  }
}

// Appends the field's text for a value: the number rounded half away from zero to the field's
// decimals, right-aligned in its integer positions, or "%" and the number in full when it does
// not fit.
void AppendFieldText(std::string& result, const Field& field, double value) {
  const int width = static_cast<int>(field.end - field.start);
  if (!std::isfinite(value)) {
    const std::string_view sign = std::isnan(value) ? std::string_view("---")
                                  : value < 0       ? std::string_view("-\xEC", 2)
                                                    : std::string_view(&kInfinity, 1);
    if (static_cast<int>(sign.size()) > width) {
      result += '%';
    } else {
      result.append(static_cast<std::size_t>(width) - sign.size(), ' ');
    }
    result += sign;
    return;
  }

  const Decimal decimal = ToDecimal(value);
  const int p = decimal.pointPosition;
  int integerLength = p > 0 ? p : 0;
  const int total = integerLength + field.decimals;
  const int shift = p - integerLength;  // digit index of output position 0
  // The rounded digits, one place kept in front for a carry out of the first digit.
  char local[400];
  std::string heap;
  char* out = local;
  if (total + 1 > static_cast<int>(sizeof local)) {
    heap.resize(static_cast<std::size_t>(total + 1));
    out = heap.data();
  }
  char* digits = out + 1;
  for (int t = 0; t < total; ++t) {
    const int index = t + shift;
    digits[t] = index >= 0 && index < decimal.length ? decimal.digits[index] : '0';
  }
  const char* start = digits;
  const int roundIndex = total + shift;
  if (roundIndex >= 0 && roundIndex < decimal.length && decimal.digits[roundIndex] >= '5') {
    int t = total - 1;
    for (; t >= 0; --t) {
      if (digits[t] == '9') {
        digits[t] = '0';
      } else {
        ++digits[t];
        break;
      }
    }
    if (t < 0) {
      out[0] = '1';
      start = out;
      ++integerLength;
    }
  }
  int leading = 0;
  while (leading < integerLength && start[leading] == '0') ++leading;
  const char* integer = start + leading;
  const int integerDigits = integerLength - leading;
  const std::string_view fraction(start + integerLength, static_cast<std::size_t>(field.decimals));
  // A number that rounds to zero is written without its sign.
  const bool negative =
      decimal.negative && (integerDigits > 0 || fraction.find_first_not_of('0') != std::string_view::npos);
  const int integerText = field.grouping && integerDigits > 0 ? integerDigits + (integerDigits - 1) / 3 : integerDigits;
  auto appendInteger = [&] {
    if (field.grouping) {
      AppendGrouped(result, integer, integerDigits);
    } else {
      result.append(integer, static_cast<std::size_t>(integerDigits));
    }
  };
  auto appendTail = [&] {
    if (!field.point) return;
    result += '.';
    result += fraction;
  };

  const int needed = integerText + (negative ? 1 : 0);
  if (needed > field.integerPositions) {
    result += '%';
    if (negative) result += '-';
    if (integerDigits == 0) {
      result += '0';
    } else {
      appendInteger();
    }
    appendTail();
    return;
  }
  const bool zero = integerDigits == 0 && needed < field.integerPositions;
  result.append(static_cast<std::size_t>(field.integerPositions - needed - (zero ? 1 : 0)), ' ');
  if (negative) result += '-';
  if (zero) result += '0';
  appendInteger();
  appendTail();
}

void AppendTemplate(std::string& out, std::string_view templ, double value) {
  const Field field = FindField(templ);
  out.append(templ.substr(0, field.start));
  AppendFieldText(out, field, value);
  out.append(templ.substr(field.end));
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
  std::string out;
  AppendTemplate(out, templ, value);
  return out;
}

std::string FormatInLadder(std::span<const UnitStep> ladder, std::size_t chosen) {
  std::size_t step = chosen;
  // Only the magnitude counts: a negative value whose sign alone takes the field's last position
  // stays in its unit and overflows there.
  std::string text;
  for (;; ++step) {
    text.clear();
    AppendTemplate(text, ladder[step].templ, std::fabs(ladder[step].value));
    if (step + 1 >= ladder.size() || text.size() <= ladder[step].templ.size()) break;
  }
  // The magnitude's text is the text itself unless the value is negative.
  if (!std::signbit(ladder[step].value)) return text;
  text.clear();
  AppendTemplate(text, ladder[step].templ, ladder[step].value);
  return text;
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

template <std::string (*text)(float value)>
void PrintValue(pc::Machine& machine, screen::Cell at, screen::Colours colours, float value) {
  PrintLine(machine, at.row, at.column, colours.fg, colours.bg, text(value));
}

template void PrintValue<ResistorText>(pc::Machine&, screen::Cell, screen::Colours, float);
template void PrintValue<CurrentText>(pc::Machine&, screen::Cell, screen::Colours, float);
template void PrintValue<VoltageText>(pc::Machine&, screen::Cell, screen::Colours, float);
template void PrintValue<WattsText>(pc::Machine&, screen::Cell, screen::Colours, float);
template void PrintValue<FreqText>(pc::Machine&, screen::Cell, screen::Colours, float);
template void PrintValue<PercentText>(pc::Machine&, screen::Cell, screen::Colours, float);
template void PrintValue<AngleText>(pc::Machine&, screen::Cell, screen::Colours, float);

}  // namespace drelk::units
