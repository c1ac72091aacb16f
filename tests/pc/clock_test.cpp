#include "pc/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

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

// A host whose sleeps end late, as a real clock's do on a busy machine; it notes when each tone
// reaches the queue's sinks.
class LateWakingHost : public Host, public ToneSink {
 public:
  static constexpr Micros kLate = 700;
  Micros now() override { return now_; }
  Micros timeOfDayAtZero() override { return 0; }
  std::optional<Input> waitInput(const Frame&, Micros) override { return std::nullopt; }
  void sleepUntil(const Frame&, Micros deadline) override { now_ = std::max(now_, deadline + kLate); }
  void play(const Tone& tone) override { arrivals.push_back({now_, tone}); }

  std::vector<std::pair<Micros, Tone>> arrivals;  // when each tone reached the sink, and the tone

 private:
  Micros now_ = 0;
};

TEST(ToneQueue, AForegroundRequestIsQueuedAtOnceAndBeginsWhereTheQueuedTonesEnd) {
  LateWakingHost host;
  Machine m(host);
  m.tones().addSink(&host);
  for (const int frequency : {1000, 1500, 600}) m.tone(frequency, 22);
  ASSERT_EQ(host.arrivals.size(), 3u);
  const Micros length = StepsToMicros(22);
  for (std::size_t k = 0; k < 3; ++k) {
    const auto& [arrival, tone] = host.arrivals[k];
    // The tones follow each other exactly, however late the waits between the requests ended.
    EXPECT_EQ(tone.start, static_cast<Micros>(k) * length) << k;
    // Each request reached the sinks when it was made: while the tone before it still sounded.
    if (k > 0) {
      EXPECT_LT(arrival, host.arrivals[k - 1].second.start + length) << k;
    }
  }
  // The last request returned once the tones before it had played (and the wait ended late).
  EXPECT_EQ(m.now(), 2 * length + LateWakingHost::kLate);
  m.tones().removeSink(&host);
}

}  // namespace
}  // namespace drelk::pc
