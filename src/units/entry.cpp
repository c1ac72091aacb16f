#include "units/entry.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace drelk::units {

namespace {

bool IsIgnored(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without the characters the reader skips.
std::string Squeezed(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!IsIgnored(c)) out += c;
  return out;
}

// A whole number after "&": hexadecimal after "H", otherwise octal (an "O" is skipped).
double RadixNumber(std::string_view text) {
  int base = 8;
  if (!text.empty() && (text.front() == 'H' || text.front() == 'h')) {
    base = 16;
    text.remove_prefix(1);
  } else if (!text.empty() && (text.front() == 'O' || text.front() == 'o')) {
    text.remove_prefix(1);
  }
  double value = 0.0;
  for (char c : text) {
    int digit;
    if (IsDigit(c))
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      break;
    if (digit >= base) break;
    value = value * base + digit;
  }
  return value;
}

}  // namespace

float ToSingle(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(value) <= kMax) return static_cast<float>(value);
  // Above the largest single, round to nearest: within half a unit of the last place it stays
  // the largest single, beyond that it is infinite.
  const double halfUlp = std::ldexp(1.0, 103);
  const float bound =
      std::fabs(value) < kMax + halfUlp ? std::numeric_limits<float>::max() : std::numeric_limits<float>::infinity();
  return value < 0 ? -bound : bound;
}

double LeadingNumber(std::string_view text) {
  const std::string s = Squeezed(text);
  if (!s.empty() && s.front() == '&') return RadixNumber(std::string_view(s).substr(1));

  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

  // The mantissa's digits without its point, and how many of them stand before the point.
  std::string digits;
  long long integerDigits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      digits += s[i];
      if (!point) ++integerDigits;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits.empty()) return 0.0;

  // The exponent; a letter without digits after it adds nothing. Saturated far beyond the range
  // of a double so that no exponent text can overflow the count.
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) negativeExponent = s[j++] == '-';
    for (; j < s.size() && IsDigit(s[j]); ++j)
      if (exponent < 1000000) exponent = exponent * 10 + (s[j] - '0');
    if (negativeExponent) exponent = -exponent;
  }

  // Leading zeros carry no value; without them the decimal magnitude tells overflow from
  // underflow.
  std::size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return 0.0;
  digits.erase(0, firstNonZero);
  integerDigits -= static_cast<long long>(firstNonZero);
  const long long decimalExponent = exponent + integerDigits;  // value = 0.digits x 10^this
  if (decimalExponent > 400) return negative ? -HUGE_VAL : HUGE_VAL;
  if (decimalExponent < -400) return 0.0;

  // Written as a whole number of digits and an exponent: with no decimal point in it, strtod
  // reads it the same in every locale. Beyond the range of a double it gives HUGE_VAL; below it,
  // zero or the nearest subnormal.
  const long long scale = decimalExponent - static_cast<long long>(digits.size());
  const std::string number = digits + "e" + std::to_string(scale);
  const double value = std::strtod(number.c_str(), nullptr);
  if (value == 0.0) return 0.0;
  return negative ? -value : value;
}

float MkohmsValue(std::string_view text) {
  double value = LeadingNumber(text);
  if (!text.empty()) {
    const char last = text.back();
    if (last == 'k' || last == 'K')
      value *= 1000.0;
    else if (last == 'M' || last == 'm')
      value *= 1000000.0;
  }
  return ToSingle(value);
}

std::optional<float> PmicroValue(std::string_view text) {
  if (!text.empty() && text.front() == '.') return ToSingle(LeadingNumber(text) / 1000000.0);
  if (text.empty() || text == "0") return std::nullopt;
  if (text.front() == '-') return ToSingle(LeadingNumber(text));
  if (!IsDigit(text.front())) return std::nullopt;
  double divisor = 1.0;
  switch (text.back()) {
    case 'p':
    case 'P':
      divisor = 999999995904.0;  // 10^12 as a single holds it
      break;
    case 'n':
    case 'N':
      divisor = 1e9;
      break;
    case 'u':
    case 'U':
      divisor = 1e6;
      break;
    case 'm':
    case 'M':
      divisor = 1000.0;
      break;
    default:
      break;
  }
  return ToSingle(LeadingNumber(text) / divisor);
}

}  // namespace drelk::units
