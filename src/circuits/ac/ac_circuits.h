#pragma once
// AC circuits: the eight series and parallel RL, RC, LC and RLC circuits.
#include "circuits/context.h"
#include "solvers/ac.h"
#include "units/entry.h"

namespace drelk::circuits {

enum class AcCircuit { SeriesRL = 1, SeriesRC, SeriesLC, SeriesRLC, ParallelRL, ParallelRC, ParallelLC, ParallelRLC };

// The components a circuit has; selects the data-entry form and the branch of the calculation.
using solvers::AcArrangement;
using solvers::AcKind;

// The AC quantities, shared by the eight circuits and kept for the whole run.
struct AcState : solvers::AcQuantities {
  units::EnteredValue r, l, c, v, f;  // typed texts and their numbers
};

AcKind KindOf(AcCircuit circuit);
AcArrangement ArrangementOf(AcCircuit circuit);
// Series RL's repeat code up to parallel RLC's.
RepeatCode RepeatCodeOf(AcCircuit circuit);

// The AC circuits menu clears V, VR, VL, VC, Z, XL, XC, P, PF, theta and fr each time it is shown.
void ClearAcMenuQuantities(AcState& state);

// Runs one circuit on the screen as it stands: title box, help panel and data entry on the right,
// the calculation, then the input and output windows on the left. The full entry and the repeat
// entry run the same steps (the caller clears the screen before a full entry; a repeat leaves the
// old results up until the new ones are drawn). Sets the repeat code, last-menu code 5 and the
// row-24 prompt before it returns.
void RunAcCircuit(CalcContext& context, AcState& state, AcCircuit circuit, Entry entry);

// The data-entry form of the RL, RC and RLC kinds, and that of the LC kind; both fill the
// entered values of the components present, V and f.
void EnterAcValues(pc::Machine& machine, AcState& state, AcKind kind);
void EnterAcLcValues(pc::Machine& machine, AcState& state);
// The help panel with example entries, rows 2..9 on the right.
void EntryHelpPanel(pc::Machine& machine);

// The "[ Input Values ]" and "[ Output Values ]" windows on the left half of the screen.
void ShowAcResults(pc::Machine& machine, const AcState& state, AcArrangement arrangement);

}  // namespace drelk::circuits
