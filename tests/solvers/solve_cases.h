/*
 * Pairs calculator names with the raw texts of their inputs in one shared, read-only list. The
 * inputs stay as text because a number would lose what a reader acts on: "2k2" reads as 2, and
 * ReadLrCount takes "00" as 0 but refuses a lone "0". A calculator has several entries, so its
 * name is no unique key.
 */
#pragma once
// Typical and edge values for every calculator, as typed into its fields in the table's order.
#include <string>
#include <vector>

namespace drelk::solvers::testing {

struct SolveCase {
  std::string calculator;
  // The length varies with the count: {"2", "12", "1k", "2k"} is two resistors on 12 V, while a
  // count of 5 brings seven texts. Check the size before indexing by input.
  std::vector<std::string> texts;  // one per input; an input beyond the count may be left out
};

inline const std::vector<SolveCase>& SolveCases() {
  // Built on the first call and shared by later ones; being inline, the function has this one list
  // across all the files that include it. Keep a single pair of braces around the texts: in {{"3",
  // "4"}} the two literals would be taken as the iterator range of one string. The 1591 below
  // comes from 1 / (2π√(0.01 × 0.000001)) ≈ 1591.5 Hz.
  static const std::vector<SolveCase> cases = {
      {"ac-series-rl", {"100", "10m", "10", "1k"}},
      {"ac-series-rl", {"2k2", "1", "600", "60"}},  // "2k2" reads as 2
      {"ac-series-rc", {"100", "1u", "10", "1k"}},
      {"ac-series-rc", {"-5", "-1u", "-10", "-50"}},
      {"ac-series-lc", {"10m", "1u", "10", "1k"}},
      {"ac-series-lc", {"10m", "1u", "10", "1591"}},  // near resonance
      {"ac-series-rlc", {"100", "10m", "1u", "10", "1k"}},
      {"ac-series-rlc", {"0", "10m", "1u", "10", "0"}},  // undefined and infinite results
      {"ac-parallel-rl", {"100", "10m", "10", "1k"}},
      {"ac-parallel-rl", {"10", "1", "120", "60"}},
      {"ac-parallel-rc", {"1M", "1p", "1", "1M"}},
      {"ac-parallel-rc", {"100", "1u", "10", "1k"}},
      {"ac-parallel-lc", {"10m", "1u", "10", "10k"}},
      {"ac-parallel-lc", {"100u", "470p", "12", "60"}},
      {"ac-parallel-rlc", {"100", "10m", "1u", "10", "1k"}},
      {"ac-parallel-rlc", {"50", "1m", "1n", "2", "100k"}},
      {"rect-to-polar", {"3", "4"}},
      {"rect-to-polar", {"-3", "-4"}},
      {"rect-to-polar", {"0", "-5"}},
      {"polar-to-rect", {"100", "-30"}},
      {"polar-to-rect", {"50", "45"}},
      {"polar-to-rect", {"1M", "90"}},
      {"dc-series", {"2", "12", "1k", "2k"}},
      {"dc-series", {"5", "600", "1", "22", "330", "4.7k", "1M"}},
      {"dc-series", {"3", "-12", "1", "0", "3"}},
      {"dc-parallel", {"1", "10", "470"}},
      {"dc-parallel", {"5", "9", "1k", "2k", "3k", "4k", "5k"}},
      {"dc-parallel", {"-", "12"}},  // a count that reads as 0: no branches
      {"dc-parallel", {"3", "-12", "1", "0", "3"}},
      {"dc-series-parallel", {"12", "100", "200", "200"}},
      {"dc-series-parallel", {"-12", "1k", "0", "1k"}},
      {"thevenin", {"1", "1k", "1k", "2k", "12", "6"}},
      {"thevenin", {"2", "100", "4.7k", "1M", "-12", "600"}},
      {"thevenin", {"3", "1k", "2k", "3k", "6", "12"}},
      {"thevenin", {"4", "10", "20", "30", "-5", "-8"}},
      {"thevenin", {"4", "1", "1", "1", "1", "1"}},
      {"delta-to-wye", {"30", "30", "30"}},
      {"delta-to-wye", {"10", "20", "30"}},
      {"wye-to-delta", {"10", "10", "10"}},
      {"wye-to-delta", {"1k", "2k", "3k"}},
      {"bridge", {"-12", "1k", "1k", "1k", "2k", "100"}},
      {"bridge", {"12", "1k", "2k", "3k", "4k", "5k"}},
      {"millman", {"4", "-2", "6", "1k", "1k", "1k"}},
      {"millman", {"-4", "-2", "-6", "1k", "2k", "3k"}},
      {"millman", {"0.0", "0.0", "0.0", "1", "1", "1"}},  // Vxy 0 reads as negative
      {"superposition", {"-12", "6", "1k", "2k"}},
      {"superposition", {"600", "600", "1M", "1M"}},
      {"rc-time", {"10", "1k", "1u", "3"}},
      {"rc-time", {"600", "1M", "1000u", "10"}},
      {"lr-time", {"5", "1", "1", "1"}},
      {"lr-time", {"12", "100", "10m", "10"}},
      {"lr-time", {"5", "1", "1", "00"}},  // an empty table
  };
  // The list is static, so the reference outlives the call and callers need no copy.
  return cases;
}

}  // namespace drelk::solvers::testing
