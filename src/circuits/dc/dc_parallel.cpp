// DC parallel circuit: up to five branches across one source, each shown as it is typed.
#include <array>
#include <span>

#include "art/images.h"
#include "circuits/dc/dc_circuits.h"
#include "circuits/dc/dc_screen.h"
#include "screen/image.h"
#include "screen/video.h"
#include "screen/window.h"

namespace drelk::circuits {

using namespace dc_screen;

namespace {

// The data entry (each branch a row: its resistor typed, then its power and current shown) and
// the totals under the last branch.
struct ParallelLayout {
  int voltageDivider;
  int firstBranchRow;  // branch k is 2 (k - 1) rows further down, each with a divider under it
  int resistorNumberColumn, resistorNameColumn, resistorColumn;
  int powerNumberColumn, powerNameColumn, powerColumn;
  int currentNumberColumn, currentNameColumn, currentColumn;
  int resistorWidth;
  // On the first row after the branches; current and power are one and two rows further down.
  int totalResistanceLabelColumn, totalResistanceColumn;
  int totalCurrentLabelColumn, totalCurrentColumn;
  int totalPowerLabelColumn, totalPowerColumn;
};
constexpr ParallelLayout kLayout{
    .voltageDivider = 6,
    .firstBranchRow = 7,
    .resistorNumberColumn = 39,
    .resistorNameColumn = 39,
    .resistorColumn = 43,
    .powerNumberColumn = 53,
    .powerNameColumn = 52,
    .powerColumn = 56,
    .currentNumberColumn = 66,
    .currentNameColumn = 66,
    .currentColumn = 69,
    .resistorWidth = 4,
    .totalResistanceLabelColumn = 45,
    .totalResistanceColumn = 63,
    .totalCurrentLabelColumn = 46,
    .totalCurrentColumn = 62,
    .totalPowerLabelColumn = 47,
    .totalPowerColumn = 61,
};
// The resistor fields are in the results' colours.
constexpr screen::Colours kResistorFieldColours = kResultColours;

void Divider(pc::Machine& machine, int row) {
  screen::DrawDivider(machine, kCountAndVoltage.window.across(row), kFrameColours, kFrameStyle);
}

// A branch label: the number printed through the console at numberColumn, then the name and "="
// written over its blanks, as in "PR2=".
void BranchLabel(pc::Machine& machine, int row, int numberColumn, int k, std::string_view name, int nameColumn) {
  screen::ColorPrint(machine, {row, numberColumn}, kLabelColours, NumberText(k));
  screen::PrintAt(machine, {row, numberColumn + 2}, kLabelAttribute, "=");
  screen::PrintAt(machine, {row, nameColumn}, kLabelAttribute, name);
}

}  // namespace

void DcParallel(CalcContext& context, DcState& state, Entry entry) {
  pc::Machine& machine = context.machine;
  if (entry == Entry::Full) {
    screen::ShowScreenImage(machine, context.libraries, images::kDcParallel);
    screen::DrawWindow(machine, kCountAndVoltage.window, kFrameOnGreyColours, kFrameStyle, "[ Data Entry ]");
    state.count = 0;
    state.voltage = {};
    state.totalPower = 0;
    screen::PrintAt(machine, kCountAndVoltage.firstLabel, kLabelAttribute, " Number of Resistors (5 max)   ");
    float n = 0;
    do {
      n = PMICRO(machine, kCountAndVoltage.count, kFieldColours).value;
    } while (!(n <= kMaxDcResistors));
    state.count = solvers::ParallelCount(n);
  }
  // A repeat starts here, with the count kept.
  state.totalPower = 0;
  state.totalCurrent = 0;
  state.totalResistance = 0;
  screen::PrintAt(machine, kCountAndVoltage.firstLabel, kLabelAttribute, " Voltage in Volts (600 max)  ");
  state.voltage = ReadVoltage(machine, kCountAndVoltage.voltage, kFieldColours);
  int row = kLayout.firstBranchRow;
  Divider(machine, kLayout.voltageDivider);

  const int count = state.count < 0 ? 0 : (state.count > kMaxDcResistors ? kMaxDcResistors : state.count);
  std::array<float, kMaxDcResistors> resistances{};
  for (int k = 1; k <= count; ++k) {
    BranchLabel(machine, row, kLayout.resistorNumberColumn, k, "R", kLayout.resistorNameColumn);
    units::EnteredValue& resistor = state.resistors[k - 1];
    resistor = MKOHMS(machine, {{row, kLayout.resistorColumn}, kLayout.resistorWidth}, kResistorFieldColours);
    resistances[k - 1] = resistor.value;
    // Each branch is shown as soon as its resistor is typed, with the totals of the branches so far.
    const ParallelSolution solution =
        SolveParallel(state.voltage.value, std::span<const float>(resistances.data(), static_cast<std::size_t>(k)));
    state.currents[k - 1] = solution.currents[k - 1];
    state.powers[k - 1] = solution.powers[k - 1];
    state.totalPower = solution.totals.power;
    state.totalCurrent = solution.totals.current;
    state.totalResistance = solution.totals.resistance;

    BranchLabel(machine, row, kLayout.powerNumberColumn, k, "PR", kLayout.powerNameColumn);
    WATTS(machine, {row, kLayout.powerColumn}, kResultColours, state.powers[k - 1]);
    BranchLabel(machine, row, kLayout.currentNumberColumn, k, "I", kLayout.currentNameColumn);
    CURRENT(machine, {row, kLayout.currentColumn}, kResultColours, state.currents[k - 1]);
    Divider(machine, row + 1);
    row += 2;
  }

  screen::PrintAt(machine, {row, kLayout.totalResistanceLabelColumn}, kLabelAttribute, "Total Resistance =");
  RESISTOR(machine, {row, kLayout.totalResistanceColumn}, kResultColours, state.totalResistance);
  screen::PrintAt(machine, {row + 1, kLayout.totalCurrentLabelColumn}, kLabelAttribute, "Total  Current =");
  CURRENT(machine, {row + 1, kLayout.totalCurrentColumn}, kResultColours, state.totalCurrent);
  screen::PrintAt(machine, {row + 2, kLayout.totalPowerLabelColumn}, kLabelAttribute, "Total  Power =");
  WATTS(machine, {row + 2, kLayout.totalPowerColumn}, kResultColours, state.totalPower);
  if (count != kMaxDcResistors) Divider(machine, row + 3);

  HandOver(context, RepeatCode::DcParallel, LastMenu::Dc, PromptRow::Console);
}

}  // namespace drelk::circuits
