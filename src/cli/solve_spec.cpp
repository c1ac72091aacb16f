/*
 * Sorts a value's text into a ValueSpec by its punctuation alone. ParseValueSpec picks the kind
 * and hands sweeps and tolerances to their own parsers. The values themselves stay as texts; only
 * the step count and the percentage are read as numbers here. A refusal comes back in error, with
 * valueSpec possibly half filled, so error has to be looked at first.
 */
#include "cli/solve_spec.h"

#include <charconv>
#include <cmath>

namespace drelk::cli {
namespace {

// Keeps empty parts, so "1,,2" gives three and an empty text gives one; the callers rely on this
// to refuse gaps.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

SpecResult Sweep(std::string_view text) {
  SpecResult result;
  ValueSpec& valueSpec = result.valueSpec;
  valueSpec.kind = ValueSpec::Kind::Sweep;
  const std::vector<std::string> parts = Split(text, ':');
  if (parts.size() < 3 || parts.size() > 4) {
    result.error = "a sweep is START:STOP:STEPS or START:STOP:STEPS:log";
    return result;
  }
  if (parts[0].empty() || parts[1].empty()) {
    result.error = "a sweep needs both ends";
    return result;
  }
  valueSpec.texts = {parts[0], parts[1]};
  const std::string& steps = parts[2];
  // from_chars stops at the first character it cannot use, so the end is compared too: "10x" and
  // "5.5" are refused, as is a count too large for long long.
  const auto [end, error] = std::from_chars(steps.data(), steps.data() + steps.size(), valueSpec.steps);
  if (steps.empty() || error != std::errc() || end != steps.data() + steps.size() || valueSpec.steps < 1) {
    result.error = "the sweep's steps '" + steps + "' are not a whole number of 1 or more";
    return result;
  }
  if (parts.size() == 4) {
    if (parts[3] == "log") {
      valueSpec.log = true;
    } else if (parts[3] != "lin") {
      result.error = "a sweep is spaced 'log' or 'lin', not '" + parts[3] + "'";
    }
  }
  return result;
}

SpecResult Tolerance(std::string_view nominal, std::string_view percent) {
  SpecResult result;
  result.valueSpec.kind = ValueSpec::Kind::Tolerance;
  result.valueSpec.texts = {std::string(nominal)};
  if (nominal.empty()) {
    result.error = "a tolerance needs a value before it";
    return result;
  }
  if (percent.empty() || percent.back() != '%') {
    result.error = "a tolerance is written in percent, as 5%";
    return result;
  }
  percent.remove_suffix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(percent.data(), percent.data() + percent.size(), value);
  // from_chars also reads "inf" and "nan", hence isfinite. A lone "%" is empty by now and is
  // refused here.
  if (percent.empty() || error != std::errc() || end != percent.data() + percent.size() || !std::isfinite(value) ||
      value < 0 || value >= 100) {
    result.error = "the tolerance '" + std::string(percent) + "%' is not a percentage from 0 to below 100";
    return result;
  }
  result.valueSpec.tolerance = value / 100.0;
  return result;
}

}  // namespace

SpecResult ParseValueSpec(std::string_view text) {
  // The tolerance marks are looked for first, then the colon, then the comma, so "1,2:5:3" is a
  // sweep whose first end is "1,2".
  for (std::string_view mark : {std::string_view("\xC2\xB1"), std::string_view("+-")}) {
    if (const std::size_t at = text.find(mark); at != std::string_view::npos)
      return Tolerance(text.substr(0, at), text.substr(at + mark.size()));
  }
  if (text.find(':') != std::string_view::npos) return Sweep(text);
  SpecResult result;
  if (text.find(',') != std::string_view::npos) {
    result.valueSpec.kind = ValueSpec::Kind::List;
    result.valueSpec.texts = Split(text, ',');
    for (const std::string& item : result.valueSpec.texts) {
      if (item.empty()) result.error = "a list has an empty item";
    }
    return result;
  }
  result.valueSpec.texts = {std::string(text)};
  return result;
}

}  // namespace drelk::cli
