/*
 * Turns the text of an input field into a Reading: a value, perhaps with a warning, or an error
 * that refuses the text. The voltage, angle and DC count readers start from ReadPmicro and add a
 * limit of their own, so its warning survives unless the limit refuses the value. A warning leaves
 * the value as it is; it comes from a separate check of whether the text, less an allowed suffix,
 * is one whole number. Error has to be looked at before value, because a refused reading carries
 * only its reason.
 */
#include "solvers/readers.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <string>

#include "solvers/complex.h"
#include "solvers/time_constants.h"
#include "units/entry.h"

namespace drelk::solvers {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIgnored(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool EndsWithAnyOf(std::string_view text, std::string_view letters) {
  // back() needs at least one character, hence the empty test first.
  return !text.empty() && letters.find(text.back()) != std::string_view::npos;
}

// Whether the text (blanks aside) is one whole number: a sign, digits with at most one point and
// an exponent, or a "&" radix number. The reader takes the leading number of any text; a text
// that is more than that is likely to be misread.
bool IsWholeNumber(std::string_view text) {
  std::string s;
  // Blanks are dropped wherever they stand, so "1 000" is judged as "1000".
  for (char c : text)
    if (!IsIgnored(c)) s += c;
  std::size_t i = 0;
  // Nothing after the "&" is examined.
  if (i < s.size() && s[i] == '&') return true;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      digits = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  // The exponent's digits may be absent, so "2E" passes like "2E3". "2k2" stops at the k and fails
  // the end test below.
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
  }
  return i == s.size();
}

std::string ReadAs(float value) { return fmt::format("read as {}", value); }

// The text without a last character among the letters.
std::string_view WithoutSuffix(std::string_view text, std::string_view letters) {
  return EndsWithAnyOf(text, letters) ? text.substr(0, text.size() - 1) : text;
}

// Why PMICRO refuses a text, or nothing when it takes it.
std::optional<std::string> PmicroRefusal(std::string_view text) {
  if (text.empty()) return "empty";
  if (text == "0") return "a lone 0 is refused (0.0 is taken)";
  if (!units::PmicroValue(text)) return "not a number";
  return std::nullopt;
}

// A reading refused with that reason.
Reading Refused(std::string reason) {
  Reading reading;
  reading.error = std::move(reason);
  return reading;
}

}  // namespace

Reading ReadMkohms(std::string_view text) {
  Reading reading;
  reading.value = units::MkohmsValue(text);
  // An empty text is not a whole number and takes this branch, so back() below has a character to
  // read.
  if (!IsWholeNumber(WithoutSuffix(text, "kKMm"))) {
    reading.warning = ReadAs(reading.value);
  } else if (text.back() == 'm') {
    reading.warning = "m is read as mega (M), " + ReadAs(reading.value);
  }
  return reading;
}

Reading ReadPmicro(std::string_view text) {
  if (auto refusal = PmicroRefusal(text)) return Refused(*refusal);
  Reading reading;
  // PmicroRefusal returned nothing, so PmicroValue is known to give a value for this text.
  reading.value = *units::PmicroValue(text);
  // The first character is tested before the last because a leading point or minus overrides the
  // suffix rules.
  if (text.front() == '.') {
    // A text that starts with a point is read in millionths whatever its last letter.
    if (!EndsWithAnyOf(text, "uU"))
      reading.warning = "a value starting with \".\" is in millionths, " + ReadAs(reading.value);
  } else if (text.front() == '-') {
    // After a minus sign no suffix multiplies.
    if (!IsWholeNumber(text)) reading.warning = ReadAs(reading.value);
  } else if (text.back() == 'M') {
    reading.warning = "M is read as milli (m), " + ReadAs(reading.value);
  } else if (!IsWholeNumber(WithoutSuffix(text, "pPnNuUmM"))) {
    reading.warning = ReadAs(reading.value);
  }
  return reading;
}

Reading ReadVoltage(std::string_view text) {
  Reading reading = ReadPmicro(text);
  // Only an accepted reading is compared, so an earlier reason for refusal is kept. Negative
  // voltages pass.
  if (reading.error.empty() && reading.value > units::kVoltageLimit) return Refused("more than 600");
  return reading;
}

Reading ReadAngle(std::string_view text) {
  Reading reading = ReadPmicro(text);
  if (reading.error.empty() && reading.value > 90.0f) return Refused("more than 90");
  return reading;
}

Reading ReadReactance(std::string_view text) {
  if (auto refusal = PmicroRefusal(text)) return Refused(*refusal);
  Reading reading;
  // PMICRO only screens the text here. Its other suffixes are not stripped below, so "5u" would
  // draw a warning.
  reading.value = ReactanceFromText(text);
  if (!IsWholeNumber(WithoutSuffix(text, "kM"))) reading.warning = ReadAs(reading.value);
  return reading;
}

Reading ReadSeriesCount(std::string_view text) {
  Reading reading = ReadPmicro(text);
  // The negated range refuses NaN as well. A value of 2.5 passes, and SeriesCount makes 2 of it.
  if (reading.error.empty() && !(reading.value >= 2 && reading.value <= 5)) return Refused("not 2 to 5");
  return reading;
}

Reading ReadParallelCount(std::string_view text) {
  Reading reading = ReadPmicro(text);
  if (reading.error.empty() && !(reading.value <= 5)) return Refused("more than 5");
  return reading;
}

namespace {

Reading ReadCount(std::string_view text, TableKind kind) {
  const int count = CountFromText(std::string(text), kind);
  // A negative count means refusal; the tests further down only find the reason to report.
  if (count >= 0) {
    Reading reading;
    reading.value = static_cast<float>(count);
    if (!IsWholeNumber(text)) reading.warning = ReadAs(reading.value);
    return reading;
  }
  if (text.empty()) return Refused("empty");
  // front() relies on the empty test just before it.
  if (!IsDigit(text.front())) return Refused("not a number");
  if (kind == TableKind::Lr && text == "0") return Refused("a lone 0 is refused (00 is an empty table)");
  // Rounding comes first, so 0.4 also counts as less than 1.
  if (kind == TableKind::Rc && std::nearbyint(units::LeadingNumber(text)) == 0.0) return Refused("less than 1");
  return Refused("more than 10");
}

}  // namespace

Reading ReadRcCount(std::string_view text) { return ReadCount(text, TableKind::Rc); }
Reading ReadLrCount(std::string_view text) { return ReadCount(text, TableKind::Lr); }

Reading ReadSelection(std::string_view text) {
  if (text.size() != 1 || text[0] < '1' || text[0] > '4') return Refused("not 1 to 4");
  Reading reading;
  // The single digit has been checked, so the subtraction gives exactly 1 to 4.
  reading.value = static_cast<float>(text[0] - '0');
  return reading;
}

}  // namespace drelk::solvers
