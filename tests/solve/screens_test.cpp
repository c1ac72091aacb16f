// Every calculator answers on the command line with the texts its screen writes: for a few cases
// of each, the headless dump of the screen after the same keys, and `drelk solve --json`, both
// run as a user runs them; each shown output's text must stand on the screen, on the row of its
// label where the screen labels it.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "solve/run_drelk.h"
#include "solvers/calculator_table.h"

namespace drelk::testing {
namespace {

// The values as typed into the fields, in the screen's order; inputs after the last one given are
// those beyond the count. Keyed by the menu keys that reach the calculator.
const std::multimap<std::string, std::vector<std::string>> kCases = {
    {"11", {"100", "10m", "10", "1k"}},
    {"11", {"1k", "10m", "10", "50"}},
    {"12", {"100", "1u", "10", "1k"}},
    {"12", {"2k", "10n", "-5", "60"}},
    {"13", {"10m", "1u", "10", "1k"}},
    {"13", {"1", "1u", "600", "50"}},
    {"14", {"100", "10m", "1u", "10", "1k"}},
    {"14", {"1k", "10m", "1u", "10", "1.6k"}},
    {"15", {"100", "10m", "10", "1k"}},
    {"15", {"10", "1", "120", "60"}},
    {"16", {"100", "1u", "10", "1k"}},
    {"16", {"1M", "1p", "1", "1M"}},
    {"17", {"10m", "1u", "10", "10k"}},
    {"17", {"10m", "1u", "10", "1k"}},
    {"18", {"100", "10m", "1u", "10", "1k"}},
    {"18", {"50", "1m", "1n", "2", "100k"}},
    {"21", {"-3", "-4"}},
    {"21", {"3", "4k"}},
    {"22", {"100", "-30"}},
    {"22", {"50", "45"}},
    {"31", {"2", "12", "1k", "2k"}},
    {"31", {"5", "600", "1", "22", "330", "4.7k", "1M"}},
    {"32", {"1", "10", "470"}},
    {"32", {"5", "9", "1k", "2k", "3k", "4k", "5k"}},
    {"33", {"12", "100", "200", "200"}},
    {"33", {"6", "1k", "2.2k", "4.7k"}},
    {"341", {"4", "1k", "1k", "2k", "12", "6"}},
    {"341", {"1", "1100", "470", "2k", "6", "9"}},
    {"341", {"3", "1k", "2.2k", "3.3k", "9", "-5"}},
    {"3421", {"30", "30", "30"}},
    {"3421", {"10", "20", "30"}},
    {"3422", {"10", "10", "10"}},
    {"3422", {"1k", "2k", "3k"}},
    {"343", {"-12", "1k", "1k", "1k", "2k", "100"}},
    {"343", {"12", "1k", "2k", "3k", "4k", "5k"}},
    {"344", {"4", "-2", "6", "1k", "1k", "1k"}},
    {"344", {"1", "2", "3", "10", "20", "30"}},
    {"345", {"-12", "6", "1k", "2k"}},
    {"345", {"5", "10", "100", "470"}},
    {"41", {"10", "1k", "1u", "3"}},
    {"41", {"5", "10k", "100n", "10"}},
    {"42", {"5", "1", "1", "1"}},
    {"42", {"12", "100", "10m", "10"}},
};

// Fields that take one key without Enter: Thevenin's selection.
bool TakesOneKey(std::string_view calculator, std::string_view input) {
  return calculator == "thevenin" && input == "selection";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where text stands in line from `from` on as a whole value: no digit or sign just before it (a
// point only where a digit stands before that: the label's dots lead up to a value), no digit after.
// A negative value may stand as its sign at the end of the label and its magnitude in the field
// after it ("IR2 = - 18.2mA" for -18.2mA).
bool HoldsValue(const std::string& line, const std::string& text, std::size_t from = 0) {
  for (std::size_t at = line.find(text, from); at != std::string::npos; at = line.find(text, at + 1)) {
    const char before = at > 0 ? line[at - 1] : ' ';
    const bool joined = IsDigit(before) || before == '-' || (before == '.' && at > 1 && IsDigit(line[at - 2]));
    const std::size_t end = at + text.size();
    if (!joined && !(end < line.size() && IsDigit(line[end]))) return true;
  }
  if (text.size() > 1 && text.front() == '-') {
    const std::string magnitude = text.substr(1);
    for (std::size_t at = line.find(magnitude, from); at != std::string::npos; at = line.find(magnitude, at + 1)) {
      std::size_t sign = at;
      while (sign > from && line[sign - 1] == ' ') --sign;
      const std::size_t end = at + magnitude.size();
      if (sign < at && sign > from && line[sign - 1] == '-' && !(end < line.size() && IsDigit(line[end]))) return true;
    }
  }
  return false;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SolveScreens, EveryCalculatorWritesTheScreensTexts) {
  std::map<std::string, int> casesOf;
  for (const solvers::Calculator& calculator : solvers::Calculators()) {
    const auto [first, last] = kCases.equal_range(std::string(calculator.menuKeys));
    for (auto it = first; it != last; ++it) {
      const std::vector<std::string>& values = it->second;
      std::string keys(calculator.menuKeys);
      std::vector<std::string> words = {DrelkPath(), "solve", std::string(calculator.name), "--json"};
      ASSERT_LE(values.size(), calculator.inputs.size()) << calculator.name;
      for (std::size_t i = 0; i < values.size(); ++i) {
        keys += values[i] + (TakesOneKey(calculator.name, calculator.inputs[i].name) ? "" : "{Enter}");
        words.push_back(std::string(calculator.inputs[i].name) + "=" + values[i]);
      }
      SCOPED_TRACE(std::string(calculator.name) + " with keys " + keys);
      const ProcessResult screen = RunProgram({DrelkPath(), "/S", "--keys", keys, "--dump", "text"});
      ASSERT_EQ(screen.status, 0) << screen.err;
      const ProcessResult solved = RunProgram(words);
      ASSERT_EQ(solved.status, 0) << solved.err;
      const auto json = nlohmann::json::parse(solved.out);
      const auto lines = Lines(screen.out);
      int compared = 0;
      for (const auto& output : json["outputs"]) {
        if (!output["shown"].get<bool>() || output.contains("step")) continue;
        const std::string text = output["text"];
        const std::string label = output["label"];
        ASSERT_FALSE(text.empty()) << output["name"];
        // On the row of its label where the screen labels it, anywhere on the screen otherwise.
        bool labelled = false, found = false;
        for (const std::string& line : lines) {
          const std::size_t at = label.size() > 3 ? line.find(label) : std::string::npos;
          if (at == std::string::npos) continue;
          labelled = true;
          found = found || HoldsValue(line, text, at + label.size());
        }
        if (!labelled)
          for (const std::string& line : lines) found = found || HoldsValue(line, text);
        EXPECT_TRUE(found) << output["name"] << " = '" << text << "' is not on the screen"
                           << (labelled ? " on the row of '" + label + "'" : "") << ":\n"
                           << screen.out;
        ++compared;
      }
      EXPECT_GT(compared, 0);
      ++casesOf[std::string(calculator.name)];
    }
  }
  // Every calculator of the table has its cases here.
  EXPECT_EQ(casesOf.size(), solvers::Calculators().size());
  EXPECT_EQ(solvers::Calculators().size(), 21u);
}

}  // namespace
}  // namespace drelk::testing
