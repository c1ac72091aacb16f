// Every calculator run twice, long values first and short ones at the Repeat, must leave the
// screen that a first run with the short values and the same Repeat leaves: any cell that differs
// is text of the long run that the Repeat did not write over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/screens.h"
#include "support/session.h"

namespace drelk::testing {
namespace {

struct Calculator {
  const char* name;
  const char* entry;          // keys from the main menu to the calculator's first field
  const char* longValues;     // a full entry whose texts and results run long
  const char* shortValues;    // the same entry with short texts and results
  const char* shortAtRepeat;  // the short values as the Repeat entry reads them
};

#define E "{Enter}"
const Calculator kCalculators[] = {
    {"ac-series-rl", "11", "4.7k" E "470m" E "600" E "9999" E, "1" E "1" E "1" E "1" E, "1" E "1" E "1" E "1" E},
    {"ac-series-rc", "12", "4.7k" E "470u" E "600" E "9999" E, "1" E "1" E "1" E "1" E, "1" E "1" E "1" E "1" E},
    {"ac-series-lc", "13", "470m" E "4.7u" E "600" E "9999" E, "1" E "1" E "1" E "1" E, "1" E "1" E "1" E "1" E},
    {"ac-series-rlc", "14", "4.7k" E "470m" E "4.7u" E "600" E "9999" E, "1" E "1" E "1" E "1" E "1" E,
     "1" E "1" E "1" E "1" E "1" E},
    {"ac-parallel-rl", "15", "4.7k" E "470m" E "600" E "9999" E, "1" E "1" E "1" E "1" E, "1" E "1" E "1" E "1" E},
    {"ac-parallel-rc", "16", "4.7k" E "4.7u" E "600" E "9999" E, "1" E "1" E "1" E "1" E, "1" E "1" E "1" E "1" E},
    {"ac-parallel-lc", "17", "470m" E "4.7u" E "600" E "9999" E, "1" E "1" E "1" E "1" E, "1" E "1" E "1" E "1" E},
    {"ac-parallel-rlc", "18", "4.7k" E "470m" E "4.7u" E "600" E "9999" E, "1" E "1" E "1" E "1" E "1" E,
     "1" E "1" E "1" E "1" E "1" E},
    {"rectangular-to-polar", "21", "-300" E "-400" E, "3" E "4" E, "3" E "4" E},
    {"polar-to-rectangular", "22", "9999" E "-45" E, "1" E "5" E, "1" E "5" E},
    // The DC counts stay at a Repeat, so both runs count three. (The long values stay inside their
    // windows: a value too large for its template runs over the window's edge, where nothing
    // writes again.)
    {"dc-series", "31", "3" E "600" E "4.7k" E "2.2k" E "1M" E, "3" E "1" E "1" E "1" E "1" E, "1" E "1" E "1" E "1" E},
    {"dc-parallel", "32", "3" E "600" E "4.7k" E "2.2k" E "1M" E, "3" E "1" E "1" E "1" E "1" E,
     "1" E "1" E "1" E "1" E},
    {"dc-series-parallel", "33", "600" E "4.7k" E "2.2k" E "1M" E, "1" E "1" E "1" E "1" E, "1" E "1" E "1" E "1" E},
    {"thevenin-norton", "341",
     "1"
     "4.7k" E "2.2k" E "1M" E "-600" E "-599" E,
     "1"
     "1" E "1" E "1" E "1" E "2" E,
     "1"
     "1" E "1" E "1" E "1" E "2" E},
    {"delta-to-wye", "3421", "4.7k" E "2.2k" E "1M" E, "1" E "2" E "3" E, "1" E "2" E "3" E},
    {"wye-to-delta", "3422", "4.7k" E "2.2k" E "1M" E, "1" E "2" E "3" E, "1" E "2" E "3" E},
    {"bridge", "343", "-600" E "4.7k" E "2.2k" E "1M" E "3.3k" E "10k" E, "1" E "1" E "2" E "3" E "4" E "5" E,
     "1" E "1" E "2" E "3" E "4" E "5" E},
    {"millman", "344", "600" E "-599" E "598" E "4.7k" E "2.2k" E "1M" E, "1" E "2" E "3" E "1" E "2" E "3" E,
     "1" E "2" E "3" E "1" E "2" E "3" E},
    {"superposition", "345", "-600" E "599" E "4.7k" E "2.2k" E, "1" E "2" E "1" E "2" E, "1" E "2" E "1" E "2" E},
    {"rc-time-constant", "41", "600" E "4.7k" E "470u" E "9" E, "1" E "1" E "1" E "1" E, "1" E "1" E "1" E "1" E},
    {"lr-time-constant", "42", "600" E "4.7k" E "470m" E "9" E, "1" E "1" E "1" E "1" E, "1" E "1" E "1" E "1" E},
};
#undef E

// The screen after the keys, with the program run from the main menu on empty pictures.
pc::VideoMemory::Cells ScreenAfter(const std::string& keys) {
  Session session(keys);
  shell::App app(session.machine(), screen::ScreenLibraries{}, "");
  session.run([&](pc::Machine&) { app.Run(shell::Route{shell::Screen::MainMenuStep}); });
  EXPECT_EQ(session.host().keysLeft(), 0u) << "the program ended before it took every key: " << keys;
  return session.video().cells();
}

// Two cells look different when their glyphs differ, a glyph's colours differ, or a blank's
// background differs (a blank's foreground is not seen).
bool LookDifferent(std::uint16_t a, std::uint16_t b) {
  auto blank = [](std::uint8_t code) { return code == 0 || code == ' ' || code == 255; };
  const std::uint8_t ca = pc::CellCharacter(a), cb = pc::CellCharacter(b);
  const int aa = pc::CellAttribute(a), ab = pc::CellAttribute(b);
  if (blank(ca) && blank(cb)) return (aa & 0x70) != (ab & 0x70);
  return ca != cb || aa != ab;
}

class RepeatLeftovers : public ::testing::TestWithParam<Calculator> {};

TEST_P(RepeatLeftovers, ARepeatWithShortValuesLeavesNothingOfTheLongRun) {
  const Calculator& c = GetParam();
  const std::string again = std::string("r") + c.shortAtRepeat;
  const auto afterLong = ScreenAfter(c.entry + std::string(c.longValues) + again);
  const auto afterShort = ScreenAfter(c.entry + std::string(c.shortValues) + again);
  std::string differences;
  for (int offset = 0; offset < pc::kCells; ++offset) {
    const auto left = afterLong[static_cast<std::size_t>(offset)];
    if (!LookDifferent(left, afterShort[static_cast<std::size_t>(offset)])) continue;
    differences += "  row " + std::to_string(offset / 80 + 1) + " column " + std::to_string(offset % 80 + 1) + ": '" +
                   std::string(pc::Cp437GlyphUtf8(pc::CellCharacter(left))) + "' left over\n";
  }
  EXPECT_EQ(differences, "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(EveryCalculator, RepeatLeftovers, ::testing::ValuesIn(kCalculators), [](const auto& param) {
  std::string name = param.param.name;
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return name;
});

}  // namespace
}  // namespace drelk::testing
