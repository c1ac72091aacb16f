// Calculators that are not written yet: they say so and hand over to the navigation prompt.
#include "circuits/ac/ac_circuits.h"
#include "circuits/complex/complex_numbers.h"
#include "circuits/dc/dc_circuits.h"
#include "circuits/network/network_circuits.h"
#include "circuits/timeconst/time_constants.h"
#include "screen/video.h"

namespace drelk::circuits {
namespace {
// Stands in for a whole calculator screen: it wipes the display, shows one line and leaves behind
// the three codes a finished calculator would leave. It takes no input and touches no calculator
// state, which is why the state parameters below are unnamed.
void NotYet(CalcContext& context, int repeatCode, int lastMenuCode) {
  context.machine.console().setColors(7, 0);
  context.machine.console().clearScreen();
  screen::PrintAt(context.machine, "This calculator is not available yet.", 10, 22, 0x0E);
  // repeatCode differs for each calculator, while lastMenuCode is shared by a group, such as 3 for
  // the DC ones.
  context.codes.repeatCode = repeatCode;
  context.codes.lastMenuCode = lastMenuCode;
  context.codes.promptRow = 21;
}
}  // namespace

void ClearAcMenuQuantities(AcState&) {}
// The enumerator's number is added to 14, so the order of AcCircuit fixes the codes: an enumerator
// of 0 gives 14, the next 15.
void RunAcCircuit(CalcContext& c, AcState&, AcCircuit circuit, Entry) { NotYet(c, 14 + static_cast<int>(circuit), 5); }
void RectangularToPolar(CalcContext& c, ComplexState&, Entry) { NotYet(c, 12, 4); }
void PolarToRectangular(CalcContext& c, ComplexState&, Entry) { NotYet(c, 13, 4); }
void DcSeries(CalcContext& c, DcState&, Entry) { NotYet(c, 8, 3); }
void DcParallel(CalcContext& c, DcState&, Entry) { NotYet(c, 9, 3); }
void DcSeriesParallel(CalcContext& c, DcState&, Entry) { NotYet(c, 10, 3); }
void TheveninNorton(CalcContext& c, NetworkState&, Entry) { NotYet(c, 11, 2); }
// The two conversions carry menu code 6, the other NetworkState calculators 2.
void DeltaToWye(CalcContext& c, NetworkState&, Entry) { NotYet(c, 7, 6); }
void WyeToDelta(CalcContext& c, NetworkState&, Entry) { NotYet(c, 6, 6); }
void BridgeCircuit(CalcContext& c, NetworkState&, Entry) { NotYet(c, 5, 2); }
void MillmanTheorem(CalcContext& c, NetworkState&, Entry) { NotYet(c, 4, 2); }
void Superposition(CalcContext& c, NetworkState&, Entry) { NotYet(c, 3, 2); }
void RcTimeConstant(CalcContext& c, TimeConstState&, Entry) { NotYet(c, 1, 1); }
void LrTimeConstant(CalcContext& c, TimeConstState&, Entry) { NotYet(c, 2, 1); }

}  // namespace drelk::circuits
