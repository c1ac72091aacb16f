#include "screen/video.h"

namespace drelk::screen {

void PrintAt(pc::Machine& machine, Cell at, int attribute, std::string_view text) {
  auto& video = machine.video();
  const int start = pc::VideoMemory::Offset(at.row, at.column);
  const auto attr = static_cast<std::uint8_t>(attribute & 0xFF);
  for (std::size_t i = 0; i < text.size(); ++i) {
    video.write(start + static_cast<int>(i), pc::MakeCell(static_cast<std::uint8_t>(text[i]), attr));
  }
}

void WaitTicks(pc::Machine& machine, int ticks) {
  // The cast wraps: -1 waits 65535 ticks, while 65536 becomes 0 and returns at once.
  const auto count = static_cast<std::uint16_t>(ticks);
  if (count == 0) return;
  // Elapsed ticks are counted on a clock that never wraps, so midnight cannot stall the wait.
  machine.sleepUntilTick(machine.elapsedTicks() + count);
}

void WaitSeconds(pc::Machine& machine, int seconds) {
  // The wrap comes before the multiplication, so 65537 seconds wait just 18 ticks.
  const auto count = static_cast<std::uint16_t>(seconds);
  if (count == 0) return;
  machine.sleepUntilTick(machine.elapsedTicks() + static_cast<std::int64_t>(count) * 18);
}

}  // namespace drelk::screen
