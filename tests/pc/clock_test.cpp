/*
 * Checks the conversions between microseconds, timer ticks and tone steps, then the machine's
 * clock and tone queue built on them. The sessions run on simulated time, so times can be compared
 * exactly.
 */
#include "pc/clock.h"

#include <gtest/gtest.h>

#include "pc/machine.h"
#include "support/session.h"

namespace drelk::pc {
namespace {

// A tick begins exactly at its TickStart; one microsecond earlier still belongs to the tick
// before. 22 steps last as long as one tick.
TEST(Clock, TicksFollowThePitRate) {
  EXPECT_EQ(TickAt(0), 0);
  EXPECT_EQ(TickAt(TickStart(1) - 1), 0);
  EXPECT_EQ(TickAt(TickStart(1)), 1);
  EXPECT_EQ(TickAt(1'000'000), 18);  // 18.2065 ticks a second
  EXPECT_EQ(TickAt(10'000'000), 182);
  EXPECT_NEAR(static_cast<double>(TickStart(1)), 54925.4, 1.0);
  EXPECT_NEAR(static_cast<double>(StepsToMicros(25)), 62415.3, 1.0);
  EXPECT_NEAR(static_cast<double>(StepsToMicros(22)), 54925.4, 1.0);
}

TEST(Clock, TickCountRestartsAtMidnight) {
  // 0.2 s is about 3.6 ticks, so the bound of 6 leaves room. The sleep ends 0.1 s after midnight,
  // not quite 2 ticks into the new day.
  testing::Session session("", kMicrosPerDay - 200'000);  // 0.2 s before midnight
  Machine& m = session.machine();
  const auto before = m.tickCount();
  EXPECT_GE(before, kTicksPerDay - 6);
  m.sleepUntil(m.now() + 300'000);
  EXPECT_LE(m.tickCount(), 3u);
  EXPECT_LT(m.timeOfDay(), 0.2);
}

TEST(Clock, ToneDurationsRoundToSteps) {
  testing::Session session;
  Machine& m = session.machine();
  m.tones().setMode(ToneQueue::Mode::Background);
  // 0.05 ticks x 22 steps = 1.1, rounded to 1 step.
  m.toneTicks(600, 0.05);
  m.toneTicks(1000, 1);
  // tone takes steps where toneTicks takes ticks; frequency 0 is recorded like other requests.
  m.tone(0, 25);
  ASSERT_EQ(session.tones().size(), 3u);
  EXPECT_EQ(session.tones()[0].steps, 1);
  EXPECT_EQ(session.tones()[1].steps, 22);
  EXPECT_EQ(session.tones()[1].start, session.tones()[0].start + session.tones()[0].duration);
  EXPECT_EQ(session.tones()[2].frequency, 0);
}

TEST(ToneQueue, ForegroundRequestsWaitForTheQueuedTones) {
  testing::Session session;
  Machine& m = session.machine();
  const Micros start = m.now();
  m.tone(1000, 22);  // queued at once; the queue was empty
  EXPECT_EQ(m.now(), start);
  m.tone(1500, 22);  // waits for the first tone
  EXPECT_EQ(m.now(), start + StepsToMicros(22));
  m.tones().setMode(ToneQueue::Mode::Background);
  m.tone(600, 22);  // background: returns at once, queued after the second
  EXPECT_EQ(m.now(), start + StepsToMicros(22));
  EXPECT_EQ(session.tones()[2].start, start + 2 * StepsToMicros(22));
}

}  // namespace
}  // namespace drelk::pc
