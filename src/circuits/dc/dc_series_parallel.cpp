// DC series-parallel circuit: R1 in series with the parallel pair R2 || R3.
#include <array>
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

// The data entry (the three resistors typed into one field), the solutions (one row per resistor
// with its drop, current and power) and the totals, each on a row between two dividers.
struct SeriesParallelLayout {
  screen::Rect window;
  screen::Cell voltageLabel;
  Field voltage;
  screen::Cell resistorLabel;
  Field resistor;
  screen::Cell heading;
  int voltageDivider, headingTopDivider, headingBottomDivider;
  // Results end on row 13, so the dividers on rows 14, 16 and 18 leave rows 15, 17 and 19 for the
  // totals, the last one just above the window's bottom row 20.
  std::array<int, 3> totalDividers;  // above each total
  int firstResultRow;                // the row of R1; R2 and R3 follow
  int dropNameColumn, dropColumn;
  int currentNameColumn, currentColumn;
  int powerNameColumn, powerColumn;
  screen::Cell totalResistanceLabel, totalResistance;
  screen::Cell totalCurrentLabel, totalCurrent;
  screen::Cell totalPowerLabel, totalPower;
  // The typed values on the picture.
  screen::Cell r1OnPicture, r2OmegaOnPicture, r3OmegaOnPicture;
};
constexpr SeriesParallelLayout kLayout{
    .window = {4, 34, 20, 78},
    .voltageLabel = {5, 36},
    .voltage = {{5, 72}, 3},
    .resistorLabel = {7, 45},
    .resistor = {{7, 62}, 4},
    .heading = {9, 36},
    .voltageDivider = 6,
    .headingTopDivider = 8,
    .headingBottomDivider = 10,
    .totalDividers = {14, 16, 18},
    .firstResultRow = 11,
    .dropNameColumn = 36,
    .dropColumn = 40,
    .currentNameColumn = 50,
    .currentColumn = 55,
    .powerNameColumn = 65,
    .powerColumn = 70,
    .totalResistanceLabel = {15, 43},
    .totalResistance = {15, 62},
    .totalCurrentLabel = {17, 45},
    .totalCurrent = {17, 60},
    .totalPowerLabel = {19, 46},
    .totalPower = {19, 59},
    .r1OnPicture = {6, 10},
    .r2OmegaOnPicture = {11, 18},
    .r3OmegaOnPicture = {11, 29},
};

// Takes its width from this screen's own window, which starts two columns further left than the
// one of the series screen.
void Divider(pc::Machine& machine, int row) {
  screen::DrawDivider(machine, kLayout.window.across(row), kFrameColours, kFrameStyle);
}

// One result line of the solutions: "VR2=" and the like in columns name..name + 3.
void ResultLabel(pc::Machine& machine, int row, int nameColumn, std::string_view name, int i) {
  // The number goes first because its blanks are meant to be overwritten. For name column 36 and i
  // = 2, " 2 " fills columns 37 to 39; "VR" then covers 36 and 37 and "=" covers 39, which leaves
  // "VR2=" with the value free to start in column 40. Printing the name first would lose its
  // second letter to the blank.
  screen::ColorPrint(machine, {row, nameColumn + 1}, kLabelColours, NumberText(i));
  machine.console().lineBreak();
  screen::PrintAt(machine, {row, nameColumn}, kLabelAttribute, name);
  screen::PrintAt(machine, {row, nameColumn + 3}, kLabelAttribute, "=");
}

// One column of the solutions: "VR1=" and its value on the first result row, R2 and R3 below.
void ResultColumn(pc::Machine& machine, int nameColumn, std::string_view name, int valueColumn, ValuePrinter print,
                  const std::array<float, kMaxDcResistors>& values) {
  // Only the first three entries are read, although the array has room for kMaxDcResistors. The
  // row and the label both come from i, so entry 0 is R1 on row 11.
  for (int i = 0; i < 3; ++i) {
    const int row = kLayout.firstResultRow + i;
    ResultLabel(machine, row, nameColumn, name, i + 1);
    print(machine, {row, valueColumn}, kResultColours, values[static_cast<std::size_t>(i)]);
  }
}

}  // namespace

// Asks for the voltage and three resistances, solves, then fills in the picture, the result
// columns and the totals. The window is drawn only on a full start, so a repeat depends on each
// prompt, label and value landing on the same cells as before.
void DcSeriesParallel(CalcContext& context, DcState& state, Entry entry) {
  pc::Machine& machine = context.machine;
  if (entry == Entry::Full) {
    screen::ShowScreenImage(machine, context.libraries, images::kDcSeriesParallel);
    // A full start drops everything an earlier DC calculation left in the shared state. A repeat
    // skips this and replaces the values one by one below.
    state = DcState{};
    screen::DrawWindow(machine, kLayout.window, kFrameColours, kFrameStyle, "[ Data Entry ]");
  }
  // A repeat starts here; everything on screen is written over.
  state.voltage.value = 0;
  screen::PrintAt(machine, kLayout.voltageLabel, kLabelAttribute, "   Voltage in Volts (600 max)  ");
  state.voltage = ReadVoltage(machine, kLayout.voltage, kFieldColours);
  Divider(machine, kLayout.voltageDivider);
  for (int i = 0; i < 3; ++i) {
    // The label comes out as " R 1 in Ohms = ", 15 cells from column 45 to 59, clear of the field
    // in column 62. Each pass has the same length, so it fully covers the label before it.
    screen::ColorPrint(machine, kLayout.resistorLabel, kLabelColours, " R" + NumberText(i + 1) + "in Ohms = ");
    state.resistors[i] = MKOHMS(machine, kLayout.resistor, kFieldColours);
  }
  Divider(machine, kLayout.headingTopDivider);
  screen::PrintAt(machine, kLayout.heading, kHeadingAttribute, "            S O L U T I O N S            ");
  Divider(machine, kLayout.headingBottomDivider);

  // The order of the arguments carries the circuit: the first resistance is the one in series, the
  // other two form the parallel pair.
  const SeriesParallelSolution s = SolveSeriesParallel(state.voltage.value, state.resistors[0].value,
                                                       state.resistors[1].value, state.resistors[2].value);
  state.totalResistance = s.totalResistance;
  state.totalCurrent = s.current;
  state.totalPower = s.power;
  // The solution has one entry for each of the three resistors and is copied entry by entry into
  // the state, from which the result columns are printed.
  for (int i = 0; i < 3; ++i) {
    state.drops[i] = s.drops[i];
    state.currents[i] = s.currents[i];
    state.powers[i] = s.powers[i];
  }

  pc::Console& console = machine.console();
  // These colours must be set before the labels below: the console writes use whatever is current,
  // and so does PrintRightAlignedLabel, which picks an attribute only for the cells it blanks.
  console.setColors(kPictureColours.fg, kPictureColours.bg);
  console.locate(kSourceVoltageOnPicture.row, kSourceVoltageOnPicture.column);
  units::PrintUsing(machine, "###V", state.voltage.value);
  console.locate(kLayout.r1OnPicture.row, kLayout.r1OnPicture.column);
  // The trailing blanks clear what a longer R1 text from the round before would leave behind. R2
  // and R3 need none here, since PrintRightAlignedLabel blanks the four cells before the sign
  // itself.
  console.write(state.resistors[0].text + "Ω   "_cp);
  PrintRightAlignedLabel(machine, kLayout.r2OmegaOnPicture, state.resistors[1].text);
  PrintRightAlignedLabel(machine, kLayout.r3OmegaOnPicture, state.resistors[2].text);

  // The three columns differ only in name, position, printer and source array. Each printer is
  // passed as a function and called with the cell, the colours and the value.
  ResultColumn(machine, kLayout.dropNameColumn, "VR", kLayout.dropColumn, VOLTAGE, state.drops);
  ResultColumn(machine, kLayout.currentNameColumn, "IR", kLayout.currentColumn, CURRENT, state.currents);
  ResultColumn(machine, kLayout.powerNameColumn, "PR", kLayout.powerColumn, WATTS, state.powers);
  for (const int row : kLayout.totalDividers) Divider(machine, row);
  screen::PrintAt(machine, kLayout.totalResistanceLabel, kLabelAttribute, "Total Resistance =");
  RESISTOR(machine, kLayout.totalResistance, kResultColours, state.totalResistance);
  screen::PrintAt(machine, kLayout.totalCurrentLabel, kLabelAttribute, "Total Current =");
  CURRENT(machine, kLayout.totalCurrent, kResultColours, state.totalCurrent);
  screen::PrintAt(machine, kLayout.totalPowerLabel, kLabelAttribute, "Total Power =");
  WATTS(machine, kLayout.totalPower, kResultColours, state.totalPower);

  HandOver(context, RepeatCode::DcSeriesParallel, LastMenu::Dc, PromptRow::Console);
}

}  // namespace drelk::circuits
