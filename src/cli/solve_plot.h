#pragma once
// `drelk solve --plot FILE`: the outputs of a sweep against its swept input, drawn by the plot
// module (drelk-plot.so), which is loaded only here.
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "cli/solve_cases.h"
#include "cli/solve_engine.h"
#include "plot/plot_module.h"
#include "solvers/calculator_table.h"

namespace drelk::cli {

// What one panel of a plot shows: outputs of one unit against the left axis, and the outputs
// read against a second axis (the phase angle).
struct PanelChoice {
  std::vector<std::size_t> left;
  std::vector<std::size_t> right;
};
std::vector<PanelChoice> ChoosePanels(const solvers::Calculator& calculator);

// A unit with the SI prefix that writes the largest magnitude between 1 and 1000, and the factor
// that scales values into it: 4700 Ω is 4.7 kΩ.
struct ScaledUnit {
  std::string unit;
  double factor = 1;
};
ScaledUnit ScaleUnit(std::string_view unit, double largestMagnitude);

class PlotCollector {
 public:
  PlotCollector(const solvers::Calculator& calculator, const CaseSet& cases, std::string file, std::string format);
  // Keeps the case's values; safe for different cases at the same time.
  void take(const SolvedCase& solved);
  // Writes the plot through the module; fails (status 1) with why it could not be written.
  base::Result<void> write() const;

 private:
  base::Result<void> writeTimeTable(const DrelkPlotModule& module) const;

  const solvers::Calculator& calculator_;
  const CaseSet& cases_;
  std::string file_, format_;
  bool timeTable_;                          // the rows of a time-constant table against their times
  std::vector<std::vector<float>> inputs_;  // timeTable_: each case's inputs
  std::size_t xInput_;
  std::vector<PanelChoice> panels_;
  std::vector<std::size_t> outputs_;    // every output the panels show, in order
  std::vector<double> x_;               // one per case
  std::vector<std::vector<double>> y_;  // per output of outputs_, one per case
  // timeTable_: each case's shown rows, times and values.
  std::vector<std::vector<double>> times_, values_;
};

// The collector of a plot into file, or why there can be none: status 2 where the command line
// asks for a plot that cannot be, 1 where the plot module is not installed.
base::Result<std::unique_ptr<PlotCollector>> StartPlot(const solvers::Calculator& calculator, const CaseSet& cases,
                                                       const std::string& file);

// Passes each case on to the writer and, when there is one, to the plot.
class TeeSink : public CaseSink {
 public:
  TeeSink(CaseSink& writer, PlotCollector* plot) : writer_(writer), plot_(plot) {}
  void take(const SolvedCase& solved, std::string& out) override {
    if (plot_) plot_->take(solved);
    writer_.take(solved, out);
  }
  bool emit(std::string_view text) override { return writer_.emit(text); }

 private:
  CaseSink& writer_;
  PlotCollector* plot_;
};

}  // namespace drelk::cli
