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
  int row = 0, column = 0;
  bool rightAligned = false;  // upright on the right side: its "Ω" ends in column 32
};
// Where each resistor's typed text goes on the picture for each count.
constexpr LabelPlace kLabelPlaces[4][kMaxDcResistors] = {
    {{6, 18}, {13, 18}},
    {{6, 18}, {9, 0, true}, {13, 18}},
    {{6, 11}, {6, 24}, {13, 24}, {13, 11}},
    {{6, 11}, {6, 24}, {9, 0, true}, {13, 24}, {13, 11}},
};
constexpr int kRightLabelOmegaColumn = 32;

void DrawDataEntryWindow(pc::Machine& machine) {
  screen::DrawWindow(machine, 4, 36, 20, 78, kFrameStyle, kFrameColour, 0, "[ Data Entry ]");
}

void Divider(pc::Machine& machine, int row) {
  screen::DrawDivider(machine, row, 36, row, 78, kFrameStyle, kFrameColour, 0);
}

// Reads the count until it is 2..5 and paints its picture.
int ReadSeriesCount(CalcContext& context) {
  pc::Machine& machine = context.machine;
  screen::PrintAt(machine, " Number of Resistors (2 to 5)", 5, 38, kLabelAttribute);
  float n = 0;
  do {
    n = units::PMICRO(machine, 5, 74, 1, kFieldColour, 0).value;
  } while (!(n >= 2 && n <= 5));
  const int count = solvers::SeriesCount(n);
  if (count != kMaxDcResistors) {
    screen::ShowScreenImage(machine, context.libraries, kSeriesPictures[count - 2]);
    DrawDataEntryWindow(machine);
  }
  return count;
}

void LabelPicture(pc::Machine& machine, const DcState& state) {
  pc::Console& console = machine.console();
  console.setColors(15, console.background());
  console.locate(9, 7);
  units::PrintUsing(machine, "###V", state.voltage.value);
  for (int i = 0; i < state.count; ++i) {
    const LabelPlace& place = kLabelPlaces[state.count - 2][i];
    const std::string& text = state.resistors[i].text;
    if (place.rightAligned) {
      PrintRightAlignedLabel(machine, place.row, kRightLabelOmegaColumn, text);
    } else {
      console.locate(place.row, place.column);
      console.write(text + "Ω   "_cp);
    }
  }
}

void DrawSolutionsPanel(pc::Machine& machine, int count) {
  Divider(machine, 8);
  screen::PrintAt(machine, "           S O L U T I O N S           ", 9, 38, 112);
  Divider(machine, 10);
  Divider(machine, 12);
  const int closingRow = count + 13;
  screen::PrintAt(machine, "╦"_cp, 10, 56, kFrameColour);
  for (int row = 11; row <= closingRow; ++row) screen::PrintAt(machine, "║"_cp, row, 56, kFrameColour);
  screen::PrintAt(machine, "╬"_cp, 12, 56, kFrameColour);
  screen::PrintAt(machine, "╞"_cp + std::string(41, '\xCD') + "╡"_cp, closingRow, 36, kFrameColour);
  screen::PrintAt(machine, "╩"_cp, closingRow, 56, kFrameColour);
}

}  // namespace

void DcSeries(CalcContext& context, DcState& state, Entry entry) {
  pc::Machine& machine = context.machine;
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
  screen::PrintAt(machine, " Voltage in Volts (600 max)  ", 5, 38, kLabelAttribute);
  state.voltage.value = ReadVoltage(machine, 5, 72, state.voltage.text);
  Divider(machine, 6);

  std::array<float, kMaxDcResistors> resistances{};
  for (int i = 0; i < state.count; ++i) {
    screen::ColorPrint(machine, 7, 51, kLabelAttribute, 0, " R" + NumberText(i + 1));
    state.resistors[i] = units::MKOHMS(machine, 7, 60, 4, kFieldColour, 0);
    resistances[i] = state.resistors[i].value;
  }
  const SeriesSolution solution =
      SolveSeries(state.voltage.value, std::span<const float>(resistances.data(), state.count));
  state.totalResistance = solution.totalResistance;
  state.totalCurrent = solution.current;
  state.totalPower = solution.power;
  state.drops = solution.drops;
  state.powers = solution.powers;

  LabelPicture(machine, state);
  if (state.count != kMaxDcResistors) Divider(machine, 18);
  screen::PrintAt(machine, "Rtotal =", 19, 49, kLabelAttribute);
  units::RESISTOR(machine, 19, 58, kResultColour, 0, state.totalResistance);

  DrawSolutionsPanel(machine, state.count);
  screen::PrintAt(machine, "IT =", 11, 40, kLabelAttribute);
  units::CURRENT(machine, 11, 46, kResultColour, 0, state.totalCurrent);
  screen::PrintAt(machine, "PT =", 11, 61, kLabelAttribute);
  units::WATTS(machine, 11, 66, kResultColour, 0, state.totalPower);
  for (int i = 0; i < state.count; ++i) {
    screen::ColorPrint(machine, 13 + i, 39, kLabelAttribute, 0, " VR" + NumberText(i + 1) + "=");
    units::VOLTAGE(machine, 13 + i, 46, kResultColour, 0, state.drops[i]);
  }
  for (int i = 0; i < state.count; ++i) {
    screen::ColorPrint(machine, 13 + i, 60, kLabelAttribute, 0, "PR" + NumberText(i + 1) + "=");
    units::WATTS(machine, 13 + i, 67, kResultColour, 0, state.powers[i]);
  }

  HandOver(context, RepeatCode::DcSeries, LastMenu::Dc, PromptRow::Console);
}

}  // namespace drelk::circuits
