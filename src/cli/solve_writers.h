#pragma once
// What `drelk solve` writes for its cases: the table a person reads, CSV, JSON (one object, or one
// per line for a sweep), and for draws within tolerances each output's statistics.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "cli/solve_cases.h"
#include "cli/solve_engine.h"
#include "solvers/calculator_table.h"

namespace drelk::cli {

enum class OutputFormat { Table, Json, Csv };

// Where the text goes: a stream whose write errors end the run.
class TextOut {
 public:
  explicit TextOut(std::FILE* file) : file_(file) {}
  bool write(std::string_view text);
  // Flushes; fails with "cannot write the output: <reason>" (status 1).
  base::Result<void> finish();

 private:
  std::FILE* file_;
  int error_ = 0;
};

// The sink that writes every case as it is solved (CSV, JSON lines, the table's rows), with its
// header written before the first case and its end after the last.
class CaseWriter : public CaseSink {
 public:
  virtual std::string header() const { return {}; }
  virtual std::string footer() const { return {}; }
};

std::unique_ptr<CaseWriter> MakeCaseWriter(OutputFormat format, const solvers::Calculator& calculator,
                                           const CaseSet& cases, TextOut& out);

// The statistics of each output over draws within tolerances: minimum, maximum, mean, and the
// 1st and 99th percentiles of its finite values in the cases that show it (count says how many).
struct OutputStatistics {
  long long count = 0;
  double min = 0, max = 0, mean = 0, p1 = 0, p99 = 0;
};

// Keeps each case's output values, for the statistics written after the run.
class StatisticsSink : public CaseSink {
 public:
  StatisticsSink(const solvers::Calculator& calculator, const CaseSet& cases);
  void take(const SolvedCase& solved, std::string& out) override;
  bool emit(std::string_view) override { return true; }
  std::vector<OutputStatistics> statistics() const;

 private:
  std::size_t outputs_;
  std::vector<double> values_;  // case by case, one per output
};

std::string StatisticsText(OutputFormat format, const solvers::Calculator& calculator, const CaseSet& cases,
                           const std::vector<OutputStatistics>& statistics);

}  // namespace drelk::cli
