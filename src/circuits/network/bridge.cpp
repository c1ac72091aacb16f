#include "circuits/network/bridge.h"

#include <array>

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

struct Place {
  int row, column;
};
// Where R1..R5 are written on the picture.
constexpr std::array<Place, 5> kResistorPlaces{{{8, 34}, {17, 34}, {8, 17}, {17, 17}, {13, 26}}};

void EnterVoltage(pc::Machine& m, BridgeState& state) {
  screen::PrintAt(m, " Voltage (600 max)", 5, 47, 7);
  state.v = units::PMICROUpTo(m, 5, 71, 4, 15, 0, units::kVoltageLimit);
  screen::ColorPrint(m, 13, 9, 15, 0, TypedTextOnPicture(state.v.text, "V  "));
  // The source's upper and lower terminals.
  const bool negative = state.v.value < 0.0f;
  screen::PrintAt(m, negative ? "-" : "+", 11, 8, 15);
  screen::PrintAt(m, negative ? "+" : "-", 14, 8, 15);
}

// All five resistances are typed into one field, one after the other.
void EnterResistances(pc::Machine& m, BridgeState& state) {
  for (std::size_t i = 0; i < state.r.size(); ++i) {
    screen::ColorPrint(m, 7, 52, 7, 0, " R " + std::to_string(i + 1) + " in Ohms=");
    state.r[i] = units::MKOHMS(m, 7, 66, 4, 15, 0);
  }
  for (std::size_t i = 0; i < state.r.size(); ++i) {
    screen::ColorPrint(m, kResistorPlaces[i].row, kResistorPlaces[i].column, 15, 0,
                       TypedTextOnPicture(state.r[i].text, "Ω  "_cp));
  }
}

}  // namespace

void BridgeCircuit(CalcContext& context, NetworkState& network, Entry entry) {
  auto& m = context.machine;
  BridgeState& state = network.bridge;
  if (entry == Entry::Full) {
    screen::ShowScreenImage(m, context.libraries, images::kBridge);
    screen::DrawWindow(m, 4, 45, 11, 78, 2, 10, 8, "[ Data Entry ]");
  }
  state.v = {};
  state.solution = {};
  EnterVoltage(m, state);
  screen::DrawDivider(m, 6, 45, 6, 78, 2, 10, 8);
  EnterResistances(m, state);
  screen::DrawDivider(m, 8, 45, 8, 78, 2, 10, 0);
  state.solution = SolveBridge(
      state.v.value, {state.r[0].value, state.r[1].value, state.r[2].value, state.r[3].value, state.r[4].value});
  screen::PrintAt(m, "Vab =", 9, 55, 12);
  units::VOLTAGE(m, 9, 61, 12, 0, state.solution.vab);
  screen::PrintAt(m, "IR5 =", 10, 55, 12);
  units::CURRENT(m, 10, 61, 12, 0, state.solution.ir5);
  HandOver(context, RepeatCode::Bridge, LastMenu::Network, PromptRow::Console);
}

}  // namespace drelk::circuits
