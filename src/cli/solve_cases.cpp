/*
 * Turns the NAME=VALUE words of a solve run into one axis of values per calculator input, then
 * works out any single case from its index. BuildCases matches each assignment to an input, has
 * its value parsed and lets an AxisBuilder pass the texts through the field's own reader; the
 * first refusal ends the build, while warnings only collect. Axes are built in the table's order,
 * because a counted input looks at the axis of its count. CaseSet::fill changes no member, so
 * threads can share one set.
 */
#include "cli/solve_cases.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "cli/solve_spec.h"

namespace drelk::cli {
namespace {

using solvers::InputSpec;
using solvers::Reading;

// Skips UTF-8 continuation bytes, whose top two bits are 10, so "kΩ" counts as two characters
// although it takes three bytes.
std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// A well-mixed 64-bit number from a counter (splitmix64's finaliser), so that every case's draws
// depend on its index alone and the cases can be solved in any order.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A uniform draw in [-1, 1] for one input of one case.
double Draw(std::uint64_t seed, long long index, std::size_t input) {
  // Multiplying by 64 keeps the counters of different cases apart for inputs 0 to 63; input 64 of
  // case 0 would share the counter of input 0 of case 1.
  const std::uint64_t bits = Mix(seed ^ Mix(static_cast<std::uint64_t>(index) * 64 + input));
  // The shift leaves 53 bits, as many as a double holds exactly, so the product runs from 0 to
  // just under 2 and the draw from -1 to just under 1.
  return static_cast<double>(bits >> 11) * 0x1.0p-52 - 1.0;
}

// Fills the axis of one input, or keeps the reason why it cannot. It holds references to its three
// arguments, which must outlive it.
class AxisBuilder {
 public:
  AxisBuilder(const InputSpec& input, const Assignment& assignment, std::vector<std::string>& warnings)
      : input_(input), assignment_(assignment), warnings_(warnings) {}

  // The field's value for a typed text; false with error_ set when the field refuses it.
  bool read(const std::string& text, float& value) {
    if (CodePoints(text) > static_cast<std::size_t>(input_.width)) {
      refuse(text, fmt::format("longer than the field's {} characters", input_.width));
      return false;
    }
    return readUnchecked(text, value, text);
  }

  // A value the program works out (a tolerance's end), given to the field as its shortest text,
  // so that the field's limits apply to it too.
  bool check(double value, const std::string& what) {
    // Only the field's verdict matters here, so the value read is dropped; the width is not
    // tested, as nobody typed this text.
    float ignored = 0;
    return readUnchecked(fmt::format("{}", static_cast<float>(value)), ignored, what);
  }

  bool build(const ValueSpec& valueSpec, InputAxis& axis) {
    axis.tolerance = valueSpec.tolerance;
    switch (valueSpec.kind) {
      case ValueSpec::Kind::Single:
      case ValueSpec::Kind::List:
        axis.kind = valueSpec.kind == ValueSpec::Kind::Single ? InputAxis::Kind::Fixed : InputAxis::Kind::List;
        for (const std::string& text : valueSpec.texts) {
          float value = 0;
          if (!read(text, value)) return false;
          axis.values.push_back(value);
          axis.texts.push_back(text);
        }
        return true;
      case ValueSpec::Kind::Sweep:
        axis.kind = InputAxis::Kind::Sweep;
        axis.steps = valueSpec.steps;
        axis.log = valueSpec.log;
        if (!read(valueSpec.texts[0], axis.start) || !read(valueSpec.texts[1], axis.stop)) return false;
        // A count or a selection (an input without a unit) takes whole numbers only.
        if (input_.unit.empty() &&
            (axis.log || (axis.steps > 1 && std::fmod(static_cast<double>(axis.stop) - axis.start,
                                                      static_cast<double>(axis.steps - 1)) != 0))) {
          // 2:5:4 passes because 5 - 2 = 3 divides evenly by its 3 steps, while 2:5:3 is refused:
          // fmod(3, 2) is 1 and the middle point would be 3.5.
          refuse(assignment_.value, "a count is swept by whole steps, as 2:5:4");
          return false;
        }
        // valueAt raises stop / start to a power, which needs a positive ratio.
        if (axis.log && !(axis.start * axis.stop > 0)) {
          refuse(assignment_.value, "a log sweep needs two ends of the same sign, neither of them 0");
          return false;
        }
        return true;
      case ValueSpec::Kind::Tolerance: {
        axis.kind = InputAxis::Kind::Tolerance;
        if (!read(valueSpec.texts[0], axis.start)) return false;
        // A tolerance of 0.05 on 1000 has the field read 950 and 1050; fill later draws between
        // these ends without asking the field again.
        const double low = axis.start * (1 - valueSpec.tolerance), high = axis.start * (1 + valueSpec.tolerance);
        return check(low, assignment_.value + " at its low end") && check(high, assignment_.value + " at its high end");
      }
    }
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  bool readUnchecked(const std::string& text, float& value, const std::string& shown) {
    const Reading reading = input_.read(text);
    if (!reading.error.empty()) {
      refuse(shown, reading.error);
      return false;
    }
    if (!reading.warning.empty()) warnings_.push_back(fmt::format("{}={}: {}", input_.name, shown, reading.warning));
    value = reading.value;
    return true;
  }
  void refuse(const std::string& text, const std::string& why) {
    error_ = fmt::format("{}={}: {}", input_.name, text, why);
  }

  const InputSpec& input_;
  const Assignment& assignment_;
  std::vector<std::string>& warnings_;
  std::string error_;
};

// The table's inputs, by the name the command line gives; npos when there is none.
std::size_t FindInput(const solvers::Calculator& calculator, std::string_view name) {
  for (std::size_t i = 0; i < calculator.inputs.size(); ++i)
    if (calculator.inputs[i].name == name) return i;
  return std::string_view::npos;
}

// The largest value a count takes over the cases (a count comes before the inputs it counts).
float LargestCount(const InputAxis& axis) {
  // A sweep may run downwards, as 5:2:4, so both ends are compared.
  if (axis.kind == InputAxis::Kind::Sweep) return std::max(axis.start, axis.stop);
  if (axis.kind == InputAxis::Kind::Tolerance) return static_cast<float>(axis.start * (1 + axis.tolerance));
  return axis.values.empty() ? 0.0f : *std::max_element(axis.values.begin(), axis.values.end());
}

std::string InputNames(const solvers::Calculator& calculator) {
  std::string names;
  for (const InputSpec& input : calculator.inputs) names += (names.empty() ? "" : ", ") + std::string(input.name);
  return names;
}

}  // namespace

// index must lie in 0 to size() - 1. A tolerance gives its nominal value, since its draws are made
// in CaseSet::fill.
float InputAxis::valueAt(long long index) const {
  if (kind == Kind::Fixed || kind == Kind::List) return values[static_cast<std::size_t>(index)];
  // A sweep of one step takes its start here; further down, steps - 1 would make it divide by 0.
  if (kind == Kind::Tolerance || steps == 1) return start;
  if (index == steps - 1) return stop;
  const double t = static_cast<double>(index) / static_cast<double>(steps - 1);
  const double a = start, b = stop;
  // From 1 to 1000 in 4 steps, index 1 has t = 1/3: 10 on a log axis, 334 on a linear one.
  return static_cast<float>(log ? a * std::pow(b / a, t) : a + (b - a) * t);
}

// count_ starts at 1, so a set with no varying input has one case. The product is not checked
// here: BuildCases compares the size with kMaxCases before it makes a set.
CaseSet::CaseSet(std::vector<InputAxis> axes, std::vector<std::size_t> sweepOrder, long long samples,
                 std::uint64_t seed)
    : axes_(std::move(axes)), varying_(std::move(sweepOrder)), samples_(samples), seed_(seed) {
  for (std::size_t input : varying_) count_ *= axes_[input].size();
  if (samples_ > 0) count_ = samples_;
}

void CaseSet::fill(long long index, std::span<float> values) const {
  for (std::size_t i = 0; i < axes_.size(); ++i) {
    const InputAxis& axis = axes_[i];
    if (axis.kind == InputAxis::Kind::Fixed) values[i] = axis.values[0];
  }
  if (samples_ > 0) {
    for (std::size_t i : varying_) {
      const InputAxis& axis = axes_[i];
      // A draw of 0.5 on 1000 with a tolerance of 0.05 gives 1025. i is the place in the table, so
      // the order of the command line does not change the draws.
      values[i] = static_cast<float>(axis.start * (1 + axis.tolerance * Draw(seed_, index, i)));
    }
    return;
  }
  // The last varying input changes fastest.
  for (auto it = varying_.rbegin(); it != varying_.rend(); ++it) {
    // The index is split like a number with one digit per input: with sizes 2 and 3, slowest
    // first, index 4 gives the last input 4 % 3 = 1 and the first 4 / 3 = 1.
    const InputAxis& axis = axes_[*it];
    const long long size = axis.size();
    values[*it] = axis.valueAt(index % size);
    index /= size;
  }
}

// The view points into this set's own text and lasts no longer than it. An input left out by its
// count is fixed with an empty text, so it gives an empty view too.
std::string_view CaseSet::fixedText(std::size_t input) const {
  const InputAxis& axis = axes_[input];
  return axis.kind == InputAxis::Kind::Fixed ? std::string_view(axis.texts[0]) : std::string_view();
}

CaseSetResult BuildCases(const solvers::Calculator& calculator, const std::vector<Assignment>& assignments,
                         long long samples, std::uint64_t seed) {
  CaseSetResult result;
  std::vector<InputAxis> axes(calculator.inputs.size());
  std::vector<const Assignment*> given(calculator.inputs.size(), nullptr);
  std::vector<std::size_t> varying;
  bool swept = false, drawn = false;
  for (const Assignment& assignment : assignments) {
    const std::size_t input = FindInput(calculator, assignment.name);
    if (input == std::string_view::npos) {
      result.error = fmt::format("{}={}: {} has no input {} (its inputs: {})", assignment.name, assignment.value,
                                 calculator.name, assignment.name, InputNames(calculator));
      return result;
    }
    if (given[input] != nullptr) {
      result.error = fmt::format("{}={}: {} is given twice", assignment.name, assignment.value, assignment.name);
      return result;
    }
    given[input] = &assignment;
  }
  for (std::size_t i = 0; i < calculator.inputs.size(); ++i) {
    const InputSpec& input = calculator.inputs[i];
    Assignment defaulted{std::string(input.name), std::string(input.defaultText)};
    if (given[i] == nullptr && input.defaultText.empty() && input.countedBy.empty()) {
      result.error = fmt::format("{} needs {}= ({})", calculator.name, input.name, input.label);
      return result;
    }
    if (given[i] == nullptr && !input.countedBy.empty()) {
      // An input beyond the count is left out: its value is 0, as the screen never asks for it.
      const std::size_t count = FindInput(calculator, input.countedBy);
      // With a count swept over 2:5:4 the largest is 5: an input at position 5 must be given, one
      // at position 6 is left out.
      if (LargestCount(axes[count]) < static_cast<float>(input.position)) {
        axes[i].values = {0.0f};
        axes[i].texts = {""};
        continue;
      }
      result.error = fmt::format("{} needs {}= ({}) when {} is {} or more", calculator.name, input.name, input.label,
                                 input.countedBy, input.position);
      return result;
    }
    const Assignment& assignment = given[i] != nullptr ? *given[i] : defaulted;
    const SpecResult parsed = ParseValueSpec(assignment.value);
    if (!parsed.error.empty()) {
      result.error = fmt::format("{}={}: {}", assignment.name, assignment.value, parsed.error);
      return result;
    }
    AxisBuilder builder(input, assignment, result.warnings);
    if (!builder.build(parsed.valueSpec, axes[i])) {
      result.error = builder.error();
      return result;
    }
    // A value beyond the largest count is still read and can be refused; if it passes, it only
    // earns a warning.
    if (given[i] != nullptr && !input.countedBy.empty() &&
        LargestCount(axes[FindInput(calculator, input.countedBy)]) < static_cast<float>(input.position))
      result.warnings.push_back(fmt::format("{}={}: not used while {} is below {}", input.name, assignment.value,
                                            input.countedBy, input.position));
    if (axes[i].kind == InputAxis::Kind::Tolerance) drawn = true;
    if (axes[i].kind == InputAxis::Kind::Sweep || axes[i].kind == InputAxis::Kind::List) swept = true;
  }
  // A sampled set fills each varying input by drawing around its start, which a list does not
  // have.
  if (swept && drawn) {
    result.error = "a sweep or a list and a tolerance cannot be given together";
    return result;
  }
  if (samples != 0 && !drawn) {
    result.error = "--samples needs an input with a tolerance, such as R=1k+-5%";
    return result;
  }
  // The varying inputs in the order the command line gives them: the first changes slowest.
  double count = 1;
  for (const Assignment& assignment : assignments) {
    const std::size_t i = FindInput(calculator, assignment.name);
    if (axes[i].kind == InputAxis::Kind::Fixed) continue;
    varying.push_back(i);
    // A double takes a product too big for long long, so the limit below can refuse it.
    count *= static_cast<double>(axes[i].size());
  }
  // All tolerance inputs are drawn together in each case, so the count is the number of draws, not
  // a product.
  if (drawn) count = static_cast<double>(samples == 0 ? kDefaultSamples : samples);
  if (count > static_cast<double>(kMaxCases)) {
    result.error = fmt::format("{:.0f} cases: more than {}", count, kMaxCases);
    return result;
  }
  result.cases = CaseSet(std::move(axes), std::move(varying), drawn ? static_cast<long long>(count) : 0, seed);
  return result;
}

}  // namespace drelk::cli
