// The AC results: the typed values echoed with their units, and the computed quantities.
#include <array>
#include <string>

#include "circuits/ac/ac_circuits.h"
#include "pc/cp437.h"
#include "screen/video.h"
#include "screen/window.h"
#include "units/display.h"

namespace drelk::circuits {

using namespace drelk::pc::literals;

namespace {

constexpr int kLabelAttribute = 7;
constexpr int kEchoFg = 14;
constexpr int kValueFg = 12;

// The typed text ends in the column before the unit; the unit ends in column 33.
void EchoInput(pc::Machine& machine, int row, const std::string& text, const std::string& unit) {
  const int column = 34 - static_cast<int>(unit.size()) - static_cast<int>(text.size());
  screen::ColorPrint(machine, row, column, kEchoFg, 0, text + unit);
  machine.console().lineBreak();
}

void ShowInputValues(pc::Machine& machine, const AcState& s) {
  screen::DrawWindow(machine, 2, 2, 8, 38, 4, 10, 0, "[ Input Values ]");
  screen::PrintAt(machine, " Resistance.................", 3, 6, kLabelAttribute);
  if (s.R != 0) EchoInput(machine, 3, s.r.text, "Ω"_cp);
  screen::PrintAt(machine, " Inductance.................", 4, 6, kLabelAttribute);
  if (s.L != 0) EchoInput(machine, 4, s.l.text, "H");
  screen::PrintAt(machine, " Capacitance................", 5, 6, kLabelAttribute);
  if (s.C != 0) EchoInput(machine, 5, s.c.text, "F");
  screen::PrintAt(machine, " Source Voltage.............", 6, 6, kLabelAttribute);
  EchoInput(machine, 6, s.v.text, "V");
  screen::PrintAt(machine, " Frequency..................", 7, 6, kLabelAttribute);
  if (s.F != 0) EchoInput(machine, 7, s.f.text, "Hz");
}

using Printer = void (*)(pc::Machine&, int, int, int, int, float);

void OutputRow(pc::Machine& machine, int row, const char* label, Printer printer, float value, bool always = false,
               int column = 31) {
  screen::ColorPrint(machine, row, 4, kLabelAttribute, 0, label);
  machine.console().lineBreak();
  // A value that is not a number is not 0 and is shown (as "---").
  if (always || solvers::AcResultShown(value)) printer(machine, row, column, kValueFg, 0, value);
}

void ShowOutputValues(pc::Machine& machine, const AcState& s, AcArrangement arrangement) {
  screen::DrawWindow(machine, 10, 1, 23, 40, 2, 12, 0, "[ Output Values ]");
  OutputRow(machine, 11, "Inductive Reactance...............", units::RESISTOR, s.XL);
  OutputRow(machine, 12, "Capacitive Reactance..............", units::RESISTOR, s.XC);
  OutputRow(machine, 13, "Impedance.........................", units::RESISTOR, s.Z);
  OutputRow(machine, 14, "Total Current.....................", units::CURRENT, s.I, true);
  if (arrangement == AcArrangement::Series) {
    OutputRow(machine, 15, "Resistor Voltage Drop.............", units::VOLTAGE, s.VR);
    OutputRow(machine, 16, "Inductor Voltage Drop.............", units::VOLTAGE, s.VL);
    OutputRow(machine, 17, "Capacitor Voltage Drop............", units::VOLTAGE, s.VC);
  } else {
    OutputRow(machine, 15, "Resistor Current..................", units::CURRENT, s.IR);
    OutputRow(machine, 16, "Inductor Current..................", units::CURRENT, s.IL);
    OutputRow(machine, 17, "Capacitor Current.................", units::CURRENT, s.IC);
  }
  OutputRow(machine, 18, "True Power........................", units::WATTS, s.P);
  OutputRow(machine, 19, "Apparent Power....................", units::WATTS, s.S);
  OutputRow(machine, 20, "Power Factor......................", units::PERCENT, s.PF);
  OutputRow(machine, 21, "Phase Angle.......................", units::ANGLE, s.theta);
  OutputRow(machine, 22, "Resonant Frequency................", units::FREQ, s.fr, false, 30);
}

}  // namespace

void ShowAcResults(pc::Machine& machine, const AcState& state, AcArrangement arrangement) {
  ShowInputValues(machine, state);
  ShowOutputValues(machine, state, arrangement);
}

}  // namespace drelk::circuits
