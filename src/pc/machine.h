#pragma once
// The machine that stands in for the PC: video memory, console, keyboard, timer tick and tone
// queue, all reached through one Host. The program holds one Machine for its whole run.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pc/console.h"
#include "pc/host.h"
#include "pc/input.h"
#include "pc/key.h"
#include "pc/tone_queue.h"
#include "pc/video_memory.h"

namespace drelk::pc {

class Machine {
 public:
  explicit Machine(Host& host);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  VideoMemory& video() { return video_; }
  const VideoMemory& video() const { return video_; }
  Console& console() { return console_; }
  const Console& console() const { return console_; }
  ToneQueue& tones() { return tones_; }
  Host& host() { return host_; }

  // Host time in microseconds.
  Micros now() { return host_.now(); }
  // The timer tick counted since the machine's clock origin, never wrapping.
  std::int64_t elapsedTicks();
  // The BIOS tick count: ticks since midnight, 0 .. 1573039.
  std::uint32_t tickCount();
  // Seconds since midnight, advancing once per tick (as the time-of-day function gives it).
  double timeOfDay();

  // Presents the screen and blocks until the given tick (elapsedTicks()) has begun.
  void sleepUntilTick(std::int64_t tick);
  // Presents the screen and blocks until host time t.
  void sleepUntil(Micros t);
  // The key fetch below takes F12 (kSaveKey) for itself and turns a click into the key of the
  // target it hits; a click on no target is dropped without a sound.
  // Presents the screen and blocks until a key arrives.
  Key waitKey();
  // Presents the screen and returns a waiting key, or nullopt without waiting.
  std::optional<Key> pollKey();
  // Presents the screen and waits for a key until host time t.
  std::optional<Key> waitKeyUntil(Micros t);

  // Sends a tone (frequency 0 is a rest) of a number of 1/22-tick steps to the tone queue; in
  // foreground mode the call returns once the tones queued before it have played.
  void tone(int frequency, int steps);
  // The same with a duration in (possibly fractional) ticks, rounded to the nearest step.
  void toneTicks(int frequency, double ticks);

  // Rings the host's bell for the error beep, unless a sound device already makes it heard.
  void bell() {
    if (bellEnabled_ && !tones_.audible()) host_.bell();
  }
  void setBellEnabled(bool enabled) { bellEnabled_ = enabled; }

  // What F12 does wherever the program waits for a key (saving the screen); no routine sees the
  // key then. Without an action F12 is a key like any other.
  void onSaveKey(std::function<void()> action) { saveAction_ = std::move(action); }
  // Replaces the click targets of the routine that waits and returns the ones before (ClickScope
  // does both for a block).
  std::vector<ClickTarget> swapClickTargets(std::vector<ClickTarget> targets);

  // Runs task once, as soon as the first frame has been shown (work that must not delay it, such
  // as opening a sound device). An empty task cancels one that has not run.
  void afterFirstFrame(std::function<void()> task) { afterFirstFrame_ = std::move(task); }
  // Shows a message a user must see while the program runs (UTF-8) on the bottom rows, over the
  // screen, from the next frame for the given time; video memory is not touched, so the program's
  // cells show again when it ends. A later notice replaces the one showing.
  void showNotice(std::string text, Micros duration = kNoticeTime);
  static constexpr Micros kNoticeTime = 5'000'000;

 private:
  // The screen as shown: video memory, with the notice over it while one shows.
  Frame frame();
  // The end of what waits until t: sooner when a notice is to be taken away first.
  Micros untilNoticeEnds(Micros t) const { return notice_.empty() ? t : std::min(t, noticeUntil_); }
  // A key until host time deadline (nullopt when it passes), after F12 and clicks are dealt with.
  std::optional<Key> fetchKey(Micros deadline);
  // Shows the frame and runs the after-first-frame task, if one waits.
  void runAfterFirstFrame();
  // The host time shifted so that tick 0 began at the last midnight before the run.
  Micros clockTime();

  Host& host_;
  VideoMemory video_;
  Console console_{video_};
  ToneQueue tones_;
  Micros originTimeOfDay_;  // time of day at host time 0
  bool bellEnabled_ = true;
  std::function<void()> afterFirstFrame_;
  std::function<void()> saveAction_;
  std::vector<ClickTarget> clickTargets_;
  std::string notice_;
  Micros noticeUntil_ = 0;
  VideoMemory shown_;  // video memory with the notice drawn over it
};

// The key that saves the screen.
inline constexpr Key kSaveKey = KeyNamed("F12");

// Declares the click targets of a routine for as long as the scope lives; the targets declared
// before come back when it ends. A routine that declares none (an input field) gets no clicks.
class ClickScope {
 public:
  ClickScope(Machine& machine, std::vector<ClickTarget> targets)
      : machine_(machine), previous_(machine.swapClickTargets(std::move(targets))) {}
  ~ClickScope() { machine_.swapClickTargets(std::move(previous_)); }
  ClickScope(const ClickScope&) = delete;
  ClickScope& operator=(const ClickScope&) = delete;

 private:
  Machine& machine_;
  std::vector<ClickTarget> previous_;
};

}  // namespace drelk::pc
