// `drelk solve` over a fixture table: value texts, the readers' refusals and warnings, the cases
// of sweeps and tolerances, and what the table, CSV and JSON writers make of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/solve_command.h"
#include "cli/solve_fixture.h"
#include "cli/solve_plot.h"
#include "cli/solve_spec.h"

namespace drelk::cli {
namespace {

using testing::kFixtureTable;

// What one run leaves behind: its exit status and everything it wrote to each of its two streams.
struct SolveRun {
  int status = 0;
  std::string out, err;
};

// Takes over the file: it is closed here and must not be used afterwards. The rewind is needed
// because the command leaves the position at the end of what it wrote.
std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

// Runs the command in this process on temporary files, since it writes to FILE streams. The words
// start at the calculator's name, without "drelk solve", and both files are gone when this
// returns.
SolveRun Solve(const std::vector<std::string>& words) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  SolveRun run;
  run.status = RunSolve(kFixtureTable, words, out, err);
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

// The newline that ends the last line adds no empty entry, so the size is the number of lines
// written.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Parsing only splits the text. Whether "2.2k" is a value at all is left to the input's reader,
// which is why the texts come back as written.
TEST(ParseValueSpec, ReadsEveryKindAndRefusesWhatIsNotOne) {
  using Kind = ValueSpec::Kind;
  // Fields that a kind does not use stay at 0 or false, and the test checks them for every row.
  struct Case {
    std::string text;
    Kind kind;
    std::vector<std::string> texts;
    long long steps;
    bool log;
    double tolerance;
  };
  // An empty text is a single value here, not an error. The tolerance may be written with the
  // UTF-8 plus-minus sign or as +-, and 5% is stored as 0.05. The literal is split after \xB1
  // because the digit 5 would otherwise be read as part of the hexadecimal escape.
  const Case accepted[] = {
      {"2.2k", Kind::Single, {"2.2k"}, 0, false, 0},
      {"", Kind::Single, {""}, 0, false, 0},
      {"1,2.2k,-3", Kind::List, {"1", "2.2k", "-3"}, 0, false, 0},
      {"10:1k:5", Kind::Sweep, {"10", "1k"}, 5, false, 0},
      {"10:1k:5:log", Kind::Sweep, {"10", "1k"}, 5, true, 0},
      {"-5:5:3:lin", Kind::Sweep, {"-5", "5"}, 3, false, 0},
      {"1k\xC2\xB1"
       "5%",
       Kind::Tolerance,
       {"1k"},
       0,
       false,
       0.05},
      {"1k+-0.5%", Kind::Tolerance, {"1k"}, 0, false, 0.005},
  };
  for (const Case& c : accepted) {
    SCOPED_TRACE(c.text);
    const SpecResult result = ParseValueSpec(c.text);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.valueSpec.kind, c.kind);
    EXPECT_EQ(result.valueSpec.texts, c.texts);
    EXPECT_EQ(result.valueSpec.steps, c.steps);
    EXPECT_EQ(result.valueSpec.log, c.log);
    // Compared with a few units of rounding allowed, as a percentage divided by 100 need not hit
    // the literal exactly.
    EXPECT_DOUBLE_EQ(result.valueSpec.tolerance, c.tolerance);
  }
  // In "1k+--1%" the first two signs are the tolerance mark and the rest, "-1%", is the percentage
  // refused.
  const std::pair<std::string, std::string> refused[] = {
      {"1:2", "a sweep is START:STOP:STEPS or START:STOP:STEPS:log"},
      {"1:2:3:4:5", "a sweep is START:STOP:STEPS or START:STOP:STEPS:log"},
      {":2:3", "a sweep needs both ends"},
      {"1:2:0", "the sweep's steps '0' are not a whole number of 1 or more"},
      {"1:2:3x", "the sweep's steps '3x' are not a whole number of 1 or more"},
      {"1:2:3:ln", "a sweep is spaced 'log' or 'lin', not 'ln'"},
      {"1,,2", "a list has an empty item"},
      {"+-5%", "a tolerance needs a value before it"},
      {"1k+-5", "a tolerance is written in percent, as 5%"},
      {"1k+-100%", "the tolerance '100%' is not a percentage from 0 to below 100"},
      {"1k+--1%", "the tolerance '-1%' is not a percentage from 0 to below 100"},
  };
  for (const auto& [text, error] : refused) EXPECT_EQ(ParseValueSpec(text).error, error) << text;
}

// A refusal ends with status 2, one line on the error stream and an empty output, so a script
// never gets half a result.
TEST(SolveCommand, RefusesWithStatusTwoAndSaysWhy) {
  // The numbers sit just past the limits. 590 V with 5% reaches 619.5 V at its high end, over 600,
  // though 590 itself is fine. 1001 voltages by 1000 resistances make 1,001,000 cases. Sweeping
  // loads from 1 to 2 in three steps would need 1.5 loads. A near miss such as "dividr" gets a
  // suggestion, while a name unlike any in the table gets none.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      // What a reader refuses, and a text longer than the field.
      {{"divider", "V=700", "R1=1k", "R2=1k"}, "drelk solve: V=700: more than 600\n"},
      {{"divider", "V=abc", "R1=1k", "R2=1k"}, "drelk solve: V=abc: not a number\n"},
      {{"divider", "V=1234", "R1=1k", "R2=1k"}, "drelk solve: V=1234: longer than the field's 3 characters\n"},
      {{"divider", "V=12", "R1=12345", "R2=1k"}, "drelk solve: R1=12345: longer than the field's 4 characters\n"},
      {{"divider", "V=12", "R1=1k", "R2=1k", "loads=3"}, "drelk solve: loads=3: not 1 or 2\n"},
      // Every text of a list and both ends of a sweep are read; a tolerance's ends are too.
      {{"divider", "V=1,2,601", "R1=1k", "R2=1k"}, "drelk solve: V=601: more than 600\n"},
      {{"divider", "V=1:700:3", "R1=1k", "R2=1k"}, "drelk solve: V=700: more than 600\n"},
      {{"divider", "V=590+-5%", "R1=1k", "R2=1k"}, "drelk solve: V=590+-5% at its high end: more than 600\n"},
      {{"divider", "V=12", "R1=0:1k:3:log", "R2=1k"},
       "drelk solve: R1=0:1k:3:log: a log sweep needs two ends of the same sign, neither of them 0\n"},
      {{"divider", "V=12", "R1=1k", "R2=1k", "loads=1:2:3"},
       "drelk solve: loads=1:2:3: a count is swept by whole steps, as 2:5:4\n"},
      {{"divider", "V=12", "R1=1:2", "R2=1k"},
       "drelk solve: R1=1:2: a sweep is START:STOP:STEPS or START:STOP:STEPS:log\n"},
      // Names: a missing input, an unknown one, one given twice, an unknown calculator.
      {{"divider", "V=12", "R1=1k"}, "drelk solve: divider needs R2= (Resistance R2)\n"},
      {{"divider", "V=12", "R1=1k", "R2=1k", "R3=1"},
       "drelk solve: R3=1: divider has no input R3 (its inputs: V, R1, R2, loads)\n"},
      {{"divider", "V=12", "V=13", "R1=1k", "R2=1k"}, "drelk solve: V=13: V is given twice\n"},
      {{"dividr", "V=1"}, "drelk solve: no calculator 'dividr'; did you mean divider? (try 'drelk solve --list')\n"},
      {{"ac-series-rlc"}, "drelk solve: no calculator 'ac-series-rlc' (try 'drelk solve --list')\n"},
      {{}, "drelk solve: which calculator? (try 'drelk solve --list')\n"},
      {{"V=1"}, "drelk solve: V=1: the calculator's name comes first (try 'drelk solve --list')\n"},
      {{"divider", "V"}, "drelk solve: 'V' is not INPUT=VALUE\n"},
      // Cases: more than a million, a sweep with a tolerance, --samples without one.
      {{"divider", "V=1:600:1001", "R1=1:1k:1000", "R2=1k"}, "drelk solve: 1001000 cases: more than 1000000\n"},
      {{"divider", "V=1:600:2", "R1=1k+-5%", "R2=1k"},
       "drelk solve: a sweep or a list and a tolerance cannot be given together\n"},
      {{"divider", "V=1", "R1=1k", "R2=1k", "--samples", "5"},
       "drelk solve: --samples needs an input with a tolerance, such as R=1k+-5%\n"},
      // Options.
      {{"divider", "--xml"}, "drelk solve: unknown option '--xml' (try 'drelk solve --help')\n"},
      {{"divider", "--json", "--csv"}, "drelk solve: --json and --csv cannot be given together\n"},
      {{"divider", "--samples", "0"}, "drelk solve: --samples 0: not a whole number of 1 or more\n"},
      {{"divider", "--samples=2000000"}, "drelk solve: --samples 2000000: more than 1000000\n"},
      {{"divider", "--seed", "-1"}, "drelk solve: --seed -1: not a whole number\n"},
      {{"divider", "--plot"}, "drelk solve: --plot needs a value\n"},
      {{"divider", "--list=1"}, "drelk solve: --list takes no value\n"},
      {{"divider", "V=1:2:3", "R1=1k", "R2=1k", "--plot", "p.gif"},
       "drelk solve: --plot p.gif: the file's name ends in .png, .svg or .pdf\n"},
      {{"divider", "V=1", "R1=1k", "R2=1k", "--plot", "p.png"},
       "drelk solve: --plot needs one swept input (START:STOP:STEPS or a list)\n"},
  };
  for (const auto& [words, message] : cases) {
    const SolveRun run = Solve(words);
    EXPECT_EQ(run.status, 2) << words.front();
    EXPECT_EQ(run.err, message);
    // Every input is checked before the first row is written.
    EXPECT_EQ(run.out, "");
  }
}

// A warning goes to the error stream only, so the CSV stays clean for its reader: a header and one
// row.
TEST(SolveCommand, WarnsOfAMisreadTextAndGoesOn) {
  const SolveRun run = Solve({"divider", "V=12", "R1=abc", "R2=1k", "--csv"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "drelk solve: warning: R1=abc: read as 0\n");
  EXPECT_EQ(Lines(run.out).size(), 2u);
}

// loads is not given and takes its default 1, so the second load's power has no text. The table
// writes "-" for it and puts the computed 0.032 in the note.
TEST(SolveCommand, TableNamesEachOutputWithItsTextAndUnitAndMarksTheBlankOnes) {
  const SolveRun run = Solve({"divider", "V=12", "R1=1k", "R2=2k"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "I    4.0mA          A  Current\n"
            "VR2  8.0V           V  Voltage across R2\n"
            "G    0.00033333333  S  Conductance (a step the screen does not write)\n"
            "P2   -              W  Power of the second load (not shown; 0.032)\n");
}

// Runs the same words twice and compares the two writers with each other, so neither can change a
// name, text or unit alone.
TEST(SolveCommand, JsonReadBackAgreesWithTheTable) {
  // With loads=2 every output has a text, which the comparison needs: a blank one would be "-" in
  // the table.
  const std::vector<std::string> words = {"divider", "V=12", "R1=1k", "R2=2k", "loads=2"};
  const SolveRun table = Solve(words);
  std::vector<std::string> jsonWords = words;
  jsonWords.push_back("--json");
  const SolveRun json = Solve(jsonWords);
  ASSERT_EQ(json.status, 0) << json.err;
  const auto parsed = nlohmann::json::parse(json.out);
  EXPECT_EQ(parsed["calculator"], "divider");
  ASSERT_EQ(parsed["inputs"].size(), 4u);
  EXPECT_EQ(parsed["inputs"][1]["name"], "R1");
  // The value is in the base unit, while the text keeps what was typed.
  EXPECT_EQ(parsed["inputs"][1]["value"], 1000.0);
  EXPECT_EQ(parsed["inputs"][1]["text"], "1k");
  EXPECT_EQ(parsed["inputs"][1]["unit"], "\xCE\xA9");
  const auto lines = Lines(table.out);
  // ASSERT, because the loop indexes both lists by the same i.
  ASSERT_EQ(parsed["outputs"].size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& output = parsed["outputs"][i];
    std::istringstream line(lines[i]);
    std::string name, text, unit;
    // Splitting at spaces works as long as no text or unit contains one and no column is left
    // empty.
    line >> name >> text >> unit;
    EXPECT_EQ(output["name"], name);
    EXPECT_EQ(output["unit"], unit);
    EXPECT_TRUE(output["shown"]);
    EXPECT_EQ(output["text"], text);
    // G is the only output with the role Step, so the others must not carry the key at all.
    EXPECT_EQ(output.contains("step"), name == "G");
  }
  // The values in SI units, in their shortest form: 4 mA is 0.004.
  EXPECT_EQ(parsed["outputs"][0]["value"].dump(), "0.004");
}

// Two resistances of 0 make the current infinite, which JSON cannot express as a number. The run
// still succeeds, and the text stays beside the null.
TEST(SolveCommand, JsonWritesAValueThatIsNotFiniteAsNull) {
  const SolveRun run = Solve({"divider", "V=12", "R1=0", "R2=0", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto parsed = nlohmann::json::parse(run.out);
  EXPECT_TRUE(parsed["outputs"][0]["value"].is_null());  // 12 V / 0 Ω
  EXPECT_NE(parsed["outputs"][0]["text"], "");
}

// The same cases go through all three writers, so their order and their values can be compared.
TEST(SolveCommand, SweepsMakeTheProductInOrderAsCsvRowsAndJsonLines) {
  const SolveRun csv = Solve({"divider", "R2=1k,2k", "V=10:30:3", "R1=1k", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto lines = Lines(csv.out);
  // Two values of R2 by three of V make six cases, plus the header.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0],
            "V (V),R1 (\xCE\xA9),R2 (\xCE\xA9),loads,I (A),I text,VR2 (V),VR2 text,G (S),G text,P2 (W),P2 text");
  // R2 given first changes slowest; V's sweep from 10 to 30 in three steps inside it.
  const char* expected[] = {"10,1000,1000,1,0.005,5.0mA,5,5.0V,",
                            "20,1000,1000,1,0.01,10.0mA,10,10.0V,",
                            "30,1000,1000,1,0.015,15.0mA,15,15.0V,",
                            "10,1000,2000,1,",
                            "20,1000,2000,1,",
                            "30,1000,2000,1,"};
  // rfind with position 0 finds the text only at the start of the line. The later columns are left
  // open.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(lines[i + 1].rfind(expected[i], 0), 0u) << lines[i + 1];

  const SolveRun json = Solve({"divider", "R2=1k,2k", "V=10:30:3", "R1=1k", "--json"});
  const auto objects = Lines(json.out);
  // With several cases each line is a JSON object of its own, so the output as a whole is not one
  // document.
  ASSERT_EQ(objects.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    const auto parsed = nlohmann::json::parse(objects[i]);
    // V changes fastest, so i % 3 picks it, and the first three objects share one R2. For i = 4
    // that is 20 V and 2000 ohms. The inputs keep the table's order, whatever order the words had.
    EXPECT_EQ(parsed["inputs"][0]["value"], 10.0 * static_cast<double>(1 + i % 3));
    EXPECT_EQ(parsed["inputs"][2]["value"], i < 3 ? 1000.0 : 2000.0);
  }

  const SolveRun table = Solve({"divider", "R2=1k,2k", "V=10:30:3", "R1=1k"});
  const auto rows = Lines(table.out);
  ASSERT_EQ(rows.size(), 7u);
  // The table shows only the inputs that vary, in the order given. R1 and loads are the same in
  // every case and get no column.
  EXPECT_EQ(rows[0], "R2         V          I          VR2        G          P2");
  EXPECT_EQ(rows[1], "1000       10         5.0mA      5.0V       0.0005     -");
}

// Five points from 10 to 1000 have four gaps, so each is the one before times the fourth root of
// 100, about 3.162.
TEST(SolveCommand, LogSweepSpacesByEqualRatiosAndEndsExactly) {
  const SolveRun run = Solve({"square", "f=10:1k:5:log", "--csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 6u);
  // The comma closes each number, so "100," cannot match a row of 1000. The last entry checks that
  // the end is the given value and not a product with rounding in it.
  const char* firsts[] = {"10,", "31.622776,", "100,", "316.22775,", "1000,"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[i + 1].rfind(firsts[i], 0), 0u) << lines[i + 1];
}

// From 1 to 1M in a million steps the spacing is exactly 1, so row n must begin with n. Rows
// written in the order the threads finish would show up at once.
TEST(SolveCommand, AMillionCasesIsTheMostAndAreAllWrittenInOrderOnThreads) {
  const SolveRun run = Solve({"square", "f=1:1M:1000000", "--csv", "--threads", "4"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream in(run.out);
  std::string line;
  // Skips the header, which has no number for stoll to read.
  std::getline(in, line);
  long long rows = 0, wrongOrder = 0;
  while (std::getline(in, line)) {
    ++rows;
    // Counts the misplaced rows instead of checking each with EXPECT, which could print up to a
    // million failures.
    if (std::stoll(line.substr(0, line.find(','))) != rows) ++wrongOrder;
  }
  EXPECT_EQ(rows, 1000000);
  EXPECT_EQ(wrongOrder, 0);
  // One case more than the limit, so the two runs together fix the exact boundary.
  EXPECT_EQ(Solve({"square", "f=1:1M:1000001"}).err, "drelk solve: 1000001 cases: more than 1000000\n");
}

// Checks the draws themselves through CSV, then the statistics made from them through JSON and the
// table.
TEST(SolveCommand, TolerancesDrawWithinTheirSpreadFromTheSeed) {
  const std::vector<std::string> words = {"divider", "V=10", "R1=1k+-10%", "R2=1k", "--samples", "2000", "--csv"};
  const SolveRun run = Solve(words);
  ASSERT_EQ(run.status, 0) << run.err;
  auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2001u);
  // Both start outside the possible range, so the first row replaces them.
  double low = 1e9, high = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // R1 is the second column: the text starts after the first comma, and stod stops at the next.
    const double r1 = std::stod(lines[i].substr(lines[i].find(',') + 1));
    low = std::min(low, r1);
    high = std::max(high, r1);
  }
  EXPECT_GE(low, 900.0f);
  EXPECT_LE(high, 1100.0f);
  // The lowest 5 ohms are a fortieth of the 200 ohm spread, so about 50 of the 2000 draws should
  // fall there, and as many at the top.
  EXPECT_LT(low, 905.0);  // 2000 uniform draws reach near both ends
  EXPECT_GT(high, 1095.0);
  EXPECT_EQ(Solve(words).out, run.out);  // the same seed, the same draws
  auto seeded = words;
  seeded.insert(seeded.end(), {"--seed", "7"});
  EXPECT_NE(Solve(seeded).out, run.out);

  // With a tolerance JSON gives one object of statistics for all samples, where CSV writes a row
  // for each draw.
  const SolveRun json = Solve({"divider", "V=10", "R1=1k+-10%", "R2=1k", "--samples", "2000", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto parsed = nlohmann::json::parse(json.out);
  EXPECT_EQ(parsed["samples"], 2000);
  EXPECT_DOUBLE_EQ(parsed["inputs"][1]["tolerance"].get<double>(), 0.1);
  const auto& current = parsed["outputs"][0];
  const double min = current["min"], p1 = current["p1"], mean = current["mean"], p99 = current["p99"],
               max = current["max"];
  // The outer comparisons allow equality, since a percentile may fall on the extreme sample
  // itself.
  EXPECT_LE(min, p1);
  EXPECT_LT(p1, mean);
  EXPECT_LT(mean, p99);
  EXPECT_LE(p99, max);
  // The bounds are about 4.762 and 5.263 mA. The factors just beside 1 leave room for the rounding
  // of single-precision values.
  EXPECT_GE(min, 10 / 2100.0 * 0.9999);  // I = 10 V / (R1 + 1k), R1 within 900..1100
  EXPECT_LE(max, 10 / 1900.0 * 1.0001);
  // The expected mean is slightly above 5 mA, because 1/R is curved, but by far less than the 1%
  // allowed here.
  EXPECT_NEAR(mean, 0.005, 0.00005);

  // Without --samples and --seed the defaults show in the title: 1000 draws from seed 1. The six
  // lines are that title, the header and the four outputs.
  const SolveRun table = Solve({"divider", "V=10", "R1=1k+-10%", "R2=1k"});
  const auto rows = Lines(table.out);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], "1000 samples (seed 1)");
  // Reading word by word makes the check independent of the column widths.
  std::istringstream header(rows[1]), currentRow(rows[2]);
  std::vector<std::string> names, texts;
  for (std::string word; header >> word;) names.push_back(word);
  for (std::string word; currentRow >> word;) texts.push_back(word);
  EXPECT_EQ(names, (std::vector<std::string>{"output", "min", "p1", "mean", "p99", "max"}));
  // The statistics in the output's own printer: I between 10 V / 2.1 kΩ and 10 V / 1.9 kΩ.
  EXPECT_EQ(texts, (std::vector<std::string>{"I", "4.8mA", "4.8mA", "5.0mA", "5.3mA", "5.3mA"}));
}

// The expected texts come straight from the fixture's specs, so a calculator added there also
// changes the list here.
TEST(SolveCommand, ListAndHelpAreMadeFromTheTable) {
  const SolveRun list = Solve({"--list"});
  // Names are padded to the longest one, so the titles line up.
  EXPECT_EQ(list.out,
            "divider  A voltage divider (DC circuits > Divider)\n"
            "square   A number squared (Tests > Square)\n");
  const SolveRun help = Solve({"divider", "--help"});
  EXPECT_EQ(help.status, 0);
  // The field's length is part of the help because longer texts are refused.
  EXPECT_NE(help.out.find("  V      V   Voltage in Volts (600 max) (3 characters)\n"), std::string::npos) << help.out;
  // An input without a unit shows "-", and a default is named only where the spec has one.
  EXPECT_NE(help.out.find("  loads  -   Loads (1 character; default 1)\n"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("  VR2  V   Voltage across R2\n"), std::string::npos) << help.out;
  EXPECT_NE(Solve({"--help"}).out.find("drelk solve --list"), std::string::npos);
}

// Status 1 is for a failed write, apart from the 2 of a refused command. On Linux /dev/full opens
// normally and fails each write with "no space left".
TEST(SolveCommand, AnOutputThatCannotBeWrittenEndsWithStatusOne) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  std::FILE* err = std::tmpfile();
  // A hundred thousand rows are far more than a stream usually buffers, so the failure is met
  // while rows are still being written.
  EXPECT_EQ(RunSolve(kFixtureTable, {"square", "f=1:1k:100000", "--csv"}, full, err), 1);
  std::fclose(full);
  // The end of the message is the system's own text for the error, so the command has to keep the
  // error code until it reports it.
  EXPECT_EQ(ReadAll(err), "drelk solve: cannot write the output: No space left on device\n");
}

// One prefix is chosen from the largest magnitude, and values are multiplied by the factor: 4700
// ohms times 1e-3 is 4.7 kilohms.
TEST(ScaleUnit, ChoosesThePrefixOfTheLargestMagnitude) {
  // Percent and degrees take no prefix however large the value, and 0 leaves the unit alone. 1e-15
  // F stays in pF, the smallest prefix these rows expect. The micro sign and the A are separate
  // literals because A is a hexadecimal digit and would join the escape before it.
  const std::tuple<std::string, double, std::string, double> cases[] = {
      {"\xCE\xA9", 4700, "k\xCE\xA9", 1e-3},
      {"A", 0.02, "mA", 1e3},
      {"A", 2e-6,
       "\xC2\xB5"
       "A",
       1e6},
      {"Hz", 1e6, "MHz", 1e-6},
      {"V", 12, "V", 1},
      {"%", 5000, "%", 1},
      {"\xC2\xB0", 90, "\xC2\xB0", 1},
      {"F", 1e-15, "pF", 1e12},
      {"V", 0, "V", 1},
  };
  for (const auto& [unit, largest, scaled, factor] : cases) {
    const ScaledUnit result = ScaleUnit(unit, largest);
    EXPECT_EQ(result.unit, scaled) << largest;
    EXPECT_DOUBLE_EQ(result.factor, factor) << largest;
  }
}

}  // namespace
}  // namespace drelk::cli
