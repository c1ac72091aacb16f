#include "circuits/network/thevenin.h"

#include <array>
#include <cmath>
#include <vector>

#include "circuits/network/network_circuits.h"
#include "pc/cp437.h"
#include "screen/image.h"
#include "screen/video.h"
#include "screen/window.h"
#include "units/display.h"
#include "units/entry.h"

namespace drelk::circuits {
namespace {

using namespace pc::literals;

constexpr char kRight = 26, kLeft = 27, kUp = 24, kDown = 25;
constexpr int kArrowAttribute = 138;  // blinking light green on black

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
  screen::ColorPrint(m, 6, 12, 15, 0, state.r1.text + "Ω  "_cp);
  screen::ColorPrint(m, 6, 30, 15, 0, state.r2.text + "Ω  "_cp);
  screen::ColorPrint(m, 10, 25, 15, 0, state.r3.text + "Ω  "_cp);
  screen::ColorPrint(m, 15, 12, 15, 0, state.v1.text + "V  ");
  screen::ColorPrint(m, 15, 31, 15, 0, state.v2.text + "V  ");
  const TheveninSolution& s = state.solution;
  PrintCurrent(m, 7, 7, s.i1);
  PrintCurrent(m, 7, 25, s.i2);
  PrintCurrent(m, 11, 24, s.i3);
  const auto& marks = kCases[static_cast<std::size_t>(selection - 1)].marks;
  for (std::size_t i = 0; i < marks.size(); ++i)
    screen::ColorPrint(m, 13, kMarkColumns[i], 15, 0, std::string(1, marks[i]));
  const CurrentArrows arrows = ChooseArrows(selection, s);
  if (arrows.drawn) {
    screen::PrintAt(m, std::string(1, arrows.r1), 5, 14, kArrowAttribute);
    screen::PrintAt(m, std::string(1, arrows.r2), 5, 32, kArrowAttribute);
    screen::PrintAt(m, std::string(1, arrows.r3), 9, 21, kArrowAttribute);
  }
  m.console().setColors(12, 0);
  m.console().locate(9, 6);
  m.console().write("Vth(3)=" + solvers::TheveninVoltageText(s.vth3));
  // Above 99 ohms the text is a character longer.
  m.console().locate(11, s.rth3 > 99.0f ? 6 : 7);
  m.console().write("Rth(3)=" + solvers::TheveninResistanceText(s.rth3));
}

}  // namespace

CurrentArrows ChooseArrows(int selection, const TheveninSolution& s) {
  enum class Set { None, A, B, C, D };
  Set set = Set::None;
  switch (selection) {
    case 1:
      if (s.i1 > s.i2 || s.i2 > s.i1) set = Set::B;
      break;
    case 2:
      if (s.i2 > s.i1 || s.i1 > s.i2) set = Set::A;
      break;
    case 3:
      if (s.i3 > s.i1)
        set = Set::D;
      else if (s.i1 > s.i3)
        set = Set::A;
      break;
    case 4:
      if (s.i3 > s.i1)
        set = Set::C;
      else if (s.i1 > s.i3)
        set = Set::B;
      break;
    default:
      break;
  }
  switch (set) {
    case Set::A:
      return {true, kRight, kRight, s.i1 > s.i2 ? kDown : kUp};
    case Set::B:
      return {true, kLeft, kLeft, s.i2 > s.i1 ? kDown : kUp};
    case Set::C:
      return {true, kLeft, kRight, kUp};
    case Set::D:
      return {true, s.i3 > s.i1 ? kRight : kLeft, kLeft, kDown};
    case Set::None:
      break;
  }
  return {};
}

void TheveninNorton(CalcContext& context, NetworkState& network, Entry entry) {
  auto& m = context.machine;
  TheveninState& state = network.thevenin;
  if (entry == Entry::Full) screen::ShowScreenImage(m, context.libraries, {'A', 1919});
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
