#pragma once
// The browser host: frames go into the page's canvas, keys come from the page's keydown events
// and clicks from its pointer presses on the canvas,
// and every wait sleeps on the browser's clock while the page goes on (the program's stack is
// put aside and resumed through Asyncify). The page's own script draws and plays the tones.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>

#include "hosts/frame/frame_renderer.h"
#include "hosts/web/browser_keys.h"
#include "pc/host.h"

namespace drelk::pc {

// Copies the bytes of the page's screen library `index` (0 LIB1AN.PSL, 1 LIB1BN.PSL) from `offset`
// on into `into`, as many as the library holds there; returns the library's whole length, or -1
// when the page has none (it could not be fetched, and the page has said so).
std::int64_t CopyPageLibrary(int index, std::int64_t offset, std::span<std::byte> into);

class WebHost : public Host {
 public:
  // mono: the monochrome adapter's look, as --mono gives the terminal and the window.
  explicit WebHost(bool mono = false);
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  Micros now() override;
  Micros timeOfDayAtZero() override { return timeOfDayAtZero_; }
  std::optional<Input> waitInput(const Frame& frame, Micros deadline) override;
  void sleepUntil(const Frame& frame, Micros deadline) override;

  // A keydown on the page: queues its PC key and returns it, or nullopt when the key is not the
  // program's (the page then leaves it to the browser).
  std::optional<Key> keyDown(const BrowserKeyEvent& event);
  // A left-button press on a cell of the screen (row 1..25, column 1..80, worked out by the page
  // from the canvas's scaling): queued as a click; false for a cell outside the screen.
  bool clickAt(Click cell);
  // The page's clock (performance.now(), milliseconds) at a host time.
  double pageMillis(Micros t) const { return originMillis_ + static_cast<double>(t) / 1000.0; }
  // Shows that the program has ended and blocks until a key asks for a new run; keys typed
  // before are dropped.
  void waitForRestart();

 private:
  // Hands the frame to the page when its pixels changed, blinking included.
  void present(const Frame& frame);
  // Sleeps until the deadline or a key, whichever comes first, waking for the blink changes;
  // forKey when the program waits for a key.
  void sleepOnce(const Frame& frame, Micros deadline, bool forKey);

  double originMillis_;
  Micros timeOfDayAtZero_;
  std::deque<Input> keys_;  // keys and clicks
  FrameRenderer renderer_;
  bool mono_ = false;
  bool presented_ = false;
};

}  // namespace drelk::pc
