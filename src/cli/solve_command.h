#pragma once
// `drelk solve`: the words after "solve", and the run they ask for. It reads no screen library and
// opens no terminal, window or sound device: it solves and writes.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "cli/solve_cases.h"
#include "cli/solve_writers.h"
#include "solvers/calculator_table.h"

namespace drelk::cli {

struct SolveArguments {
  bool list = false;
  bool help = false;
  std::string calculator;
  std::vector<Assignment> assignments;
  OutputFormat format = OutputFormat::Table;
  std::string plotFile;
  long long samples = 0;  // 0: the default when an input has a tolerance
  std::uint64_t seed = 1;
  int threads = 0;       // 0: as many as the processors, at most 8
  bool working = false;  // the worked solution of each case instead of the table
};

struct SolveParse {
  SolveArguments arguments;
  std::string error;  // why the words are refused (status 2)
};

SolveParse ParseSolveArguments(const std::vector<std::string>& words);

// Runs `drelk solve` with the words after "solve" over the table; returns the exit status (0, 1
// when the output or the plot cannot be written, 2 for a refused command line).
int RunSolve(std::span<const solvers::Calculator> table, const std::vector<std::string>& words, std::FILE* out,
             std::FILE* err);

}  // namespace drelk::cli
