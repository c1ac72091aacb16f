#include "circuits/network/millman.h"

#include <cmath>
#include <string>

#include "art/images.h"
#include "circuits/network/network_circuits.h"
#include "circuits/network/network_screen.h"
#include "pc/cp437.h"
#include "screen/video.h"
#include "screen/window.h"

namespace drelk::circuits {
namespace {

using namespace pc::literals;
using namespace network_screen;

constexpr int kBlinkingGreen = 138;
constexpr char kUp = 24, kDown = 25;

// The data entry (the three voltages typed into one field, the resistors one a row, then Vxy and
// IR2) and where the typed values go on the picture: branch k (0-based) sits 11 columns right of
// branch k - 1.
struct MillmanLayout {
  screen::Rect window;
  screen::Cell voltageLabel;
  Field voltage;
  int voltagesDivider;
  screen::Cell firstResistorLabel;  // R2 and R3 are on the rows below
  Field firstResistor;
  int resistorsDivider;
  screen::Cell vxyLabel, vxy;
  screen::Cell ir2Label, ir2;
  int branchSpacing;
  screen::Cell firstVoltageOnPicture, firstUpperTerminal, firstLowerTerminal, firstResistorOnPicture;
  screen::Cell railX, railY;  // their marks
  screen::Cell ir2Arrow;
};
constexpr MillmanLayout kLayout{
    .window = {4, 41, 13, 78},
    .voltageLabel = {5, 43},
    .voltage = {{5, 71}, 4},
    .voltagesDivider = 6,
    .firstResistorLabel = {7, 43},
    .firstResistor = {{7, 71}, 4},
    .resistorsDivider = 10,
    .vxyLabel = {11, 51},
    .vxy = {11, 60},
    .ir2Label = {12, 51},
    .ir2 = {12, 60},
    .branchSpacing = 11,
    .firstVoltageOnPicture = {17, 9},
    .firstUpperTerminal = {15, 8},
    .firstLowerTerminal = {18, 8},
    .firstResistorOnPicture = {10, 7},
    .railX = {7, 36},
    .railY = {18, 36},
    .ir2Arrow = {13, 21},
};

// A place of branch k (0-based) on the picture, from that of the first branch.
constexpr screen::Cell OfBranch(screen::Cell first, std::size_t k) {
  return first.right(kLayout.branchSpacing * static_cast<int>(k));
}

// All three voltages are typed into one field, each written onto its source as it comes.
void EnterVoltages(pc::Machine& machine, MillmanState& state) {
  for (std::size_t k = 0; k < state.v.size(); ++k) {
    screen::ColorPrint(machine, kLayout.voltageLabel, kLabelColours, " Voltage# " + std::to_string(k + 1) + " =");
    state.v[k] = PMICRO(machine, kLayout.voltage, kFieldColours);
    screen::ColorPrint(machine, OfBranch(kLayout.firstVoltageOnPicture, k), kPictureColours,
                       TypedTextOnPicture(state.v[k].text, "V  "));
    PrintTerminalMarks(machine, OfBranch(kLayout.firstUpperTerminal, k), OfBranch(kLayout.firstLowerTerminal, k),
                       state.v[k].value < 0.0f);
  }
}

void EnterResistances(pc::Machine& machine, MillmanState& state) {
  for (std::size_t i = 0; i < state.r.size(); ++i) {
    const int below = static_cast<int>(i);
    screen::ColorPrint(machine, kLayout.firstResistorLabel.down(below), kLabelColours,
                       " R " + std::to_string(i + 1) + " in Ohms =");
    state.r[i] = MKOHMS(machine, {kLayout.firstResistor.at.down(below), kLayout.firstResistor.width}, kFieldColours);
    screen::ColorPrint(machine, OfBranch(kLayout.firstResistorOnPicture, i), kPictureColours,
                       TypedTextOnPicture(state.r[i].text, "Ω   "_cp));
  }
}

// The way electrons flow in R2: up towards rail x when Vxy is above V2, as (Vxy - V2) / R2 is
// positive; a blank when no current flows (or it is not a number).
char ElectronFlowInR2(float ir2Signed) {
  if (ir2Signed > 0.0f) return kUp;
  if (ir2Signed < 0.0f) return kDown;
  return ' ';
}

// The rail marks, Vxy, the R2 arrow and IR2; a Vxy below 10^-12 is kept as its magnitude and
// written after a label that carries the sign. IR2's label carries the sign of the current in R2
// that its arrow shows.
void ShowResults(pc::Machine& machine, MillmanSolution& s) {
  const bool positive = s.railXPositive;
  if (!positive) s.vxy = std::fabs(s.vxy);
  PrintTerminalMarks(machine, kLayout.railX, kLayout.railY, !positive, kBlinkingGreen);
  screen::PrintAt(machine, kLayout.vxyLabel, kResultAttribute, positive ? "  Vxy =  " : "  Vxy = -");
  VOLTAGE(machine, kLayout.vxy, kResultColours, s.vxy);
  screen::PrintAt(machine, kLayout.ir2Arrow, kBlinkingGreen, std::string(1, ElectronFlowInR2(s.ir2Signed)) + "IR2");
  screen::PrintAt(machine, kLayout.ir2Label, kResultAttribute, s.ir2Signed < 0.0f ? "  IR2 = -" : "  IR2 =  ");
  CURRENT(machine, kLayout.ir2, kResultColours, s.ir2);
}

}  // namespace

void MillmanTheorem(CalcContext& context, NetworkState& network, Entry entry) {
  pc::Machine& machine = context.machine;
  MillmanState& state = network.millman;
  OpenDataEntry(context, entry, images::kMillman, kLayout.window, kFrameColours);
  if (entry == Entry::Full) {
    for (auto& v : state.v) v = {};
    // The arrow and rail marks of an earlier run; a Repeat writes them all again instead.
    screen::PrintAt(machine, kLayout.ir2Arrow, kLabelAttribute, "  ");
    screen::PrintAt(machine, kLayout.railX, kLabelAttribute, " ");
    screen::PrintAt(machine, kLayout.railY, kLabelAttribute, " ");
  }
  EnterVoltages(machine, state);
  screen::DrawDivider(machine, kLayout.window.across(kLayout.voltagesDivider), kFrameColours, kFrameStyle);
  EnterResistances(machine, state);
  screen::DrawDivider(machine, kLayout.window.across(kLayout.resistorsDivider), kFrameColours, kFrameStyle);
  state.solution = SolveMillman({state.v[0].value, state.v[1].value, state.v[2].value},
                                {state.r[0].value, state.r[1].value, state.r[2].value});
  ShowResults(machine, state.solution);
  HandOver(context, RepeatCode::Millman, LastMenu::Network, PromptRow::Console);
}

}  // namespace drelk::circuits
