/*
 * Runs the superposition calculator: it reads two source voltages and two resistors, solves for
 * Vab and shows the result both on the circuit picture and in the data entry window. Superposition
 * drives the steps and keeps the typed values and the solution in NetworkState, from which
 * ShowOnPicture draws. On the picture a quantity is split into a magnitude and a pair of terminal
 * marks that carry its sign, so the two have to be changed together.
 */
#include "circuits/network/superposition.h"

#include <cmath>

#include "art/images.h"
#include "circuits/network/network_circuits.h"
#include "circuits/network/network_screen.h"
#include "pc/cp437.h"
#include "screen/video.h"
#include "screen/window.h"
#include "units/display.h"

namespace drelk::circuits {
namespace {

using namespace pc::literals;
using namespace network_screen;

// The data entry (each row followed by a divider on the next row, then Vab) and the picture: the
// sources' magnitudes with their terminal marks, the typed resistors and Vab with its marks.
struct SuperpositionLayout {
  screen::Rect window;
  int labelColumn;
  // Entry rows are two apart because the helpers draw a divider on the row after each: entries on
  // 8, 10, 12 and 14 put dividers on 9, 11, 13 and 15, which leaves row 16 for Vab.
  int voltageRow1, voltageRow2, resistorRow1, resistorRow2;
  int voltageColumn, resistorColumn, fieldWidth;
  screen::Cell vabLabel, vab;
  // A voltage lies on the row between its two marks: V1 on row 11, its marks on rows 10 and 12.
  screen::Cell v1OnPicture, v2OnPicture, r1OnPicture, r2OnPicture, vabOnPicture;
  // The terminal marks: upper and lower of each source and of Vab.
  screen::Cell v1Upper, v1Lower, v2Upper, v2Lower, vabUpper, vabLower;
};
constexpr SuperpositionLayout kLayout{
    .window = {7, 39, 17, 77},
    .labelColumn = 43,
    .voltageRow1 = 8,
    .voltageRow2 = 10,
    .resistorRow1 = 12,
    .resistorRow2 = 14,
    .voltageColumn = 70,
    .resistorColumn = 62,
    .fieldWidth = 4,
    .vabLabel = {16, 43},
    .vab = {16, 56},
    .v1OnPicture = {11, 6},
    .v2OnPicture = {11, 31},
    .r1OnPicture = {4, 10},
    .r2OnPicture = {4, 27},
    .vabOnPicture = {9, 16},
    .v1Upper = {10, 6},
    .v1Lower = {12, 6},
    .v2Upper = {10, 31},
    .v2Lower = {12, 31},
    .vabUpper = {8, 18},
    .vabLower = {10, 18},
};

void Divider(pc::Machine& machine, int row) {
  screen::DrawDivider(machine, kLayout.window.across(row), kFrameOnGreyColours, kFrameStyle);
}

units::EnteredValue EnterVoltage(pc::Machine& machine, int row, std::string_view prompt) {
  screen::PrintAt(machine, {row, kLayout.labelColumn}, kLabelAttribute, prompt);
  units::EnteredValue v = ReadVoltage(machine, {{row, kLayout.voltageColumn}, kLayout.fieldWidth}, kFieldColours);
  Divider(machine, row + 1);
  return v;
}

units::EnteredValue EnterResistor(pc::Machine& machine, int row, std::string_view prompt) {
  screen::PrintAt(machine, {row, kLayout.labelColumn}, kLabelAttribute, prompt);
  units::EnteredValue r = MKOHMS(machine, {{row, kLayout.resistorColumn}, kLayout.fieldWidth}, kFieldColours);
  Divider(machine, row + 1);
  return r;
}

// Takes no colours of its own, so the caller sets the console's colours before the call.
void PrintValue(pc::Machine& machine, screen::Cell at, std::string_view templ, double value) {
  machine.console().locate(at.row, at.column);
  units::PrintUsing(machine, templ, value);
}

// The upper and lower marks of a signed quantity; a zero one gets none, unless zeroIsNegative.
void Marks(pc::Machine& machine, screen::Cell upper, screen::Cell lower, float value, bool zeroIsNegative) {
  // Writing !(value > 0) instead of value <= 0 also catches a value that is not a number. With
  // zeroIsNegative such a value, like zero, is marked "-" over "+"; without it the next line
  // returns and nothing is printed.
  const bool negative = value < 0.0f || (zeroIsNegative && !(value > 0.0f));
  if (!negative && !(value > 0.0f)) return;
  PrintTerminalMarks(machine, upper, lower, negative);
}

void ShowOnPicture(pc::Machine& machine, const SuperpositionState& state) {
  const SuperpositionSolution& s = state.solution;
  // A zero V1 is marked as negative while a zero V2 gets no marks: typing 0 for both prints "-"
  // over "+" at source 1 only.
  Marks(machine, kLayout.v1Upper, kLayout.v1Lower, state.v1.value, true);
  Marks(machine, kLayout.v2Upper, kLayout.v2Lower, state.v2.value, false);
  // The picture shows magnitudes; the marks carry the signs.
  machine.console().setColors(kPictureColours.fg, kPictureColours.bg);
  // A V1 of -12 goes out as 12, its minus sign shown by "-" over "+" beside it. Without fabs the
  // sign would appear twice and take up room in the template.
  PrintValue(machine, kLayout.v1OnPicture, "###V", std::fabs(state.v1.value));
  PrintValue(machine, kLayout.v2OnPicture, "###V", std::fabs(state.v2.value));
  // The resistors are shown as typed, not reformatted from their values. In code page 437 the Ω is
  // one byte, so string length equals screen columns: "47" with its unit and two blanks is 5
  // characters, widened to 7.
  screen::ColorPrint(machine, kLayout.r1OnPicture, kPictureColours, TypedTextOnPicture(state.r1.text, "Ω  "_cp));
  screen::ColorPrint(machine, kLayout.r2OnPicture, kPictureColours, TypedTextOnPicture(state.r2.text, "Ω  "_cp));
  PrintValue(machine, kLayout.vabOnPicture, "###.###V", std::fabs(s.vab));
  Marks(machine, kLayout.vabUpper, kLayout.vabLower, s.vab, false);
}

}  // namespace

void Superposition(CalcContext& context, NetworkState& network, Entry entry) {
  pc::Machine& machine = context.machine;
  SuperpositionState& state = network.superposition;
  // On a Repeat this draws nothing, so the prompts and results below are written over the screen
  // of the run before.
  OpenDataEntry(context, entry, images::kSuperposition, kLayout.window, kFrameColours);
  if (entry == Entry::Full) {
    machine.console().setColors(kLabelColours.fg, kLabelColours.bg);
    // The upper marks of an earlier run; a Repeat leaves them for the new run to overwrite.
    for (const screen::Cell mark : {kLayout.vabUpper, kLayout.vabLower, kLayout.v1Upper, kLayout.v2Upper}) {
      screen::PrintAt(machine, mark, kLabelAttribute, " ");
    }
  }
  machine.console().setColors(kLabelColours.fg, kLabelColours.bg);
  state.v1 = EnterVoltage(machine, kLayout.voltageRow1, "Source Voltage No. 1 = ± "_cp);
  state.v2 = EnterVoltage(machine, kLayout.voltageRow2, "Source Voltage No. 2 = ± "_cp);
  state.r1 = EnterResistor(machine, kLayout.resistorRow1, "Resistor No. 1 = ");
  state.r2 = EnterResistor(machine, kLayout.resistorRow2, "Resistor No. 2 = ");
  // Must follow the four entries and come before ShowOnPicture, which takes Vab from
  // state.solution.
  state.solution = SolveSuperposition(state.v1.value, state.v2.value, state.r1.value, state.r2.value);
  ShowOnPicture(machine, state);
  screen::PrintAt(machine, kLayout.vabLabel, kLabelAttribute, "Voltage Vab =");
  // The window's text is made from the signed Vab, unlike the picture, which gets its magnitude.
  screen::ColorPrint(machine, kLayout.vab, kResultColours, solvers::SuperpositionVoltageText(state.solution.vab));
  machine.console().setColors(kLabelColours.fg, kLabelColours.bg);
  HandOver(context, RepeatCode::Superposition, LastMenu::Network, PromptRow::Console);
}

}  // namespace drelk::circuits
