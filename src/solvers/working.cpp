/*
 * Builds the written-out working of a calculator: each formula in symbols, with its numbers put
 * in, and its result. WorkingOf runs the solver, gathers the typed inputs and the printed outputs
 * into Quantities, and BuildWorking passes them to the step function listed under the calculator's
 * name. That function writes its lines through a WorkingWriter, which replaces each {name} by the
 * text of that quantity. The quantities must therefore be complete before the steps run, and a
 * name that is not among them throws std::out_of_range.
 */
#include "solvers/working.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "pc/cp437.h"
#include "solvers/working_steps.h"
#include "units/display.h"

namespace drelk::solvers {

// Duplicates are not checked: Find returns the first match, so a later quantity of the same name
// is hidden.
void Quantities::Add(std::string name, double value, std::string text) {
  quantities_.push_back(Quantity{std::move(name), value, std::move(text)});
}

const Quantity* Quantities::Find(std::string_view name) const {
  const auto it =
      std::find_if(quantities_.begin(), quantities_.end(), [&](const Quantity& q) { return q.name == name; });
  return it == quantities_.end() ? nullptr : &*it;
}

const Quantity& Quantities::At(std::string_view name) const {
  if (const Quantity* q = Find(name)) return *q;
  throw std::out_of_range("no quantity " + std::string(name));
}

// Empty parts are left out with their " = ", so a Case line, which has symbols only, comes out as
// its plain text.
std::string LineText(const WorkingLine& line) {
  std::string text = line.symbols;
  if (!line.values.empty()) text += " = " + line.values;
  if (!line.result.empty()) text += " = " + line.result;
  return text;
}

std::string WorkingText(const Working& working) {
  std::string text = working.title + "\n";
  for (const WorkingLine& line : working.lines) text += LineText(line) + "\n";
  return text;
}

// Each # is replaced by the whole number: "R# + R#" with 12 gives "R12 + R12".
std::string Numbered(std::string_view pattern, int number) {
  const std::string digits = std::to_string(number);
  std::string out;
  for (const char c : pattern) {
    if (c == '#') {
      out += digits;
    } else {
      out += c;
    }
  }
  return out;
}

// The text put in is not scanned again, so braces inside a quantity's text would stay as they are.
std::string WorkingWriter::Fill(std::string_view pattern) const {
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern[i] == '{') {
      // For "{R1} + 2" end is 3, the name is the two characters from index 1, and copying goes on
      // at index 4.
      const std::size_t end = pattern.find('}', i);
      if (end == std::string_view::npos) throw std::out_of_range("unclosed { in " + std::string(pattern));
      out += known_.At(pattern.substr(i + 1, end - i - 1)).text;
      i = end + 1;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

// The result is looked up, not worked out here, so name must be a known quantity. The lookups come
// before push_back, so a throw adds no half-filled line.
void WorkingWriter::Step(std::string_view name, std::string_view symbols, std::string_view values) {
  WorkingLine line;
  line.name = std::string(name);
  line.symbols = Fill(symbols);
  line.values = Fill(values);
  line.result = known_.At(name).text;
  working_.lines.push_back(std::move(line));
}

void WorkingWriter::Steps(std::initializer_list<StepFormula> steps) {
  for (const StepFormula& step : steps) Step(step);
}

// The number goes in before Step fills the braces: "{R#}" first becomes "{R2}", and then R2 is
// looked up.
void WorkingWriter::NumberedStep(const StepFormula& step, int number) {
  Step(Numbered(step.name, number), Numbered(step.symbols, number), Numbered(step.values, number));
}

void WorkingWriter::NumberedSteps(std::initializer_list<StepFormula> steps, int number) {
  for (const StepFormula& step : steps) NumberedStep(step, number);
}

// The text does not pass through Fill, so a {name} in it would be shown literally.
void WorkingWriter::Case(std::string text) {
  WorkingLine line;
  line.kind = WorkingLine::Kind::Case;
  line.symbols = std::move(text);
  working_.lines.push_back(std::move(line));
}

std::string ScreenText(std::string_view cp437) {
  const std::size_t first = cp437.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = cp437.find_last_not_of(' ');
  return pc::Cp437ToUtf8(cp437.substr(first, last - first + 1));
}

// An input left empty is echoed as 0 with its unit, as in "0V".
std::string EchoText(std::string_view typed, std::string_view unit) {
  return (typed.empty() ? std::string("0") : pc::Cp437ToUtf8(typed)) + std::string(unit);
}

std::string SiemensText(float siemens) {
  using namespace pc::literals;
  static const std::string micro = "###.#µS"_cp;
  const units::UnitStep ladder[] = {
      {"###.#nS", siemens * 1e9f}, {micro, siemens * 1e6f}, {"###.#mS", siemens * 1000.0f}, {" ###.#S", siemens}};
  const float magnitude = siemens < 0 ? -siemens : siemens;
  // The unit is chosen by magnitude, so a negative value gets the same unit as a positive one:
  // 0.0025 and -0.0025 both fall to step 2, mS.
  const std::size_t chosen = magnitude < 0.000000999f ? 0 : magnitude < 0.000999f ? 1 : magnitude < 0.999f ? 2 : 3;
  return ScreenText(units::FormatInLadder(ladder, chosen));
}

namespace {

struct WorkingRow {
  std::string_view calculator;
  std::string_view title;
  void (*steps)(WorkingWriter&);
};

// The first column must match Calculator::name exactly, since BuildWorking finds the row by that
// text.
constexpr WorkingRow kWorkings[] = {
    {"ac-series-rl", "Series RL Circuit", SeriesRlSteps},
    {"ac-series-rc", "Series RC Circuit", SeriesRcSteps},
    {"ac-series-lc", "Series LC Circuit", SeriesLcSteps},
    {"ac-series-rlc", "Series RLC Circuit", SeriesRlcSteps},
    {"ac-parallel-rl", "Parallel RL Circuit", ParallelRlSteps},
    {"ac-parallel-rc", "Parallel RC Circuit", ParallelRcSteps},
    {"ac-parallel-lc", "Parallel LC Circuit", ParallelLcSteps},
    {"ac-parallel-rlc", "Parallel RLC Circuit", ParallelRlcSteps},
    {"rect-to-polar", "Rectangular --> Polar", RectangularToPolarSteps},
    {"polar-to-rect", "Polar --> Rectangular", PolarToRectangularSteps},
    {"dc-series", "DC Series Circuit", DcSeriesSteps},
    {"dc-parallel", "DC Parallel Circuit", DcParallelSteps},
    {"dc-series-parallel", "DC Series-Parallel Circuit", DcSeriesParallelSteps},
    {"thevenin", "Thevenin-Norton Theorems", TheveninSteps},
    {"delta-to-wye", "Delta to Wye", DeltaToWyeSteps},
    {"wye-to-delta", "Wye to Delta", WyeToDeltaSteps},
    {"bridge", "Bridge Circuit", BridgeSteps},
    {"millman", "Millman's Theorem", MillmanSteps},
    {"superposition", "Superposition", SuperpositionSteps},
    {"rc-time", "RC Time Constants", RcTimeSteps},
    {"lr-time", "L/R Time Constants", LrTimeSteps},
};

// Copied out of kWorkings at compile time so that WorkingCalculators can return a span of names
// alone; a row added above is listed here without further change.
constexpr auto kNames = [] {
  std::array<std::string_view, std::size(kWorkings)> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kWorkings[i].calculator;
  return names;
}();

}  // namespace

Working BuildWorking(std::string_view calculator, const Quantities& known) {
  for (const WorkingRow& row : kWorkings) {
    if (row.calculator != calculator) continue;
    WorkingWriter writer(std::string(row.title), known);
    row.steps(writer);
    return writer.Take();
  }
  throw std::out_of_range("no working for " + std::string(calculator));
}

std::span<const std::string_view> WorkingCalculators() { return kNames; }

namespace {

// The text of an output the table writes as a plain number, through the printer of its unit.
std::string StepText(const OutputSpec& item, const Output& output) {
  // Such outputs carry just a number, so the unit decides the text; the comparison is exact, and a
  // time's "s" does not match.
  if (item.printer == Printer::Number && item.unit == "S") return SiemensText(static_cast<float>(output.value));
  if (item.printer == Printer::Number && item.unit == "Ω²") {
    // The ² is added after ScreenText because the text is UTF-8 only from there on.
    return ScreenText(units::ResistorText(static_cast<float>(output.value))) + "²";
  }
  // A result the screen leaves blank (the AC results hide a 0) still has its printer's text here.
  if (output.text.empty() && item.printer != Printer::Own)
    return ScreenText(PrinterText(item.printer, static_cast<float>(output.value)));
  return ScreenText(output.text);
}

}  // namespace

// typed and inputs run parallel to calculator.inputs and need at least as many entries. The values
// come from inputs, the texts from typed, so the working shows a number the way it was entered.
Working WorkingOf(const Calculator& calculator, std::span<const std::string> typed, std::span<const float> inputs) {
  // Sized before the call because the solver writes its outputs by index.
  std::vector<Output> outputs(calculator.outputs.size());
  calculator.solve(inputs, outputs);
  Quantities known;
  for (std::size_t i = 0; i < calculator.inputs.size(); ++i) {
    const InputSpec& item = calculator.inputs[i];
    // An input without a unit, such as the count, is echoed as typed, and an empty one stays empty
    // instead of becoming 0.
    known.Add(std::string(item.name), inputs[i],
              item.unit.empty() ? pc::Cp437ToUtf8(typed[i]) : EchoText(typed[i], item.unit));
  }
  // Outputs are added after the inputs, so if the two shared a name, the lookup would give the
  // input.
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    known.Add(std::string(calculator.outputs[i].name), outputs[i].value, StepText(calculator.outputs[i], outputs[i]));
  }
  return BuildWorking(calculator.name, known);
}

}  // namespace drelk::solvers
