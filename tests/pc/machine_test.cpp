// The machine's one-shot task after the first frame: the sound device opens there, so that the
// first frame never waits for it. A notice shows over the bottom rows for its time and leaves the
// program's cells as they were.
#include "pc/machine.h"

#include <gtest/gtest.h>

#include "hosts/headless/headless_host.h"
#include "pc/notice_overlay.h"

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

// The bottom rows' text of a frame, trailing blanks dropped.
std::string Row(const VideoMemory& video, int row) {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += static_cast<char>(video.characterAt(row, column));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(Machine, ANoticeShowsOverTheBottomRowsForItsTimeAndLeavesTheCellsBelow) {
  HeadlessHost host("{Wait 200}x");  // a key some eleven seconds later
  struct Shown {
    Micros at;
    std::string row24, row25;
  };
  std::vector<Shown> shown;
  host.onPresent([&](const Frame& frame, Micros at) {
    shown.push_back({at, Row(frame.video, 24), Row(frame.video, 25)});
  });
  Machine machine(host);
  for (int column = 1; column <= kColumns; ++column) {
    machine.video().write(VideoMemory::Offset(25, column), MakeCell('=', 0x1E));
  }
  const VideoMemory before = machine.video();
  const Micros start = host.now();
  machine.showNotice("drelk: F12 could not save the screen: cannot write /tmp/x: Permission denied");
  // A wait for a key that comes late: the notice first, then the screen without it at its end.
  EXPECT_EQ(machine.waitKey(), Key::Char('x'));
  EXPECT_EQ(machine.video(), before);
  const std::string notice = "drelk: F12 could not save the screen: cannot write /tmp/x: Permission denied";
  const Micros end = start + Machine::kNoticeTime;
  bool shownAtItsEnd = false;
  for (const Shown& frame : shown) {
    SCOPED_TRACE(frame.at);
    EXPECT_EQ(frame.row25, frame.at < end ? notice : std::string(80, '='));
    EXPECT_EQ(frame.row24, std::string(80, '\0'));  // untouched: the notice takes one row
    shownAtItsEnd = shownAtItsEnd || frame.at == end;
  }
  EXPECT_EQ(shown.front().at, start);
  EXPECT_TRUE(shownAtItsEnd);  // the wait for the key woke to take the notice away
}

TEST(NoticeOverlay, ALongNoticeTakesTheRowsItNeedsAndIsCutAfterThree) {
  const struct {
    std::size_t length;
    int rows;
  } cases[] = {{1, 1}, {80, 1}, {81, 2}, {240, 3}, {500, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    VideoMemory video;
    DrawNotice(video, std::string(c.length, 'x'));
    for (int row = 1; row <= kRows; ++row) {
      const bool covered = row > kRows - c.rows;
      EXPECT_EQ(video.at(row, 1) >> 8, covered ? 0x70 : 0) << row;
    }
    EXPECT_EQ(Row(video, 25).ends_with("..."), c.length > 240u);
  }
  VideoMemory video;
  DrawNotice(video, "Ω \u20ac");  // the code page's omega, and a euro sign it lacks
  EXPECT_EQ(Row(video, 25), "\xea ?");
}

}  // namespace
}  // namespace drelk::pc
