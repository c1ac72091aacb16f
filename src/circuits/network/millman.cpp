#include "circuits/network/millman.h"

#include <cmath>
#include <string>

#include "art/images.h"
#include "circuits/network/network_circuits.h"
#include "circuits/network/picture_text.h"
#include "pc/cp437.h"
#include "screen/image.h"
#include "screen/video.h"
#include "screen/window.h"
#include "units/display.h"

namespace drelk::circuits {
namespace {

using namespace pc::literals;

constexpr int kBlinkingGreen = 138;
constexpr char kUp = 24, kDown = 25;

// Branch k (0-based) sits 11 columns right of branch k - 1.
constexpr int BranchOffset(std::size_t k) { return 11 * static_cast<int>(k); }

// All three voltages are typed into one field, each written onto its source as it comes.
void EnterVoltages(pc::Machine& m, MillmanState& state) {
  for (std::size_t k = 0; k < state.v.size(); ++k) {
    const int column = 9 + BranchOffset(k);
    screen::ColorPrint(m, 5, 43, 7, 0, " Voltage# " + std::to_string(k + 1) + " =");
    state.v[k] = units::PMICRO(m, 5, 71, 4, 15, 0);
    screen::ColorPrint(m, 17, column, 15, 0, TypedTextOnPicture(state.v[k].text, "V  "));
    const bool negative = state.v[k].value < 0.0f;
    screen::PrintAt(m, negative ? "-" : "+", 15, column - 1, 15);
    screen::PrintAt(m, negative ? "+" : "-", 18, column - 1, 15);
  }
}

void EnterResistances(pc::Machine& m, MillmanState& state) {
  for (std::size_t i = 0; i < state.r.size(); ++i) {
    const int row = 7 + static_cast<int>(i);
    screen::ColorPrint(m, row, 43, 7, 0, " R " + std::to_string(i + 1) + " in Ohms =");
    state.r[i] = units::MKOHMS(m, row, 71, 4, 15, 0);
    screen::ColorPrint(m, 10, 7 + BranchOffset(i), 15, 0, TypedTextOnPicture(state.r[i].text, "Ω   "_cp));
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
void ShowResults(pc::Machine& m, MillmanSolution& s) {
  const bool positive = s.railXPositive;
  if (!positive) s.vxy = std::fabs(s.vxy);
  screen::PrintAt(m, positive ? "+" : "-", 7, 36, kBlinkingGreen);
  screen::PrintAt(m, positive ? "-" : "+", 18, 36, kBlinkingGreen);
  screen::PrintAt(m, positive ? "  Vxy =  " : "  Vxy = -", 11, 51, 12);
  units::VOLTAGE(m, 11, 60, 12, 0, s.vxy);
  screen::PrintAt(m, std::string(1, ElectronFlowInR2(s.ir2Signed)) + "IR2", 13, 21, kBlinkingGreen);
  screen::PrintAt(m, s.ir2Signed < 0.0f ? "  IR2 = -" : "  IR2 =  ", 12, 51, 12);
  units::CURRENT(m, 12, 60, 12, 0, s.ir2);
}

}  // namespace

void MillmanTheorem(CalcContext& context, NetworkState& network, Entry entry) {
  auto& m = context.machine;
  MillmanState& state = network.millman;
  if (entry == Entry::Full) {
    screen::ShowScreenImage(m, context.libraries, images::kMillman);
    for (auto& v : state.v) v = {};
    screen::DrawWindow(m, 4, 41, 13, 78, 2, 10, 0, "[ Data Entry ]");
    // The arrow and rail marks of an earlier run; a Repeat writes them all again instead.
    screen::PrintAt(m, "  ", 13, 21, 7);
    screen::PrintAt(m, " ", 7, 36, 7);
    screen::PrintAt(m, " ", 18, 36, 7);
  }
  EnterVoltages(m, state);
  screen::DrawDivider(m, 6, 41, 6, 78, 2, 10, 0);
  EnterResistances(m, state);
  screen::DrawDivider(m, 10, 41, 10, 78, 2, 10, 0);
  state.solution = SolveMillman({state.v[0].value, state.v[1].value, state.v[2].value},
                                {state.r[0].value, state.r[1].value, state.r[2].value});
  ShowResults(m, state.solution);
  HandOver(context, RepeatCode::Millman, LastMenu::Network, PromptRow::Console);
}

}  // namespace drelk::circuits
