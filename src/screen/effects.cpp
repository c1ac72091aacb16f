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

void SpreadText(pc::Machine& machine, Cell centre, Colours colours, std::string_view left, std::string_view right,
                int ticks, int frequency, int silent) {
  auto& console = machine.console();
  const auto [row, column] = centre;
  const bool sound = silent != 1;
  console.setColors(colours.fg, colours.bg);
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

void ConvergeText(pc::Machine& machine, Cell centre, Colours colours, std::string_view left, std::string_view right,
                  int loops, int frequency, int silent) {
  // The background does not enter the attribute, and the loop count only paced a slow PC: every
  // caller passes 0, and our steps are timed by the clicks alone.
  (void)loops;
  auto& console = machine.console();
  const bool sound = silent != 1;
  const int n = static_cast<int>(left.size());
  const Cell leftStart = centre.right(-n + 1);
  console.setColors(colours.fg, colours.bg);
  for (int k = 1; k <= n; ++k) {
    if (sound) machine.toneTicks(0, kClickTicks);
    console.locate(leftStart.row, leftStart.column);
    PrintAt(machine, leftStart, colours.fg, FirstChars(left, static_cast<std::size_t>(k)));
    if (sound) machine.toneTicks(frequency, kClickTicks);
    const Cell rightStart = centre.right(n - k + 1);
    console.locate(rightStart.row, rightStart.column);
    PrintAt(machine, rightStart, colours.fg, LastChars(right, static_cast<std::size_t>(k)));
  }
}

int BannerColumn(int column, std::string_view text) {
  return RoundHalfEven(column - static_cast<double>(text.size()) / 2.0);
}

void RotateBanner(pc::Machine& machine, Cell centre, Colours colours, std::string_view text) {
  const std::size_t n = text.size();
  const Cell position{centre.row, BannerColumn(centre.column, text)};
  std::size_t k = 0;
  for (;;) {
    k = k + 1 > n ? 1 : k + 1;
    std::string rotated;
    if (n > 0) {
      rotated.append(text.substr(k - 1));
      rotated.append(text.substr(0, k - 1));
    }
    ColorPrint(machine, position, colours, rotated);
    // Counted on the tick clock, which does not restart at midnight as the time of day does.
    machine.sleepUntilTick(machine.elapsedTicks() + kBannerPauseTicks);
    if (machine.pollKey()) return;
  }
}

}  // namespace drelk::screen
