// `drelk solve NAME ... --working` writes the steps that F1 shows after the same values on the
// screen: run as a user runs both, every result of the text stands on the screen's working (the
// screen writes "x" for "×"); a working takes one value per input and is written alone.
#include <gtest/gtest.h>

#include <sstream>

#include "solve/run_drelk.h"

namespace drelk::testing {
namespace {

std::string DrelkPath() { return std::string(DRELK_BINARY_DIR) + "/drelk"; }

// The part of a step after its last " = ": its result.
std::string ResultOf(const std::string& line) {
  const std::size_t at = line.rfind(" = ");
  return at == std::string::npos ? std::string() : line.substr(at + 3);
}

TEST(SolveWorking, EveryResultOfTheTextStandsOnTheScreensWorking) {
  const struct {
    std::vector<std::string> words;
    std::string keys;
    const char* firstStep;
  } cases[] = {
      {{"ac-series-rl", "R=100", "L=10m", "V=10", "f=1k"},
       "11100{Enter}10m{Enter}10{Enter}1k{Enter}",
       "XL = 2πfL = 2π × 1kHz × 10mH = 63Ω"},
      {{"thevenin", "selection=3", "R1=100", "R2=100", "R3=100", "V1=4", "V2=10"},
       "3413100{Enter}100{Enter}100{Enter}4{Enter}10{Enter}",
       "a1 = R3 ÷ (R2 + R3) × V2 = 100Ω ÷ (100Ω + 100Ω) × 10V = 5.0V"},
      {{"millman", "V1=-10", "V2=5", "V3=-20", "R1=10", "R2=10", "R3=10"},
       "344-10{Enter}5{Enter}-20{Enter}10{Enter}10{Enter}10{Enter}",
       "G = 1/R1 + 1/R2 + 1/R3 = 1/10Ω + 1/10Ω + 1/10Ω = 300.0mS"},
      {{"dc-series-parallel", "V=12", "R1=47", "R2=1k", "R3=2.2k"},
       "3312{Enter}47{Enter}1k{Enter}2.2k{Enter}",
       "Rp = 1 ÷ (1/R2 + 1/R3) = 1 ÷ (1/1kΩ + 1/2.2kΩ) = 688Ω"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[0]);
    std::vector<std::string> words{DrelkPath(), "solve"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    words.push_back("--working");
    const ProcessResult solved = RunProgram(words);
    ASSERT_EQ(solved.status, 0) << solved.err;
    const ProcessResult screen = RunProgram({DrelkPath(), "/S", "--keys", c.keys + "{F1}", "--dump", "text"});
    ASSERT_EQ(screen.status, 0) << screen.err;
    EXPECT_NE(solved.out.find(std::string("\n") + c.firstStep + "\n"), std::string::npos) << solved.out;
    std::istringstream lines(solved.out);
    std::string line;
    int results = 0;
    while (std::getline(lines, line)) {
      const std::string result = ResultOf(line);
      if (result.empty()) continue;
      EXPECT_NE(screen.out.find(result), std::string::npos) << line << "\n" << screen.out;
      ++results;
    }
    EXPECT_GE(results, 3);
  }
}

TEST(SolveWorking, TakesOneValuePerInputAndIsWrittenAlone) {
  const std::vector<std::string> base{DrelkPath(), "solve", "dc-series", "count=2", "V=12", "R2=1k"};
  struct Case {
    std::vector<std::string> more;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {{"R1=1k+-5%", "--working"}, 2, "--working takes no tolerance"},
      {{"R1=1k", "--working", "--json"}, 2, "--working writes the steps alone"},
      {{"R1=1k", "--working=yes"}, 2, "--working takes no value"},
      // A list is a working for each value, one after another.
      {{"R1=1k,2k", "--working"}, 0, "\n\nDC Series Circuit\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = base;
    words.insert(words.end(), c.more.begin(), c.more.end());
    const ProcessResult run = RunProgram(words);
    EXPECT_EQ(run.status, c.status) << c.more[0];
    EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
  }
}

}  // namespace
}  // namespace drelk::testing
