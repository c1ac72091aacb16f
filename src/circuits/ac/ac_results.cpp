// The AC results: the typed values echoed with their units, and the computed quantities.
#include <array>
#include <string>

#include "circuits/ac/ac_circuits.h"
#include "circuits/looks.h"
#include "circuits/value_fields.h"
#include "pc/cp437.h"
#include "screen/video.h"
#include "screen/window.h"

namespace drelk::circuits {

using namespace drelk::pc::literals;

namespace {

constexpr screen::Colours kEchoColours{14, 0};  // as the fields were typed

// The left half: the typed values echoed with their units, and the computed quantities, one a row.
struct AcResultsLayout {
  screen::Rect inputWindow;
  screen::Colours inputFrameColours;
  screen::FrameStyle inputFrameStyle;
  int firstInputRow, inputLabelColumn;
  int echoEndColumn;  // the unit ends here, the typed text just before it
  screen::Rect outputWindow;
  screen::Colours outputFrameColours;
  screen::FrameStyle outputFrameStyle;
  int firstOutputRow, outputLabelColumn, outputValueColumn;
};
constexpr AcResultsLayout kLayout{
    .inputWindow = {2, 2, 8, 38},
    .inputFrameColours = kFrameColours,
    .inputFrameStyle = screen::FrameStyle::Single,
    .firstInputRow = 3,
    .inputLabelColumn = 6,
    .echoEndColumn = 33,
    .outputWindow = {10, 1, 23, 40},
    .outputFrameColours = {12, 0},
    .outputFrameStyle = screen::FrameStyle::DoubleHorizontal,
    .firstOutputRow = 11,
    .outputLabelColumn = 4,
    .outputValueColumn = 31,
};

// The typed text ends in the column before the unit.
void EchoInput(pc::Machine& machine, int row, const std::string& text, const std::string& unit) {
  const int column = kLayout.echoEndColumn + 1 - static_cast<int>(unit.size()) - static_cast<int>(text.size());
  screen::ColorPrint(machine, {row, column}, kEchoColours, text + unit);
  machine.console().lineBreak();
}

// One typed value: its label, and the typed text with its unit where it was typed (shown).
void InputRow(pc::Machine& machine, int k, const char* label, bool shown, const std::string& text,
              const std::string& unit) {
  const int row = kLayout.firstInputRow + k;
  screen::PrintAt(machine, {row, kLayout.inputLabelColumn}, kLabelAttribute, label);
  if (shown) EchoInput(machine, row, text, unit);
}

void ShowInputValues(pc::Machine& machine, const AcState& s) {
  screen::DrawWindow(machine, kLayout.inputWindow, kLayout.inputFrameColours, kLayout.inputFrameStyle,
                     "[ Input Values ]");
  InputRow(machine, 0, " Resistance.................", s.R != 0, s.r.text, "Ω"_cp);
  InputRow(machine, 1, " Inductance.................", s.L != 0, s.l.text, "H");
  InputRow(machine, 2, " Capacitance................", s.C != 0, s.c.text, "F");
  InputRow(machine, 3, " Source Voltage.............", true, s.v.text, "V");
  InputRow(machine, 4, " Frequency..................", s.F != 0, s.f.text, "Hz");
}

// One computed quantity: its label, and its value when it is shown; the resonant frequency's
// value starts a column further left.
void OutputRow(pc::Machine& machine, int k, const char* label, ValuePrinter printer, float value, bool always = false,
               int columnShift = 0) {
  const int row = kLayout.firstOutputRow + k;
  screen::ColorPrint(machine, {row, kLayout.outputLabelColumn}, kLabelColours, label);
  machine.console().lineBreak();
  // A value that is not a number is not 0 and is shown (as "---").
  if (always || solvers::AcResultShown(value))
    printer(machine, {row, kLayout.outputValueColumn + columnShift}, kResultColours, value);
}

void ShowOutputValues(pc::Machine& machine, const AcState& s, AcArrangement arrangement) {
  screen::DrawWindow(machine, kLayout.outputWindow, kLayout.outputFrameColours, kLayout.outputFrameStyle,
                     "[ Output Values ]");
  OutputRow(machine, 0, "Inductive Reactance...............", RESISTOR, s.XL);
  OutputRow(machine, 1, "Capacitive Reactance..............", RESISTOR, s.XC);
  OutputRow(machine, 2, "Impedance.........................", RESISTOR, s.Z);
  OutputRow(machine, 3, "Total Current.....................", CURRENT, s.I, true);
  if (arrangement == AcArrangement::Series) {
    OutputRow(machine, 4, "Resistor Voltage Drop.............", VOLTAGE, s.VR);
    OutputRow(machine, 5, "Inductor Voltage Drop.............", VOLTAGE, s.VL);
    OutputRow(machine, 6, "Capacitor Voltage Drop............", VOLTAGE, s.VC);
  } else {
    OutputRow(machine, 4, "Resistor Current..................", CURRENT, s.IR);
    OutputRow(machine, 5, "Inductor Current..................", CURRENT, s.IL);
    OutputRow(machine, 6, "Capacitor Current.................", CURRENT, s.IC);
  }
  OutputRow(machine, 7, "True Power........................", WATTS, s.P);
  OutputRow(machine, 8, "Apparent Power....................", WATTS, s.S);
  OutputRow(machine, 9, "Power Factor......................", PERCENT, s.PF);
  OutputRow(machine, 10, "Phase Angle.......................", ANGLE, s.theta);
  OutputRow(machine, 11, "Resonant Frequency................", FREQ, s.fr, false, -1);
}

}  // namespace

// Formats what the state already holds and computes nothing, so the calculation must have run
// first. The windows cover rows 2 to 8 and 10 to 23, which leaves row 24 for the navigation
// prompt.
void ShowAcResults(pc::Machine& machine, const AcState& state, AcArrangement arrangement) {
  ShowInputValues(machine, state);
  ShowOutputValues(machine, state, arrangement);
}

}  // namespace drelk::circuits
