#include "cli/solve_plot.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "plot/plot_module.h"

namespace drelk::cli {
namespace {

using solvers::Calculator;
using solvers::Role;

constexpr const char* kModuleFile = "drelk-plot.so";
constexpr std::string_view kAngleUnit = "\xC2\xB0";  // °

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

// Beside the executable (a build folder), the library folder of an installation beside it, and
// the library folder drelk was installed into.
std::vector<std::string> ModulePlaces() {
  std::vector<std::string> places;
  if (const auto folder = ExecutableFolder(); !folder.empty()) {
    places.push_back(folder / kModuleFile);
    places.push_back(folder.parent_path() / DRELK_INSTALL_LIBDIR / "drelk" / kModuleFile);
  }
  places.push_back(std::filesystem::path(DRELK_MODULE_DIR) / kModuleFile);
  return places;
}

// The module's table, loaded once and kept for the rest of the process.
const DrelkPlotModule* LoadPlotModule() {
  static const DrelkPlotModule* module = []() -> const DrelkPlotModule* {
    for (const std::string& file : ModulePlaces()) {
      void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) continue;
      const auto entry = reinterpret_cast<DrelkPlotModuleEntry>(dlsym(handle, DRELK_PLOT_MODULE_ENTRY));
      const DrelkPlotModule* table = entry ? entry(DRELK_PLOT_MODULE_VERSION) : nullptr;
      if (table && table->version == DRELK_PLOT_MODULE_VERSION) return table;
      dlclose(handle);
    }
    return nullptr;
  }();
  return module;
}

std::string FormatOfFile(const std::string& file) {
  std::string extension = std::filesystem::path(file).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (extension == ".png" || extension == ".svg" || extension == ".pdf") return extension.substr(1);
  return {};
}

bool IsTimeConstant(const Calculator& calculator) { return calculator.name.ends_with("-time"); }

}  // namespace

std::vector<PanelChoice> ChoosePanels(const Calculator& calculator) {
  std::vector<std::size_t> angles;
  std::vector<std::string_view> units;
  std::vector<PanelChoice> panels;
  auto shownByName = [&](std::string_view name) {
    for (std::size_t i = 0; i < calculator.outputs.size(); ++i)
      if (calculator.outputs[i].name == name && calculator.outputs[i].role == Role::Shown) return i;
    return calculator.outputs.size();
  };
  // The AC circuits: |Z| and I, each with the phase angle against a second axis.
  if (calculator.name.starts_with("ac-")) {
    const std::size_t z = shownByName("Z"), i = shownByName("I"), angle = shownByName("angle");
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
    const auto at = std::find(units.begin(), units.end(), output.unit);
    if (at == units.end()) {
      units.push_back(output.unit);
      panels.push_back({{i}, {}});
    } else {
      panels[static_cast<std::size_t>(at - units.begin())].left.push_back(i);
    }
  }
  if (panels.empty() && !angles.empty()) {
    panels.push_back({angles, {}});
  } else if (!panels.empty()) {
    panels.front().right = angles;
  }
  if (panels.size() > 4) panels.resize(4);
  return panels;
}

ScaledUnit ScaleUnit(std::string_view unit, double largestMagnitude) {
  if (unit.empty() || unit == "%" || unit == kAngleUnit || !(largestMagnitude > 0) || !std::isfinite(largestMagnitude))
    return {std::string(unit), 1};
  static constexpr const char* kPrefixes[] = {"p", "n", "\xC2\xB5", "m", "", "k", "M", "G", "T"};
  int step = static_cast<int>(std::floor(std::log10(largestMagnitude) / 3));
  step = std::clamp(step, -4, 4);
  return {kPrefixes[step + 4] + std::string(unit), std::pow(10.0, -3 * step)};
}

PlotCollector::PlotCollector(const Calculator& calculator, const CaseSet& cases, std::string file, std::string format)
    : calculator_(calculator),
      cases_(cases),
      file_(std::move(file)),
      format_(std::move(format)),
      xInput_(cases.varying().empty() ? 0 : cases.varying().front()),
      panels_(ChoosePanels(calculator)) {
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
  x_[index] = solved.inputs[xInput_];
  for (std::size_t k = 0; k < outputs_.size(); ++k) y_[k][index] = solved.outputs[outputs_[k]].value;
}

std::string PlotCollector::write() const {
  const DrelkPlotModule* module = LoadPlotModule();
  if (module == nullptr) return "--plot needs the plot module drelk-plot.so, which is not installed";
  const auto& xSpec = calculator_.inputs[xInput_];
  double xLargest = 0;
  for (double v : x_) xLargest = std::max(xLargest, std::fabs(v));
  const ScaledUnit xUnit = ScaleUnit(xSpec.unit, xLargest);
  std::vector<double> x(x_);
  for (double& v : x) v *= xUnit.factor;

  // Each panel's values scaled to its unit's prefix; the texts and arrays outlive the request.
  std::vector<std::vector<std::vector<double>>> scaled(panels_.size());
  std::vector<std::vector<std::string>> seriesLabels(panels_.size());
  std::vector<std::vector<DrelkPlotSeries>> series(panels_.size());
  std::vector<std::string> leftLabels(panels_.size()), rightLabels(panels_.size());
  std::vector<DrelkPlotPanel> panels(panels_.size());
  std::size_t next = 0;
  for (std::size_t p = 0; p < panels_.size(); ++p) {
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
    for (std::size_t s = 0; s < scaled[p].size(); ++s)
      series[p].push_back(
          {seriesLabels[p][s].c_str(), scaled[p][s].data(), s >= panels_[p].left.size(), 0, nullptr, 0});
    panels[p] = {leftLabels[p].c_str(), panels_[p].right.empty() ? nullptr : rightLabels[p].c_str(), series[p].data(),
                 static_cast<int>(series[p].size())};
  }
  const std::string xLabel =
      xUnit.unit.empty() ? std::string(xSpec.name) : fmt::format("{} ({})", xSpec.name, xUnit.unit);
  const std::string title = fmt::format("{} ({})", calculator_.description, calculator_.menuPath);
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
  if (!module->plot(&request)) return fmt::format("cannot write the plot: {}", error);
  return {};
}

PlotStart StartPlot(const Calculator& calculator, const CaseSet& cases, const std::string& file) {
  PlotStart start;
  const std::string format = FormatOfFile(file);
  if (format.empty()) {
    start.error = fmt::format("--plot {}: the file's name ends in .png, .svg or .pdf", file);
    start.status = 2;
    return start;
  }
  if (cases.sampled() || cases.varying().size() != 1) {
    if (!(IsTimeConstant(calculator) && cases.varying().empty())) {
      start.error = "--plot needs one swept input (START:STOP:STEPS or a list)";
      start.status = 2;
      return start;
    }
  }
  if (ChoosePanels(calculator).empty()) {
    start.error = fmt::format("--plot: {} has nothing to plot", calculator.name);
    start.status = 2;
    return start;
  }
  if (LoadPlotModule() == nullptr) {
    start.error = "--plot needs the plot module drelk-plot.so, which is not installed";
    start.status = 1;
    return start;
  }
  start.collector = std::make_unique<PlotCollector>(calculator, cases, file, format);
  return start;
}

}  // namespace drelk::cli
