// DC series circuit: two to five resistors in a loop with one source.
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

// The loop picture for each count (index 0..3 is N = 2..5); the five-resistor one is shown first.
constexpr screen::ImageRef kSeriesPictures[] = {images::kDcSeries2, images::kDcSeries3, images::kDcSeries4,
                                                images::kDcSeries5};

struct LabelPlace {
  // The cell means two things: for a right-aligned place it is the cell of the "Ω", which the text
  // runs up to; for the others it is the cell where the text starts.
  screen::Cell at;
  bool rightAligned = false;  // upright on the right side: its "Ω" is in column 32
};
// Where each resistor's typed text goes on the picture for each count.
constexpr LabelPlace kLabelPlaces[4][kMaxDcResistors] = {
    {{{6, 18}}, {{13, 18}}},
    {{{6, 18}}, {{9, 32}, true}, {{13, 18}}},
    {{{6, 11}}, {{6, 24}}, {{13, 24}}, {{13, 11}}},
    {{{6, 11}}, {{6, 24}}, {{9, 32}, true}, {{13, 24}}, {{13, 11}}},
};

// The data entry (every resistor typed into one field) and the solutions below it: the totals,
// then one row per resistor with its drop and its power.
struct SeriesLayout {
  // The dividers are row numbers in the window kCountAndVoltage.window, while labels and values
  // are cells of the whole screen.
  int voltageDivider, resistorsDivider;
  screen::Cell resistorLabel;
  Field resistor;
  screen::Cell totalResistanceLabel, totalResistance;
  int headingDivider, totalsDivider, columnsDivider;
  screen::Cell heading;
  int panelMiddleColumn;  // the line between the drops and the powers
  screen::Cell totalCurrentLabel, totalCurrent;
  screen::Cell totalPowerLabel, totalPower;
  screen::Cell firstDropLabel, firstDrop;  // the row of R1; Rk is k - 1 rows further down
  screen::Cell firstPowerLabel, firstPower;
};
constexpr SeriesLayout kLayout{
    .voltageDivider = 6,
    .resistorsDivider = 18,
    .resistorLabel = {7, 51},
    .resistor = {{7, 60}, 4},
    .totalResistanceLabel = {19, 49},
    .totalResistance = {19, 58},
    .headingDivider = 8,
    .totalsDivider = 10,
    .columnsDivider = 12,
    .heading = {9, 38},
    .panelMiddleColumn = 56,
    .totalCurrentLabel = {11, 40},
    .totalCurrent = {11, 46},
    .totalPowerLabel = {11, 61},
    .totalPower = {11, 66},
    .firstDropLabel = {13, 39},
    .firstDrop = {13, 46},
    .firstPowerLabel = {13, 60},
    .firstPower = {13, 67},
};

void DrawDataEntryWindow(pc::Machine& machine) {
  screen::DrawWindow(machine, kCountAndVoltage.window, kFrameColours, kFrameStyle, "[ Data Entry ]");
}

void Divider(pc::Machine& machine, int row) {
  screen::DrawDivider(machine, kCountAndVoltage.window.across(row), kFrameColours, kFrameStyle);
}

// Reads the count until it is 2..5 and paints its picture.
int ReadSeriesCount(CalcContext& context) {
  pc::Machine& machine = context.machine;
  screen::PrintAt(machine, kCountAndVoltage.firstLabel, kLabelAttribute, " Number of Resistors (2 to 5)");
  float n = 0;
  do {
    // The range test is negated as a whole, so a value that compares false with everything, such
    // as NaN, also asks again. A fraction such as 2.5 passes, and SeriesCount then supplies the
    // int that is used from here on.
    n = PMICRO(machine, kCountAndVoltage.count, kFieldColours).value;
  } while (!(n >= 2 && n <= 5));
  const int count = solvers::SeriesCount(n);
  // The caller already shows the five-resistor picture, so only a smaller count needs another one.
  // The window is drawn again after that picture, because the entry goes on inside it.
  if (count != kMaxDcResistors) {
    screen::ShowScreenImage(machine, context.libraries, kSeriesPictures[count - 2]);
    DrawDataEntryWindow(machine);
  }
  return count;
}

// Copies the typed voltage and resistor texts onto the loop picture. The count must be 2 to 5,
// since count - 2 picks the row of kLabelPlaces: with three resistors row 1 is used, and its
// second place is the upright one in column 32.
void LabelPicture(pc::Machine& machine, const DcState& state) {
  pc::Console& console = machine.console();
  // The console keeps these colours for all the writes below, including the text that
  // PrintRightAlignedLabel writes without choosing colours itself.
  console.setColors(kPictureColours.fg, console.background());
  console.locate(kSourceVoltageOnPicture.row, kSourceVoltageOnPicture.column);
  units::PrintUsing(machine, "###V", state.voltage.value);
  for (int i = 0; i < state.count; ++i) {
    const LabelPlace& place = kLabelPlaces[state.count - 2][i];
    const std::string& text = state.resistors[i].text;
    if (place.rightAligned) {
      PrintRightAlignedLabel(machine, place.at, text);
    } else {
      console.locate(place.at.row, place.at.column);
      // The three blanks wipe a longer label left by an earlier round, as a repeat does not
      // repaint the picture: "5Ω" with its blanks takes five cells, just as many as "1000Ω" did.
      console.write(text + "Ω   "_cp);
    }
  }
}

// Draws the frame of the results in a size that follows the count. The plain lines come first and
// the junction characters are then written over the cells where they cross, so the order of the
// steps matters.
void DrawSolutionsPanel(pc::Machine& machine, int count) {
  Divider(machine, kLayout.headingDivider);
  screen::PrintAt(machine, kLayout.heading, kHeadingAttribute, "           S O L U T I O N S           ");
  Divider(machine, kLayout.totalsDivider);
  Divider(machine, kLayout.columnsDivider);
  // The resistor rows start at 13, so three resistors fill rows 13 to 15 and the closing line goes
  // on row 16.
  const int closingRow = kLayout.firstDrop.row + count;
  const int middle = kLayout.panelMiddleColumn;
  screen::PrintAt(machine, {kLayout.totalsDivider, middle}, kFrameAttribute, "╦"_cp);
  // This line also runs through the divider on row 12 and down to the closing row; the crossing
  // and the foot written afterwards replace its cells there.
  for (int row = kLayout.totalsDivider + 1; row <= closingRow; ++row)
    screen::PrintAt(machine, {row, middle}, kFrameAttribute, "║"_cp);
  screen::PrintAt(machine, {kLayout.columnsDivider, middle}, kFrameAttribute, "╬"_cp);
  // The two ends and the 41 line characters make 43 cells, exactly columns 36 to 78 of the window.
  // A change to the window's width has to change the 41 as well.
  screen::PrintAt(machine, {closingRow, kCountAndVoltage.window.left}, kFrameAttribute,
                  "╞"_cp + std::string(41, '\xCD') + "╡"_cp);
  screen::PrintAt(machine, {closingRow, middle}, kFrameAttribute, "╩"_cp);
}

}  // namespace

// Runs the screen from entry to results. A full start asks for the count first; a repeat keeps
// count and picture and asks only for the voltage and the resistors. The state is filled before
// anything is printed from it, because LabelPicture and the result rows read it.
void DcSeries(CalcContext& context, DcState& state, Entry entry) {
  pc::Machine& machine = context.machine;
  // The count indexes the picture and label tables, so a repeat that arrives without a usable
  // count is treated as a full start.
  const bool countKnown = state.count >= 2 && state.count <= kMaxDcResistors;
  if (entry == Entry::Full || !countKnown) {
    screen::ShowScreenImage(machine, context.libraries, kSeriesPictures[3]);
    state.count = 0;
    state.voltage = {};
    state.totalCurrent = 0;
    state.totalResistance = 0;
    DrawDataEntryWindow(machine);
    state.count = ReadSeriesCount(context);
  }
  // A repeat starts here, with the count and its picture kept.
  state.totalResistance = 0;
  state.voltage.value = 0;
  state.totalCurrent = 0;
  // The two trailing blanks bring this prompt to 29 characters, the length of the count prompt it
  // replaces, so nothing of the older text stays visible.
  screen::PrintAt(machine, kCountAndVoltage.firstLabel, kLabelAttribute, " Voltage in Volts (600 max)  ");
  state.voltage = ReadVoltage(machine, kCountAndVoltage.voltage, kFieldColours);
  Divider(machine, kLayout.voltageDivider);

  std::array<float, kMaxDcResistors> resistances{};
  // One field serves every resistor in turn, and the label in front of it tells which one is being
  // asked for.
  for (int i = 0; i < state.count; ++i) {
    screen::ColorPrint(machine, kLayout.resistorLabel, kLabelColours, " R" + NumberText(i + 1));
    state.resistors[i] = MKOHMS(machine, kLayout.resistor, kFieldColours);
    resistances[i] = state.resistors[i].value;
  }
  // The span covers only the resistors in use; the zeros in the rest of the array never reach the
  // solver.
  const SeriesSolution solution =
      SolveSeries(state.voltage.value, std::span<const float>(resistances.data(), state.count));
  state.totalResistance = solution.totalResistance;
  state.totalCurrent = solution.current;
  state.totalPower = solution.power;
  state.drops = solution.drops;
  state.powers = solution.powers;

  LabelPicture(machine, state);
  // With five resistors the panel's closing line falls on row 13 + 5 = 18, the very row of this
  // divider, so it is left to DrawSolutionsPanel. With fewer, the panel closes higher up and this
  // line stands alone above the total.
  if (state.count != kMaxDcResistors) Divider(machine, kLayout.resistorsDivider);
  screen::PrintAt(machine, kLayout.totalResistanceLabel, kLabelAttribute, "Rtotal =");
  RESISTOR(machine, kLayout.totalResistance, kResultColours, state.totalResistance);

  DrawSolutionsPanel(machine, state.count);
  screen::PrintAt(machine, kLayout.totalCurrentLabel, kLabelAttribute, "IT =");
  CURRENT(machine, kLayout.totalCurrent, kResultColours, state.totalCurrent);
  screen::PrintAt(machine, kLayout.totalPowerLabel, kLabelAttribute, "PT =");
  WATTS(machine, kLayout.totalPower, kResultColours, state.totalPower);
  for (int i = 0; i < state.count; ++i) {
    // The blanks of NumberText make this " VR 1 =", seven cells from column 39 to 45, so the value
    // can start in column 46.
    screen::ColorPrint(machine, kLayout.firstDropLabel.down(i), kLabelColours, " VR" + NumberText(i + 1) + "=");
    VOLTAGE(machine, kLayout.firstDrop.down(i), kResultColours, state.drops[i]);
  }
  for (int i = 0; i < state.count; ++i) {
    screen::ColorPrint(machine, kLayout.firstPowerLabel.down(i), kLabelColours, "PR" + NumberText(i + 1) + "=");
    WATTS(machine, kLayout.firstPower.down(i), kResultColours, state.powers[i]);
  }

  HandOver(context, RepeatCode::DcSeries, LastMenu::Dc, PromptRow::Console);
}

}  // namespace drelk::circuits
