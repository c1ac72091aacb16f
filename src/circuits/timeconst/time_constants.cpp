/*
 * Runs the RC and the L/R time constant calculators through one shared sequence: data entry, the
 * circuit picture with an empty table, the rows at one a second, then the hand-over to the prompt.
 * What differs between the two sits in a Calculator record, and the common screen positions in
 * kLayout. The state is cleared first, filled by the entry step and then only read. Entry has to
 * come before drawing, because the table's height follows from the count typed.
 */
#include "circuits/timeconst/time_constants.h"

#include "art/images.h"
#include "circuits/looks.h"
#include "circuits/value_fields.h"
#include "pc/cp437.h"
#include "screen/image.h"
#include "screen/input_line.h"
#include "screen/video.h"
#include "screen/window.h"

namespace drelk::circuits {
namespace {

using namespace pc::literals;

// Bright white on black as a text attribute: the low four bits are the foreground, the bits above
// them the background.
constexpr int kHeadingAttribute = 15;

// The places both calculators share: the data entry window with one value a row, and the table of
// two windows (the values and the times) that grows one row per time constant.
struct TimeConstantScreen {
  // The order is top, left, bottom, right: {5, 40, 10, 75} leaves rows 6 to 9 inside the frame,
  // one for each of the four prompts.
  screen::Rect entryWindow;
  int promptColumn;
  int voltageRow, resistanceRow, thirdRow, countRow;
  // Each field repeats the row of its prompt, so moving a prompt row means moving its field as
  // well. The column must clear the prompt's text: the voltage prompts are 26 characters from
  // column 43, so the field opens at 69.
  Field voltage, resistance;
  int thirdColumn;  // the width is the calculator's
  Field count;
  // Leaves room for the rows and the frame: a count of 10 puts the bottom at 19, just below the
  // last row at 18.
  int tableTop, tableBottomBelowCount;  // the bottom is the count plus this
  int valuesLeft, valuesRight, timesLeft, timesRight;
  int headingDivider;
  screen::Cell valueHeading, timeHeading;
  // Lies between the divider and the first value row, so the running number never covers a result.
  int rowNumberRow;  // "# k " in both windows
  int valuesNumberColumn, timesNumberColumn;
  // Holds 8 because rows are counted from 1: the first time constant lands on row 9.
  int firstTableRow;  // the row of the first time constant, less one
  int valueColumn, timeColumn;
};
// Designated initialisers must follow the order in which the members are declared, so a new member
// goes into the same place in both lists.
constexpr TimeConstantScreen kLayout{
    .entryWindow = {5, 40, 10, 75},
    .promptColumn = 43,
    .voltageRow = 6,
    .resistanceRow = 7,
    .thirdRow = 8,
    .countRow = 9,
    .voltage = {{6, 69}, 3},
    .resistance = {{7, 68}, 4},
    .thirdColumn = 68,
    .count = {{9, 70}, 2},
    .tableTop = 5,
    .tableBottomBelowCount = 9,
    .valuesLeft = 46,
    .valuesRight = 59,
    .timesLeft = 63,
    .timesRight = 76,
    .headingDivider = 7,
    .valueHeading = {6, 52},
    .timeHeading = {6, 67},
    .rowNumberRow = 8,
    .valuesNumberColumn = 51,
    .timesNumberColumn = 68,
    .firstTableRow = 8,
    .valueColumn = 49,
    .timeColumn = 65,
};

// What the two calculators do differently: their pictures, texts and the values written onto the
// picture (the typed ones, and the latest value of the table with its label).
struct Calculator {
  // Decides whether the third quantity is C or L, and which solver, value printer and time text
  // the table uses.
  TableKind kind;
  screen::ImageRef entryImage;
  screen::ImageRef tableImage;
  std::string voltagePrompt;
  std::string thirdPrompt;
  // The capacitance field is 5 wide and the inductance field 4; both open at the same column.
  int thirdWidth;
  std::string countPrompt;
  std::string valueHeading;
  std::string timeHeading;
  screen::Cell voltageOnPicture, thirdOnPicture, resistanceOnPicture;
  // The label and the value are placed separately because the pictures differ: RC has the value
  // under the label, L/R has both on row 17, with "IL=" filling columns 14 to 16 and the value
  // from 18.
  screen::Cell latestLabel, latestValue;
  // Read only for the RC kind; the L/R record leaves them at their defaults.
  screen::Cell plusMark, minusMark;  // the RC picture's source terminals
  screen::Cell blankedMark;          // on the LR picture: four cells blanked
  RepeatCode repeatCode;
};

// The minus is printed as " -" from column 31, so the sign itself falls in column 32, straight
// below the plus.
const Calculator kRcCalculator{.kind = TableKind::Rc,
                               .entryImage = images::kRcEntry,
                               .tableImage = images::kRcTable,
                               .voltagePrompt = "Voltage (Vs) (600max).....",
                               .thirdPrompt = "Capacitance.............",
                               .thirdWidth = 5,
                               .countPrompt = "Time constants (10 max)....",
                               .valueHeading = "Vc=",
                               .timeHeading = "T= R*C",
                               .voltageOnPicture = {13, 8},
                               .thirdOnPicture = {13, 34},
                               .resistanceOnPicture = {8, 15},
                               .latestLabel = {9, 34},
                               .latestValue = {10, 34},
                               .plusMark = {10, 32},
                               .minusMark = {13, 31},
                               .blankedMark = {},
                               .repeatCode = RepeatCode::RcTimeConstants};

// Its blankedMark is used in place of the plus and minus marks, which stay unset and must not be
// printed for this kind.
const Calculator kLrCalculator{.kind = TableKind::Lr,
                               .entryImage = images::kLrEntry,
                               .tableImage = images::kLrTable,
                               .voltagePrompt = "Voltage (Vs) (600 max)....",
                               .thirdPrompt = "Inductance...............",
                               .thirdWidth = 4,
                               .countPrompt = "Time constants (10 max)...",
                               .valueHeading = "IL=",
                               .timeHeading = "T= L/R",
                               .voltageOnPicture = {13, 8},
                               .thirdOnPicture = {13, 37},
                               .resistanceOnPicture = {8, 17},
                               .latestLabel = {17, 14},
                               .latestValue = {17, 18},
                               .plusMark = {},
                               .minusMark = {},
                               .blankedMark = {13, 28},
                               .repeatCode = RepeatCode::LrTimeConstants};

// Keeps the prompts of the entry window aligned in one column; only the row varies.
screen::Cell PromptAt(int row) { return {row, kLayout.promptColumn}; }

// Data entry: the voltage (asked again above 600), the resistance, C or L, and the count.
void EnterValues(CalcContext& context, TimeConstState& state, const Calculator& calculator) {
  pc::Machine& machine = context.machine;
  // The picture goes up before the window, which is drawn over it.
  screen::ShowScreenImage(machine, context.libraries, calculator.entryImage);
  screen::DrawWindow(machine, kLayout.entryWindow, kFrameColours, screen::FrameStyle::DoubleHorizontal,
                     "[ Data Entry ]");
  screen::PrintAt(machine, PromptAt(kLayout.voltageRow), kLabelAttribute, calculator.voltagePrompt);
  state.vs = ReadVoltage(machine, kLayout.voltage, kFieldColours);
  screen::PrintAt(machine, PromptAt(kLayout.resistanceRow), kLabelAttribute, "Resistance...............");
  state.r = MKOHMS(machine, kLayout.resistance, kFieldColours);
  screen::PrintAt(machine, PromptAt(kLayout.thirdRow), kLabelAttribute, calculator.thirdPrompt);
  // A reference, so the reading below is stored straight into the state. The member of the other
  // calculator keeps its cleared value.
  units::EnteredValue& third = calculator.kind == TableKind::Rc ? state.c : state.l;
  third = PMICRO(machine, {{kLayout.thirdRow, kLayout.thirdColumn}, calculator.thirdWidth}, kFieldColours);
  // Only the count is asked again here. A negative result of CountFromText means the text was
  // refused, and the values entered above it stay as they are; 0 is accepted and gives a table
  // without rows.
  for (;;) {
    screen::PrintAt(machine, PromptAt(kLayout.countRow), kLabelAttribute, calculator.countPrompt);
    const int count = CountFromText(screen::InputLine(machine, kLayout.count.at, kLayout.count.width, kFieldColours),
                                    calculator.kind);
    if (count >= 0) {
      state.count = count;
      return;
    }
  }
}

// The divider on row 7 separates the heading on row 6 from the number line and the rows below it.
// Both windows go through here, so their frames stay in step.
void DrawTableWindow(pc::Machine& machine, screen::Rect window) {
  screen::DrawWindow(machine, window, kFrameOnGreyColours, screen::FrameStyle::Double, "");
  screen::DrawDivider(machine, window.across(kLayout.headingDivider), kFrameOnGreyColours, screen::FrameStyle::Double);
}

// Draws everything that stays still while the rows arrive: picture, frames, headings and the
// entered values. It needs the state complete, as it uses both the count and the typed texts.
void DrawTable(CalcContext& context, const TimeConstState& state, const Calculator& calculator) {
  pc::Machine& machine = context.machine;
  screen::ShowScreenImage(machine, context.libraries, calculator.tableImage);
  // A count of 3 gives 12: rows 9 to 11 for the values and the frame's lower edge beneath them.
  const int bottom = state.count + kLayout.tableBottomBelowCount;
  DrawTableWindow(machine, {kLayout.tableTop, kLayout.timesLeft, bottom, kLayout.timesRight});
  DrawTableWindow(machine, {kLayout.tableTop, kLayout.valuesLeft, bottom, kLayout.valuesRight});
  screen::PrintAt(machine, kLayout.valueHeading, kHeadingAttribute, calculator.valueHeading);
  screen::PrintAt(machine, kLayout.timeHeading, kHeadingAttribute, calculator.timeHeading);
  if (calculator.kind == TableKind::Rc) {
    // The typed text is shown, not the number read from it, so the picture repeats the entry in
    // the user's own form.
    screen::ColorPrint(machine, calculator.voltageOnPicture, kPictureColours, "Vs=" + state.vs.text + "V ");
    screen::ColorPrint(machine, calculator.thirdOnPicture, kPictureColours, "C=" + state.c.text + "F");
    screen::ColorPrint(machine, calculator.resistanceOnPicture, kPictureColours, "R=" + state.r.text + "Ω "_cp);
    screen::PrintAt(machine, calculator.plusMark, kHeadingAttribute, "+");
    screen::PrintAt(machine, calculator.minusMark, kHeadingAttribute, " -");
  } else {
    // Blanks columns 28 to 31 of row 13 in the picture; the inductance goes onto the same row from
    // column 37.
    screen::PrintAt(machine, calculator.blankedMark, kLabelAttribute, "    ");
    screen::ColorPrint(machine, calculator.voltageOnPicture, kPictureColours, "Vs=" + state.vs.text + "V ");
    screen::ColorPrint(machine, calculator.thirdOnPicture, kPictureColours, "L=" + state.l.text + "H ");
    screen::ColorPrint(machine, calculator.resistanceOnPicture, kPictureColours, "R=" + state.r.text + "Ω "_cp);
  }
}

// The row number line of both windows shows the number of the row being added, as "# k ".
void ShowRowNumber(pc::Machine& machine, int k) {
  // The number only grows, so each text covers the one before it: "# 9 " is four cells and "# 10 "
  // five.
  const std::string text = "# " + std::to_string(k) + " ";
  screen::ColorPrint(machine, {kLayout.rowNumberRow, kLayout.timesNumberColumn}, kPictureColours, text);
  screen::ColorPrint(machine, {kLayout.rowNumberRow, kLayout.valuesNumberColumn}, kPictureColours, text);
}

void PrintTime(pc::Machine& machine, int row, const std::string& text) {
  // An empty text leaves the row's time cells as they were instead of printing an empty field.
  if (text.empty()) return;
  screen::ColorPrint(machine, {row, kLayout.timeColumn}, kResultColours, text);
}

// Solves the whole table at once and then reveals it row by row, so the pauses affect only the
// display. Requires DrawTable to have drawn the frames for the same count.
void RunTable(CalcContext& context, TimeConstState& state, const Calculator& calculator) {
  pc::Machine& machine = context.machine;
  const bool rc = calculator.kind == TableKind::Rc;
  const solvers::TimeConstantTable table =
      rc ? solvers::SolveRcTable(state.vs.value, state.r.value, state.c.value, state.count)
         : solvers::SolveLrTable(state.vs.value, state.r.value, state.l.value, state.count);
  // RC rows are capacitor voltages and L/R rows are currents. The two printers share one
  // signature, so a plain function pointer serves for both the table and the picture.
  const ValuePrinter print = rc ? VOLTAGE : CURRENT;
  // The rows come in one a second.
  for (int k = 1; k <= table.count; ++k) {
    // k counts from 1 and the arrays from 0: k = 1 writes times[0] and values[0] on row 9.
    const int row = kLayout.firstTableRow + k;
    const float t = table.times[k - 1];
    const float value = table.values[k - 1];
    ShowRowNumber(machine, k);
    PrintTime(machine, row, rc ? RcTimeText(t) : LrTimeText(t));
    print(machine, {row, kLayout.valueColumn}, kResultColours, value);
    // The same cell is rewritten on each pass, so the picture ends with the table's last value.
    // With a count of 0 neither it nor its label appears.
    print(machine, calculator.latestValue, kPictureColours, value);
    screen::PrintAt(machine, calculator.latestLabel, kHeadingAttribute, calculator.valueHeading);
    // The pause also follows the last row, so the prompt comes a second after the table is
    // complete.
    screen::WaitSeconds(machine, 1);
  }
}

// Clearing at the start rather than at the end drops the previous run's entries, yet leaves this
// run's values in the state after the return, where the worked solution reads them.
void RunTimeConstant(CalcContext& context, TimeConstState& state, const Calculator& calculator) {
  state = TimeConstState{};
  EnterValues(context, state, calculator);
  DrawTable(context, state, calculator);
  RunTable(context, state, calculator);
  HandOver(context, calculator.repeatCode, LastMenu::TimeConstants, PromptRow::Console);
}

}  // namespace

// The Entry argument is ignored here and in the L/R calculator: both begin with data entry however
// they are reached.
void RcTimeConstant(CalcContext& context, TimeConstState& state, Entry) {
  RunTimeConstant(context, state, kRcCalculator);
}

void LrTimeConstant(CalcContext& context, TimeConstState& state, Entry) {
  RunTimeConstant(context, state, kLrCalculator);
}

}  // namespace drelk::circuits
