// The eight AC circuit procedures, their data-entry forms and the help panel.
#include "circuits/ac/ac_circuits.h"

#include <array>
#include <string>
#include <utility>

#include "pc/cp437.h"
#include "screen/video.h"
#include "screen/window.h"
#include "units/entry.h"

namespace drelk::circuits {

using namespace drelk::pc::literals;

namespace {

struct CircuitLook {
  const char* title;
  int boxLeft, boxRight, boxColour, titleColumn;
};

// Indexed by AcCircuit - 1.
constexpr std::array<CircuitLook, 8> kLooks{{
    {" Series RL Circuit ", 51, 71, 4, 52},
    {" Series RC Circuit ", 51, 71, 12, 52},
    {" Series LC Circuit ", 51, 71, 12, 52},
    {" Series RLC Circuit ", 51, 72, 12, 52},
    {" Parallel RL Circuit ", 50, 72, 12, 51},
    {" Parallel RC Circuit ", 50, 72, 12, 51},
    {" Parallel LC Circuit ", 50, 72, 12, 51},
    {" Parallel RLC Circuit ", 50, 73, 12, 51},
}};

constexpr int kPromptColumn = 44;
constexpr int kPromptAttribute = 7;
constexpr int kFieldFg = 14;
constexpr int kFieldBg = 0;

const CircuitLook& LookOf(AcCircuit circuit) { return kLooks[static_cast<std::size_t>(circuit) - 1]; }

// The quantities that belong to a component the circuit lacks, so that the results leave them out.
void ClearAbsentQuantities(AcState& s, AcCircuit circuit) {
  switch (circuit) {
    case AcCircuit::SeriesRL:
      s.C = s.c.value = 0;
      s.XC = 0;
      s.VC = 0;
      break;
    case AcCircuit::SeriesRC:
      s.L = s.l.value = 0;
      s.XL = 0;
      s.VL = 0;
      break;
    case AcCircuit::SeriesLC:
      s.R = s.r.value = 0;
      s.VR = 0;
      break;
    case AcCircuit::ParallelRL:
      s.C = s.c.value = 0;
      s.XC = 0;
      break;
    case AcCircuit::ParallelRC:
      s.L = s.l.value = 0;
      s.XL = 0;
      break;
    case AcCircuit::ParallelLC:
      s.R = s.r.value = 0;
      s.IR = 0;
      break;
    case AcCircuit::SeriesRLC:
    case AcCircuit::ParallelRLC:
      break;
  }
}

void DrawTitleBox(pc::Machine& machine, AcCircuit circuit) {
  const CircuitLook& look = LookOf(circuit);
  screen::DrawWindow(machine, 10, look.boxLeft, 12, look.boxRight, 3, look.boxColour, 0, "");
  screen::ColorPrint(machine, 11, look.titleColumn, 0, 3, look.title);
}

void Prompt(pc::Machine& machine, int row, const std::string& text) {
  screen::PrintAt(machine, text, row, kPromptColumn, kPromptAttribute);
}

void Divider(pc::Machine& machine, int row) { screen::DrawDivider(machine, row, 42, row, 79, 4, 10, 0); }

void DrawEntryWindow(pc::Machine& machine, int bottom) {
  screen::DrawWindow(machine, 13, 42, bottom, 79, 4, 10, 0, "[ Data Entry ]");
}

units::EnteredValue ReadResistance(pc::Machine& machine, int row) {
  return units::MKOHMS(machine, row, 72, 4, kFieldFg, kFieldBg);
}
units::EnteredValue ReadInductance(pc::Machine& machine, int row) {
  return units::PMICRO(machine, row, 72, 4, kFieldFg, kFieldBg);
}
units::EnteredValue ReadCapacitance(pc::Machine& machine, int row) {
  return units::PMICRO(machine, row, 71, 5, kFieldFg, kFieldBg);
}
// The field opens again, in place and without the prompt being written again, while V > 600.
units::EnteredValue ReadVoltage(pc::Machine& machine, int row) {
  return units::PMICROUpTo(machine, row, 72, 4, kFieldFg, kFieldBg, units::kVoltageLimit);
}
units::EnteredValue ReadFrequency(pc::Machine& machine, int row) {
  return units::MKOHMS(machine, row, 72, 4, kFieldFg, kFieldBg);
}

void Store(units::EnteredValue& entered, float& number, units::EnteredValue value) {
  entered = std::move(value);
  number = entered.value;
}

}  // namespace

AcKind KindOf(AcCircuit circuit) {
  static constexpr std::array<AcKind, 4> kinds{AcKind::RL, AcKind::RC, AcKind::LC, AcKind::RLC};
  return kinds[(static_cast<std::size_t>(circuit) - 1) % 4];
}

AcArrangement ArrangementOf(AcCircuit circuit) {
  return static_cast<int>(circuit) <= 4 ? AcArrangement::Series : AcArrangement::Parallel;
}

RepeatCode RepeatCodeOf(AcCircuit circuit) {
  static constexpr std::array<RepeatCode, 8> codes{
      RepeatCode::AcSeriesRL,   RepeatCode::AcSeriesRC,   RepeatCode::AcSeriesLC,   RepeatCode::AcSeriesRLC,
      RepeatCode::AcParallelRL, RepeatCode::AcParallelRC, RepeatCode::AcParallelLC, RepeatCode::AcParallelRLC};
  return codes[static_cast<std::size_t>(circuit) - 1];
}

void ClearAcMenuQuantities(AcState& s) {
  s.V = s.v.value = 0;
  s.VR = s.VL = s.VC = 0;
  s.Z = s.XL = s.XC = 0;
  s.P = s.PF = s.theta = s.fr = 0;
}

void EntryHelpPanel(pc::Machine& machine) {
  screen::DrawWindow(machine, 2, 42, 9, 78, 4, 10, 0, "[ Help Screen ]");
  struct Line {
    int row, column, attribute;
    const char* text;
  };
  static constexpr std::array<Line, 11> lines{{
      {3, 45, 7, "Enter Resistance:"},
      {3, 63, 14, "33, 470, 2.2k"},
      {4, 45, 14, "100k, 2.2M."},
      {4, 59, 7, "Enter Inductance:"},
      {5, 45, 14, "10, 2.2m, 1.2u, 100u."},
      {5, 71, 7, "Enter"},
      {6, 45, 7, "Capacitance:"},
      {6, 58, 14, ".1u .001u, 1u, 10u"},
      {7, 45, 14, "470u, 1n, 3.3p, 22n, 470p 1000p"},
      {8, 45, 7, "Enter Frequency:"},
      {8, 62, 14, "100, 1.25k, 2M"},
  }};
  for (const Line& line : lines) screen::PrintAt(machine, line.text, line.row, line.column, line.attribute);
}

void EnterAcValues(pc::Machine& machine, AcState& s, AcKind kind) {
  const bool rlc = kind == AcKind::RLC;
  DrawEntryWindow(machine, rlc ? 23 : 21);
  EntryHelpPanel(machine);

  Prompt(machine, 14, " Resistance in Ω, kΩ, MΩ "_cp);
  Store(s.r, s.R, ReadResistance(machine, 14));
  Divider(machine, 15);
  int row = 16;
  if (kind != AcKind::RC) {
    Prompt(machine, row, " Inductance in uH, mH, H ");
    Store(s.l, s.L, ReadInductance(machine, row));
    Divider(machine, row + 1);
    row += 2;
  }
  if (kind != AcKind::RL) {
    Prompt(machine, row, " Capacitance in µF, pF "_cp);
    Store(s.c, s.C, ReadCapacitance(machine, row));
    Divider(machine, row + 1);
    row += 2;
  }
  Prompt(machine, row, " Voltage in Volts (600 max)");
  Store(s.v, s.V, ReadVoltage(machine, row));
  Divider(machine, row + 1);
  row += 2;
  Prompt(machine, row, " Frequency Hz, kHz, MHz ");
  Store(s.f, s.F, ReadFrequency(machine, row));
}

void EnterAcLcValues(pc::Machine& machine, AcState& s) {
  EntryHelpPanel(machine);
  DrawEntryWindow(machine, 21);

  Prompt(machine, 14, " Inductance in uH, mH, H ");
  Store(s.l, s.L, ReadInductance(machine, 14));
  Divider(machine, 15);
  Prompt(machine, 16, " Capacitance in uF, pF ");
  Store(s.c, s.C, ReadCapacitance(machine, 16));
  Divider(machine, 17);
  Prompt(machine, 18, " Voltage in Volts (600 max)");
  Store(s.v, s.V, ReadVoltage(machine, 18));
  Divider(machine, 19);
  Prompt(machine, 20, " Frequency Hz, kHz, MHz ");
  Store(s.f, s.F, ReadFrequency(machine, 20));
}

void RunAcCircuit(CalcContext& context, AcState& state, AcCircuit circuit, Entry /*entry*/) {
  pc::Machine& machine = context.machine;
  const AcKind kind = KindOf(circuit);
  const AcArrangement arrangement = ArrangementOf(circuit);

  ClearAbsentQuantities(state, circuit);
  DrawTitleBox(machine, circuit);
  if (kind == AcKind::LC) {
    EnterAcLcValues(machine, state);
  } else {
    EnterAcValues(machine, state, kind);
  }
  static_cast<solvers::AcQuantities&>(state) =
      solvers::SolveAc(arrangement, kind, state.R, state.L, state.C, state.V, state.F);
  ShowAcResults(machine, state, arrangement);
  HandOver(context, RepeatCodeOf(circuit), LastMenu::Ac, PromptRow::Video);
}

}  // namespace drelk::circuits
