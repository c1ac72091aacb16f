// The eight AC circuit procedures, their data-entry forms and the help panel.
#include "circuits/ac/ac_circuits.h"

#include <array>
#include <string>
#include <utility>

#include "circuits/looks.h"
#include "circuits/value_fields.h"
#include "pc/cp437.h"
#include "screen/video.h"
#include "screen/window.h"

namespace drelk::circuits {

using namespace drelk::pc::literals;

namespace {

// The title box of each circuit: rows 10..12 on the right, its frame's columns and colour, and
// where its title starts.
struct CircuitLook {
  const char* title;
  // The title fills the box between its side borders: the 19 characters of " Series RL Circuit "
  // run from column 52 to 70, inside borders at 51 and 71. A longer title needs its right edge
  // moved with it.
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

// The right half every AC circuit shares: the title box, the help panel over it and the data
// entry under it, one value a row with a divider under each.
struct AcEntryLayout {
  int titleBoxTop, titleBoxBottom, titleRow;
  screen::Rect helpWindow;
  screen::Rect entryWindow;  // its bottom is the circuit's: two rows more with all three parts
  int rlcEntryBottom;
  // Values sit two rows apart from here on: four of them take rows 14, 16, 18 and 20, above the
  // bottom frame on row 21, and RLC's fifth takes row 22, above row 23.
  int firstValueRow;
  int promptColumn;
  int fieldColumn;        // every field but the capacitance's
  int capacitanceColumn;  // a column further left, one character wider
  // Both kinds of field end in column 75: 4 characters from 72, or 5 from 71.
  int fieldWidth, capacitanceWidth;
};
constexpr AcEntryLayout kLayout{
    .titleBoxTop = 10,
    .titleBoxBottom = 12,
    .titleRow = 11,
    .helpWindow = {2, 42, 9, 78},
    .entryWindow = {13, 42, 21, 79},
    .rlcEntryBottom = 23,
    .firstValueRow = 14,
    .promptColumn = 44,
    .fieldColumn = 72,
    .capacitanceColumn = 71,
    .fieldWidth = 4,
    .capacitanceWidth = 5,
};

constexpr screen::Colours kAcFieldColours{14, 0};
constexpr screen::Colours kTitleColours{0, 3};

// The enumerators start at 1, so SeriesRL reads entry 0. The index is not checked, so circuit must
// be one of the eight.
const CircuitLook& LookOf(AcCircuit circuit) { return kLooks[static_cast<std::size_t>(circuit) - 1]; }

// The quantities that belong to a component the circuit lacks, so that the results leave them out.
void ClearAbsentQuantities(AcState& s, AcCircuit circuit) {
  // AcState outlives a single run, and the entry forms ask only for the parts a circuit has.
  // Without this step an inductance typed for an RL circuit would still reach SolveAc in a later
  // RC run.
  const AcKind kind = KindOf(circuit);
  const bool series = ArrangementOf(circuit) == AcArrangement::Series;
  if (kind == AcKind::RL) {
    // Only the numbers go to zero; the old text stays in c. The input window tests s.C before it
    // echoes that text, so a zero there keeps it off the screen.
    s.C = s.c.value = 0;
    s.XC = 0;
    if (series) s.VC = 0;
  } else if (kind == AcKind::RC) {
    s.L = s.l.value = 0;
    s.XL = 0;
    if (series) s.VL = 0;
  } else if (kind == AcKind::LC) {
    s.R = s.r.value = 0;
    if (series) {
      s.VR = 0;
    } else {
      s.IR = 0;
    }
  }
}

void DrawTitleBox(pc::Machine& machine, AcCircuit circuit) {
  const CircuitLook& look = LookOf(circuit);
  screen::DrawWindow(machine, {kLayout.titleBoxTop, look.boxLeft, kLayout.titleBoxBottom, look.boxRight},
                     {look.boxColour, 0}, screen::FrameStyle::DoubleVertical, "");
  screen::ColorPrint(machine, {kLayout.titleRow, look.titleColumn}, kTitleColours, look.title);
}

void Prompt(pc::Machine& machine, int row, const std::string& text) {
  screen::PrintAt(machine, {row, kLayout.promptColumn}, kLabelAttribute, text);
}

void Divider(pc::Machine& machine, int row) {
  screen::DrawDivider(machine, kLayout.entryWindow.across(row), kFrameColours, screen::FrameStyle::Single);
}

void DrawEntryWindow(pc::Machine& machine, bool allThreeParts) {
  screen::Rect window = kLayout.entryWindow;
  if (allThreeParts) window.bottom = kLayout.rlcEntryBottom;
  screen::DrawWindow(machine, window, kFrameColours, screen::FrameStyle::Single, "[ Data Entry ]");
}

Field ValueField(int row) { return {{row, kLayout.fieldColumn}, kLayout.fieldWidth}; }
Field CapacitanceField(int row) { return {{row, kLayout.capacitanceColumn}, kLayout.capacitanceWidth}; }

void Store(units::EnteredValue& entered, float& number, units::EnteredValue value) {
  entered = std::move(value);
  // Taken from entered, because value has just been moved from. The text to echo and the number to
  // calculate with thus come from the same entry.
  number = entered.value;
}

using Reader = units::EnteredValue (*)(pc::Machine&, Field, screen::Colours);

// One value of the data entry: its prompt on the field's row, the field, and (unless it is the
// last) the divider under it. Returns the row of the next value.
int EnterValue(pc::Machine& machine, Field field, const std::string& prompt, Reader read, units::EnteredValue& entered,
               float& number, bool divider = true) {
  const int row = field.at.row;
  Prompt(machine, row, prompt);
  Store(entered, number, read(machine, field, kAcFieldColours));
  // The last value goes without a divider, since the row under it is the window's bottom frame.
  if (divider) Divider(machine, row + 1);
  return row + 2;
}

}  // namespace

AcKind KindOf(AcCircuit circuit) {
  static constexpr std::array<AcKind, 4> kinds{AcKind::RL, AcKind::RC, AcKind::LC, AcKind::RLC};
  // Series and parallel circuits list the kinds in the same order, so the remainder picks the
  // kind: ParallelRC is 6, and (6 - 1) % 4 = 1 gives RC.
  return kinds[(static_cast<std::size_t>(circuit) - 1) % 4];
}

AcArrangement ArrangementOf(AcCircuit circuit) {
  return static_cast<int>(circuit) <= 4 ? AcArrangement::Series : AcArrangement::Parallel;
}

RepeatCode RepeatCodeOf(AcCircuit circuit) {
  static constexpr std::array<RepeatCode, 8> codes{
      RepeatCode::AcSeriesRL,   RepeatCode::AcSeriesRC,   RepeatCode::AcSeriesLC,   RepeatCode::AcSeriesRLC,
      RepeatCode::AcParallelRL, RepeatCode::AcParallelRC, RepeatCode::AcParallelLC, RepeatCode::AcParallelRLC};
  // The entries follow the order of AcCircuit; a circuit moved there has to move here and in
  // kLooks as well.
  return codes[static_cast<std::size_t>(circuit) - 1];
}

void ClearAcMenuQuantities(AcState& s) {
  // The typed voltage loses its number but keeps its text. The component values, F, S and the
  // currents are not touched here; RunAcCircuit later overwrites the whole AcQuantities part.
  s.V = s.v.value = 0;
  s.VR = s.VL = s.VC = 0;
  s.Z = s.XL = s.XC = 0;
  s.P = s.PF = s.theta = s.fr = 0;
}

void EntryHelpPanel(pc::Machine& machine) {
  screen::DrawWindow(machine, kLayout.helpWindow, kFrameColours, screen::FrameStyle::Single, "[ Help Screen ]");
  struct Line {
    screen::Cell at;
    int attribute;
    const char* text;
  };
  // Attribute 7 marks what to enter and 14 the examples, in the foreground colour of the entry
  // fields. Texts that share a row must not overlap: "100k, 2.2M." runs from column 45 to 55,
  // before the next one at 59.
  static constexpr std::array<Line, 11> lines{{
      {{3, 45}, 7, "Enter Resistance:"},
      {{3, 63}, 14, "33, 470, 2.2k"},
      {{4, 45}, 14, "100k, 2.2M."},
      {{4, 59}, 7, "Enter Inductance:"},
      {{5, 45}, 14, "10, 2.2m, 1.2u, 100u."},
      {{5, 71}, 7, "Enter"},
      {{6, 45}, 7, "Capacitance:"},
      {{6, 58}, 14, ".1u .001u, 1u, 10u"},
      {{7, 45}, 14, "470u, 1n, 3.3p, 22n, 470p 1000p"},
      {{8, 45}, 7, "Enter Frequency:"},
      {{8, 62}, 14, "100, 1.25k, 2M"},
  }};
  for (const Line& line : lines) screen::PrintAt(machine, line.at, line.attribute, line.text);
}

// Resistance is asked for whatever the kind is, so an LC circuit has to use EnterAcLcValues
// instead.
void EnterAcValues(pc::Machine& machine, AcState& s, AcKind kind) {
  DrawEntryWindow(machine, kind == AcKind::RLC);
  EntryHelpPanel(machine);

  int row = kLayout.firstValueRow;
  row = EnterValue(machine, ValueField(row), " Resistance in Ω, kΩ, MΩ "_cp, MKOHMS, s.r, s.R);
  // A part the circuit lacks leaves no gap, because row moves on only when a value is read: RL
  // asks for the frequency on row 20, RLC on row 22.
  if (kind != AcKind::RC) row = EnterValue(machine, ValueField(row), " Inductance in uH, mH, H ", PMICRO, s.l, s.L);
  if (kind != AcKind::RL)
    row = EnterValue(machine, CapacitanceField(row), " Capacitance in µF, pF "_cp, PMICRO, s.c, s.C);
  row = EnterValue(machine, ValueField(row), " Voltage in Volts (600 max)", ReadVoltage, s.v, s.V);
  EnterValue(machine, ValueField(row), " Frequency Hz, kHz, MHz ", MKOHMS, s.f, s.F, false);
}

void EnterAcLcValues(pc::Machine& machine, AcState& s) {
  EntryHelpPanel(machine);
  DrawEntryWindow(machine, false);

  int row = kLayout.firstValueRow;
  row = EnterValue(machine, ValueField(row), " Inductance in uH, mH, H ", PMICRO, s.l, s.L);
  row = EnterValue(machine, CapacitanceField(row), " Capacitance in uF, pF ", PMICRO, s.c, s.C);
  row = EnterValue(machine, ValueField(row), " Voltage in Volts (600 max)", ReadVoltage, s.v, s.V);
  EnterValue(machine, ValueField(row), " Frequency Hz, kHz, MHz ", MKOHMS, s.f, s.F, false);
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
  // Assigning through the base replaces the quantities and leaves the typed entries r, l, c, v and
  // f alone, as they belong to AcState itself. The input window tests R, L, C and F, so the result
  // has to carry those as well.
  static_cast<solvers::AcQuantities&>(state) =
      solvers::SolveAc(arrangement, kind, state.R, state.L, state.C, state.V, state.F);
  ShowAcResults(machine, state, arrangement);
  HandOver(context, RepeatCodeOf(circuit), LastMenu::Ac, PromptRow::Video);
}

}  // namespace drelk::circuits
