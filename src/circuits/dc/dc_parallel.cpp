// DC parallel circuit: up to five branches across one source, each shown as it is typed.
#include <array>
#include <span>

#include "art/images.h"
#include "circuits/dc/dc_circuits.h"
#include "circuits/dc/dc_screen.h"
#include "screen/image.h"
#include "screen/video.h"
#include "screen/window.h"
#include "units/display.h"

namespace drelk::circuits {

using namespace dc_screen;

namespace {

void Divider(pc::Machine& machine, int row) {
  screen::DrawDivider(machine, row, 36, row, 78, kFrameStyle, kFrameColour, 0);
}

// A branch label: the number printed through the console at numberColumn, then the name and "="
// written over its blanks, as in "PR2=".
void BranchLabel(pc::Machine& machine, int row, int numberColumn, int k, std::string_view name, int nameColumn) {
  screen::ColorPrint(machine, row, numberColumn, kLabelAttribute, 0, NumberText(k));
  screen::PrintAt(machine, "=", row, numberColumn + 2, kLabelAttribute);
  screen::PrintAt(machine, name, row, nameColumn, kLabelAttribute);
}

}  // namespace

void DcParallel(CalcContext& context, DcState& state, Entry entry) {
  pc::Machine& machine = context.machine;
  if (entry == Entry::Full) {
    screen::ShowScreenImage(machine, context.libraries, images::kDcParallel);
    // A background of 8 draws as black: the frame keeps its low three bits.
    screen::DrawWindow(machine, 4, 36, 20, 78, kFrameStyle, kFrameColour, 8, "[ Data Entry ]");
    state.count = 0;
    state.voltage = {};
    state.totalPower = 0;
    screen::PrintAt(machine, " Number of Resistors (5 max)   ", 5, 38, kLabelAttribute);
    float n = 0;
    do {
      n = units::PMICRO(machine, 5, 74, 1, kFieldColour, 0).value;
    } while (!(n <= kMaxDcResistors));
    state.count = solvers::ParallelCount(n);
  }
  // A repeat starts here, with the count kept.
  state.totalPower = 0;
  state.totalCurrent = 0;
  state.totalResistance = 0;
  screen::PrintAt(machine, " Voltage in Volts (600 max)  ", 5, 38, kLabelAttribute);
  state.voltage.value = ReadVoltage(machine, 5, 72, state.voltage.text);
  int row = 7;
  Divider(machine, 6);

  const int count = state.count < 0 ? 0 : (state.count > kMaxDcResistors ? kMaxDcResistors : state.count);
  std::array<float, kMaxDcResistors> resistances{};
  for (int k = 1; k <= count; ++k) {
    BranchLabel(machine, row, 39, k, "R", 39);
    units::EnteredValue& resistor = state.resistors[k - 1];
    resistor = units::MKOHMS(machine, row, 43, 4, kResultColour, 0);
    resistances[k - 1] = resistor.value;
    // Each branch is shown as soon as its resistor is typed, with the totals of the branches so far.
    const ParallelSolution solution =
        SolveParallel(state.voltage.value, std::span<const float>(resistances.data(), static_cast<std::size_t>(k)));
    state.currents[k - 1] = solution.currents[k - 1];
    state.powers[k - 1] = solution.powers[k - 1];
    state.totalPower = solution.totals.power;
    state.totalCurrent = solution.totals.current;
    state.totalResistance = solution.totals.resistance;

    BranchLabel(machine, row, 53, k, "PR", 52);
    units::WATTS(machine, row, 56, kResultColour, 0, state.powers[k - 1]);
    BranchLabel(machine, row, 66, k, "I", 66);
    units::CURRENT(machine, row, 69, kResultColour, 0, state.currents[k - 1]);
    Divider(machine, row + 1);
    row += 2;
  }

  screen::PrintAt(machine, "Total Resistance =", row, 45, kLabelAttribute);
  units::RESISTOR(machine, row, 63, kResultColour, 0, state.totalResistance);
  screen::PrintAt(machine, "Total  Current =", row + 1, 46, kLabelAttribute);
  units::CURRENT(machine, row + 1, 62, kResultColour, 0, state.totalCurrent);
  screen::PrintAt(machine, "Total  Power =", row + 2, 47, kLabelAttribute);
  units::WATTS(machine, row + 2, 61, kResultColour, 0, state.totalPower);
  if (count != kMaxDcResistors) Divider(machine, row + 3);

  HandOver(context, RepeatCode::DcParallel, LastMenu::Dc, PromptRow::Console);
}

}  // namespace drelk::circuits
