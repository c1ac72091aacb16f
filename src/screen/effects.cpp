#include "screen/effects.h"

#include <algorithm>
#include <cmath>

#include "screen/menu.h"
#include "screen/video.h"
#include "screen/window.h"

namespace drelk::screen {
namespace {

constexpr double kClickTicks = 0.05;  // the rest before and the click after each step

std::string_view FirstChars(std::string_view text, std::size_t count) { return text.substr(0, count); }
std::string_view LastChars(std::string_view text, std::size_t count) {
  return count >= text.size() ? text : text.substr(text.size() - count);
}

// Ticks after the noted one at which the time of day (advancing once per tick) has passed the
// noted value by more than a tenth of a second.
constexpr std::int64_t kBannerPauseTicks = static_cast<std::int64_t>(0.1 * pc::kTimerHz / pc::kTimerDivisor) + 1;

}  // namespace

void SpreadText(pc::Machine& machine, int row, int column, int fg, int bg, std::string_view left,
                std::string_view right, int ticks, int frequency, int silent) {
  auto& console = machine.console();
  const bool sound = silent != 1;
  console.setColors(fg, bg);
  for (std::size_t k = 1; k <= left.size(); ++k) {
    if (sound) machine.toneTicks(0, kClickTicks);
    console.locate(row, column - static_cast<int>(k) + 1);
    console.write(FirstChars(left, k));
    console.lineBreak();
    console.locate(row, column + 1);
    if (sound) machine.toneTicks(frequency, kClickTicks);
    console.write(LastChars(right, k));
    console.lineBreak();
    WaitTicks(machine, ticks);
  }
}

void ConvergeText(pc::Machine& machine, int row, int column, int fg, int bg, std::string_view left,
                  std::string_view right, int loops, int frequency, int silent) {
  // The background does not enter the attribute, and the loop count only paced a slow PC: every
  // caller passes 0, and our steps are timed by the clicks alone.
  (void)loops;
  auto& console = machine.console();
  const bool sound = silent != 1;
  const int n = static_cast<int>(left.size());
  console.setColors(fg, bg);
  for (int k = 1; k <= n; ++k) {
    if (sound) machine.toneTicks(0, kClickTicks);
    console.locate(row, column - n + 1);
    PrintAt(machine, FirstChars(left, static_cast<std::size_t>(k)), row, column - n + 1, fg);
    if (sound) machine.toneTicks(frequency, kClickTicks);
    console.locate(row, column + n - k + 1);
    PrintAt(machine, LastChars(right, static_cast<std::size_t>(k)), row, column + n - k + 1, fg);
  }
}

int BannerColumn(int column, std::string_view text) {
  return RoundHalfEven(column - static_cast<double>(text.size()) / 2.0);
}

void RotateBanner(pc::Machine& machine, int row, int column, int fg, int bg, std::string_view text) {
  const std::size_t n = text.size();
  const int position = BannerColumn(column, text);
  std::size_t k = 0;
  for (;;) {
    k = k + 1 > n ? 1 : k + 1;
    std::string rotated;
    if (n > 0) {
      rotated.append(text.substr(k - 1));
      rotated.append(text.substr(0, k - 1));
    }
    ColorPrint(machine, row, position, fg, bg, rotated);
    // Counted on the tick clock, which does not restart at midnight as the time of day does.
    machine.sleepUntilTick(machine.elapsedTicks() + kBannerPauseTicks);
    if (machine.pollKey()) return;
  }
}

}  // namespace drelk::screen
