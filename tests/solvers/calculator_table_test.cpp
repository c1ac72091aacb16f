// The calculator table: its rows are whole and consistent, every calculator solves, and its texts
// are the cells the screens write for the same typed values.
#include "solvers/calculator_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "screen/image.h"
#include "shell/app.h"
#include "solvers/solve_cases.h"
#include "support/session.h"

namespace drelk::solvers {
namespace {

using testing::SolveCase;
using testing::SolveCases;

// The values the fields read from a case's texts (0 for an input left out).
std::vector<float> Read(const Calculator& calculator, const SolveCase& c) {
  // One slot for each input of the table, in its order, so a case may stop early and the rest stay
  // 0. It must not hold more texts than the calculator has inputs, because both are indexed by i.
  std::vector<float> values(calculator.inputs.size(), 0.0f);
  for (std::size_t i = 0; i < c.texts.size(); ++i) {
    // Each input brings its own reader, so the texts go through the conversion the table names for
    // that field. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    const Reading reading = calculator.inputs[i].read(c.texts[i]);
    EXPECT_EQ(reading.error, "") << calculator.name << " " << calculator.inputs[i].name << "=" << c.texts[i];
    values[i] = reading.value;
  }
  return values;
}

std::vector<Output> Solve(const Calculator& calculator, const std::vector<float>& values) {
  // The solver fills storage its caller has sized, so outputs[i] belongs to calculator.outputs[i];
  // the tests below rely on these matching indices.
  std::vector<Output> outputs(calculator.outputs.size());
  calculator.solve(values, outputs);
  return outputs;
}

TEST(CalculatorTable, HoldsTheTwentyOneInMenuOrderUnderUniqueNames) {
  const auto calculators = Calculators();
  ASSERT_EQ(calculators.size(), 21u);
  std::set<std::string_view> names, keys;
  // Starts empty, which sorts before any key, so the first row passes the order check. Keys
  // compare as text and not as numbers: "3422" comes before "343", just as a submenu's items come
  // before the next item of the menu above.
  std::string_view previousKeys;
  for (const Calculator& calculator : calculators) {
    SCOPED_TRACE(calculator.name);
    EXPECT_TRUE(names.insert(calculator.name).second);
    EXPECT_TRUE(keys.insert(calculator.menuKeys).second);
    EXPECT_LT(previousKeys, calculator.menuKeys);  // the menus' items in order
    previousKeys = calculator.menuKeys;
    // Compares addresses: the lookup must return the table's own row, not an equal copy. The loop
    // variable has to stay a reference for this to hold.
    EXPECT_EQ(FindCalculator(calculator.name), &calculator);
    EXPECT_FALSE(calculator.menuPath.empty());
    EXPECT_FALSE(calculator.description.empty());
    ASSERT_NE(calculator.solve, nullptr);
    std::set<std::string_view> inputNames, outputNames;
    for (const InputSpec& input : calculator.inputs) {
      EXPECT_TRUE(inputNames.insert(input.name).second) << input.name;
      EXPECT_NE(input.read, nullptr) << input.name;
      EXPECT_GE(input.width, 1) << input.name;
      EXPECT_FALSE(input.label.empty()) << input.name;
      if (!input.countedBy.empty()) {
        // inputNames holds only the names met so far, so a count placed after the inputs it
        // governs fails here. Positions among the counted inputs start at 1.
        EXPECT_TRUE(inputNames.count(input.countedBy)) << input.name << " counted by an earlier input";
        EXPECT_GE(input.position, 1) << input.name;
      }
    }
    for (const OutputSpec& output : calculator.outputs) {
      EXPECT_TRUE(outputNames.insert(output.name).second) << output.name;
      EXPECT_FALSE(output.label.empty()) << output.name;
    }
  }
  // "ac-series" is only the beginning of names such as "ac-series-rlc"; the lookup must match
  // whole names.
  EXPECT_EQ(FindCalculator("ac-series"), nullptr);
}

TEST(CalculatorTable, EveryCalculatorSolvesItsCasesWithEveryOutputFilled) {
  // Collects the calculators that the cases reach. Comparing its size with the table's at the end
  // makes a calculator added without a case fail.
  std::set<std::string_view> solved;
  for (const SolveCase& c : SolveCases()) {
    const Calculator* calculator = FindCalculator(c.calculator);
    ASSERT_NE(calculator, nullptr) << c.calculator;
    SCOPED_TRACE(c.calculator + " " + ::testing::PrintToString(c.texts));
    solved.insert(calculator->name);
    // Outputs that hold stale texts are written over.
    std::vector<Output> outputs(calculator->outputs.size(), Output{-1, "stale", true});
    calculator->solve(Read(*calculator, c), outputs);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      const Output& output = outputs[i];
      SCOPED_TRACE(calculator->outputs[i].name);
      EXPECT_NE(output.text, "stale");
      // An output is shown exactly when it has a text, so a caller may test either one. The stale
      // outputs start as shown, so a solver that hides one has to clear both.
      EXPECT_EQ(output.shown, !output.text.empty());
      EXPECT_TRUE(output.text.empty() || (output.text.front() != ' ' && output.text.back() != ' '));
      if (output.shown && calculator->outputs[i].printer != Printer::Own) {
        EXPECT_EQ(output.text.find_first_not_of(' '), 0u);
      }
    }
  }
  EXPECT_EQ(solved.size(), Calculators().size()) << "a calculator without a case";
}

// The readers let through infinities (MKOHMS reads "1e39" as one) and zeros; a caller may pass
// anything. Every calculator solves them without fault (the sanitizers watch the conversions)
// and keeps its outputs whole.
TEST(CalculatorTable, EveryCalculatorSolvesValuesThatAreNotFinite) {
  // Besides zeros, infinities and NaN, 3e38f is close to the largest float, so doubling it
  // overflows, and -1e-45f rounds to the negative subnormal nearest zero.
  const float kValues[] = {0.0f,
                           -0.0f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(),
                           3e38f,
                           -1e-45f};
  for (const Calculator& calculator : Calculators()) {
    for (float value : kValues) {
      SCOPED_TRACE(std::string(calculator.name) + " " + std::to_string(value));
      // Every input gets the same value, counts and selections included, so a solver must also
      // cope with a count that is NaN or infinite before it uses it as an index or a loop bound.
      const std::vector<Output> outputs = Solve(calculator, std::vector<float>(calculator.inputs.size(), value));
      for (const Output& output : outputs) EXPECT_EQ(output.shown, !output.text.empty());
    }
  }
}

// Where the screen writes an output: the cells [first, last] of a row. With signInLabel the
// label's last cell (the "-" of "Vxy = -") goes in front of the value's text.
struct Place {
  // Both ends are included: 31 to 37 is a field of seven cells.
  int row = 0, first = 0, last = 0;
  bool signInLabel = false;
  bool dotsWhenHidden = false;  // a hidden output leaves the dots of its label in these cells
};
using PlaceFunction = std::function<std::optional<Place>(std::string_view output, const std::vector<float>& inputs,
                                                         const Output& solved)>;

// k of a name such as "VR3" for the prefix "VR", 0 for any other name.
int Index(std::string_view name, std::string_view prefix) {
  // The length test also turns away a bare prefix, which would leave std::stoi no digits and make
  // it throw. "VR3" with "VR" gives 3, while "theta" with "t" leaves "heta" and gives 0. Since 0
  // means no match, callers can test the result directly in an if.
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view digits = name.substr(prefix.size());
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  return std::stoi(std::string(digits));
}

// All calculators whose name starts with "ac-" share these rows. Voltages of the series circuits
// and currents of the parallel ones take the same row, as with VR and IR on 15. The resonant row
// "fr" starts one column earlier than the others.
std::optional<Place> AcPlace(std::string_view name, const std::vector<float>&, const Output&) {
  static const std::vector<std::pair<std::vector<std::string_view>, int>> rows = {
      {{"XL"}, 11},       {{"XC"}, 12}, {{"Z"}, 13}, {{"I"}, 14},  {{"VR", "IR"}, 15}, {{"VL", "IL"}, 16},
      {{"VC", "IC"}, 17}, {{"P"}, 18},  {{"S"}, 19}, {{"PF"}, 20}, {{"theta"}, 21},
  };
  if (name == "fr") return Place{22, 30, 37, false, true};
  for (const auto& [names, row] : rows)
    for (std::string_view n : names)
      if (n == name) return Place{row, 31, 37, false, true};
  return std::nullopt;
}

// Maps an output to its cells by calculator and name. The inputs matter where rows move with a
// count, and the solved output where the column depends on the value. A name that matches nothing
// falls through to nullopt, which fails the screen test, so a new output needs an entry here.
std::optional<Place> PlaceOf(std::string_view calculator, std::string_view name, const std::vector<float>& in,
                             const Output& solved) {
  if (calculator.substr(0, 3) == "ac-") return AcPlace(name, in, solved);
  if (calculator == "rect-to-polar") {
    if (name == "Z") return Place{8, 46, 52};
    if (name == "theta") return Place{9, 42, 53};
  }
  if (calculator == "polar-to-rect") {
    if (name == "R") return Place{8, 46, 52};
    return Place{9, 46, 52};  // XL or XC, under the label of the one shown
  }
  if (calculator == "dc-series") {
    if (name == "Rtotal") return Place{19, 58, 64};
    if (name == "IT") return Place{11, 46, 52};
    if (name == "PT") return Place{11, 66, 72};
    if (int k = Index(name, "VR")) return Place{12 + k, 46, 52};
    if (int k = Index(name, "PR")) return Place{12 + k, 67, 73};
  }
  if (calculator == "dc-parallel") {
    // The totals come below a list whose length is the first input. With 3 resistors the branches
    // take rows 7, 9 and 11, and the totals start at 7 + 2 × 3 = 13. A negative count is treated
    // as 0.
    const int totals = 7 + 2 * static_cast<int>(std::nearbyint(std::max(in[0], 0.0f)));
    if (int k = Index(name, "PR")) return Place{5 + 2 * k, 56, 62};
    // "Itotal" also starts with "I", but its remainder is not a number, so Index gives 0 and the
    // name goes on to its own test below.
    if (int k = Index(name, "I")) return Place{5 + 2 * k, 69, 75};
    if (name == "Rtotal") return Place{totals, 63, 69};
    if (name == "Itotal") return Place{totals + 1, 62, 68};
    if (name == "Ptotal") return Place{totals + 2, 61, 67};
  }
  if (calculator == "dc-series-parallel") {
    if (int k = Index(name, "VR")) return Place{10 + k, 40, 46};
    if (int k = Index(name, "IR")) return Place{10 + k, 55, 61};
    if (int k = Index(name, "PR")) return Place{10 + k, 70, 76};
    if (name == "Rtotal") return Place{15, 62, 68};
    if (name == "Itotal") return Place{17, 60, 66};
    if (name == "Ptotal") return Place{19, 59, 65};
  }
  if (calculator == "thevenin") {
    if (name == "I1") return Place{7, 7, 19};
    if (name == "I2") return Place{7, 25, 37};
    if (name == "I3") return Place{11, 24, 36};
    if (name == "Vth3") return Place{9, 13, 18};
    // A resistance of 99 ohms or less is written a column further right, one character shorter.
    if (name == "Rth3") return Place{11, solved.value > 99 ? 13 : 14, 18};
  }
  if (calculator == "delta-to-wye" || calculator == "wye-to-delta") {
    static const std::vector<std::string_view> order = {"R1", "R2", "R3", "R12", "R13", "R23"};
    // Each conversion writes its three results on rows 16 to 18. The remainder folds both halves
    // of the list onto them: R13 is at index 4, and 4 % 3 = 1 gives row 17, the same as R2.
    for (std::size_t i = 0; i < order.size(); ++i)
      if (order[i] == name) {
        const int column = calculator == "delta-to-wye" ? 42 : 43;
        return Place{16 + static_cast<int>(i % 3), column, column + 6};
      }
  }
  if (calculator == "bridge") {
    if (name == "Vab") return Place{9, 61, 67};
    if (name == "IR5") return Place{10, 61, 67};
  }
  if (calculator == "millman") {
    // Cell 59 is the label's sign position, so the value itself is read from 60 on.
    if (name == "Vxy") return Place{11, 59, 66, true};
    if (name == "IR2") return Place{12, 59, 66, true};
  }
  if (calculator == "superposition" && name == "Vab") return Place{16, 56, 70};
  if (calculator == "rc-time" || calculator == "lr-time") {
    if (int k = Index(name, "t")) return Place{8 + k, 65, 74};
    // At most one of the two prefixes matches a name and the other gives 0, so the maximum is the
    // row number k. Vc2 and IL2 both stand on row 10.
    if (int k = std::max(Index(name, "Vc"), Index(name, "IL"))) return Place{8 + k, 49, 55};
  }
  return std::nullopt;
}

std::string Trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  // A field of blanks only has no first character to start from, and substr would throw on npos.
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// The whole program from the main menu with the case's texts typed into the fields; the
// Thevenin-Norton selection is a single key.
std::string KeysOf(const Calculator& calculator, const SolveCase& c) {
  // For menu keys "41" and the texts "10" and "1k" this gives "4110{Enter}1k{Enter}": the menu
  // keys take no Enter, the typed fields do.
  std::string keys(calculator.menuKeys);
  for (std::size_t i = 0; i < c.texts.size(); ++i)
    keys += c.texts[i] + (calculator.inputs[i].name == "selection" ? "" : "{Enter}");
  return keys;
}

TEST(CalculatorTable, TheTextsAreTheCellsTheScreenWrites) {
  for (const SolveCase& c : SolveCases()) {
    const Calculator& calculator = *FindCalculator(c.calculator);
    SCOPED_TRACE(c.calculator + " " + ::testing::PrintToString(c.texts));
    // The same texts take two ways from here: through the readers and the solver directly, and as
    // keystrokes through the whole program. The comparison below brings the two results together.
    const std::vector<float> values = Read(calculator, c);
    const std::vector<Output> outputs = Solve(calculator, values);

    drelk::testing::Session session(KeysOf(calculator, c));
    session.run([](pc::Machine& machine) { shell::RunProgram(machine, "/S", screen::ScreenLibraries{}); });
    int compared = 0, shown = 0;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      const OutputSpec& outputSpec = calculator.outputs[i];
      // Steps of the working are left out of the comparison, so PlaceOf needs no entry for them.
      if (outputSpec.role == Role::Step) continue;
      const std::optional<Place> place = PlaceOf(calculator.name, outputSpec.name, values, outputs[i]);
      // Has to stop the test, because place is dereferenced from here on.
      ASSERT_TRUE(place) << outputSpec.name << " has no place on the screen";
      SCOPED_TRACE(std::string(outputSpec.name));
      // A value that overflows its field runs on past it.
      const std::size_t printed = outputSpec.printer == Printer::Own
                                      ? 0
                                      : PrinterText(outputSpec.printer, static_cast<float>(outputs[i].value)).size();
      // Widens the field when the printed text is longer: nine characters starting at 46 reach
      // column 54, past a field that ends at 52. With printed at 0 the field keeps its own end.
      const int last = std::max(place->last, place->first + static_cast<int>(printed) - 1);
      std::string cells = Trimmed(session.text(place->row, place->first + (place->signInLabel ? 1 : 0), last));
      // Puts the label's sign back in front of the number: "-" in cell 59 and "18.2mA" after it
      // become "-18.2mA". Trimming comes first, so blanks between the two do not matter.
      if (place->signInLabel && session.text(place->row, place->first, place->first) == "-") cells = "-" + cells;
      if (outputs[i].shown) {
        ++shown;
        // The solver's text is in code page 437 and the session's is compared as UTF-8, so signs
        // such as the ohm need converting first.
        EXPECT_EQ(pc::Cp437ToUtf8(outputs[i].text), cells);
        ++compared;
      } else if (place->dotsWhenHidden) {
        // The width counts both end cells: 31 to 37 must hold seven dots, and the wider "fr" field
        // eight.
        EXPECT_EQ(cells, std::string(static_cast<std::size_t>(place->last - place->first + 1), '.'));
      }
    }
    EXPECT_EQ(compared, shown);
  }
}

TEST(CalculatorTable, TheReactanceIsWrittenUnderTheLabelOfItsKind) {
  const Calculator& calculator = *FindCalculator("polar-to-rect");
  // Outputs 1 and 2 are the two reactances, so 3 - shownIndex is the other one. An angle of zero
  // belongs with the positive ones and shows output 1.
  for (const auto& [angle, shownIndex] : {std::pair{"30", 1}, std::pair{"0.0", 1}, std::pair{"-30", 2}}) {
    const std::vector<Output> outputs = Solve(calculator, Read(calculator, {"polar-to-rect", {"100", angle}}));
    EXPECT_TRUE(outputs[static_cast<std::size_t>(shownIndex)].shown) << angle;
    EXPECT_FALSE(outputs[static_cast<std::size_t>(3 - shownIndex)].shown) << angle;
    // The hidden reactance still carries the value, with the same sign; only its text and its
    // shown flag differ.
    EXPECT_FLOAT_EQ(static_cast<float>(outputs[1].value), static_cast<float>(outputs[2].value));
  }
}

}  // namespace
}  // namespace drelk::solvers
