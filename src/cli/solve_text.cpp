#include "cli/solve_text.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "pc/cp437.h"

namespace drelk::cli {
namespace {

bool HeldBySingle(double value) {
  return std::fabs(value) <= std::numeric_limits<float>::max() &&
         static_cast<double>(static_cast<float>(value)) == value;
}

}  // namespace

void AppendNumber(std::string& out, double value) {
  if (HeldBySingle(value)) {
    fmt::format_to(std::back_inserter(out), "{}", static_cast<float>(value));
  } else {
    fmt::format_to(std::back_inserter(out), "{}", value);
  }
}

std::string NumberText(double value) {
  std::string out;
  AppendNumber(out, value);
  return out;
}

double TidyNumber(double value) {
  if (!std::isfinite(value) || !HeldBySingle(value)) return value;
  return std::strtod(NumberText(value).c_str(), nullptr);
}

void AppendScreenText(std::string& out, std::string_view cp437) {
  for (char c : cp437) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      out += c;
    } else {
      out += pc::Cp437GlyphUtf8(code);
    }
  }
}

std::string ScreenText(std::string_view cp437) {
  std::string out;
  AppendScreenText(out, cp437);
  return out;
}

std::size_t Columns(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

void AppendPadded(std::string& out, std::string_view utf8, std::size_t width) {
  out += utf8;
  const std::size_t used = Columns(utf8);
  out.append(used < width ? width - used : 1, ' ');
}

void AppendCsvField(std::string& out, std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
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
