// A calculator that is not written yet: it says so and hands over to the navigation prompt.
#include "circuits/network/network_circuits.h"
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

void BridgeCircuit(CalcContext& c, NetworkState&, Entry) { NotYet(c, 5, 2); }
void MillmanTheorem(CalcContext& c, NetworkState&, Entry) { NotYet(c, 4, 2); }
void Superposition(CalcContext& c, NetworkState&, Entry) { NotYet(c, 3, 2); }

}  // namespace drelk::circuits
