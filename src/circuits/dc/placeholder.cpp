// A calculator that is not written yet: it says so and hands over to the navigation prompt.
#include "circuits/dc/dc_circuits.h"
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

void DcSeries(CalcContext& c, DcState&, Entry) { NotYet(c, 8, 3); }
void DcParallel(CalcContext& c, DcState&, Entry) { NotYet(c, 9, 3); }
void DcSeriesParallel(CalcContext& c, DcState&, Entry) { NotYet(c, 10, 3); }

}  // namespace drelk::circuits
