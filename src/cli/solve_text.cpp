/*
 * Turns numbers and text into the forms the command prints: short decimal numbers, CP437 screen
 * text as UTF-8, padded columns and CSV fields. The Append functions add to a string the caller
 * owns, while NumberText and ScreenText wrap two of them to return a fresh one.
 */
#include "cli/solve_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "pc/cp437.h"

namespace drelk::cli {
namespace {

// The range test comes first because casting a double beyond float's range is undefined; NaN fails
// it too.
bool HeldBySingle(double value) {
  return std::fabs(value) <= std::numeric_limits<float>::max() &&
         static_cast<double>(static_cast<float>(value)) == value;
}

}  // namespace

void AppendNumber(std::string& out, double value) {
  // Without an exponent between 1e-5 and 1e15 (1000000, not 1e+06), with one beyond.
  const double magnitude = std::fabs(value);
  const auto format = magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15) ? std::chars_format::fixed
                                                                                : std::chars_format::scientific;
  char buffer[400];
  // to_chars gives the fewest digits that read back to the same value of its type, so 0.1f widened
  // to double prints as 0.1 and not as 0.10000000149011612.
  const auto result = HeldBySingle(value)
                          ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value), format)
                          : std::to_chars(buffer, buffer + sizeof buffer, value, format);
  out.append(buffer, result.ptr);
}

std::string NumberText(double value) {
  std::string out;
  AppendNumber(out, value);
  return out;
}

// Replaces a widened float by the double nearest its short text, so 0.10000000149011612 becomes
// 0.1; other values come back unchanged.
double TidyNumber(double value) {
  if (!std::isfinite(value) || !HeldBySingle(value)) return value;
  return std::strtod(NumberText(value).c_str(), nullptr);
}

void AppendScreenText(std::string& out, std::string_view cp437) {
  // Runs of ASCII as they are, each other code as its glyph's UTF-8.
  std::size_t start = 0;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const auto code = static_cast<unsigned char>(cp437[i]);
    if (code < 0x80) continue;
    out.append(cp437.substr(start, i - start));
    out += pc::Cp437GlyphUtf8(code);
    start = i + 1;
  }
  out.append(cp437.substr(start));
}

std::string ScreenText(std::string_view cp437) {
  std::string out;
  AppendScreenText(out, cp437);
  return out;
}

// Counts the bytes that begin a code point, each taken as one column: "µF" is three bytes and two
// columns.
std::size_t Columns(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// A text as wide as the column or wider still gets one space, so it never runs into the next.
void AppendPadded(std::string& out, std::string_view utf8, std::size_t width) {
  out += utf8;
  const std::size_t used = Columns(utf8);
  out.append(used < width ? width - used : 1, ' ');
}

bool NeedsCsvQuotes(std::string_view utf8) {
  for (char c : utf8)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

void AppendCsvField(std::string& out, std::string_view utf8) {
  if (!NeedsCsvQuotes(utf8)) {
    out += utf8;
    return;
  }
  out += '"';
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace drelk::cli
