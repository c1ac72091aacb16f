/*
 * Sorts the words after "solve" into SolveArguments and carries them out: a list, a help text,
 * worked solutions, or solved cases with a plot beside them on request. ParseSolveArguments looks
 * at the words alone; whether the calculator and its inputs exist is found out in RunSolve, with
 * BuildCases. Solved cases reach a statistics sink or a case writer through SolveCases, and
 * TextOut's finish comes last because it reports whether the writing worked. Results go to out,
 * warnings and refusals to err.
 */
#include "cli/solve_command.h"

#include <fmt/format.h>

#include <charconv>

#include "cli/solve_engine.h"
#include "cli/solve_help.h"
#include "cli/solve_plot.h"
#include "pc/cp437.h"
#include "solvers/working.h"

namespace drelk::cli {
namespace {

// The whole text must be the number: "12x", "1.5", "+3" and one too large for Number are refused.
// value may have been changed even when this returns false, as with "12x".
template <typename Number>
bool ReadWhole(const std::string& text, Number& value, Number least) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= least;
}

// Applies one option that takes a value; returns "" or why it is refused.
std::string ApplyValue(SolveArguments& a, const std::string& name, const std::string& value) {
  if (name == "--plot") {
    if (value.empty()) return "--plot needs a file name";
    a.plotFile = value;
  } else if (name == "--samples") {
    if (!ReadWhole(value, a.samples, 1LL)) return fmt::format("--samples {}: not a whole number of 1 or more", value);
    if (a.samples > kMaxCases) return fmt::format("--samples {}: more than {}", value, kMaxCases);
  } else if (name == "--seed") {
    if (!ReadWhole(value, a.seed, std::uint64_t{0})) return fmt::format("--seed {}: not a whole number", value);
  } else if (name == "--threads") {
    if (!ReadWhole(value, a.threads, 1) || a.threads > 256)
      return fmt::format("--threads {}: not a whole number from 1 to 256", value);
  }
  return {};
}

bool formatGiven(const SolveArguments& a) { return a.format != OutputFormat::Table; }

// ApplyValue must handle each name listed here; a name added here alone would take its value and
// do nothing.
bool TakesValue(const std::string& name) {
  return name == "--plot" || name == "--samples" || name == "--seed" || name == "--threads";
}

// The worked solution of every case, one after another with a blank line between them: a fixed
// input as it was typed, a swept one as its number.
void WriteWorkings(const solvers::Calculator& calculator, const CaseSet& cases, TextOut& text) {
  std::vector<float> values(cases.inputCount());
  std::vector<std::string> typed(cases.inputCount());
  for (long long index = 0; index < cases.count(); ++index) {
    cases.fill(index, values);
    for (std::size_t i = 0; i < typed.size(); ++i) {
      // An input that is swept, or left out by its count, has no fixed text and is shown as its
      // number.
      const std::string_view fixed = cases.fixedText(i);
      try {
        // The working takes the texts as the fields hold them, in code page 437.
        typed[i] = fixed.empty() ? fmt::format("{}", values[i]) : pc::Utf8ToCp437(fixed);
      } catch (const std::invalid_argument&) {
        // A text the conversion rejects is passed on as typed instead of ending the run.
        typed[i] = std::string(fixed);
      }
    }
    if (index > 0) text.write("\n");
    text.write(solvers::WorkingText(solvers::WorkingOf(calculator, typed, values)));
  }
}

// Says why drelk solve cannot go on, and returns the exit status.
int Fail(std::FILE* err, const base::Failure& failure) {
  fmt::print(err, "drelk solve: {}\n", failure.message);
  return failure.status;
}

// A command line that asks for what cannot be.
int Refuse(std::FILE* err, const std::string& message) { return Fail(err, {.message = message, .status = 2}); }

}  // namespace

// Reads left to right and stops at the first refusal, leaving the arguments partly filled. An
// option given again replaces its earlier value, except that --json and --csv exclude each other.
SolveParse ParseSolveArguments(const std::vector<std::string>& words) {
  SolveParse parse;
  SolveArguments& a = parse.arguments;
  bool formatGiven = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A lone "-" is not an option and goes on to the name and assignment tests.
    if (word.size() > 1 && word.front() == '-') {
      const std::size_t equals = word.find('=');
      const std::string name = word.substr(0, equals);
      if (TakesValue(name)) {
        std::string value;
        if (equals != std::string::npos) {
          value = word.substr(equals + 1);
        } else if (i + 1 < words.size()) {
          // The next word is taken whatever it looks like: "--plot --csv" names a file "--csv".
          value = words[++i];
        } else {
          parse.error = name + " needs a value";
          return parse;
        }
        if (parse.error = ApplyValue(a, name, value); !parse.error.empty()) return parse;
        continue;
      }
      if (equals != std::string::npos &&
          (name == "--list" || name == "--help" || name == "--json" || name == "--csv" || name == "--working")) {
        parse.error = name + " takes no value";
        return parse;
      }
      if (word == "--list") {
        a.list = true;
      } else if (word == "--working") {
        a.working = true;
      } else if (word == "--help" || word == "-h") {
        a.help = true;
      } else if (word == "--json" || word == "--csv") {
        const OutputFormat format = word == "--json" ? OutputFormat::Json : OutputFormat::Csv;
        // The same format twice is accepted; only the two together are refused.
        if (formatGiven && format != a.format) {
          parse.error = "--json and --csv cannot be given together";
          return parse;
        }
        formatGiven = true;
        a.format = format;
      } else {
        parse.error = fmt::format("unknown option '{}' (try 'drelk solve --help')", word);
        return parse;
      }
      continue;
    }
    const std::size_t equals = word.find('=');
    // The first plain word without = is the calculator; each later one must be INPUT=VALUE with at
    // least one character before the sign.
    if (a.calculator.empty() && equals == std::string::npos) {
      a.calculator = word;
    } else if (equals == std::string::npos || equals == 0) {
      parse.error = fmt::format("'{}' is not INPUT=VALUE", word);
      return parse;
    } else if (a.calculator.empty()) {
      parse.error = fmt::format("{}: the calculator's name comes first (try 'drelk solve --list')", word);
      return parse;
    } else {
      // The split is at the first =, so "R=1=2" gives R the value "1=2"; an empty value is kept
      // for ParseValueSpec to judge.
      a.assignments.push_back({word.substr(0, equals), word.substr(equals + 1)});
    }
  }
  return parse;
}

int RunSolve(std::span<const solvers::Calculator> table, const std::vector<std::string>& words, std::FILE* out,
             std::FILE* err) {
  const SolveParse parse = ParseSolveArguments(words);
  if (!parse.error.empty()) return Refuse(err, parse.error);
  const SolveArguments& a = parse.arguments;
  TextOut text(out);
  // --list wins over --help and needs no calculator; --help with a name falls through to that
  // calculator's own text.
  if (a.list || (a.help && a.calculator.empty())) {
    text.write(a.list ? CalculatorListText(table) : SolveUsageText());
  } else if (a.calculator.empty()) {
    return Refuse(err, "which calculator? (try 'drelk solve --list')");
  } else {
    const solvers::Calculator* calculator = nullptr;
    for (const solvers::Calculator& c : table)
      if (c.name == a.calculator) calculator = &c;
    if (calculator == nullptr) {
      std::string message = fmt::format("no calculator '{}'", a.calculator);
      const auto closest = ClosestNames(table, a.calculator);
      if (!closest.empty()) message += fmt::format("; did you mean {}?", fmt::join(closest, ", "));
      return Refuse(err, message + " (try 'drelk solve --list')");
    }
    if (a.help) {
      text.write(CalculatorHelpText(*calculator));
    } else {
      CaseSetResult built = BuildCases(*calculator, a.assignments, a.samples, a.seed);
      // Warnings come out before the error is tested, so a refused run shows them too.
      for (const std::string& warning : built.warnings) fmt::print(err, "drelk solve: warning: {}\n", warning);
      if (!built.error.empty()) return Refuse(err, built.error);
      const CaseSet& cases = built.cases;
      if (a.working) {
        if (cases.sampled()) return Refuse(err, "--working takes no tolerance: give each input one value");
        if (formatGiven(a) || !a.plotFile.empty())
          return Refuse(err, "--working writes the steps alone: not with --json, --csv or --plot");
        WriteWorkings(*calculator, cases, text);
        if (auto written = text.finish(); !written) return Fail(err, written.failure());
        return 0;
      }
      std::unique_ptr<PlotCollector> plot;
      // The plot is started before any row is written, so a failure here leaves the output empty.
      if (!a.plotFile.empty()) {
        auto started = StartPlot(*calculator, cases, a.plotFile);
        if (!started) return Fail(err, started.failure());
        plot = std::move(started).value();
      }
      // Draws are summed up as statistics for the table and JSON; for CSV they go through the case
      // writer, as a sweep does.
      if (cases.sampled() && a.format != OutputFormat::Csv) {
        StatisticsSink statistics(*calculator, cases);
        TeeSink sink(statistics, plot.get());
        SolveCases(*calculator, cases, a.threads, sink);
        text.write(StatisticsText(a.format, *calculator, cases, statistics.statistics()));
      } else {
        auto writer = MakeCaseWriter(a.format, *calculator, cases, text);
        TeeSink sink(*writer, plot.get());
        text.write(writer->header());
        // SolveCases returns false when emit stopped the run; the footer is then left out.
        if (SolveCases(*calculator, cases, a.threads, sink)) text.write(writer->footer());
      }
      // The plot collects through the TeeSink while the cases are solved, so it is written after
      // them.
      if (plot) {
        if (auto plotted = plot->write(); !plotted) {
          (void)text.finish();  // the table as far as it came, before the reason
          return Fail(err, plotted.failure());
        }
      }
    }
  }
  // List and help texts end here too, so a failed write sets their exit status as well.
  if (auto written = text.finish(); !written) return Fail(err, written.failure());
  return 0;
}

}  // namespace drelk::cli
