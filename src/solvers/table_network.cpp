// The network calculators in the calculator table.
#include <array>
#include <cmath>

#include "solvers/bridge.h"
#include "solvers/delta_wye.h"
#include "solvers/millman.h"
#include "solvers/superposition.h"
#include "solvers/table_parts.h"
#include "solvers/thevenin.h"
#include "units/display.h"

namespace drelk::solvers::table {
namespace {

using P = Printer;

// The resistances stand before the voltages, as SolveThevenin takes them. The bridge and
// superposition inputs below start with the voltages instead.
constexpr std::array<InputSpec, 6> kTheveninInputs{{
    {"selection", "Selection: [1] Aiding [+ -], [2] Aiding [- +], [3] Opposing [- -], [4] Opposing [+ +]", "", 1,
     ReadSelection, "", "", 0},
    Resistance("R1", "Resistance R1"),
    Resistance("R2", "Resistance R2"),
    Resistance("R3", "Resistance R3"),
    Voltage("V1", "Voltage V1"),
    Voltage("V2", "Voltage V2"),
}};
// The first five rows are Own: the solver supplies their texts. Rows 5 to 20 are steps written by
// one PrintInOrder call, so their order has to match its list.
constexpr std::array<OutputSpec, 21> kTheveninOutputs{{
    {"I1", "Current in R1", "A", P::Own, Role::Shown},
    {"I2", "Current in R2", "A", P::Own, Role::Shown},
    {"I3", "Current in R3", "A", P::Own, Role::Shown},
    {"Vth3", "Vth(3)", "V", P::Own, Role::Shown},
    {"Rth3", "Rth(3)", "Ω", P::Own, Role::Shown},
    {"a1", "a1 = R3 / (R2 + R3) x V2", "V", P::Voltage, Role::Step},
    {"Vth1", "Vth(1) = |V1 ± a1|", "V", P::Voltage, Role::Step},
    {"Rth1", "Rth(1) = R2 || R3", "Ω", P::Resistor, Role::Step},
    {"IN1", "Norton current Vth(1) / Rth(1)", "A", P::Current, Role::Step},
    {"a2", "a2 = R3 / (R1 + R3) x V1", "V", P::Voltage, Role::Step},
    {"Vth2", "Vth(2) = |V2 ± a2|", "V", P::Voltage, Role::Step},
    {"Rth2", "Rth(2) = R1 || R3", "Ω", P::Resistor, Role::Step},
    {"IN2", "Norton current Vth(2) / Rth(2)", "A", P::Current, Role::Step},
    {"a3", "a3 = (V1 ± V2) / (R1 + R2) x R1", "V", P::Voltage, Role::Step},
    {"IN3", "Norton current Vth(3) / Rth(3)", "A", P::Current, Role::Step},
    {"Vth1s", "V1 ± a1 before its abs()", "V", P::Voltage, Role::Step},
    {"Vth2s", "V2 ± a2 before its abs()", "V", P::Voltage, Role::Step},
    {"Vth3s", "V1 ± a3 before its abs()", "V", P::Voltage, Role::Step},
    {"I1s", "Current in R1 with the sign of V1 ± a1", "A", P::Current, Role::Step},
    {"I2s", "Current in R2 with the sign of V2 ± a2", "A", P::Current, Role::Step},
    {"I3s", "Current in R3 with the sign of V1 ± a3", "A", P::Current, Role::Step},
}};

void SolveTheveninNorton(std::span<const float> in, std::span<Output> out) {
  // Inputs arrive as floats, so the selection key has to become an int again before it can choose
  // a case.
  const int selection = WholeNumberUpTo(in[0], 4);
  const TheveninSolution s = SolveThevenin(selection, in[1], in[2], in[3], in[4], in[5]);
  // Number and text are passed together because an Own row has no shared printer to make the text.
  Show(out[0], s.i1, TheveninCurrentText(s.i1));
  Show(out[1], s.i2, TheveninCurrentText(s.i2));
  Show(out[2], s.i3, TheveninCurrentText(s.i3));
  Show(out[3], s.vth3, TheveninVoltageText(s.vth3));
  Show(out[4], s.rth3, TheveninResistanceText(s.rth3));
  // Sixteen values for rows 5 to 20. The magnitudes come first and the signed forms last, so a
  // step added in the middle of the table needs its value at the same place here.
  PrintInOrder(kTheveninOutputs, out, 5,
               {s.a1, s.vth1, s.rth1, s.in1, s.a2, s.vth2, s.rth2, s.in2, s.a3, s.in3, s.vth1Signed, s.vth2Signed,
                s.vth3Signed, s.i1Signed, s.i2Signed, s.i3Signed});
}

constexpr std::array<InputSpec, 3> kDeltaInputs{{
    Resistance("R12", "R12 in Ohms"),
    Resistance("R13", "R13 in Ohms"),
    Resistance("R23", "R23 in Ohms"),
}};
constexpr std::array<OutputSpec, 4> kWyeOutputs{{
    {"R1", "R1", "Ω", P::Resistor, Role::Shown},
    {"R2", "R2", "Ω", P::Resistor, Role::Shown},
    {"R3", "R3", "Ω", P::Resistor, Role::Shown},
    {"S", "S = R12 + R13 + R23", "Ω", P::Resistor, Role::Step},
}};

void SolveDeltaToWye(std::span<const float> in, std::span<Output> out) {
  const WyeArms w = DeltaToWyeArms(in[0], in[1], in[2]);
  // The sum is the first field of WyeArms but goes last here, because its row is the step after
  // the three arms.
  PrintInOrder(kWyeOutputs, out, 0, {w.r1, w.r2, w.r3, w.s});
}

constexpr std::array<InputSpec, 3> kWyeInputs{{
    Resistance("R1", "R1 in Ohms"),
    Resistance("R2", "R2 in Ohms"),
    Resistance("R3", "R3 in Ohms"),
}};
// P is a sum of products of two resistances, in ohms squared, so it uses the plain number printer
// and not the resistor one.
constexpr std::array<OutputSpec, 4> kDeltaOutputs{{
    {"R12", "R12", "Ω", P::Resistor, Role::Shown},
    {"R13", "R13", "Ω", P::Resistor, Role::Shown},
    {"R23", "R23", "Ω", P::Resistor, Role::Shown},
    {"P", "P = R1 x R2 + R2 x R3 + R3 x R1", "Ω²", P::Number, Role::Step},
}};

void SolveWyeToDelta(std::span<const float> in, std::span<Output> out) {
  // Arms of 10, 20 and 30 give a product sum of 200 + 600 + 300 = 1100, and so R12 = 36.67, R13 =
  // 55 and R23 = 110.
  const DeltaSides d = WyeToDeltaSides(in[0], in[1], in[2]);
  PrintInOrder(kDeltaOutputs, out, 0, {d.r12, d.r13, d.r23, d.p});
}

constexpr std::array<InputSpec, 6> kBridgeInputs{{
    Voltage("V", "Voltage (600 max)"),
    Resistance("R1", "R 1 in Ohms"),
    Resistance("R2", "R 2 in Ohms"),
    Resistance("R3", "R 3 in Ohms"),
    Resistance("R4", "R 4 in Ohms"),
    Resistance("R5", "R 5 in Ohms"),
}};
// Only Vab and the current in R5 are shown results. The steps hold the voltage difference both as
// a magnitude and with its sign, so the direction from a to b can still be read.
constexpr std::array<OutputSpec, 8> kBridgeOutputs{{
    {"Vab", "Vab", "V", P::Voltage, Role::Shown},
    {"IR5", "IR5", "A", P::Current, Role::Shown},
    {"Va", "Va = R3 / (R3 + R4) x V", "V", P::Voltage, Role::Step},
    {"Vb", "Vb = R1 / (R1 + R2) x V", "V", P::Voltage, Role::Step},
    {"Vth", "Vth = |Va - Vb|", "V", P::Voltage, Role::Step},
    {"Rth", "Rth = R3 || R4 + R1 || R2", "Ω", P::Resistor, Role::Step},
    {"Vths", "Va - Vb before its abs()", "V", P::Voltage, Role::Step},
    {"IR5s", "Current in R5 from a to b", "A", P::Current, Role::Step},
}};

void SolveBridgeCircuit(std::span<const float> in, std::span<Output> out) {
  const BridgeSolution s = SolveBridge(in[0], {in[1], in[2], in[3], in[4], in[5]});
  // The eight values fill the whole table from row 0, in the order of the rows.
  PrintInOrder(kBridgeOutputs, out, 0, {s.vab, s.ir5, s.va, s.vb, s.vth, s.rth, s.vthSigned, s.ir5Signed});
}

// The sources use ReadPmicro directly, which sets no upper limit, whereas ReadVoltage refuses more
// than 600.
constexpr std::array<InputSpec, 6> kMillmanInputs{{
    {"V1", "Voltage# 1", "V", 4, ReadPmicro, "", "", 0},
    {"V2", "Voltage# 2", "V", 4, ReadPmicro, "", "", 0},
    {"V3", "Voltage# 3", "V", 4, ReadPmicro, "", "", 0},
    Resistance("R1", "R 1 in Ohms"),
    Resistance("R2", "R 2 in Ohms"),
    Resistance("R3", "R 3 in Ohms"),
}};
// Vxy and IR2 are written as magnitudes after a label that carries the sign (the rails' for Vxy,
// the current in R2's for IR2); their texts here carry that sign in front.
constexpr std::array<OutputSpec, 4> kMillmanOutputs{{
    {"Vxy", "Vxy", "V", P::Own, Role::Shown},
    {"IR2", "IR2", "A", P::Own, Role::Shown},
    {"G", "G = 1/R1 + 1/R2 + 1/R3", "S", P::Number, Role::Step},
    {"I2", "Current in R2, (Vxy - V2) / R2, electrons up to rail x", "A", P::Current, Role::Step},
}};

// Puts the minus directly before the first character that is not a space, so "  5.2" becomes
// "-5.2". A text that is not negative keeps its padding. Callers pass the text of a magnitude, or
// the result would carry two signs.
std::string Signed(bool negative, const std::string& text) {
  // For a text of spaces only, find_first_not_of gives npos, and substr would throw on that; the
  // text's size is used instead and leaves just "-".
  const std::size_t start = text.find_first_not_of(' ');
  return negative ? "-" + text.substr(start == std::string::npos ? text.size() : start) : text;
}

void SolveMillmanTheorem(std::span<const float> in, std::span<Output> out) {
  const MillmanSolution s = SolveMillman({in[0], in[1], in[2]}, {in[3], in[4], in[5]});
  // Follows the rail marks and not the plain sign: 0 and values below 1e-12 count as negative.
  const bool negative = !s.railXPositive;
  // The number keeps its own sign while the text follows the rails. For -5 both are negative; for
  // 5e-13 the number stays positive but its text gets a minus.
  Show(out[0], s.vxy, Signed(negative, units::VoltageText(negative ? std::fabs(s.vxy) : s.vxy)));
  // Here 0 counts as not negative, unlike for the rails above. With Vxy = 8, V2 = 10 and R2 = 4
  // the signed current is -0.5, so the magnitude 0.5 is negated and its text gets the minus.
  const bool electronsDown = s.ir2Signed < 0.0f;
  Show(out[1], electronsDown ? -s.ir2 : s.ir2, Signed(electronsDown, units::CurrentText(s.ir2)));
  PrintInOrder(kMillmanOutputs, out, 2, {s.g, s.ir2Signed});
}

// Both sources come before both resistors, matching the parameters of SolveSuperposition.
constexpr std::array<InputSpec, 4> kSuperpositionInputs{{
    Voltage("V1", "Source Voltage No. 1"),
    Voltage("V2", "Source Voltage No. 2"),
    Resistance("R1", "Resistor No. 1"),
    Resistance("R2", "Resistor No. 2"),
}};
// Vab is Own because SuperpositionVoltageText writes it with a fixed template, while its two
// shares go through the ordinary voltage printer.
constexpr std::array<OutputSpec, 3> kSuperpositionOutputs{{
    {"Vab", "Voltage Vab", "V", P::Own, Role::Shown},
    {"Vab1", "Vab from source 1 alone, R2 / (R1 + R2) x V1", "V", P::Voltage, Role::Step},
    {"Vab2", "Vab from source 2 alone, R1 / (R1 + R2) x V2", "V", P::Voltage, Role::Step},
}};

void SolveSuperpositionCircuit(std::span<const float> in, std::span<Output> out) {
  // Sources of 12 V and 6 V through 100 and 200 ohms give shares of 200 / 300 x 12 = 8 and 100 /
  // 300 x 6 = 2, so Vab is 10.
  const SuperpositionSolution s = SolveSuperposition(in[0], in[1], in[2], in[3]);
  Show(out[0], s.vab, SuperpositionVoltageText(s.vab));
  PrintInOrder(kSuperpositionOutputs, out, 1, {s.vab1, s.vab2});
}

// The two conversions cross over: delta inputs go with wye outputs and wye inputs with delta
// outputs. In each row the solver depends on the order of the two arrays beside it.
const std::array<Calculator, 6> kCalculators{{
    {"thevenin", "DC Circuits > Network Analysis > Thevenin-Norton Theorems",
     "two sources through R1 and R2 to a node, R3 to the return: each resistor's current", kTheveninInputs,
     kTheveninOutputs, SolveTheveninNorton, "341"},
    {"delta-to-wye", "DC Circuits > Network Analysis > Delta and Wye Circuit > Delta-Wye",
     "a delta R12, R13, R23 as the equivalent wye", kDeltaInputs, kWyeOutputs, SolveDeltaToWye, "3421"},
    {"wye-to-delta", "DC Circuits > Network Analysis > Delta and Wye Circuit > Wye-Delta",
     "a wye R1, R2, R3 as the equivalent delta", kWyeInputs, kDeltaOutputs, SolveWyeToDelta, "3422"},
    {"bridge", "DC Circuits > Network Analysis > Bridge Circuits",
     "the unbalanced bridge: the voltage and current of R5", kBridgeInputs, kBridgeOutputs, SolveBridgeCircuit, "343"},
    {"millman", "DC Circuits > Network Analysis > Millman's Theorem",
     "three sources with series resistors between two rails: Vxy and the current in R2", kMillmanInputs,
     kMillmanOutputs, SolveMillmanTheorem, "344"},
    {"superposition", "DC Circuits > Network Analysis > Superposition",
     "two sources through R1 and R2 to junction a: Vab", kSuperpositionInputs, kSuperpositionOutputs,
     SolveSuperpositionCircuit, "345"},
}};

}  // namespace

// Gives a view of the array, not a copy; the array exists until the program ends.
std::span<const Calculator> NetworkCalculators() { return kCalculators; }

}  // namespace drelk::solvers::table
