// A calculator that is not written yet: it says so and hands over to the navigation prompt.
#include "circuits/ac/ac_circuits.h"
#include "screen/video.h"

namespace drelk::circuits {
namespace {
void NotYet(CalcContext& context, int repeatCode, int lastMenuCode) {
  context.machine.console().setColors(7, 0);
  context.machine.console().clearScreen();
  screen::PrintAt(context.machine, "This calculator is not available yet.", 10, 22, 0x0E);
  context.codes.repeatCode = repeatCode;
  context.codes.lastMenuCode = lastMenuCode;
  context.codes.promptRow = 21;
}
}  // namespace

void ClearAcMenuQuantities(AcState&) {}
void RunAcCircuit(CalcContext& c, AcState&, AcCircuit circuit, Entry) { NotYet(c, 14 + static_cast<int>(circuit), 5); }

}  // namespace drelk::circuits
