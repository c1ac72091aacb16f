/*
 * Runs the bridge screen: it takes a source voltage and five resistances, solves the circuit and
 * shows Vab and the current through R5. BridgeCircuit sets the order, with EnterVoltage and
 * EnterResistances filling the BridgeState before SolveBridge reads it. Each entry is used twice:
 * its text goes onto the picture and its value goes to the solver. Positions come from kLayout, so
 * prompts, fields and dividers have to be moved together there.
 */
#include "circuits/network/bridge.h"

#include <array>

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

// The data entry (the voltage, then the five resistors typed into one field, then Vab and IR5),
// and where the typed values go on the picture.
struct BridgeLayout {
  screen::Rect window;
  screen::Cell voltageLabel;
  Field voltage;
  int voltageDivider;
  screen::Cell resistorLabel;
  Field resistor;
  int resistorsDivider;
  screen::Cell vabLabel, vab;
  screen::Cell ir5Label, ir5;
  screen::Cell voltageOnPicture;
  screen::Cell upperTerminal, lowerTerminal;
  // The index is the same as in BridgeState::r, so entry 4, in the middle of the picture, belongs
  // to R5.
  std::array<screen::Cell, 5> resistorsOnPicture;  // R1..R5
};
constexpr BridgeLayout kLayout{
    .window = {4, 45, 11, 78},
    .voltageLabel = {5, 47},
    .voltage = {{5, 71}, 4},
    .voltageDivider = 6,
    .resistorLabel = {7, 52},
    .resistor = {{7, 66}, 4},
    .resistorsDivider = 8,
    .vabLabel = {9, 55},
    .vab = {9, 61},
    .ir5Label = {10, 55},
    .ir5 = {10, 61},
    .voltageOnPicture = {13, 9},
    .upperTerminal = {11, 8},
    .lowerTerminal = {14, 8},
    .resistorsOnPicture = {{{8, 34}, {17, 34}, {8, 17}, {17, 17}, {13, 26}}},
};

// Besides reading the voltage, this marks the source's terminals on the picture. The marks depend
// on whether the value is below zero, so they can be drawn only after the entry.
void EnterVoltage(pc::Machine& machine, BridgeState& state) {
  screen::PrintAt(machine, kLayout.voltageLabel, kLabelAttribute, " Voltage (600 max)");
  state.v = ReadVoltage(machine, kLayout.voltage, kFieldColours);
  screen::ColorPrint(machine, kLayout.voltageOnPicture, kPictureColours, TypedTextOnPicture(state.v.text, "V  "));
  PrintTerminalMarks(machine, kLayout.upperTerminal, kLayout.lowerTerminal, state.v.value < 0.0f);
}

// All five resistances are typed into one field, one after the other.
void EnterResistances(pc::Machine& machine, BridgeState& state) {
  for (std::size_t i = 0; i < state.r.size(); ++i) {
    screen::ColorPrint(machine, kLayout.resistorLabel, kLabelColours, " R " + std::to_string(i + 1) + " in Ohms=");
    state.r[i] = MKOHMS(machine, kLayout.resistor, kFieldColours);
  }
  // The picture is labelled in a second pass, once all five values are typed; until then it shows
  // no new resistor text.
  for (std::size_t i = 0; i < state.r.size(); ++i) {
    screen::ColorPrint(machine, kLayout.resistorsOnPicture[i], kPictureColours,
                       TypedTextOnPicture(state.r[i].text, "Ω  "_cp));
  }
}

}  // namespace

void BridgeCircuit(CalcContext& context, NetworkState& network, Entry entry) {
  pc::Machine& machine = context.machine;
  BridgeState& state = network.bridge;
  OpenDataEntry(context, entry, images::kBridge, kLayout.window, kFrameOnGreyColours);
  // The voltage and the solution are cleared, but the resistors are not: EnterResistances assigns
  // all five before SolveBridge uses them.
  state.v = {};
  state.solution = {};
  EnterVoltage(machine, state);
  screen::DrawDivider(machine, kLayout.window.across(kLayout.voltageDivider), kFrameOnGreyColours, kFrameStyle);
  EnterResistances(machine, state);
  screen::DrawDivider(machine, kLayout.window.across(kLayout.resistorsDivider), kFrameColours, kFrameStyle);
  // The braces hand the values over in the order R1 to R5, the order in which they were typed.
  state.solution = SolveBridge(
      state.v.value, {state.r[0].value, state.r[1].value, state.r[2].value, state.r[3].value, state.r[4].value});
  screen::PrintAt(machine, kLayout.vabLabel, kResultAttribute, "Vab =");
  VOLTAGE(machine, kLayout.vab, kResultColours, state.solution.vab);
  screen::PrintAt(machine, kLayout.ir5Label, kResultAttribute, "IR5 =");
  CURRENT(machine, kLayout.ir5, kResultColours, state.solution.ir5);
  HandOver(context, RepeatCode::Bridge, LastMenu::Network, PromptRow::Console);
}

}  // namespace drelk::circuits
