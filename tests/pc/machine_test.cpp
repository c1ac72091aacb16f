// The machine's one-shot task after the first frame: the sound device opens there, so that the
// first frame never waits for it.
#include "pc/machine.h"

#include <gtest/gtest.h>

#include "pc/headless/headless_host.h"

namespace drelk::pc {
namespace {

TEST(Machine, TheAfterFirstFrameTaskRunsOnceWhenTheFirstFrameIsShown) {
  HeadlessHost host("ab");
  std::vector<VideoMemory> shown;
  host.onPresent([&](const Frame& frame, Micros) { shown.push_back(frame.video); });
  Machine machine(host);
  machine.video().write(0, MakeCell('X', 0x07));
  int runs = 0;
  std::size_t shownAtRun = 0;
  machine.afterFirstFrame([&] {
    ++runs;
    shownAtRun = shown.size();
  });
  machine.tone(1000, 1);  // a tone with nothing queued before it waits for nothing
  EXPECT_EQ(runs, 0);
  machine.waitKey();
  ASSERT_EQ(runs, 1);
  ASSERT_EQ(shownAtRun, 1u);  // the frame was on screen before the task ran
  EXPECT_EQ(shown[0].read(0), MakeCell('X', 0x07));
  machine.waitKey();
  EXPECT_EQ(runs, 1);
}

TEST(Machine, AnEmptyTaskCancelsOneThatHasNotRun) {
  HeadlessHost host("a");
  Machine machine(host);
  bool ran = false;
  machine.afterFirstFrame([&] { ran = true; });
  machine.afterFirstFrame(nullptr);
  machine.waitKey();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace drelk::pc
