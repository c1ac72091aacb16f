// The workings beside the calculator table: every calculator of the table has one whose steps
// name only quantities the table gives, for inputs that take each case it picks; the texts of a
// line; the siemens printer.
#include "solvers/working.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solvers/calculator_table.h"

namespace drelk::solvers {
namespace {

// The inputs of a calculator, each given by name (as typed and as read), the rest "1".
Working Work(std::string_view name, const std::vector<std::pair<std::string, float>>& given) {
  const Calculator* calculator = FindCalculator(name);
  EXPECT_NE(calculator, nullptr) << name;
  std::vector<std::string> typed;
  std::vector<float> values;
  for (const InputSpec& input : calculator->inputs) {
    std::string text = "1";
    float value = 1;
    for (const auto& [n, v] : given) {
      if (n == input.name) {
        text = n == "selection" || n == "count" ? std::to_string(static_cast<int>(v)) : std::to_string(v);
        value = v;
      }
    }
    typed.push_back(text);
    values.push_back(value);
  }
  return WorkingOf(*calculator, typed, values);
}

bool HasCase(const Working& working, std::string_view start) {
  for (const WorkingLine& line : working.lines) {
    if (line.kind == WorkingLine::Kind::Case && line.symbols.starts_with(start)) return true;
  }
  return false;
}

TEST(Working, EveryCalculatorOfTheTableHasOneOfItsOwnQuantities) {
  ASSERT_EQ(WorkingCalculators().size(), Calculators().size());
  for (const Calculator& calculator : Calculators()) {
    SCOPED_TRACE(calculator.name);
    const Working working = Work(calculator.name, {{"count", 3}, {"selection", 1}});
    EXPECT_FALSE(working.lines.empty());
    for (const WorkingLine& line : working.lines) {
      if (line.kind == WorkingLine::Kind::Step) {
        EXPECT_FALSE(line.result.empty()) << line.symbols;
      }
    }
  }
}

// Each case a calculator picks, with inputs that take it: the line that says which and why.
TEST(Working, SaysWhichCaseTheCalculatorTakes) {
  const struct {
    const char* calculator;
    std::vector<std::pair<std::string, float>> inputs;
    const char* line;
  } cases[] = {
      {"ac-series-lc", {{"L", 0.01f}, {"C", 1e-6f}, {"f", 1000}}, "XL < XC"},
      {"ac-series-lc", {{"L", 0.01f}, {"C", 1e-6f}, {"f", 10000}}, "XL > XC"},
      {"ac-parallel-lc", {{"L", 0.01f}, {"C", 1e-6f}, {"f", 10000}}, "IC > IL"},
      {"ac-parallel-lc", {{"L", 0.01f}, {"C", 1e-6f}, {"f", 1000}}, "IL ≥ IC"},
      {"rect-to-polar", {{"R", 3}, {"X", 4}}, "R > 0"},
      {"rect-to-polar", {{"R", -3}, {"X", 4}}, "R < 0"},
      {"rect-to-polar", {{"R", 0}, {"X", 4}}, "R = 0 and X > 0"},
      {"rect-to-polar", {{"R", 0}, {"X", -4}}, "R = 0 and X ≤ 0"},
      {"polar-to-rect", {{"Z", 100}, {"phi", 30}}, "φ ≥ 0"},
      {"polar-to-rect", {{"Z", 100}, {"phi", -30}}, "φ < 0"},
      {"dc-series", {{"count", 4}}, "4 resistors in series"},
      {"dc-parallel", {{"count", 1}}, "1 branch"},
      {"dc-parallel", {{"count", 0}}, "No branches"},
      {"thevenin", {{"selection", 2}}, "Selection 2 [- +]: the sources aid"},
      {"thevenin", {{"selection", 3}, {"V1", 4}, {"V2", 10}}, "V2 > V1"},
      {"thevenin", {{"selection", 4}, {"V1", 10}, {"V2", 10}}, "V2 ≤ V1"},
      {"bridge", {{"R4", 2}}, "Va < Vb"},
      {"bridge", {{"R2", 2}}, "Va > Vb"},
      {"bridge", {}, "Va = Vb: the bridge is balanced"},
      {"millman", {{"V1", 5}}, "Vxy > 0"},
      {"millman", {{"V1", -5}, {"V2", -1}, {"V3", -1}}, "Vxy ≤ 0"},
      {"lr-time", {{"count", 0}}, "0 time constants"},
      {"rc-time", {{"count", 1}}, "1 time constant"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.calculator) + " " + c.line);
    const Working working = Work(c.calculator, c.inputs);
    EXPECT_TRUE(HasCase(working, c.line)) << WorkingText(working);
  }
}

TEST(Working, AStepIsItsSymbolsItsValuesAndItsResult) {
  const Working working = Work("ac-series-rl", {{"R", 100}, {"L", 0.01f}, {"V", 10}, {"f", 1000}});
  ASSERT_FALSE(working.lines.empty());
  // The typed texts of this fixture are "100.000000" and the like; the result is the screen's.
  EXPECT_EQ(working.lines[0].symbols, "XL = 2πfL");
  EXPECT_EQ(working.lines[0].values, "2π × 1000.000000Hz × 0.010000H");
  EXPECT_EQ(working.lines[0].result, "63Ω");
  EXPECT_EQ(LineText(working.lines[0]), "XL = 2πfL = 2π × 1000.000000Hz × 0.010000H = 63Ω");
  EXPECT_TRUE(WorkingText(working).starts_with("Series RL Circuit\nXL = 2πfL"));
}

// A numbered step (a resistor of a series circuit, a row of a time-constant table) takes its number
// for every '#' of its name and formulas, two digits as well as one.
TEST(Working, ANumberedStepTakesItsNumberForEveryHash) {
  Quantities known;
  known.Add("V", 12, "12V");
  for (const char* n : {"2", "10"}) {
    known.Add(std::string("R") + n, 1000, "1kΩ");
    known.Add(std::string("I") + n, 0.012, "12.0mA");
  }
  WorkingWriter writer("Branches", known);
  for (const int number : {2, 10}) writer.NumberedSteps({{"I#", "I# = V ÷ R#", "{V} ÷ {R#}"}}, number);
  const Working working = writer.Take();
  ASSERT_EQ(working.lines.size(), 2u);
  EXPECT_EQ(working.lines[0].name, "I2");
  EXPECT_EQ(LineText(working.lines[0]), "I2 = V ÷ R2 = 12V ÷ 1kΩ = 12.0mA");
  EXPECT_EQ(working.lines[1].name, "I10");
  EXPECT_EQ(LineText(working.lines[1]), "I10 = V ÷ R10 = 12V ÷ 1kΩ = 12.0mA");
}

TEST(Working, SiemensArePrintedWithThePrefixesOfTheOtherPrinters) {
  const struct {
    float siemens;
    const char* text;
  } cases[] = {{0.3f, "300.0mS"}, {1.5f, "1.5S"}, {0.0005f, "500.0µS"}, {2e-8f, "20.0nS"}, {0, "0.0nS"}};
  for (const auto& c : cases) EXPECT_EQ(SiemensText(c.siemens), c.text) << c.siemens;
}

TEST(Working, AQuantityTheStepsNeedButDoNotHaveIsAnError) {
  Quantities known;
  known.Add("R", 1, "1Ω");
  EXPECT_THROW(BuildWorking("ac-series-rl", known), std::out_of_range);
  EXPECT_THROW(BuildWorking("no-such-calculator", known), std::out_of_range);
}

}  // namespace
}  // namespace drelk::solvers
