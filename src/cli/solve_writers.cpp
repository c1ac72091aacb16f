/*
 * Turns solved cases into the text of the table, CSV and JSON, and reduces a run of draws to
 * statistics. MakeCaseWriter picks a writer for the format; its take() appends one case's text to
 * the caller's string, and emit() hands text on to the shared TextOut, which holds on to its first
 * error until finish() reports it. StatisticsSink writes nothing during the run: take() files each
 * case's values under its index, statistics() reduces them once the cases are in, and
 * StatisticsText lays out the result.
 */
#include "cli/solve_writers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "cli/solve_text.h"

namespace drelk::cli {
namespace {

using nlohmann::ordered_json;
using solvers::Calculator;
using solvers::Output;
using solvers::OutputSpec;
using solvers::Role;

// The text of a fixed input is given back as typed; where fixedText() is empty, the solved value
// is written in its shortest form.
std::string InputText(const CaseSet& cases, const SolvedCase& solved, std::size_t input) {
  const std::string_view typed = cases.fixedText(input);
  return typed.empty() ? NumberText(solved.inputs[input]) : std::string(typed);
}

// What a cell of the table shows for an output: its text, the value of a step without one (to
// seven digits; JSON and CSV give all of them), or "-" for an output the screen leaves blank.
std::string CellText(const Output& output) {
  // Tested before the text, so an output that is not shown gives "-" even if it carries a text.
  // For a shown one without text, 1234.56789 becomes 1234.568.
  if (!output.shown) return "-";
  if (output.text.empty()) return fmt::format("{:.7g}", output.value);
  return ScreenText(output.text);
}

// JSON has no inf or nan, so those become null.
ordered_json Number(double value) { return std::isfinite(value) ? ordered_json(TidyNumber(value)) : ordered_json(); }

// Inputs and outputs are matched to the calculator's specifications by index, so solved must hold
// them in the calculator's order. ordered_json keeps the keys in the order written here.
ordered_json CaseJson(const Calculator& calculator, const CaseSet& cases, const SolvedCase& solved) {
  ordered_json inputs = ordered_json::array();
  for (std::size_t i = 0; i < calculator.inputs.size(); ++i) {
    const auto& item = calculator.inputs[i];
    inputs.push_back({{"name", item.name},
                      {"unit", item.unit},
                      {"value", Number(solved.inputs[i])},
                      {"text", InputText(cases, solved, i)}});
  }
  ordered_json outputs = ordered_json::array();
  for (std::size_t i = 0; i < calculator.outputs.size(); ++i) {
    const OutputSpec& item = calculator.outputs[i];
    const Output& output = solved.outputs[i];
    // dump() throws on a string that is not UTF-8, hence ScreenText for the CP437 text. An output
    // that is not shown keeps its value here, with "shown" false.
    ordered_json entry = {{"name", item.name},
                          {"label", item.label},
                          {"unit", item.unit},
                          {"value", Number(output.value)},
                          {"text", ScreenText(output.text)},
                          {"shown", output.shown}};
    // The key is there only for steps; a reader must take its absence as false.
    if (item.role == Role::Step) entry["step"] = true;
    outputs.push_back(std::move(entry));
  }
  return {{"calculator", calculator.name}, {"inputs", std::move(inputs)}, {"outputs", std::move(outputs)}};
}

// What every writer of cases has: the calculator, its cases, and the output each emits into.
class WriterTo : public CaseWriter {
 public:
  // Only references are kept: the calculator, the cases and the output must outlive the writer.
  WriterTo(const Calculator& calculator, const CaseSet& cases, TextOut& out)
      : calculator_(calculator), cases_(cases), out_(out) {}
  // False once a write has failed, and for every later call.
  bool emit(std::string_view text) override { return out_.write(text); }

 protected:
  const Calculator& calculator_;
  const CaseSet& cases_;

 private:
  TextOut& out_;
};

// A row holds the inputs, then a value and a text for each output. header() and take() must keep
// this same order, or the names no longer stand over their columns.
class CsvWriter : public WriterTo {
 public:
  using WriterTo::WriterTo;

  std::string header() const override {
    std::string line;
    auto name = [&line](const auto& item) {
      if (!line.empty()) line += ',';
      // A name with a unit becomes "name (unit)"; the text column added for an output below goes
      // without the unit.
      AppendCsvField(line, item.unit.empty() ? std::string(item.name) : fmt::format("{} ({})", item.name, item.unit));
    };
    for (const auto& input : calculator_.inputs) name(input);
    for (const auto& output : calculator_.outputs) {
      name(output);
      line += ',';
      AppendCsvField(line, fmt::format("{} text", output.name));
    }
    return line + "\n";
  }

  void take(const SolvedCase& solved, std::string& out) override {
    // A flag, because out may already hold earlier text, so its being empty cannot mark the row's
    // first field.
    bool first = true;
    // The inputs are singles; widening one to double is exact, so AppendNumber still finds the
    // single's short form and writes 0.01 for 0.01f.
    for (float value : solved.inputs) {
      if (!first) out += ',';
      first = false;
      AppendNumber(out, value);
    }
    // The value and text are written whether or not the output is shown; CSV has no column that
    // tells.
    for (const Output& output : solved.outputs) {
      out += ',';
      AppendNumber(out, output.value);
      out += ',';
      // The text is converted straight into out, and only one that needs quotes is taken back and
      // written again: 1,5 becomes "1,5". The copy is needed because resize() cuts the original
      // off.
      const std::size_t start = out.size();
      AppendScreenText(out, output.text);
      if (NeedsCsvQuotes(std::string_view(out).substr(start))) {
        const std::string text = out.substr(start);
        out.resize(start);
        AppendCsvField(out, text);
      }
    }
    out += '\n';
  }
};

class JsonWriter : public WriterTo {
 public:
  using WriterTo::WriterTo;
  void take(const SolvedCase& solved, std::string& out) override {
    // One case is written for a person to read; a sweep's cases one to a line.
    out += CaseJson(calculator_, cases_, solved).dump(cases_.count() == 1 ? 2 : -1);
    out += '\n';
  }
};

// One case: a line per output, its name, the screen's text and the unit, then the label.
class SingleTableWriter : public WriterTo {
 public:
  using WriterTo::WriterTo;
  // Two passes, since a column's width is known only after every text in it has been made.
  void take(const SolvedCase& solved, std::string& out) override {
    std::size_t nameWidth = 0, textWidth = 0, unitWidth = 0;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < calculator_.outputs.size(); ++i) {
      const OutputSpec& item = calculator_.outputs[i];
      texts.push_back(CellText(solved.outputs[i]));
      // Two more than the widest entry, which leaves a gap of two blanks. Columns counts
      // characters, not bytes, so UTF-8 texts line up.
      nameWidth = std::max(nameWidth, Columns(item.name) + 2);
      textWidth = std::max(textWidth, Columns(texts.back()) + 2);
      unitWidth = std::max(unitWidth, Columns(item.unit) + 2);
    }
    for (std::size_t i = 0; i < calculator_.outputs.size(); ++i) {
      const OutputSpec& item = calculator_.outputs[i];
      const Output& output = solved.outputs[i];
      AppendPadded(out, item.name, nameWidth);
      AppendPadded(out, texts[i], textWidth);
      AppendPadded(out, item.unit, unitWidth);
      out += item.label;
      if (item.role == Role::Step) {
        out += " (a step the screen does not write)";
      }
      // The table's cell holds only "-" here, so the value is given at the end of the line.
      if (!output.shown) {
        out += " (not shown; " + NumberText(output.value) + ")";
      }
      out += '\n';
    }
  }
};

// A sweep: a header of the varying inputs and the outputs, then a row per case.
class SweepTableWriter : public WriterTo {
 public:
  using WriterTo::WriterTo;
  // Rows are written before later cases are known, so the width rests on the name alone: 11 for a
  // name of 4 characters, 14 for one of 12. Header and rows must both use it. A longer cell shifts
  // the rest of its row, still with one blank after it.
  static std::size_t Width(std::string_view name) { return std::max<std::size_t>(Columns(name) + 2, 11); }

  std::string header() const override {
    std::string line;
    for (std::size_t input : cases_.varying()) {
      const auto& item = calculator_.inputs[input];
      AppendPadded(line, item.name, Width(item.name));
    }
    for (const OutputSpec& item : calculator_.outputs) AppendPadded(line, item.name, Width(item.name));
    return Trimmed(line);
  }
  void take(const SolvedCase& solved, std::string& out) override {
    std::string line;
    for (std::size_t input : cases_.varying())
      AppendPadded(line, NumberText(solved.inputs[input]), Width(calculator_.inputs[input].name));
    for (std::size_t i = 0; i < calculator_.outputs.size(); ++i) {
      const OutputSpec& item = calculator_.outputs[i];
      AppendPadded(line, CellText(solved.outputs[i]), Width(item.name));
    }
    out += Trimmed(line);
  }

 private:
  // Removes the padding after the last column and adds the line end, so callers add none.
  static std::string Trimmed(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
  }
};

// A statistic written with the output's printer, where it has one of the table's printers.
std::string StatisticText(const OutputSpec& item, double value) {
  // The table's printers are given a single, so the statistic is narrowed for them; the Own branch
  // formats the full double, with the unit directly after it: 12.3456 and V give 12.35V.
  const auto single = static_cast<float>(value);
  if (item.printer == solvers::Printer::Own) return fmt::format("{:.4g}{}", value, item.unit);
  std::string text = solvers::PrinterText(item.printer, single);
  text = ScreenText(text);
  // Leading blanks from the printer would spoil the left-aligned columns. A text of blanks alone
  // is returned as it is.
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? text : text.substr(first);
}

// Interpolates linearly between the two nearest ranks. sorted must be ascending and not empty, as
// size() - 1 would wrap. With 5 values, 0.99 gives position 3.96: sorted[3] plus 96% of the step
// to sorted[4].
double Percentile(const std::vector<double>& sorted, double fraction) {
  const double at = fraction * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
  // Keeps the upper index inside the vector when the position is the last element, as with a
  // single value.
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

}  // namespace

bool TextOut::write(std::string_view text) {
  if (error_ != 0) return false;
  // A short count is a failure; EIO stands in where errno is 0, since 0 in error_ means no error.
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) error_ = errno ? errno : EIO;
  return error_ == 0;
}

base::Result<void> TextOut::finish() {
  // stdio buffers, so a full disk may show only at this flush. After an earlier error the flush is
  // skipped and that first error is reported.
  if (error_ == 0 && std::fflush(file_) != 0) error_ = errno ? errno : EIO;
  if (error_ == 0) return {};
  return base::Failure{.message = std::string("cannot write the output: ") + std::strerror(error_), .status = 1};
}

std::unique_ptr<CaseWriter> MakeCaseWriter(OutputFormat format, const Calculator& calculator, const CaseSet& cases,
                                           TextOut& out) {
  switch (format) {
    case OutputFormat::Csv:
      return std::make_unique<CsvWriter>(calculator, cases, out);
    case OutputFormat::Json:
      return std::make_unique<JsonWriter>(calculator, cases, out);
    case OutputFormat::Table:
      // Leaves the switch, because the table's layout depends on the number of cases.
      break;
  }
  if (cases.count() == 1) return std::make_unique<SingleTableWriter>(calculator, cases, out);
  return std::make_unique<SweepTableWriter>(calculator, cases, out);
}

// Room for every case is taken at once: 3 outputs and 1000 cases make 3000 doubles. outputs_ is
// declared before values_, so it is already set when the size is computed.
StatisticsSink::StatisticsSink(const Calculator& calculator, const CaseSet& cases)
    : outputs_(calculator.outputs.size()), values_(outputs_ * static_cast<std::size_t>(cases.count())) {}

void StatisticsSink::take(const SolvedCase& solved, std::string&) {
  // The row comes from the case's index, not from the order of arrival: with 3 outputs, case 2
  // starts at element 6. The index must be below cases.count().
  double* row = values_.data() + static_cast<std::size_t>(solved.index) * outputs_;
  // An output the screen leaves blank in a case (beyond a count) counts for none of its figures.
  for (std::size_t i = 0; i < outputs_; ++i)
    row[i] = solved.outputs[i].shown ? solved.outputs[i].value : std::numeric_limits<double>::quiet_NaN();
}

// To be called after the run: slots start at 0, so a case not yet taken would count as zeros.
std::vector<OutputStatistics> StatisticsSink::statistics() const {
  std::vector<OutputStatistics> all(outputs_);
  const std::size_t cases = outputs_ == 0 ? 0 : values_.size() / outputs_;
  std::vector<double> column;
  for (std::size_t i = 0; i < outputs_; ++i) {
    column.clear();
    for (std::size_t c = 0; c < cases; ++c)
      if (const double v = values_[c * outputs_ + i]; std::isfinite(v)) column.push_back(v);
    OutputStatistics& s = all[i];
    s.count = static_cast<long long>(column.size());
    // The figures stay 0 and count is 0, which StatisticsText checks before it prints any. This
    // also keeps an empty column from Percentile.
    if (column.empty()) continue;
    // Percentile needs the order, and the minimum and maximum are then the two ends.
    std::sort(column.begin(), column.end());
    double sum = 0;
    for (double v : column) sum += v;
    s.min = column.front();
    s.max = column.back();
    s.mean = sum / static_cast<double>(column.size());
    s.p1 = Percentile(column, 0.01);
    s.p99 = Percentile(column, 0.99);
  }
  return all;
}

// Only Json has a form of its own here; any other format gets the table. statistics must hold one
// entry per output, in the calculator's order.
std::string StatisticsText(OutputFormat format, const Calculator& calculator, const CaseSet& cases,
                           const std::vector<OutputStatistics>& statistics) {
  if (format == OutputFormat::Json) {
    ordered_json inputs = ordered_json::array();
    for (std::size_t i = 0; i < calculator.inputs.size(); ++i) {
      const InputAxis& axis = cases.axis(i);
      // A drawn input is reported by its start and tolerance, any other by its first value.
      const bool drawn = axis.kind == InputAxis::Kind::Tolerance;
      ordered_json entry = {{"name", calculator.inputs[i].name},
                            {"unit", calculator.inputs[i].unit},
                            {"value", Number(drawn ? axis.start : axis.values[0])}};
      if (drawn) entry["tolerance"] = axis.tolerance;
      inputs.push_back(std::move(entry));
    }
    ordered_json outputs = ordered_json::array();
    for (std::size_t i = 0; i < calculator.outputs.size(); ++i) {
      const OutputStatistics& s = statistics[i];
      // With no finite value the figures are null, so the zeros left in the struct are not taken
      // for results.
      auto value = [&s](double v) { return s.count > 0 ? Number(v) : ordered_json(); };
      outputs.push_back({{"name", calculator.outputs[i].name},
                         {"unit", calculator.outputs[i].unit},
                         {"finite", s.count},
                         {"min", value(s.min)},
                         {"max", value(s.max)},
                         {"mean", value(s.mean)},
                         {"p1", value(s.p1)},
                         {"p99", value(s.p99)}});
    }
    const ordered_json all = {{"calculator", calculator.name},
                              {"samples", cases.count()},
                              {"seed", cases.seed()},
                              {"inputs", std::move(inputs)},
                              {"outputs", std::move(outputs)}};
    return all.dump(2) + "\n";
  }
  // The header is a row like the others, so its words count towards the column widths.
  std::vector<std::vector<std::string>> rows = {{"output", "min", "p1", "mean", "p99", "max"}};
  for (std::size_t i = 0; i < calculator.outputs.size(); ++i) {
    const OutputSpec& item = calculator.outputs[i];
    const OutputStatistics& s = statistics[i];
    if (s.count == 0) {
      rows.push_back({std::string(item.name), "-", "-", "-", "-", "-"});
      continue;
    }
    rows.push_back({std::string(item.name), StatisticText(item, s.min), StatisticText(item, s.p1),
                    StatisticText(item, s.mean), StatisticText(item, s.p99), StatisticText(item, s.max)});
  }
  std::vector<std::size_t> widths(rows[0].size(), 0);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Columns(row[c]) + 2);
  std::string text = fmt::format("{} samples (seed {})\n", cases.count(), cases.seed());
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) AppendPadded(line, row[c], widths[c]);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

}  // namespace drelk::cli
