// Random values in every calculator: no value written on the results screen may break a window's
// frame, except a "%" overflow of a value beyond its template's reach, which runs on to the right.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "screen/image.h"
#include "shell/app.h"
#include "support/session.h"

namespace drelk {
namespace {

// What a field takes: ohms (10 Ω to 1 MΩ), farads (1 nF to 1 mF), henries (1 µH to 1 H), volts
// (-600 V to 600 V), hertz (10 Hz to 100 kHz), degrees (-90 to 90), or a fixed text.
enum class Field { Ohms, Farads, Henries, Volts, Hertz, Degrees, Fixed };

struct Calculator {
  const char* name;
  const char* menuKeys;
  std::vector<Field> fields;
  std::vector<const char*> fixed;  // the texts of the Fixed fields, in order
};

const std::vector<Calculator>& Calculators() {
  using F = Field;
  static const std::vector<Calculator> calculators = {
      {"ac-series-rl", "11", {F::Ohms, F::Henries, F::Volts, F::Hertz}, {}},
      {"ac-series-rc", "12", {F::Ohms, F::Farads, F::Volts, F::Hertz}, {}},
      {"ac-series-lc", "13", {F::Henries, F::Farads, F::Volts, F::Hertz}, {}},
      {"ac-series-rlc", "14", {F::Ohms, F::Henries, F::Farads, F::Volts, F::Hertz}, {}},
      {"ac-parallel-rl", "15", {F::Ohms, F::Henries, F::Volts, F::Hertz}, {}},
      {"ac-parallel-rc", "16", {F::Ohms, F::Farads, F::Volts, F::Hertz}, {}},
      {"ac-parallel-lc", "17", {F::Henries, F::Farads, F::Volts, F::Hertz}, {}},
      {"ac-parallel-rlc", "18", {F::Ohms, F::Henries, F::Farads, F::Volts, F::Hertz}, {}},
      {"rectangular-to-polar", "21", {F::Ohms, F::Ohms}, {}},
      {"polar-to-rectangular", "22", {F::Ohms, F::Degrees}, {}},
      {"dc-series", "31", {F::Fixed, F::Volts, F::Ohms, F::Ohms, F::Ohms, F::Ohms, F::Ohms}, {"5"}},
      {"dc-parallel", "32", {F::Fixed, F::Volts, F::Ohms, F::Ohms, F::Ohms, F::Ohms, F::Ohms}, {"5"}},
      {"dc-series-parallel", "33", {F::Volts, F::Ohms, F::Ohms, F::Ohms}, {}},
      {"thevenin-norton", "3414", {F::Ohms, F::Ohms, F::Ohms, F::Volts, F::Volts}, {}},
      {"delta-to-wye", "3421", {F::Ohms, F::Ohms, F::Ohms}, {}},
      {"wye-to-delta", "3422", {F::Ohms, F::Ohms, F::Ohms}, {}},
      {"bridge", "343", {F::Volts, F::Ohms, F::Ohms, F::Ohms, F::Ohms, F::Ohms}, {}},
      {"millman", "344", {F::Volts, F::Volts, F::Volts, F::Ohms, F::Ohms, F::Ohms}, {}},
      {"superposition", "345", {F::Volts, F::Volts, F::Ohms, F::Ohms}, {}},
      {"rc-time-constant", "41", {F::Volts, F::Ohms, F::Farads, F::Fixed}, {"10"}},
      {"lr-time-constant", "42", {F::Volts, F::Ohms, F::Henries, F::Fixed}, {"10"}},
  };
  return calculators;
}

// A value typed as a person would: three digits at most and a unit letter.
class Typist {
 public:
  explicit Typist(unsigned seed) : random_(seed) {}

  std::string Text(Field field) {
    switch (field) {
      case Field::Ohms:
        return Scaled(Log(1, 6), {{1e6, "M"}, {1e3, "k"}, {1, ""}});
      case Field::Farads:
        return Scaled(Log(-9, -3), {{1e-3, "m"}, {1e-6, "u"}, {1e-9, "n"}});
      case Field::Henries:
        return Scaled(Log(-6, 0), {{1, ""}, {1e-3, "m"}, {1e-6, "u"}});
      case Field::Volts: {
        const int volts = std::uniform_int_distribution<int>(-600, 600)(random_);
        return std::to_string(volts == 0 ? 1 : volts);
      }
      case Field::Hertz:
        return Scaled(Log(1, 5), {{1e3, "k"}, {1, ""}});
      case Field::Degrees:
        return std::to_string(std::uniform_int_distribution<int>(-90, 90)(random_));
      case Field::Fixed:
        break;
    }
    return "";
  }

 private:
  double Log(int from, int to) { return std::pow(10.0, std::uniform_real_distribution<double>(from, to)(random_)); }
  struct Unit {
    double factor;
    const char* letter;
  };
  // The value in the largest unit it reaches, as a whole number of that unit (at least 1).
  static std::string Scaled(double value, std::initializer_list<Unit> units) {
    for (const Unit& unit : units) {
      if (value >= unit.factor || &unit == units.end() - 1) {
        const long whole = std::max(1L, std::lround(value / unit.factor));
        return std::to_string(std::min(whole, 999L)) + unit.letter;
      }
    }
    return "1";
  }
  std::mt19937 random_;
};

// An overflow at column `at` ("%" and the whole number) of a value beyond its template's reach:
// not one in a prefixed unit with four integer digits or more, which belonged in the next unit up.
bool IsAllowedOverflow(const pc::VideoMemory& screen, int row, int at) {
  int column = at + 1;
  if (column <= pc::kColumns && screen.characterAt(row, column) == '-') ++column;
  int digits = 0;
  for (; column <= pc::kColumns && std::isdigit(screen.characterAt(row, column)); ++column) ++digits;
  while (column <= pc::kColumns &&
         (screen.characterAt(row, column) == '.' || std::isdigit(screen.characterAt(row, column))))
    ++column;
  while (column <= pc::kColumns && screen.characterAt(row, column) == ' ') ++column;
  if (column > pc::kColumns) return true;
  const std::uint8_t unit = screen.characterAt(row, column);
  const bool prefixed = unit == 'n' || unit == 230 || unit == 'm' || unit == 'k' || unit == 'p';
  return !(prefixed && digits >= 4);
}

bool IsFrameGlyph(std::uint8_t code) { return code >= 179 && code <= 218; }
bool IsArrowGlyph(std::uint8_t code) { return code >= 24 && code <= 27; }

// The results screen of a calculator after its menu keys and the typed field texts, over blank
// pictures: every line left on it is a window's.
pc::VideoMemory ResultsScreen(const Calculator& calculator, const std::vector<std::string>& texts) {
  testing::Session session;
  session.host().addKeys(calculator.menuKeys);
  for (const std::string& text : texts) session.host().addKeys(text + "{Enter}");
  session.run([](pc::Machine& machine) { shell::RunProgram(machine, "/S", screen::ScreenLibraries{}); });
  return session.video();
}

std::vector<std::string> Texts(const Calculator& calculator, Typist* typist) {
  std::vector<std::string> texts;
  std::size_t fixed = 0;
  for (const Field field : calculator.fields) {
    if (field == Field::Fixed)
      texts.push_back(calculator.fixed[fixed++]);
    else
      texts.push_back(typist ? typist->Text(field) : field == Field::Volts ? "12" : "1");
  }
  return texts;
}

TEST(WindowFrames, RandomValuesNeverBreakAFrameOnTheResultsScreen) {
  constexpr int kRuns = 40;
  for (const Calculator& calculator : Calculators()) {
    // The frame cells: every line-drawing cell of the results screen for plain values.
    const pc::VideoMemory reference = ResultsScreen(calculator, Texts(calculator, nullptr));
    Typist typist(20261224);
    for (int run = 0; run < kRuns; ++run) {
      const std::vector<std::string> texts = Texts(calculator, &typist);
      const pc::VideoMemory screen = ResultsScreen(calculator, texts);
      std::string typed;
      for (const std::string& text : texts) typed += text + ' ';
      for (int row = 1; row <= pc::kRows; ++row) {
        bool overflow = false;  // a "%" overflow stands to the left on this row
        for (int column = 1; column <= pc::kColumns; ++column) {
          const std::uint8_t now = screen.characterAt(row, column);
          overflow = overflow || (now == '%' && IsAllowedOverflow(screen, row, column));
          const std::uint8_t frame = reference.characterAt(row, column);
          if (!IsFrameGlyph(frame) || now == frame || overflow || IsArrowGlyph(now)) continue;
          ADD_FAILURE() << calculator.name << " with " << typed << ": the frame at row " << row << " column " << column
                        << " shows '" << pc::Cp437GlyphUtf8(now) << "'\n"
                        << pc::DumpText(screen);
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace drelk
