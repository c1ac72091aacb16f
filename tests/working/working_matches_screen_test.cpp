// Every result line of a working equals, character for character, the text its result screen
// writes for that quantity: each calculator runs on a headless machine with a few hundred random
// inputs of the kinds its fields take, and each step whose quantity the screen shows is compared
// with the screen's cells.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "circuits/workings.h"
#include "support/calculator_run.h"
#include "support/random_text.h"

namespace drelk::circuits {
namespace {

// Also the floor for the number of comparisons at the end of the test: on average each round must
// compare at least one cell, or the run counts as failed.
constexpr int kRounds = 300;

// Where the screen writes a quantity. A cell marked afterEquals is read from the first "=" on
// (a result written after its label, "Rth(3)= 1.5kΩ", "  Vxy = -  8.3V") with its blanks left out.
struct Cell {
  // Must equal the name of a line in the working exactly, because the test looks the step up by
  // it.
  std::string name;
  // Row and columns count from 1, and both ends of the range are included.
  int row, from, to;
  // Such a cell also stays out of the "%" overflow branch of the test, so its text must always
  // match in full.
  bool afterEquals = false;
};

// Typed values of the kinds the fields take, within their widths and limits.
class Values : public testing::RandomText {
 public:
  // The test builds a new Values for each calculator, so the rounds of one calculator share a
  // single generator.
  Values() : RandomText(20270102) {}

  // A resistance or a frequency (MKOHMS, four characters): "470", "2.2k", "1M", now and then "0".
  std::string Ohms() {
    if (Chance(0.03)) return "0";
    // The first digit is never 0, so a lone "0" comes only from the branch above.
    std::string text = std::string(1, Pick("123456789")) + Digits(0, 2);
    // The length checks keep the text within four characters: "47" may become "47.5", which is
    // full and takes no suffix, while "4" may become "4.5" and then "4.5k".
    if (text.size() <= 2 && Chance(0.3)) text += "." + Digits(1, 1);
    if (text.size() <= 3 && Chance(0.5)) text += Pick("kM");
    return text;
  }
  // An inductance or a capacitance (PMICRO): "10m", "4.7u", "1000p" within width characters.
  std::string Micro(int width) {
    // One place is held back for the prefix: at width 5 there are at most four digits, as in
    // "1000p".
    std::string text = std::string(1, Pick("123456789")) + Digits(0, width - 2);
    if (static_cast<int>(text.size()) <= width - 2 && Chance(0.3)) text += "." + Digits(1, 1);
    // The prefix is left out only when a decimal has filled the field: at width 4, "47.5" stays in
    // whole units, while "470" always gets a letter.
    if (static_cast<int>(text.size()) < width) text += Pick("munp");
    return text;
  }
  // A source voltage up to 600 within width characters, negative where the field lets it be.
  std::string Volts(int width, bool negative = true) {
    // The upper limit drops to 99 below three characters so that the number itself always fits.
    std::string text = std::to_string(Uniform(1, width >= 3 ? 600 : 99));
    // The sign needs a free place: at width 3 "47" can become "-47" but "600" stays positive,
    // while at width 4 either can be negative.
    if (negative && static_cast<int>(text.size()) < width && Chance(0.3)) text = "-" + text;
    return text;
  }
};

// Ends a field in the key script; "{Enter}" is the script's form of the key.
std::string Enter(const std::string& text) { return text + "{Enter}"; }

// Both halves come from one run, so the working and the screen describe the same inputs.
struct Result {
  solvers::Working working;
  std::vector<std::string> rows;  // the 25 rows of the result screen as UTF-8
};

// One calculator under test. The test calls keys, run and cells in that order, and cells receives
// the result because some screens place their values by the number of resistors or by which
// quantities the working holds. A name starting with "ac-" also lets the test pass over blank
// cells.
struct CalculatorCase {
  std::string name;
  std::function<std::string(Values&)> keys;
  std::function<Result(const std::string& keys)> run;
  std::function<std::vector<Cell>(const Result&)> cells;
};

// Plays the keys through a calculator, then derives the working from the state the run left behind
// and copies the screen. State is named explicitly by callers that pass lambdas, since a lambda
// converts to these function pointers only once the type is known.
template <typename State>
Result RunOn(void (*calculator)(CalcContext&, State&, Entry), solvers::Working (*working)(const State&),
             const std::string& keys) {
  testing::CalculatorRun<State> run(keys);
  // An ASSERT macro cannot be used in a function that returns a value, so a failed run is recorded
  // with its keys and the comparison still goes on.
  EXPECT_TRUE(run.run(calculator)) << keys;
  Result result{working(run.state), {}};
  // Screen row 1 lands at index 0, which is why readers of rows subtract one.
  for (int row = 1; row <= 25; ++row) result.rows.push_back(run.text(row, 1, 80));
  return result;
}

// The UTF-8 text of a row's columns from..to (each glyph one column).
std::string Columns(const std::string& row, int from, int to) {
  // Walks the text glyph by glyph, since bytes and columns differ: "1.5kΩ" is five columns but six
  // bytes. The row must be valid UTF-8, as only lead bytes are examined. Columns past the end of
  // the row simply add nothing.
  std::string out;
  int column = 0;
  for (std::size_t i = 0; i < row.size();) {
    std::size_t length = 1;
    // Where char is signed, a lead byte such as 0xE2 would be negative, fail every test below and
    // be counted as three columns.
    const auto lead = static_cast<unsigned char>(row[i]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    ++column;
    if (column >= from && column <= to) out += row.substr(i, length);
    i += length;
  }
  return out;
}

// Without the blanks around it, and without a window's side that ends the range.
std::string Trimmed(std::string text) {
  // Repeats until a pass removes nothing, because blanks and sides can alternate: "12V │ " loses
  // its blank and the side in the first pass, and the blank before the side in the second. Sides
  // are removed at the right end only, so a range must not begin on one.
  for (bool trimming = true; trimming;) {
    trimming = false;
    for (const std::string tail : {" ", "│", "║"}) {
      if (text.ends_with(tail)) {
        text.erase(text.size() - tail.size());
        trimming = true;
      }
    }
  }
  const std::size_t first = text.find_first_not_of(' ');
  // A range of blanks gives an empty text, which the test treats as a quantity not shown.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Reduces a cell to the form a working's result has: the range is cut out and trimmed, and for
// afterEquals the label and inner blanks go too. Empty means that the screen shows no value there.
std::string ScreenTextOf(const Result& result, const Cell& cell) {
  std::string text = Columns(result.rows[static_cast<std::size_t>(cell.row - 1)], cell.from, cell.to);
  text = Trimmed(text);
  // A value the AC results leave out shows its label's dots.
  if (text.find_first_not_of('.') == std::string::npos) return {};
  if (!cell.afterEquals) return text;
  // "Vxy = -  8.3V" becomes " -  8.3V" here and "-8.3V" after the blanks go. Without an "=" find
  // returns npos, which plus one wraps to 0, so the whole text is kept.
  text = text.substr(text.find('=') + 1);
  std::erase(text, ' ');
  return text;
}

// The AC results' output rows; rows 15..17 follow the arrangement.
std::vector<Cell> AcCells(bool series) {
  std::vector<Cell> cells{{"XL", 11, 31, 41}, {"XC", 12, 31, 41},    {"Z", 13, 31, 41},
                          {"I", 14, 31, 41},  {"P", 18, 31, 41},     {"S", 19, 31, 41},
                          {"PF", 20, 31, 41}, {"theta", 21, 31, 41}, {"fr", 22, 30, 41}};
  const char* names[] = {"VR", "VL", "VC", "IR", "IL", "IC"};
  // A series circuit lists its voltages and a parallel one its currents in the same rows: for i =
  // 1 that is "VL" or "IL" in row 16. Components the circuit lacks are listed as well, and the
  // test skips them when their cell is blank.
  for (int i = 0; i < 3; ++i) cells.push_back({names[series ? i : i + 3], 15 + i, 31, 41});
  return cells;
}

// The circuit is a template parameter so that the lambdas given to RunOn can use it without
// capturing it; a capturing lambda would not convert to a function pointer.
template <AcCircuit circuit>
CalculatorCase AcCase(const char* name) {
  const AcKind kind = KindOf(circuit);
  return {name,
          [kind](Values& v) {
            // The fields follow the circuit's components: LC has no resistance, RC no inductance
            // and RL no capacitance, while RLC takes all three. The source voltage and the
            // frequency come last. A value too many or too few would shift the later ones into the
            // wrong fields.
            std::string keys;
            if (kind != AcKind::LC) keys += Enter(v.Ohms());
            if (kind != AcKind::RC) keys += Enter(v.Micro(4));
            if (kind != AcKind::RL) keys += Enter(v.Micro(5));
            return keys + Enter(v.Volts(4)) + Enter(v.Ohms());
          },
          [](const std::string& keys) {
            return RunOn<AcState>([](CalcContext& c, AcState& s, Entry e) { RunAcCircuit(c, s, circuit, e); },
                                  [](const AcState& s) { return AcWorking(s, circuit); }, keys);
          },
          [](const Result&) { return AcCells(ArrangementOf(circuit) == AcArrangement::Series); }};
}

// Gives a braced list its type: a lambda without a declared return type cannot deduce one from
// bare braces.
std::vector<Cell> Fixed(std::vector<Cell> cells) { return cells; }

std::vector<CalculatorCase> Cases() {
  std::vector<CalculatorCase> cases{
      AcCase<AcCircuit::SeriesRL>("ac-series-rl"),     AcCase<AcCircuit::SeriesRC>("ac-series-rc"),
      AcCase<AcCircuit::SeriesLC>("ac-series-lc"),     AcCase<AcCircuit::SeriesRLC>("ac-series-rlc"),
      AcCase<AcCircuit::ParallelRL>("ac-parallel-rl"), AcCase<AcCircuit::ParallelRC>("ac-parallel-rc"),
      AcCase<AcCircuit::ParallelLC>("ac-parallel-lc"), AcCase<AcCircuit::ParallelRLC>("ac-parallel-rlc"),
  };
  cases.push_back(
      {"rect-to-polar",
       [](Values& v) {
         // The reactance field refuses "0" alone.
         std::string x = v.Ohms();
         if (x == "0") x = "0.0";
         return Enter(v.Ohms()) + Enter(v.Chance(0.3) ? "-" + x : x);
       },
       [](const std::string& keys) { return RunOn<ComplexState>(RectangularToPolar, RectangularToPolarWorking, keys); },
       [](const Result&) {
         return Fixed({{"Z", 8, 46, 54}, {"theta", 9, 42, 54}});
       }});
  cases.push_back(
      {"polar-to-rect",
       [](Values& v) {
         const int degrees = v.Uniform(-180, 90);
         return Enter(v.Ohms()) + Enter(degrees == 0 ? "0.0" : std::to_string(degrees));
       },
       [](const std::string& keys) { return RunOn<ComplexState>(PolarToRectangular, PolarToRectangularWorking, keys); },
       [](const Result& result) {
         // The reactance row is XL's or XC's, by the angle's sign.
         const bool inductive = std::any_of(result.working.lines.begin(), result.working.lines.end(),
                                            [](const auto& line) { return line.name == "XL"; });
         // Both names share one cell. When the working has neither line, "XC" is looked for and
         // the test reports the missing step.
         return Fixed({{"R", 8, 46, 54}, {inductive ? "XL" : "XC", 9, 46, 54}});
       }});
  cases.push_back({"dc-series",
                   [](Values& v) {
                     const int n = v.Uniform(2, 5);
                     std::string keys = Enter(std::to_string(n)) + Enter(v.Volts(3));
                     // The number of resistances must match the count typed first, or the keys
                     // would fall out of step with the fields.
                     for (int i = 0; i < n; ++i) keys += Enter(v.Ohms());
                     return keys;
                   },
                   [](const std::string& keys) { return RunOn<DcState>(DcSeries, DcSeriesWorking, keys); },
                   [](const Result& result) {
                     std::vector<Cell> cells{{"Rtotal", 19, 58, 77}, {"IT", 11, 46, 55}, {"PT", 11, 66, 77}};
                     for (const auto& line : result.working.lines) {
                       const std::string& n = line.name;
                       // The digit in the name gives the row: "VR3" is read from row 15, and "PR3"
                       // from further right in the same row. The length check keeps "PT" and other
                       // names of another length out.
                       if (n.size() == 3 && n[0] == 'V') cells.push_back({n, 12 + (n[2] - '0'), 46, 55});
                       if (n.size() == 3 && n[0] == 'P' && n[1] == 'R') cells.push_back({n, 12 + (n[2] - '0'), 67, 77});
                     }
                     return cells;
                   }});
  cases.push_back({"dc-parallel",
                   [](Values& v) {
                     const int n = v.Uniform(1, 5);
                     std::string keys = Enter(std::to_string(n)) + Enter(v.Volts(3));
                     for (int i = 0; i < n; ++i) keys += Enter(v.Ohms());
                     return keys;
                   },
                   [](const std::string& keys) { return RunOn<DcState>(DcParallel, DcParallelWorking, keys); },
                   [](const Result& result) {
                     // The working has four lines besides the two for each resistor, so 10 lines
                     // mean n = 3. A line added to or taken from that working changes this sum.
                     const int n = static_cast<int>(result.working.lines.size() - 4) / 2;
                     // The totals move down as resistors are added: with n = 3 the branches fill
                     // rows 7, 9 and 11, and the totals rows 13 to 15.
                     std::vector<Cell> cells{
                         {"Rtotal", 7 + 2 * n, 63, 77}, {"Itotal", 8 + 2 * n, 62, 77}, {"Ptotal", 9 + 2 * n, 61, 77}};
                     for (int k = 1; k <= n; ++k) {
                       cells.push_back({"PR" + std::to_string(k), 5 + 2 * k, 56, 65});
                       cells.push_back({"I" + std::to_string(k), 5 + 2 * k, 69, 77});
                     }
                     return cells;
                   }});
  cases.push_back(
      {"dc-series-parallel",
       [](Values& v) { return Enter(v.Volts(3)) + Enter(v.Ohms()) + Enter(v.Ohms()) + Enter(v.Ohms()); },
       [](const std::string& keys) { return RunOn<DcState>(DcSeriesParallel, DcSeriesParallelWorking, keys); },
       [](const Result&) {
         std::vector<Cell> cells{{"Rtotal", 15, 62, 77}, {"Itotal", 17, 60, 77}, {"Ptotal", 19, 59, 77}};
         for (int i = 1; i <= 3; ++i) {
           const std::string k = std::to_string(i);
           cells.push_back({"VR" + k, 10 + i, 40, 49});
           cells.push_back({"IR" + k, 10 + i, 55, 64});
           cells.push_back({"PR" + k, 10 + i, 70, 77});
         }
         return cells;
       }});
  cases.push_back({"thevenin",
                   [](Values& v) {
                     // The opening digit is a choice made by a single key, so no Enter follows it.
                     return std::string(1, v.Pick("1234")) + Enter(v.Ohms()) + Enter(v.Ohms()) + Enter(v.Ohms()) +
                            Enter(v.Volts(4)) + Enter(v.Volts(4));
                   },
                   [](const std::string& keys) { return RunOn<NetworkState>(TheveninNorton, TheveninWorking, keys); },
                   [](const Result&) {
                     return Fixed({{"I1", 7, 7, 18},
                                   {"I2", 7, 25, 36},
                                   {"I3", 11, 24, 35},
                                   {"Vth3", 9, 6, 20, true},
                                   {"Rth3", 11, 6, 23, true}});
                   }});
  const auto threeOhms = [](Values& v) { return Enter(v.Ohms()) + Enter(v.Ohms()) + Enter(v.Ohms()); };
  cases.push_back({"delta-to-wye", threeOhms,
                   [](const std::string& keys) { return RunOn<NetworkState>(DeltaToWye, DeltaToWyeWorking, keys); },
                   [](const Result&) {
                     return Fixed({{"R1", 16, 42, 54}, {"R2", 17, 42, 54}, {"R3", 18, 42, 54}});
                   }});
  cases.push_back({"wye-to-delta", threeOhms,
                   [](const std::string& keys) { return RunOn<NetworkState>(WyeToDelta, WyeToDeltaWorking, keys); },
                   [](const Result&) {
                     return Fixed({{"R12", 16, 43, 54}, {"R13", 17, 43, 54}, {"R23", 18, 43, 54}});
                   }});
  cases.push_back({"bridge",
                   [](Values& v) {
                     std::string keys = Enter(v.Volts(4));
                     for (int i = 0; i < 5; ++i) keys += Enter(v.Ohms());
                     return keys;
                   },
                   [](const std::string& keys) { return RunOn<NetworkState>(BridgeCircuit, BridgeWorking, keys); },
                   [](const Result&) {
                     return Fixed({{"Vab", 9, 61, 77}, {"IR5", 10, 61, 77}});
                   }});
  cases.push_back({"millman",
                   [](Values& v) {
                     std::string keys;
                     for (int i = 0; i < 3; ++i) keys += Enter(v.Volts(4));
                     for (int i = 0; i < 3; ++i) keys += Enter(v.Ohms());
                     return keys;
                   },
                   [](const std::string& keys) { return RunOn<NetworkState>(MillmanTheorem, MillmanWorking, keys); },
                   [](const Result&) {
                     return Fixed({{"Vxy", 11, 51, 77, true}, {"IR2", 12, 51, 77, true}});
                   }});
  cases.push_back(
      {"superposition",
       [](Values& v) { return Enter(v.Volts(4)) + Enter(v.Volts(4)) + Enter(v.Ohms()) + Enter(v.Ohms()); },
       [](const std::string& keys) { return RunOn<NetworkState>(Superposition, SuperpositionWorking, keys); },
       [](const Result&) {
         return Fixed({{"Vab", 16, 56, 76}});
       }});
  // Builds the cells function for a time constant table, whose length varies with the inputs;
  // value is the name that precedes the step number. The returned lambda outlives this call but
  // keeps only a pointer, so value must be a string literal or live as long.
  const auto tableCells = [](const char* value) {
    return [value](const Result& result) {
      std::vector<Cell> cells;
      for (const auto& line : result.working.lines) {
        // These lines have no step number, and std::stoi or substr below would throw on them.
        if (line.name.empty() || line.name == "Imax") continue;
        // The number starts after "t" or after value: "t3" and "Vc3" both give 3, and so row 11,
        // in different columns.
        const int k = std::stoi(line.name.substr(line.name[0] == 't' ? 1 : std::string(value).size()));
        if (line.name[0] == 't') {
          cells.push_back({line.name, 8 + k, 65, 75});
        } else {
          cells.push_back({line.name, 8 + k, 49, 58});
        }
      }
      return cells;
    };
  };
  cases.push_back({"rc-time",
                   [](Values& v) {
                     return Enter(v.Volts(3, false)) + Enter(v.Ohms()) + Enter(v.Micro(5)) +
                            Enter(std::to_string(v.Uniform(1, 10)));
                   },
                   [](const std::string& keys) { return RunOn<TimeConstState>(RcTimeConstant, RcTimeWorking, keys); },
                   tableCells("Vc")});
  cases.push_back({"lr-time",
                   [](Values& v) {
                     return Enter(v.Volts(3, false)) + Enter(v.Ohms()) + Enter(v.Micro(4)) +
                            Enter(std::to_string(v.Uniform(1, 10)));
                   },
                   [](const std::string& keys) { return RunOn<TimeConstState>(LrTimeConstant, LrTimeWorking, keys); },
                   tableCells("IL")});
  return cases;
}

class WorkingMatchesScreen : public ::testing::TestWithParam<CalculatorCase> {};

// Each round types new inputs, then looks up the working's step for each cell by name. The first
// mismatch ends the calculator's test, and its message holds the keys that reproduce it.
TEST_P(WorkingMatchesScreen, EveryResultLineEqualsTheScreensCell) {
  const CalculatorCase& calculator = GetParam();
  Values values;
  int compared = 0;
  for (int round = 0; round < kRounds; ++round) {
    const std::string keys = calculator.keys(values);
    const Result result = calculator.run(keys);
    for (const Cell& cell : calculator.cells(result)) {
      const std::string screen = ScreenTextOf(result, cell);
      const auto line = std::find_if(result.working.lines.begin(), result.working.lines.end(),
                                     [&](const solvers::WorkingLine& l) { return l.name == cell.name; });
      // The AC results leave a quantity of exactly 0 blank (an absent component's among them).
      if (screen.empty() && calculator.name.starts_with("ac-")) continue;
      // This check has to follow the skip above, since AcCells also names components the circuit
      // lacks. For the other calculators a blank cell is no excuse.
      ASSERT_NE(line, result.working.lines.end()) << cell.name << " has no step; keys " << keys;
      if (line->result.starts_with("%") && !cell.afterEquals) {
        // A number too wide for its field is written in full after "%" and runs on over what
        // stands to its right, to the end of the row and beyond.
        const std::string run = Trimmed(Columns(result.rows[static_cast<std::size_t>(cell.row - 1)], cell.from, 80));
        // Either text may be the longer one: the screen's when something stands to the right of
        // the number, the working's when the row ends at column 80 before the number does.
        ASSERT_TRUE(run.starts_with(line->result) || line->result.starts_with(run))
            << cell.name << ": " << run << " for keys " << keys;
      } else {
        ASSERT_EQ(line->result, screen) << cell.name << " for keys " << keys;
      }
      ++compared;
    }
  }
  // Keeps the test from passing on skipped cells alone.
  EXPECT_GE(compared, kRounds);
}

INSTANTIATE_TEST_SUITE_P(All, WorkingMatchesScreen, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CalculatorCase>& param) {
                           // GoogleTest allows only letters, digits and underscores here, so
                           // "ac-series-rl" becomes "ac_series_rl". The case keeps its dashes,
                           // which the "ac-" check in the test relies on.
                           std::string name = param.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace drelk::circuits
