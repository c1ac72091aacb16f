#include "circuits/network/thevenin.h"

#include <array>
#include <cassert>
#include <cmath>
#include <vector>

#include "art/images.h"
#include "circuits/network/network_circuits.h"
#include "circuits/network/network_screen.h"
#include "pc/cp437.h"
#include "screen/image.h"
#include "screen/video.h"
#include "screen/window.h"

namespace drelk::circuits {
namespace {

using namespace pc::literals;
using namespace network_screen;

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

// The selection window (one case a row), the values window, and the picture: the typed values,
// the currents, the source marks, the arrows on the wires and Vth and Rth.
struct TheveninLayout {
  screen::Rect selectionWindow;
  int firstCaseRow;
  int numberColumn, wordColumn, signsColumn;
  screen::Cell selectionPrompt;
  screen::Rect valuesWindow;
  int labelColumn;
  int firstValueRow;  // R1, R2, R3, V1, V2 one a row
  int fieldColumn, fieldWidth;
  screen::Cell r1OnPicture, r2OnPicture, r3OnPicture, v1OnPicture, v2OnPicture;
  screen::Cell i1OnPicture, i2OnPicture, i3OnPicture;
  int marksRow;
  std::array<int, 4> markColumns;  // V1's left and right terminal, then V2's
  screen::Cell r1Arrow, r2Arrow, r3Arrow;
  screen::Cell vth;
  screen::Cell rth;  // a text above 99 ohms starts a column further left
};
constexpr TheveninLayout kLayout{
    .selectionWindow = {4, 45, 12, 76},
    .firstCaseRow = 6,
    .numberColumn = 52,
    .wordColumn = 56,
    .signsColumn = 65,
    .selectionPrompt = {10, 54},
    .valuesWindow = {13, 45, 21, 76},
    .labelColumn = 50,
    .firstValueRow = 15,
    .fieldColumn = 67,
    .fieldWidth = 4,
    .r1OnPicture = {6, 12},
    .r2OnPicture = {6, 30},
    .r3OnPicture = {10, 25},
    .v1OnPicture = {15, 12},
    .v2OnPicture = {15, 31},
    .i1OnPicture = {7, 7},
    .i2OnPicture = {7, 25},
    .i3OnPicture = {11, 24},
    .marksRow = 13,
    .markColumns = {11, 16, 30, 35},
    .r1Arrow = {5, 14},
    .r2Arrow = {5, 32},
    .r3Arrow = {9, 21},
    .vth = {9, 6},
    .rth = {11, 7},
};
constexpr int kSignsAttribute = 15;

int SelectionNumber(const std::string& selection) {
  return selection.size() == 1 && selection[0] >= '1' && selection[0] <= '4' ? selection[0] - '0' : 0;
}

void DrawSelectionWindow(pc::Machine& machine) {
  screen::DrawWindow(machine, kLayout.selectionWindow, kFrameOnGreyColours, kFrameStyle, "[ Voltages ]");
  for (std::size_t i = 0; i < kCases.size(); ++i) {
    const int row = kLayout.firstCaseRow + static_cast<int>(i);
    screen::ColorPrint(machine, {row, kLayout.numberColumn}, kResultColours, kCases[i].number);
    screen::ColorPrint(machine, {row, kLayout.wordColumn}, kLabelColours, kCases[i].word);
    screen::PrintAt(machine, {row, kLayout.signsColumn}, kSignsAttribute, kCases[i].signs);
  }
}

// A click on a case's line inside the selection window types its number.
std::vector<pc::ClickTarget> SelectionTargets() {
  std::vector<pc::ClickTarget> targets;
  const screen::Rect& window = kLayout.selectionWindow;
  for (std::size_t i = 0; i < kCases.size(); ++i) {
    targets.push_back(pc::ClickTarget::Row(kLayout.firstCaseRow + static_cast<int>(i), window.left + 1,
                                           window.right - 1,
                                           pc::Key::Char(static_cast<std::uint8_t>(kCases[i].number[1]))));
  }
  return targets;
}

void EnterValues(pc::Machine& machine, TheveninState& state) {
  {
    const pc::ClickScope clicks(machine, SelectionTargets());
    do {
      state.selection = screen::KeyPrompt(machine, kLayout.selectionPrompt, kResultColours, "Selection ");
    } while (SelectionNumber(state.selection) == 0);
  }
  screen::DrawWindow(machine, kLayout.valuesWindow, kFrameColours, kFrameStyle, "[ Input Values ]");
  int row = kLayout.firstValueRow;
  auto label = [&](const char* text) {
    screen::ColorPrint(machine, {row, kLayout.labelColumn}, kLabelColours, text);
    return Field{{row++, kLayout.fieldColumn}, kLayout.fieldWidth};
  };
  state.r1 = MKOHMS(machine, label("Resistance R1="), kFieldColours);
  state.r2 = MKOHMS(machine, label("Resistance R2="), kFieldColours);
  state.r3 = MKOHMS(machine, label("Resistance R3="), kFieldColours);
  state.v1 = ReadVoltage(machine, label("Voltage V1="), kFieldColours);
  state.v2 = ReadVoltage(machine, label("Voltage V2="), kFieldColours);
}

void PrintCurrent(pc::Machine& machine, screen::Cell at, float current) {
  machine.console().locate(at.row, at.column);
  machine.console().write(solvers::TheveninCurrentText(current));
}

void ShowOnPicture(pc::Machine& machine, const TheveninState& state, int selection) {
  // The typed texts go out in the colours the last field left: 15 on 0.
  screen::ColorPrint(machine, kLayout.r1OnPicture, kPictureColours, TypedTextOnPicture(state.r1.text, "Ω  "_cp));
  screen::ColorPrint(machine, kLayout.r2OnPicture, kPictureColours, TypedTextOnPicture(state.r2.text, "Ω  "_cp));
  screen::ColorPrint(machine, kLayout.r3OnPicture, kPictureColours, TypedTextOnPicture(state.r3.text, "Ω  "_cp));
  screen::ColorPrint(machine, kLayout.v1OnPicture, kPictureColours, TypedTextOnPicture(state.v1.text, "V  "));
  screen::ColorPrint(machine, kLayout.v2OnPicture, kPictureColours, TypedTextOnPicture(state.v2.text, "V  "));
  const TheveninSolution& s = state.solution;
  PrintCurrent(machine, kLayout.i1OnPicture, s.i1);
  PrintCurrent(machine, kLayout.i2OnPicture, s.i2);
  PrintCurrent(machine, kLayout.i3OnPicture, s.i3);
  assert(selection >= 1 && static_cast<std::size_t>(selection) <= kCases.size());  // the menu's line
  const auto& marks = kCases[static_cast<std::size_t>(selection - 1)].marks;
  for (std::size_t i = 0; i < marks.size(); ++i)
    screen::ColorPrint(machine, {kLayout.marksRow, kLayout.markColumns[i]}, kPictureColours, std::string(1, marks[i]));
  // Every arrow cell is written, so no arrow of an earlier run stays. The arrows lie on their wires:
  // where no current flows, the wire is drawn again instead of a blank that would break it.
  const CurrentArrows arrows = ElectronFlowArrows(selection, s);
  auto arrowOrWire = [&](char arrow, char wire, screen::Cell at) {
    if (arrow == ' ')
      screen::PrintAt(machine, at, kWireAttribute, std::string(1, wire));
    else
      screen::PrintAt(machine, at, kArrowAttribute, std::string(1, arrow));
  };
  arrowOrWire(arrows.r1, kHorizontalWire, kLayout.r1Arrow);
  arrowOrWire(arrows.r2, kHorizontalWire, kLayout.r2Arrow);
  arrowOrWire(arrows.r3, kVerticalWire, kLayout.r3Arrow);
  machine.console().setColors(kResultColours.fg, kResultColours.bg);
  machine.console().locate(kLayout.vth.row, kLayout.vth.column);
  machine.console().write("Vth(3)=" + solvers::TheveninVoltageText(s.vth3));
  // Above 99 ohms the text is a character longer and starts a column further left; the line is
  // blanked first so that a shorter text leaves nothing of a longer one.
  const screen::Cell longerRth = kLayout.rth.right(-1);
  screen::PrintAt(machine, longerRth, kLabelAttribute, std::string(kRthTextWidth, ' '));
  const screen::Cell rth = s.rth3 > 99.0f ? longerRth : kLayout.rth;
  machine.console().locate(rth.row, rth.column);
  machine.console().write("Rth(3)=" + solvers::TheveninResistanceText(s.rth3));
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
  pc::Machine& machine = context.machine;
  TheveninState& state = network.thevenin;
  // The Network Circuits menu's own picture.
  if (entry == Entry::Full) screen::ShowScreenImage(machine, context.libraries, images::kNetworkMenu);
  DrawSelectionWindow(machine);
  EnterValues(machine, state);
  const int selection = SelectionNumber(state.selection);
  state.solution =
      SolveThevenin(selection, state.r1.value, state.r2.value, state.r3.value, state.v1.value, state.v2.value);
  ShowOnPicture(machine, state, selection);
  machine.console().setColors(kLabelColours.fg, kLabelColours.bg);
  HandOver(context, RepeatCode::TheveninNorton, LastMenu::Network, PromptRow::Video);
}

}  // namespace drelk::circuits
