/*
 * Checks that direct printing changes only video cells, running on over row ends and stopping at
 * the end of the screen, and that waits last their exact number of clock ticks, even across
 * midnight.
 */
#include "screen/video.h"

#include <gtest/gtest.h>

#include "support/session.h"

namespace drelk::screen {
namespace {

TEST(PrintAt, WritesCellsWithoutTouchingTheConsole) {
  testing::Session session;
  auto& m = session.machine();
  m.console().setColors(3, 1);
  m.console().locate(2, 2);
  PrintAt(m, {1, 78}, 0x1234, "Hello");  // the attribute's low byte is used
  EXPECT_EQ(session.text(1, 78, 80), "Hel");
  EXPECT_EQ(session.text(2, 1, 2), "lo");
  EXPECT_EQ(session.attribute(2, 2), 0x34);
  EXPECT_EQ(m.console().row(), 2);
  EXPECT_EQ(m.console().column(), 2);
  EXPECT_EQ(m.console().foreground(), 3);
  PrintAt(m, {5, 5}, 7, "");
  EXPECT_EQ(m.video().at(5, 5), 0);
  PrintAt(m, {25, 79}, 7, "XYZ");  // clipped at the end of video memory
  EXPECT_EQ(session.text(25, 79, 80), "XY");
}

TEST(Waits, CountTicksAndSecondsOfEighteenTicks) {
  struct Case {
    bool seconds;
    int amount;
    std::int64_t ticks;
  };
  // A count of -1 waits 65535 ticks, because the amount is taken as an unsigned 16-bit number.
  for (const Case& c : {Case{false, 0, 0}, Case{false, 1, 1}, Case{false, 9, 9}, Case{true, 0, 0}, Case{true, 1, 18},
                        Case{true, 2, 36}, Case{false, -1, 65535}}) {
    testing::Session session;
    auto& m = session.machine();
    const auto before = m.elapsedTicks();
    if (c.seconds) {
      WaitSeconds(m, c.amount);
    } else {
      WaitTicks(m, c.amount);
    }
    EXPECT_EQ(m.elapsedTicks() - before, c.ticks) << (c.seconds ? "seconds " : "ticks ") << c.amount;
  }
}

TEST(Waits, AWaitUnderWayAtMidnightEndsAfterItsTicks) {
  // The start lies 0.1 s before midnight, less than two ticks of about 54925 microseconds, so the
  // tick count restarts during the wait while now() runs on. That is why at most 4 ticks show at
  // the end.
  testing::Session session("", pc::kMicrosPerDay - 100'000);
  auto& m = session.machine();
  const auto start = m.now();
  WaitTicks(m, 5);
  EXPECT_LE(m.tickCount(), 4u);
  EXPECT_NEAR(static_cast<double>(m.now() - start), 5 * 54925.4, 54925.4);
}

}  // namespace
}  // namespace drelk::screen
