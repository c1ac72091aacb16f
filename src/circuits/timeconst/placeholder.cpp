// A calculator that is not written yet: it says so and hands over to the navigation prompt.
#include "circuits/timeconst/time_constants.h"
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

void RcTimeConstant(CalcContext& c, TimeConstState&, Entry) { NotYet(c, 1, 1); }
void LrTimeConstant(CalcContext& c, TimeConstState&, Entry) { NotYet(c, 2, 1); }

}  // namespace drelk::circuits
