/*
 * Checks whether a solve can be drawn, gathers its results and hands them to the plot module as
 * one request. StartPlot refuses what cannot be plotted or returns a PlotCollector; take then
 * files each solved case under its index, and write scales and draws once the cases are in. Two
 * kinds of plot go through the same calls: outputs against one swept input, laid out by
 * ChoosePanels, and time-constant tables, paired up by RowsOf and drawn with their exact curves.
 * The request holds bare pointers, so the strings and arrays behind it must live until the module
 * returns.
 */
#include "cli/solve_plot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/modules.h"
#include "plot/plot_module.h"

namespace drelk::cli {
namespace {

using solvers::Calculator;
using solvers::Role;

constexpr std::string_view kAngleUnit = "\xC2\xB0";  // °

// The module's table, loaded once and kept for the rest of the process.
const DrelkPlotModule* LoadPlotModule() {
  // A function-local static is set up once even when several threads call. A null table is kept
  // too, so after a failed load later calls return null without another try.
  static const DrelkPlotModule* module =
      base::OpenModule<DrelkPlotModule>(base::ModulePlaces("drelk-plot.so"), DRELK_PLOT_MODULE_ENTRY,
                                        DRELK_PLOT_MODULE_VERSION)
          .table;
  return module;
}

base::Failure NoPlotModule() {
  return {.message = "--plot needs the plot module drelk-plot.so, which is not installed", .status = 1};
}

base::Failure CannotWritePlot(const char* reason) {
  return {.message = fmt::format("cannot write the plot: {}", reason), .status = 1};
}

// Case is dropped first, so "Sweep.PNG" gives "png"; an extension outside the three gives an empty
// string, which StartPlot refuses.
std::string FormatOfFile(const std::string& file) {
  std::string extension = std::filesystem::path(file).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (extension == ".png" || extension == ".svg" || extension == ".pdf") return extension.substr(1);
  return {};
}

// The name's ending alone picks the table path, in StartPlot and in the collector, so a calculator
// named this way needs outputs that RowsOf can pair.
bool IsTimeConstant(const Calculator& calculator) { return calculator.name.ends_with("-time"); }

// A time-constant table's outputs: its times (in seconds) and the row values that follow them.
struct TableRows {
  std::vector<std::size_t> times, values;
};
// Pairs by position: the k-th time goes with the k-th shown output that follows the last time and
// is not in seconds. Outputs t1, t2 in s and then v1, v2 in V, all shown, give times {0, 1} and
// values {2, 3}. The collector reads values at a time's position, so a table needs as many values
// as times.
TableRows RowsOf(const Calculator& calculator) {
  TableRows rows;
  for (std::size_t i = 0; i < calculator.outputs.size(); ++i)
    if (calculator.outputs[i].unit == "s" && calculator.outputs[i].role == Role::Shown) rows.times.push_back(i);
  for (std::size_t i = 0; i < calculator.outputs.size() && rows.values.size() < rows.times.size(); ++i) {
    const auto& output = calculator.outputs[i];
    if (output.unit != "s" && output.role == Role::Shown && !rows.times.empty() && i > rows.times.back())
      rows.values.push_back(i);
  }
  return rows;
}

// inputs runs parallel to calculator.inputs. An unknown name gives NAN, which carries through
// ExactValue's arithmetic instead of passing for a real number.
float InputNamed(const Calculator& calculator, std::span<const float> inputs, std::string_view name) {
  for (std::size_t i = 0; i < calculator.inputs.size(); ++i)
    if (calculator.inputs[i].name == name) return inputs[i];
  return NAN;
}

// The exact curve behind a table's rows: the RC capacitor's voltage or the L/R inductor's current
// at time t.
double ExactValue(const Calculator& calculator, std::span<const float> inputs, double t) {
  const double vs = InputNamed(calculator, inputs, "Vs"), r = InputNamed(calculator, inputs, "R");
  // At t = R * C the factor is 1 - 1/e, so the curve stands at about 0.632 of Vs. Any other name
  // takes the L/R formula below, which settles at Vs / R.
  if (calculator.name == "rc-time") return vs * (1 - std::exp(-t / (r * InputNamed(calculator, inputs, "C"))));
  return vs / r * (1 - std::exp(-t * r / InputNamed(calculator, inputs, "L")));
}

// Each table adds a curve and its rows, so 8 cases make 16 series.
constexpr long long kMostTableCases = 8;

}  // namespace

std::vector<PanelChoice> ChoosePanels(const Calculator& calculator) {
  std::vector<std::size_t> angles;
  std::vector<std::string_view> units;
  std::vector<PanelChoice> panels;
  // The size of outputs stands for "not found", which is also the answer for an output that exists
  // but is not shown.
  auto shownByName = [&](std::string_view name) {
    for (std::size_t i = 0; i < calculator.outputs.size(); ++i)
      if (calculator.outputs[i].name == name && calculator.outputs[i].role == Role::Shown) return i;
    return calculator.outputs.size();
  };
  // The AC circuits: |Z| and I, each with the phase angle against a second axis.
  if (calculator.name.starts_with("ac-")) {
    const std::size_t z = shownByName("Z"), i = shownByName("I"), angle = shownByName("theta");
    for (std::size_t output : {z, i}) {
      if (output == calculator.outputs.size()) continue;
      PanelChoice panel{{output}, {}};
      if (angle != calculator.outputs.size()) panel.right.push_back(angle);
      panels.push_back(panel);
    }
    if (!panels.empty()) return panels;
  }
  // Otherwise one panel per unit, in the order the outputs first name them, the angles on the
  // second axis of the first.
  for (std::size_t i = 0; i < calculator.outputs.size(); ++i) {
    const auto& output = calculator.outputs[i];
    if (output.role != Role::Shown) continue;
    if (output.unit == kAngleUnit) {
      angles.push_back(i);
      continue;
    }
    // units and panels grow together, so a unit's position is also its panel's.
    const auto at = std::find(units.begin(), units.end(), output.unit);
    if (at == units.end()) {
      units.push_back(output.unit);
      panels.push_back({{i}, {}});
    } else {
      panels[static_cast<std::size_t>(at - units.begin())].left.push_back(i);
    }
  }
  // Angles alone have no first panel to join, so they get one of their own on the left axis.
  if (panels.empty() && !angles.empty()) {
    panels.push_back({angles, {}});
  } else if (!panels.empty()) {
    panels.front().right = angles;
  }
  // Units beyond the fourth are left out; the angles stay, since they hang on the first panel.
  if (panels.size() > 4) panels.resize(4);
  return panels;
}

ScaledUnit ScaleUnit(std::string_view unit, double largestMagnitude) {
  // The negated comparison also catches NaN. None of these has a usable logarithm or prefix, so
  // the values stay unscaled.
  if (unit.empty() || unit == "%" || unit == kAngleUnit || !(largestMagnitude > 0) || !std::isfinite(largestMagnitude))
    return {std::string(unit), 1};
  static constexpr const char* kPrefixes[] = {"p", "n", "\xC2\xB5", "m", "", "k", "M", "G", "T"};
  // Floor and not truncation, so that values below 1 take the smaller prefix: 0.00047 has a log10
  // of about -3.33, which gives step -2, the prefix µ and the factor 1e6, so it reads 470. The
  // clamp keeps the index inside the nine prefixes; 1e-14 stays in p.
  int step = static_cast<int>(std::floor(std::log10(largestMagnitude) / 3));
  step = std::clamp(step, -4, 4);
  return {kPrefixes[step + 4] + std::string(unit), std::pow(10.0, -3 * step)};
}

// Keeps references to calculator and cases, which must outlive the collector. Room for each case
// is made here, so take writes only at its own index and never resizes a shared vector; that lets
// cases arrive in any order and at once. The setup of panels_ reads timeTable_, which must
// therefore stay declared before it.
PlotCollector::PlotCollector(const Calculator& calculator, const CaseSet& cases, std::string file, std::string format)
    : calculator_(calculator),
      cases_(cases),
      file_(std::move(file)),
      format_(std::move(format)),
      timeTable_(IsTimeConstant(calculator)),
      xInput_(cases.varying().empty() ? 0 : cases.varying().front()),
      panels_(timeTable_ ? std::vector<PanelChoice>() : ChoosePanels(calculator)) {
  if (timeTable_) {
    const auto count = static_cast<std::size_t>(cases.count());
    inputs_.resize(count);
    times_.resize(count);
    values_.resize(count);
    return;
  }
  // Flattens the panels, left outputs before right, and write walks y_ in this same order. An
  // output on two panels gets two rows: an AC circuit can give Z, theta, I, theta.
  for (const PanelChoice& panel : panels_) {
    outputs_.insert(outputs_.end(), panel.left.begin(), panel.left.end());
    outputs_.insert(outputs_.end(), panel.right.begin(), panel.right.end());
  }
  const auto count = static_cast<std::size_t>(cases.count());
  x_.assign(count, 0);
  y_.assign(outputs_.size(), std::vector<double>(count, 0));
}

void PlotCollector::take(const SolvedCase& solved) {
  const auto index = static_cast<std::size_t>(solved.index);
  if (timeTable_) {
    inputs_[index].assign(solved.inputs.begin(), solved.inputs.end());
    const TableRows rows = RowsOf(calculator_);
    for (std::size_t k = 0; k < rows.times.size(); ++k) {
      const auto& time = solved.outputs[rows.times[k]];
      // A hidden row drops its time and its value together, so both lists keep the same length.
      if (!time.shown) continue;
      times_[index].push_back(time.value);
      values_[index].push_back(solved.outputs[rows.values[k]].value);
    }
    return;
  }
  x_[index] = solved.inputs[xInput_];
  for (std::size_t k = 0; k < outputs_.size(); ++k) y_[k][index] = solved.outputs[outputs_[k]].value;
}

base::Result<void> PlotCollector::write() const {
  const DrelkPlotModule* module = LoadPlotModule();
  if (module == nullptr) return NoPlotModule();
  if (timeTable_) return writeTimeTable(*module);
  const auto& xSpec = calculator_.inputs[xInput_];
  double xLargest = 0;
  for (double v : x_) xLargest = std::max(xLargest, std::fabs(v));
  const ScaledUnit xUnit = ScaleUnit(xSpec.unit, xLargest);
  std::vector<double> x(x_);
  for (double& v : x) v *= xUnit.factor;

  // Each panel's values scaled to its unit's prefix; the texts and arrays outlive the request.
  std::vector<std::vector<std::vector<double>>> scaled(panels_.size());
  // Sized before the loop, so that no panel's strings or arrays move once the request points at
  // them.
  std::vector<std::vector<std::string>> seriesLabels(panels_.size());
  std::vector<std::vector<DrelkPlotSeries>> series(panels_.size());
  std::vector<std::string> leftLabels(panels_.size()), rightLabels(panels_.size());
  std::vector<DrelkPlotPanel> panels(panels_.size());
  // The row of y_ to read next. With the panels Z, theta and I, theta it goes from 0 to 2 to 4.
  // Both axis labels must be made before it advances, as they count from its value at the panel's
  // start.
  std::size_t next = 0;
  for (std::size_t p = 0; p < panels_.size(); ++p) {
    // Picks one prefix for the whole axis from its largest value, with the first output's unit
    // standing for all. Infinite and NaN results are passed over, so that one of them does not
    // cost the axis its prefix.
    auto axisLabel = [&](const std::vector<std::size_t>& outputs, std::size_t first, ScaledUnit* unit) {
      double largest = 0;
      std::string names;
      for (std::size_t k = 0; k < outputs.size(); ++k) {
        for (double v : y_[first + k])
          if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
        names += (k ? ", " : "") + std::string(calculator_.outputs[outputs[k]].name);
      }
      *unit = ScaleUnit(outputs.empty() ? "" : calculator_.outputs[outputs[0]].unit, largest);
      return unit->unit.empty() ? names : fmt::format("{} ({})", names, unit->unit);
    };
    ScaledUnit left, right;
    leftLabels[p] = axisLabel(panels_[p].left, next, &left);
    rightLabels[p] = axisLabel(panels_[p].right, next + panels_[p].left.size(), &right);
    for (int side = 0; side < 2; ++side) {
      const auto& outputs = side == 0 ? panels_[p].left : panels_[p].right;
      for (std::size_t output : outputs) {
        std::vector<double> values(y_[next++]);
        for (double& v : values) v *= side == 0 ? left.factor : right.factor;
        scaled[p].push_back(std::move(values));
        seriesLabels[p].push_back(std::string(calculator_.outputs[output].label));
      }
    }
    // The pointers are taken only now: while seriesLabels[p] was still growing, its strings could
    // move and leave a c_str dangling.
    for (std::size_t s = 0; s < scaled[p].size(); ++s)
      series[p].push_back(
          {seriesLabels[p][s].c_str(), scaled[p][s].data(), s >= panels_[p].left.size(), 0, nullptr, 0, 0});
    panels[p] = {leftLabels[p].c_str(), panels_[p].right.empty() ? nullptr : rightLabels[p].c_str(), series[p].data(),
                 static_cast<int>(series[p].size())};
  }
  const std::string xLabel =
      xUnit.unit.empty() ? std::string(xSpec.name) : fmt::format("{} ({})", xSpec.name, xUnit.unit);
  const std::string title(calculator_.menuPath);
  // Empty at first, so that the failure text is well formed even if the module writes no reason.
  char error[512] = "";
  const InputAxis& xAxis = cases_.axis(xInput_);
  DrelkPlotRequest request{file_.c_str(),
                           format_.c_str(),
                           title.c_str(),
                           xLabel.c_str(),
                           xAxis.kind == InputAxis::Kind::Sweep && xAxis.log ? 1 : 0,
                           x.data(),
                           static_cast<int>(x.size()),
                           panels.data(),
                           static_cast<int>(panels.size()),
                           error,
                           sizeof error};
  if (!module->plot(&request)) return CannotWritePlot(error);
  return {};
}

base::Result<void> PlotCollector::writeTimeTable(const DrelkPlotModule& module) const {
  const TableRows rows = RowsOf(calculator_);
  // The first row value gives the axis its name and unit for all rows, so the table must have at
  // least one.
  const auto& valueSpec = calculator_.outputs[rows.values.front()];
  // The name of the rows' value without its row number: "Vc", "IL".
  std::string valueName(valueSpec.name);
  while (!valueName.empty() && std::isdigit(static_cast<unsigned char>(valueName.back()))) valueName.pop_back();
  double tLargest = 0, yLargest = 0;
  for (std::size_t c = 0; c < times_.size(); ++c) {
    for (double t : times_[c]) tLargest = std::max(tLargest, t);
    for (double v : values_[c]) yLargest = std::max(yLargest, std::fabs(v));
  }
  // One prefix per axis across all cases, so that their curves share a scale: a longest time of
  // 0.005 s puts every time in ms.
  const ScaledUnit tUnit = ScaleUnit("s", tLargest), yUnit = ScaleUnit(valueSpec.unit, yLargest);
  // Per case: its rows as points, and the exact curve from 0 to a little past the last row.
  std::vector<std::vector<double>> xs, ys;
  std::vector<std::string> labels;
  for (std::size_t c = 0; c < times_.size(); ++c) {
    std::string which;
    // Names what sets the case apart, as in "R=1000: "; with nothing varying it stays empty and
    // the labels need no prefix.
    for (std::size_t input : cases_.varying())
      which += fmt::format("{}{}={:g}", which.empty() ? "" : " ", calculator_.inputs[input].name, inputs_[c][input]);
    if (!which.empty()) which += ": ";
    std::vector<double> curveT, curveY;
    const double end = (times_[c].empty() ? 0 : times_[c].back()) * 1.05;
    // 201 points, both ends included. A case without shown rows has an end of 0, and all its
    // points fall on t = 0.
    for (int i = 0; i <= 200; ++i) {
      const double t = end * i / 200;
      curveT.push_back(t * tUnit.factor);
      curveY.push_back(ExactValue(calculator_, inputs_[c], t) * yUnit.factor);
    }
    xs.push_back(std::move(curveT));
    ys.push_back(std::move(curveY));
    labels.push_back(which + (which.empty() ? "exact curve" : "curve"));
    std::vector<double> rowT(times_[c]), rowY(values_[c]);
    for (double& t : rowT) t *= tUnit.factor;
    for (double& v : rowY) v *= yUnit.factor;
    xs.push_back(std::move(rowT));
    ys.push_back(std::move(rowY));
    labels.push_back(which + (which.empty() ? "the table's rows" : "rows"));
  }
  // Even entries are curves and odd ones rows: 0 and 1 get colour number 1, 2 and 3 get number 2.
  // Built only after xs, ys and labels stop growing, since it points into them.
  std::vector<DrelkPlotSeries> series;
  for (std::size_t s = 0; s < xs.size(); ++s)
    // A case's curve and its rows in one colour.
    series.push_back({labels[s].c_str(), ys[s].data(), 0, static_cast<int>(s % 2), xs[s].data(),
                      static_cast<int>(xs[s].size()), static_cast<int>(s / 2 + 1)});
  const std::string leftLabel = fmt::format("{} ({})", valueName, yUnit.unit);
  const DrelkPlotPanel panel{leftLabel.c_str(), nullptr, series.data(), static_cast<int>(series.size())};
  const std::string xLabel = fmt::format("t ({})", tUnit.unit);
  const std::string title(calculator_.menuPath);
  char error[512] = "";
  // There is no shared x array here, because each series brings its own times.
  DrelkPlotRequest request{file_.c_str(), format_.c_str(), title.c_str(), xLabel.c_str(), 0, nullptr, 0, &panel, 1,
                           error,         sizeof error};
  if (!module.plot(&request)) return CannotWritePlot(error);
  return {};
}

// The checks on the command line come before the module is loaded, so a plot that cannot be drawn
// gives status 2 whether or not the module is installed. The collector returned refers to
// calculator and cases, so both must outlive it.
base::Result<std::unique_ptr<PlotCollector>> StartPlot(const Calculator& calculator, const CaseSet& cases,
                                                       const std::string& file) {
  const auto refused = [](std::string message) { return base::Failure{.message = std::move(message), .status = 2}; };
  const std::string format = FormatOfFile(file);
  if (format.empty()) return refused(fmt::format("--plot {}: the file's name ends in .png, .svg or .pdf", file));
  // A table may vary in several inputs, as each case is drawn with its own curve; other plots have
  // a single x axis and so need exactly one varying input.
  if (IsTimeConstant(calculator)) {
    if (cases.sampled() || cases.count() > kMostTableCases)
      return refused(fmt::format("--plot draws at most {} tables of {} at once", kMostTableCases, calculator.name));
  } else if (cases.sampled() || cases.varying().size() != 1) {
    return refused("--plot needs one swept input (START:STOP:STEPS or a list)");
  } else if (ChoosePanels(calculator).empty()) {
    return refused(fmt::format("--plot: {} has nothing to plot", calculator.name));
  }
  if (LoadPlotModule() == nullptr) return NoPlotModule();
  return std::make_unique<PlotCollector>(calculator, cases, file, format);
}

}  // namespace drelk::cli
