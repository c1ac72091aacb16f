#pragma once
// What a value of `drelk solve` says: one text for the field, a comma list of texts, a sweep
// START:STOP:STEPS[:log], or a text with a tolerance, 1k±5% (also 1k+-5%).
#include <string>
#include <string_view>
#include <vector>

namespace drelk::cli {

struct ValueSpec {
  enum class Kind { Single, List, Sweep, Tolerance };
  Kind kind = Kind::Single;
  // The texts a field reads: one (Single, Tolerance's nominal value), every item (List), or the
  // sweep's two ends.
  std::vector<std::string> texts;
  long long steps = 0;     // Sweep: values from the first end to the second, both included
  bool log = false;        // Sweep: spaced by equal ratios instead of equal differences
  double tolerance = 0.0;  // Tolerance: the spread either side as a fraction (0.05 for 5%)
};

struct SpecResult {
  ValueSpec valueSpec;
  std::string error;  // why the text gives no value ("the sweep's steps are not a number")
};

SpecResult ParseValueSpec(std::string_view text);

}  // namespace drelk::cli
