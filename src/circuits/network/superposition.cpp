#include "circuits/network/superposition.h"

#include <cmath>

#include "art/images.h"
#include "circuits/network/network_circuits.h"
#include "circuits/network/picture_text.h"
#include "pc/cp437.h"
#include "screen/image.h"
#include "screen/video.h"
#include "screen/window.h"
#include "units/display.h"
#include "units/entry.h"

namespace drelk::circuits {
namespace {

using namespace pc::literals;

// Each data-entry row is followed by a divider on the next row.
void Divider(pc::Machine& m, int row) { screen::DrawDivider(m, row, 39, row, 77, 2, 10, 8); }

units::EnteredValue EnterVoltage(pc::Machine& m, int row, std::string_view prompt) {
  screen::PrintAt(m, prompt, row, 43, 7);
  units::EnteredValue v = units::PMICROUpTo(m, row, 70, 4, 15, 0, units::kVoltageLimit);
  Divider(m, row + 1);
  return v;
}

units::EnteredValue EnterResistor(pc::Machine& m, int row, std::string_view prompt) {
  screen::PrintAt(m, prompt, row, 43, 7);
  units::EnteredValue r = units::MKOHMS(m, row, 62, 4, 15, 0);
  Divider(m, row + 1);
  return r;
}

void PrintValue(pc::Machine& m, int row, int column, std::string_view templ, double value) {
  m.console().locate(row, column);
  units::PrintUsing(m, templ, value);
}

// The upper and lower marks of a signed quantity; a zero one gets none, unless zeroIsNegative.
void Marks(pc::Machine& m, int upperRow, int lowerRow, int column, float value, bool zeroIsNegative) {
  const bool negative = value < 0.0f || (zeroIsNegative && !(value > 0.0f));
  if (!negative && !(value > 0.0f)) return;
  screen::PrintAt(m, negative ? "-" : "+", upperRow, column, 15);
  screen::PrintAt(m, negative ? "+" : "-", lowerRow, column, 15);
}

void ShowOnPicture(pc::Machine& m, const SuperpositionState& state) {
  const SuperpositionSolution& s = state.solution;
  Marks(m, 10, 12, 6, state.v1.value, true);
  Marks(m, 10, 12, 31, state.v2.value, false);
  // The picture shows magnitudes; the marks carry the signs.
  m.console().setColors(15, 0);
  PrintValue(m, 11, 6, "###V", std::fabs(state.v1.value));
  PrintValue(m, 11, 31, "###V", std::fabs(state.v2.value));
  screen::ColorPrint(m, 4, 10, 15, 0, TypedTextOnPicture(state.r1.text, "Ω  "_cp));
  screen::ColorPrint(m, 4, 27, 15, 0, TypedTextOnPicture(state.r2.text, "Ω  "_cp));
  PrintValue(m, 9, 16, "###.###V", std::fabs(s.vab));
  Marks(m, 8, 10, 18, s.vab, false);
}

}  // namespace

void Superposition(CalcContext& context, NetworkState& network, Entry entry) {
  auto& m = context.machine;
  SuperpositionState& state = network.superposition;
  if (entry == Entry::Full) {
    screen::ShowScreenImage(m, context.libraries, images::kSuperposition);
    screen::DrawWindow(m, 7, 39, 17, 77, 2, 10, 0, "[ Data Entry ]");
    m.console().setColors(7, 0);
    // The upper marks of an earlier run; a Repeat leaves them for the new run to overwrite.
    for (auto [row, column] : {std::pair{8, 18}, std::pair{10, 18}, std::pair{10, 6}, std::pair{10, 31}}) {
      screen::PrintAt(m, " ", row, column, 7);
    }
  }
  m.console().setColors(7, 0);
  state.v1 = EnterVoltage(m, 8, "Source Voltage No. 1 = ± "_cp);
  state.v2 = EnterVoltage(m, 10, "Source Voltage No. 2 = ± "_cp);
  state.r1 = EnterResistor(m, 12, "Resistor No. 1 = ");
  state.r2 = EnterResistor(m, 14, "Resistor No. 2 = ");
  state.solution = SolveSuperposition(state.v1.value, state.v2.value, state.r1.value, state.r2.value);
  ShowOnPicture(m, state);
  screen::PrintAt(m, "Voltage Vab =", 16, 43, 7);
  screen::ColorPrint(m, 16, 56, 12, 0, solvers::SuperpositionVoltageText(state.solution.vab));
  m.console().setColors(7, 0);
  HandOver(context, RepeatCode::Superposition, LastMenu::Network, PromptRow::Console);
}

}  // namespace drelk::circuits
