/*
 * Builds help as plain strings and leaves the printing to the caller. The calculator texts are
 * read straight from the table passed in, and each column is aligned by measuring its names before
 * the first row is written. Suggestions are scored by edit distance, filtered, sorted and cut to
 * three. They come back as views of the table's names, so what those refer to must outlive them.
 */
#include "cli/solve_help.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "cli/solve_text.h"

namespace drelk::cli {
namespace {

// Edits from a to b (case aside), a swap of two neighbours counting as one: "rcl" is one from "rlc".
std::size_t EditDistance(std::string_view a, std::string_view b) {
  auto same = [](char x, char y) {
    // tolower is undefined for negative values, which a plain char may hold for bytes from 0x80,
    // hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  };
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  // Cell [i][j] holds the edits from the first i characters of a to the first j of b; against an
  // empty text that is the other's length.
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      // A swap is priced from two rows and two columns back, hence both guards. For "rcl" against
      // "rlc" the last cell takes d[1][1] + 1 = 1, where substitutions alone give 2.
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// Measures in columns, not bytes, and adds 2 so that the longest name still has two spaces after
// it.
template <typename Item>
std::size_t NameWidth(std::span<const Item> items) {
  std::size_t width = 0;
  for (const Item& item : items) width = std::max(width, Columns(item.name));
  return width + 2;
}

}  // namespace

std::string SolveUsageText() {
  return "Usage: drelk solve NAME INPUT=VALUE... [--json|--csv|--working] [--plot FILE]\n"
         "       drelk solve --list\n"
         "       drelk solve NAME --help\n"
         "Solves one of the calculators from the command line, with the screen's texts.\n"
         "\n"
         "Values are typed as in the fields: 2.2k, 470p, 1.2u. Each input also takes\n"
         "  A,B,C              a list of values, one case each\n"
         "  START:STOP:STEPS   a sweep of STEPS values (add :log for equal ratios)\n"
         "  VALUE+-P%          draws within a tolerance (also VALUE\xC2\xB1P%)\n"
         "Two swept inputs give every pair; at most 1000000 cases.\n"
         "\n"
         "  --list             list the calculators\n"
         "  --help, -h         this help, or one calculator's inputs and outputs\n"
         "  --json             JSON: one object, or one per line for a sweep\n"
         "  --csv              CSV: a header and one row per case\n"
         "  --working          the worked solution: each step with the values put in\n"
         "  --plot FILE        plot a sweep (or a time-constant table) as PNG, SVG or PDF\n"
         "  --samples N        draws for the inputs with a tolerance (default 1000)\n"
         "  --seed N           the draws' seed (default 1)\n"
         "  --threads N        threads for a long sweep (default: the processors, at most 8)\n"
         "\n"
         "Exit status: 0 solved, 1 the output could not be written, 2 a refused command line.\n";
}

std::string CalculatorListText(std::span<const solvers::Calculator> table) {
  std::string text;
  const std::size_t width = NameWidth(table);
  for (const solvers::Calculator& calculator : table) {
    AppendPadded(text, calculator.name, width);
    text += fmt::format("{} ({})\n", calculator.description, calculator.menuPath);
  }
  return text;
}

std::string CalculatorHelpText(const solvers::Calculator& calculator) {
  std::string text =
      fmt::format("drelk solve {} INPUT=VALUE...\n{}\nOn the screen: {} (keys {} from the main menu)\n\nInputs:\n",
                  calculator.name, calculator.description, calculator.menuPath, calculator.menuKeys);
  const std::size_t inputWidth = NameWidth(calculator.inputs);
  for (const solvers::InputSpec& input : calculator.inputs) {
    text += "  ";
    AppendPadded(text, input.name, inputWidth);
    // The "-" keeps the column filled for a value without a unit, so the label is not read as one.
    AppendPadded(text, input.unit.empty() ? "-" : input.unit, 4);
    text += fmt::format("{} ({} character{}", input.label, input.width, input.width == 1 ? "" : "s");
    if (!input.defaultText.empty()) text += fmt::format("; default {}", input.defaultText);
    // The input's place in a counted group: at position 3 it applies only when the input named by
    // countedBy is 3 or more.
    if (!input.countedBy.empty()) text += fmt::format("; when {} is {} or more", input.countedBy, input.position);
    text += ")\n";
  }
  text += "\nOutputs:\n";
  const std::size_t outputWidth = NameWidth(calculator.outputs);
  for (const solvers::OutputSpec& output : calculator.outputs) {
    text += "  ";
    AppendPadded(text, output.name, outputWidth);
    AppendPadded(text, output.unit.empty() ? "-" : output.unit, 4);
    text += output.label;
    if (output.role == solvers::Role::Step) text += " (a step the screen does not write)";
    text += "\n";
  }
  return text;
}

std::vector<std::string_view> ClosestNames(std::span<const solvers::Calculator> table, std::string_view name) {
  std::vector<std::pair<std::size_t, std::string_view>> scored;
  for (const solvers::Calculator& calculator : table) {
    const std::size_t distance = EditDistance(name, calculator.name);
    // A typed fragment of a name scores 0 and passes the limit however long the name is. This test
    // minds case, while the distance does not. The empty text is kept out because find would match
    // it in each name.
    const bool contains = !name.empty() && calculator.name.find(name) != std::string_view::npos;
    // The limit grows with the typed length: 2 edits up to 8 characters, 3 from 9, 4 from 12.
    if (contains || distance <= std::max<std::size_t>(2, name.size() / 3))
      scored.emplace_back(contains ? 0 : distance, calculator.name);
  }
  // The fewest edits first; among as few, a name of the typed length (a swap) before the others.
  auto lengthGap = [&name](std::string_view other) {
    // The sizes are unsigned, so the smaller is taken from the larger; the other way round would
    // wrap to a huge gap.
    return other.size() > name.size() ? other.size() - name.size() : name.size() - other.size();
  };
  // Stable, so names equal in both score and length gap keep the table's order.
  std::stable_sort(scored.begin(), scored.end(), [&](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : lengthGap(a.second) < lengthGap(b.second);
  });
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < scored.size() && i < 3; ++i) names.push_back(scored[i].second);
  return names;
}

}  // namespace drelk::cli
