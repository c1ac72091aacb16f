// DC series-parallel circuit: R1 in series with the parallel pair R2 || R3.
#include <string>

#include "art/images.h"
#include "circuits/dc/dc_circuits.h"
#include "circuits/dc/dc_screen.h"
#include "pc/cp437.h"
#include "screen/image.h"
#include "screen/video.h"
#include "screen/window.h"
#include "units/display.h"

namespace drelk::circuits {

using namespace drelk::pc::literals;
using namespace dc_screen;

namespace {

void Divider(pc::Machine& machine, int row) {
  screen::DrawDivider(machine, row, 34, row, 78, kFrameStyle, kFrameColour, 0);
}

// One result line of the solutions: "VR2=" and the like in columns name..name + 3.
void ResultLabel(pc::Machine& machine, int row, int nameColumn, std::string_view name, int i) {
  screen::ColorPrint(machine, row, nameColumn + 1, kLabelAttribute, 0, NumberText(i));
  machine.console().lineBreak();
  screen::PrintAt(machine, name, row, nameColumn, kLabelAttribute);
  screen::PrintAt(machine, "=", row, nameColumn + 3, kLabelAttribute);
}

}  // namespace

void DcSeriesParallel(CalcContext& context, DcState& state, Entry entry) {
  pc::Machine& machine = context.machine;
  if (entry == Entry::Full) {
    screen::ShowScreenImage(machine, context.libraries, images::kDcSeriesParallel);
    state = DcState{};
    screen::DrawWindow(machine, 4, 34, 20, 78, kFrameStyle, kFrameColour, 0, "[ Data Entry ]");
  }
  // A repeat starts here; everything on screen is written over.
  state.voltage.value = 0;
  screen::PrintAt(machine, "   Voltage in Volts (600 max)  ", 5, 36, kLabelAttribute);
  state.voltage.value = ReadVoltage(machine, 5, 72, state.voltage.text);
  Divider(machine, 6);
  for (int i = 0; i < 3; ++i) {
    screen::ColorPrint(machine, 7, 45, kLabelAttribute, 0, " R" + NumberText(i + 1) + "in Ohms = ");
    state.resistors[i] = units::MKOHMS(machine, 7, 62, 4, kFieldColour, 0);
  }
  Divider(machine, 8);
  screen::PrintAt(machine, "            S O L U T I O N S            ", 9, 36, 112);
  Divider(machine, 10);

  const SeriesParallelSolution s = SolveSeriesParallel(state.voltage.value, state.resistors[0].value,
                                                       state.resistors[1].value, state.resistors[2].value);
  state.totalResistance = s.totalResistance;
  state.totalCurrent = s.current;
  state.totalPower = s.power;
  for (int i = 0; i < 3; ++i) {
    state.drops[i] = s.drops[i];
    state.currents[i] = s.currents[i];
    state.powers[i] = s.powers[i];
  }

  pc::Console& console = machine.console();
  console.setColors(15, 0);
  console.locate(9, 7);
  units::PrintUsing(machine, "###V", state.voltage.value);
  console.locate(6, 10);
  console.write(state.resistors[0].text + "Ω   "_cp);
  PrintRightAlignedLabel(machine, 11, 18, state.resistors[1].text);
  PrintRightAlignedLabel(machine, 11, 29, state.resistors[2].text);

  for (int i = 0; i < 3; ++i) {
    ResultLabel(machine, 11 + i, 36, "VR", i + 1);
    units::VOLTAGE(machine, 11 + i, 40, kResultColour, 0, state.drops[i]);
  }
  for (int i = 0; i < 3; ++i) {
    ResultLabel(machine, 11 + i, 50, "IR", i + 1);
    units::CURRENT(machine, 11 + i, 55, kResultColour, 0, state.currents[i]);
  }
  for (int i = 0; i < 3; ++i) {
    ResultLabel(machine, 11 + i, 65, "PR", i + 1);
    units::WATTS(machine, 11 + i, 70, kResultColour, 0, state.powers[i]);
  }
  Divider(machine, 14);
  Divider(machine, 16);
  Divider(machine, 18);
  screen::PrintAt(machine, "Total Resistance =", 15, 43, kLabelAttribute);
  units::RESISTOR(machine, 15, 62, kResultColour, 0, state.totalResistance);
  screen::PrintAt(machine, "Total Current =", 17, 45, kLabelAttribute);
  units::CURRENT(machine, 17, 60, kResultColour, 0, state.totalCurrent);
  screen::PrintAt(machine, "Total Power =", 19, 46, kLabelAttribute);
  units::WATTS(machine, 19, 59, kResultColour, 0, state.totalPower);

  HandOver(context, RepeatCode::DcSeriesParallel, LastMenu::Dc, PromptRow::Console);
}

}  // namespace drelk::circuits
