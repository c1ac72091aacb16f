#pragma once
// Solves the cases of a run on several threads, block by block, and hands each block's text on in
// the cases' order: the rows of a sweep come out as if one thread had written them, while no more
// than a block per thread waits in memory.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "cli/solve_cases.h"
#include "solvers/calculator_table.h"

namespace drelk::cli {

struct SolvedCase {
  long long index;
  std::span<const float> inputs;
  std::span<const solvers::Output> outputs;
};

class CaseSink {
 public:
  virtual ~CaseSink() = default;
  // Called on a worker thread, for each case once; it appends the case's text to out. Calls for
  // different cases may run at the same time.
  virtual void take(const SolvedCase& solved, std::string& out) = 0;
  // Called in the cases' order, one block's text at a time, on one thread at a time; false stops
  // the run (the output cannot be written).
  virtual bool emit(std::string_view text) = 0;
};

// threads: 0 for as many as the processors (at most 8). Returns false when emit stopped the run.
bool SolveCases(const solvers::Calculator& calculator, const CaseSet& cases, int threads, CaseSink& sink);

// The threads a run of that many cases uses when asked for `threads` (0: the processors, at most 8).
int ThreadsFor(long long cases, int threads);

}  // namespace drelk::cli
