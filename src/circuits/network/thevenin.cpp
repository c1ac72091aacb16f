#include "circuits/network/thevenin.h"

#include <array>
#include <cassert>
#include <cmath>
#include <vector>

#include "art/images.h"
#include "circuits/network/network_circuits.h"
#include "circuits/network/picture_text.h"
#include "pc/cp437.h"
#include "screen/image.h"
#include "screen/video.h"
#include "screen/window.h"
#include "units/display.h"
#include "units/entry.h"
#include "units/fields.h"

namespace drelk::circuits {
namespace {

using namespace pc::literals;

constexpr char kRight = 26, kLeft = 27, kUp = 24, kDown = 25;
constexpr int kArrowAttribute = 138;  // blinking light green on black
constexpr int kWireAttribute = 7;     // the picture's wires
constexpr char kHorizontalWire = static_cast<char>(196), kVerticalWire = static_cast<char>(179);  // ─ │
constexpr std::size_t kRthTextWidth = 13;  // "Rth(3)=###.#Ω" and "Rth(3)=##.#kΩ"

struct Case {
  const char* number;
  const char* word;
  const char* signs;
  std::array<char, 4> marks;  // V1 at columns 11 and 16, V2 at columns 30 and 35
};
constexpr std::array<Case, 4> kCases{{
    {"[1]", "Aiding", "[+ -]", {'+', '-', '+', '-'}},
    {"[2]", "Aiding", "[- +]", {'-', '+', '-', '+'}},
    {"[3]", "Opposing", "[- -]", {'-', '+', '+', '-'}},
    {"[4]", "Opposing", "[+ +]", {'+', '-', '-', '+'}},
}};
constexpr std::array<int, 4> kMarkColumns{11, 16, 30, 35};

int SelectionNumber(const std::string& selection) {
  return selection.size() == 1 && selection[0] >= '1' && selection[0] <= '4' ? selection[0] - '0' : 0;
}

void DrawSelectionWindow(pc::Machine& m) {
  screen::DrawWindow(m, 4, 45, 12, 76, 2, 10, 8, "[ Voltages ]");
  for (std::size_t i = 0; i < kCases.size(); ++i) {
    const int row = 6 + static_cast<int>(i);
    screen::ColorPrint(m, row, 52, 12, 0, kCases[i].number);
    screen::ColorPrint(m, row, 56, 7, 0, kCases[i].word);
    screen::PrintAt(m, kCases[i].signs, row, 65, 15);
  }
}

// A click on a case's line inside the selection window types its number.
std::vector<pc::ClickTarget> SelectionTargets() {
  std::vector<pc::ClickTarget> targets;
  for (std::size_t i = 0; i < kCases.size(); ++i) {
    targets.push_back(pc::ClickTarget::Row(6 + static_cast<int>(i), 46, 75,
                                           pc::Key::Char(static_cast<std::uint8_t>(kCases[i].number[1]))));
  }
  return targets;
}

void EnterValues(pc::Machine& m, TheveninState& state) {
  {
    const pc::ClickScope clicks(m, SelectionTargets());
    do {
      state.selection = screen::KeyPrompt(m, 10, 54, 12, 0, "Selection ");
    } while (SelectionNumber(state.selection) == 0);
  }
  screen::DrawWindow(m, 13, 45, 21, 76, 2, 10, 0, "[ Input Values ]");
  auto resistance = [&](int row, const char* label) {
    screen::ColorPrint(m, row, 50, 7, 0, label);
    return units::MKOHMS(m, row, 67, 4, 15, 0);
  };
  auto voltage = [&](int row, const char* label) {
    screen::ColorPrint(m, row, 50, 7, 0, label);
    return units::PMICROUpTo(m, row, 67, 4, 15, 0, units::kVoltageLimit);
  };
  state.r1 = resistance(15, "Resistance R1=");
  state.r2 = resistance(16, "Resistance R2=");
  state.r3 = resistance(17, "Resistance R3=");
  state.v1 = voltage(18, "Voltage V1=");
  state.v2 = voltage(19, "Voltage V2=");
}

void PrintCurrent(pc::Machine& m, int row, int column, float current) {
  m.console().locate(row, column);
  m.console().write(solvers::TheveninCurrentText(current));
}

void ShowOnPicture(pc::Machine& m, const TheveninState& state, int selection) {
  // The typed texts go out in the colours the last field left: 15 on 0.
  screen::ColorPrint(m, 6, 12, 15, 0, TypedTextOnPicture(state.r1.text, "Ω  "_cp));
  screen::ColorPrint(m, 6, 30, 15, 0, TypedTextOnPicture(state.r2.text, "Ω  "_cp));
  screen::ColorPrint(m, 10, 25, 15, 0, TypedTextOnPicture(state.r3.text, "Ω  "_cp));
  screen::ColorPrint(m, 15, 12, 15, 0, TypedTextOnPicture(state.v1.text, "V  "));
  screen::ColorPrint(m, 15, 31, 15, 0, TypedTextOnPicture(state.v2.text, "V  "));
  const TheveninSolution& s = state.solution;
  PrintCurrent(m, 7, 7, s.i1);
  PrintCurrent(m, 7, 25, s.i2);
  PrintCurrent(m, 11, 24, s.i3);
  assert(selection >= 1 && static_cast<std::size_t>(selection) <= kCases.size());  // the menu's line
  const auto& marks = kCases[static_cast<std::size_t>(selection - 1)].marks;
  for (std::size_t i = 0; i < marks.size(); ++i)
    screen::ColorPrint(m, 13, kMarkColumns[i], 15, 0, std::string(1, marks[i]));
  // Every arrow cell is written, so no arrow of an earlier run stays. The arrows lie on their wires:
  // where no current flows, the wire is drawn again instead of a blank that would break it.
  const CurrentArrows arrows = ElectronFlowArrows(selection, s);
  auto arrowOrWire = [&](char arrow, char wire, int row, int column) {
    if (arrow == ' ')
      screen::PrintAt(m, std::string(1, wire), row, column, kWireAttribute);
    else
      screen::PrintAt(m, std::string(1, arrow), row, column, kArrowAttribute);
  };
  arrowOrWire(arrows.r1, kHorizontalWire, 5, 14);
  arrowOrWire(arrows.r2, kHorizontalWire, 5, 32);
  arrowOrWire(arrows.r3, kVerticalWire, 9, 21);
  m.console().setColors(12, 0);
  m.console().locate(9, 6);
  m.console().write("Vth(3)=" + solvers::TheveninVoltageText(s.vth3));
  // Above 99 ohms the text is a character longer and starts a column further left; the line is
  // blanked first so that a shorter text leaves nothing of a longer one.
  screen::PrintAt(m, std::string(kRthTextWidth, ' '), 11, 6, 7);
  m.console().locate(11, s.rth3 > 99.0f ? 6 : 7);
  m.console().write("Rth(3)=" + solvers::TheveninResistanceText(s.rth3));
}

}  // namespace

CurrentArrows ElectronFlowArrows(int selection, const TheveninSolution& s) {
  // The picture's node b is the reference. A source whose left terminal is marked + lifts the wire
  // beyond it, so the signed Thevenin voltages give the conventional current in R1 and R2 to the
  // right and in R3 downwards as below; electrons flow the other way.
  assert(selection >= 1 && static_cast<std::size_t>(selection) <= kCases.size());  // the menu's line
  const auto& marks = kCases[static_cast<std::size_t>(selection - 1)].marks;
  const float v1Sense = marks[0] == '+' ? 1.0f : -1.0f;  // V1's left terminal, column 11
  const float v2Sense = marks[2] == '+' ? 1.0f : -1.0f;  // V2's left terminal, column 30
  auto way = [](float conventional, char electronsIfPositive, char electronsIfNegative) {
    if (conventional > 0.0f) return electronsIfPositive;
    if (conventional < 0.0f) return electronsIfNegative;
    return ' ';  // zero, or not a number
  };
  return {way(v1Sense * s.i1Signed, kLeft, kRight), way(v2Sense * s.i2Signed, kLeft, kRight),
          way(v1Sense * s.i3Signed, kUp, kDown)};
}

void TheveninNorton(CalcContext& context, NetworkState& network, Entry entry) {
  auto& m = context.machine;
  TheveninState& state = network.thevenin;
  // The Network Circuits menu's own picture.
  if (entry == Entry::Full) screen::ShowScreenImage(m, context.libraries, images::kNetworkMenu);
  DrawSelectionWindow(m);
  EnterValues(m, state);
  const int selection = SelectionNumber(state.selection);
  state.solution =
      SolveThevenin(selection, state.r1.value, state.r2.value, state.r3.value, state.v1.value, state.v2.value);
  ShowOnPicture(m, state, selection);
  m.console().setColors(7, 0);
  HandOver(context, RepeatCode::TheveninNorton, LastMenu::Network, PromptRow::Video);
}

}  // namespace drelk::circuits
