#pragma once
// The cases of one `drelk solve` run: every input's values as its field reads them, and the
// product of the swept ones, computed case by case so that a sweep of a million cases holds no
// more than its axes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "solvers/calculator_table.h"

namespace drelk::cli {

// NAME=VALUE as typed on the command line.
struct Assignment {
  std::string name;
  std::string value;
};

inline constexpr long long kMaxCases = 1'000'000;

// One input's values: one, a list, a sweep between two ends, or draws within a tolerance.
struct InputAxis {
  enum class Kind { Fixed, List, Sweep, Tolerance };
  Kind kind = Kind::Fixed;
  std::vector<float> values;       // Fixed, List: as the field read each text
  std::vector<std::string> texts;  // Fixed, List: as typed
  float start = 0, stop = 0;       // Sweep's ends, Tolerance's nominal value in start
  long long steps = 1;
  bool log = false;
  double tolerance = 0;

  long long size() const {
    return kind == Kind::Sweep ? steps : kind == Kind::Tolerance ? 1 : (long long)values.size();
  }
  float valueAt(long long index) const;
};

class CaseSet {
 public:
  CaseSet() = default;
  CaseSet(std::vector<InputAxis> axes, std::vector<std::size_t> sweepOrder, long long samples, std::uint64_t seed);

  long long count() const { return count_; }
  std::size_t inputCount() const { return axes_.size(); }
  // The inputs of case `index` (0 <= index < count()), one per input in the table's order.
  void fill(long long index, std::span<float> values) const;
  // The text of an input that takes one typed text in every case; empty for a swept or drawn one.
  std::string_view fixedText(std::size_t input) const;
  const InputAxis& axis(std::size_t input) const { return axes_[input]; }
  // The inputs that change from case to case, the slowest first (the command line's order).
  const std::vector<std::size_t>& varying() const { return varying_; }
  bool sampled() const { return samples_ > 0; }
  std::uint64_t seed() const { return seed_; }

 private:
  std::vector<InputAxis> axes_;
  std::vector<std::size_t> varying_;
  long long samples_ = 0;
  std::uint64_t seed_ = 0;
  long long count_ = 1;
};

struct CaseSetResult {
  CaseSet cases;
  std::vector<std::string> warnings;  // "R=2k2: read as 2", in the order given
  std::string error;                  // "V=700: more than 600"; the run stops with status 2
};

// samples: the draws for inputs given with a tolerance (0 for the default of 1000); seed: theirs.
CaseSetResult BuildCases(const solvers::Calculator& calculator, const std::vector<Assignment>& assignments,
                         long long samples, std::uint64_t seed);

inline constexpr long long kDefaultSamples = 1000;

}  // namespace drelk::cli
