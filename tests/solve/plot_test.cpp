// --plot writes a file of the kind its name asks for, large enough to hold a plot, and names its
// axes (read back from the PDF's text); how it looks is judged by eye.
#include <gtest/gtest.h>

#include "solve/run_drelk.h"

namespace drelk::testing {
namespace {

// The 50 frequencies give a CSV of 51 lines, one header and one row per point, which the signature
// test counts. f is the only input with more than one value, as --plot requires of this
// calculator.
const std::vector<std::string> kRlcSweep = {"ac-series-rlc", "R=100", "L=10m", "C=1u", "V=10", "f=100:10k:50:log"};

// Takes words by value because it adds the program in front and the options behind. Asking for
// --csv as well lets a test check that the plot does not displace the table on standard output.
ProcessResult Plot(std::vector<std::string> words, const std::string& file) {
  // A sanitizer build checks drelk's allocations, not those the font libraries keep to the end.
  setenv("LSAN_OPTIONS", "suppressions=" DRELK_SOURCE_DIR "/tests/solve/plot_leaks.supp:print_suppressions=0", 1);
  words.insert(words.begin(), {DrelkPath(), "solve"});
  words.insert(words.end(), {"--plot", file, "--csv"});
  return RunProgram(words);
}

TEST(SolvePlot, WritesEachFormatWithItsSignature) {
  // The upper-case "PNG" row expects the same bytes as "png", so the format must be picked without
  // regard to the case of the extension.
  const std::pair<std::string, std::string> formats[] = {
      {"png", "\x89PNG\r\n\x1a\n"}, {"svg", "<?xml"}, {"pdf", "%PDF-"}, {"PNG", "\x89PNG\r\n\x1a\n"}};
  for (const auto& [extension, signature] : formats) {
    const std::string file = std::string(DRELK_BINARY_DIR) + "/solve-plot-test." + extension;
    // A file left by an earlier run would pass the checks below even if drelk wrote nothing, so it
    // goes first.
    std::remove(file.c_str());
    const ProcessResult run = Plot(kRlcSweep, file);
    ASSERT_EQ(run.status, 0) << run.err;
    // The CSV still comes out beside the plot.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 51);
    const std::string data = ReadFile(file);
    EXPECT_EQ(data.substr(0, signature.size()), signature) << extension;
    EXPECT_GT(data.size(), 10000u) << extension;
    std::remove(file.c_str());
  }
}

TEST(SolvePlot, NamesItsAxesWithTheirUnits) {
  // `command -v` exits with a nonzero status when the tool is not on the path, and the test is
  // then skipped instead of failing.
  if (RunProgram({"sh", "-c", "command -v pdftotext"}).status != 0) GTEST_SKIP() << "pdftotext is not installed";
  const std::string file = std::string(DRELK_BINARY_DIR) + "/solve-plot-axes.pdf";
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> texts;
  };
  // The units follow from the values: L/R = 10m/100 is 100 µs, so lr-time is labelled in µs, while
  // RC = 1k × 1u is 1 ms. A list such as R=1k,2k must name each value in the plot's texts.
  const Case cases[] = {
      {kRlcSweep, {"f (kHz)", "Z (k\xCE\xA9)", "I (mA)", "theta (\xC2\xB0)", "Series RLC", "Impedance"}},
      {{"rc-time", "Vs=10", "R=1k", "C=1u", "count=5"}, {"t (ms)", "Vc (V)", "RC Time Constants", "exact curve"}},
      {{"rc-time", "Vs=10", "R=1k,2k", "C=1u", "count=5"}, {"R=1000: curve", "R=2000: rows"}},
      {{"lr-time", "Vs=12", "R=100", "L=10m", "count=4"}, {"t (\xC2\xB5s)", "IL (mA)"}},
      {{"dc-series-parallel", "V=12", "R1=10:1k:20", "R2=100", "R3=220"},
       {"R1 (k\xCE\xA9)", "VR1, VR2, VR3 (V)", "Rtotal (k\xCE\xA9)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    // Every case writes to the same name, so the PDF of the case before must not be left to be
    // read again.
    std::remove(file.c_str());
    const ProcessResult run = Plot(c.words, file);
    ASSERT_EQ(run.status, 0) << run.err;
    // The "-" sends the extracted text to standard output, where RunProgram collects it.
    const ProcessResult text = RunProgram({"pdftotext", file, "-"});
    ASSERT_EQ(text.status, 0) << text.err;
    for (const std::string& expected : c.texts)
      EXPECT_NE(text.out.find(expected), std::string::npos) << expected << " in\n" << text.out;
  }
  std::remove(file.c_str());
}

TEST(SolvePlot, RefusesWhatItCannotDraw) {
  // The first case sweeps nothing and the second sweeps two inputs, R and f; both get the same
  // message.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"ac-series-rlc", "R=100", "L=10m", "C=1u", "V=10", "f=1k"},
       "drelk solve: --plot needs one swept input (START:STOP:STEPS or a list)\n"},
      {{"ac-series-rlc", "R=1,2", "L=10m", "C=1u", "V=10", "f=1:2:2"},
       "drelk solve: --plot needs one swept input (START:STOP:STEPS or a list)\n"},
  };
  for (const auto& [words, message] : cases) {
    const ProcessResult run = Plot(words, std::string(DRELK_BINARY_DIR) + "/never.png");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, message);
  }
  // A sweep that can be drawn but not written ends with status 1, against 2 for a refused request.
  // Only the start of the message is compared, since the reason after the path is left open.
  const ProcessResult unwritable = Plot(kRlcSweep, "/nonexistent-folder/p.png");
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err.rfind("drelk solve: cannot write the plot: /nonexistent-folder/p.png: ", 0), 0u)
      << unwritable.err;
}

}  // namespace
}  // namespace drelk::testing
