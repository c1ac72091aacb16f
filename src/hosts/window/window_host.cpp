#include "hosts/window/window_host.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/common/real_clock.h"
#include "hosts/common/sdl_module_loader.h"
#include "hosts/fonts/console_fonts.h"
#include "hosts/frame/frame_renderer.h"
#include "hosts/window/sharp_scaler.h"
#include "hosts/window/window_icon.h"
#include "hosts/window/window_keys.h"
#include "hosts/window/window_signals.h"
#include "pc/blink.h"

namespace drelk::pc {
namespace {

constexpr const char* kTitle = "drelk \xE2\x80\x94 electronics calculator";

[[noreturn]] void CannotOpen(const std::string& why) { throw std::runtime_error("cannot open a window: " + why); }

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// A desktop to open the window on: X11's or Wayland's, or a video driver SDL was told to use.
bool DisplayNamed() { return Named("DISPLAY") || Named("WAYLAND_DISPLAY") || Named("SDL_VIDEODRIVER"); }

int EnvironmentNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return fallback;
  char* end = nullptr;
  const long n = std::strtol(value, &end, 10);
  return (*end == '\0' && n >= 0 && n <= 16) ? static_cast<int>(n) : fallback;
}

// The test seam of the window: switches that only tests set, in the environment, read here once.
struct WindowTestSwitches {
  std::optional<int> scale;  // DRELK_WINDOW_SCALE: the opening multiple (0 to 16), over the option
  bool still = false;        // DRELK_WINDOW_STILL=1: no cursor, blinking cells steady
  std::string keyLog;        // DRELK_WINDOW_KEY_LOG: a file that gets every key taken, by name, one a line
};

WindowTestSwitches ReadWindowTestSwitches() {
  WindowTestSwitches switches;
  if (const int scale = EnvironmentNumber("DRELK_WINDOW_SCALE", -1); scale >= 0) switches.scale = scale;
  switches.still = EnvironmentNumber("DRELK_WINDOW_STILL", 0) != 0;
  if (const char* log = std::getenv("DRELK_WINDOW_KEY_LOG"); log != nullptr) switches.keyLog = log;
  return switches;
}

bool AnyBlinking(const VideoMemory& video) {
  return std::any_of(video.cells().begin(), video.cells().end(),
                     [](std::uint16_t cell) { return (cell & 0x8000) != 0; });
}

class WindowHost final : public Host {
 public:
  WindowHost(const WindowOptions& options, const GlyphTable& glyphs, std::shared_ptr<const SdlModule> module);
  ~WindowHost() override;

  Micros now() override { return MonotonicMicros() - start_; }
  Micros timeOfDayAtZero() override { return timeOfDayAtZero_; }
  std::optional<Input> waitInput(const Frame& frame, Micros deadline) override;
  void sleepUntil(const Frame& frame, Micros deadline) override;

 private:
  const DrelkSdlModule& sdl() const { return module_->table(); }
  void present(const Frame& frame);
  // Draws what changed: the cells, the cursor, the blink phase, the window's size.
  void draw();
  // Sleeps until an event, the next blink change or the deadline, and handles what arrived.
  void pump(Micros deadline);
  void handle(const DrelkWindowEvent& event);
  void handleKey(const DrelkWindowEvent& event);
  void click(int x, int y, Button button);
  void take(Input input);

  WindowOptions options_;
  std::shared_ptr<const SdlModule> module_;  // held for the window's lifetime
  Micros start_;
  Micros timeOfDayAtZero_;
  FrameRenderer renderer_;
  VideoMemory video_;
  CursorState cursor_;
  bool blinking_ = false;     // some cell has the blink attribute
  bool pictureStale_ = true;  // the whole window must be drawn again (new size, exposed)
  std::deque<Input> inputs_;
  std::atomic<DrelkWindow*> window_ = nullptr;  // also read by the signals' waker
  std::optional<SharpScaler> scaler_;           // for the window's present size; none until it is known
  Size scaledFor_;
  std::FILE* keyLog_ = nullptr;  // WindowTestSwitches::keyLog
  std::optional<WindowSignals> signals_;
};

// The scale the window opens at, for the desktop's usable area; user points at the aspect.
int ChooseScale(int usableWidth, int usableHeight, void* user) {
  return OpeningScale(*static_cast<const Aspect*>(user), {usableWidth, usableHeight});
}

WindowHost::WindowHost(const WindowOptions& options, const GlyphTable& glyphs, std::shared_ptr<const SdlModule> module)
    : options_(options),
      module_(std::move(module)),
      start_(MonotonicMicros()),
      timeOfDayAtZero_(LocalTimeOfDay()),
      renderer_(glyphs) {
  const WindowTestSwitches test = ReadWindowTestSwitches();
  if (test.scale) options_.scale = *test.scale;
  options_.still = options_.still || test.still;

  const Size shown = ShownSize(options_.aspect);
  const std::vector<RgbaPixel> icon = IconPixels(glyphs);
  char error[256] = "";
  const DrelkWindowRequest request{.title = kTitle,
                                   .width = shown.width,
                                   .height = shown.height,
                                   .scale = options_.scale,
                                   .chooseScale = &ChooseScale,
                                   .user = &options_.aspect,
                                   .minWidth = shown.width / 4,
                                   .minHeight = shown.height / 4,
                                   .icon = icon.data(),
                                   .iconSize = kIconSize,
                                   .error = error,
                                   .errorSize = sizeof error};
  // The signals first: one that comes once the window shows ends the run as it should.
  signals_.emplace([this] {
    if (DrelkWindow* window = window_) sdl().wakeWindow(window);
  });
  window_ = sdl().openWindow(&request);
  if (window_ == nullptr) CannotOpen(error[0] != '\0' ? error : "SDL gave no reason");
  if (!test.keyLog.empty()) keyLog_ = std::fopen(test.keyLog.c_str(), "w");
}

WindowHost::~WindowHost() {
  signals_.reset();
  if (keyLog_ != nullptr) std::fclose(keyLog_);
  sdl().closeWindow(window_);
}

void WindowHost::present(const Frame& frame) {
  if (!(frame.video == video_)) {
    video_ = frame.video;
    blinking_ = AnyBlinking(video_);
  }
  cursor_ = frame.cursor;
  draw();
}

void WindowHost::draw() {
  FrameLook look{.mono = options_.mono};
  if (!options_.still) {
    const BlinkPhase phase = BlinkPhaseAt(now());
    look.blinkOn = phase.blinkOn;
    look.cursorOn = phase.cursorOn;
  }
  const bool changed = renderer_.render(video_, cursor_, look);
  if (!changed && !pictureStale_) return;
  DrelkWindowPixels out{};
  if (sdl().windowPixels(window_, &out) == 0) return;
  const PixelLayout layout{out.redShift, out.greenShift, out.blueShift, out.opaque};
  if (pictureStale_ || Size{out.width, out.height} != scaledFor_) {
    pictureStale_ = false;
    scaledFor_ = {out.width, out.height};
    scaler_.emplace(PlaceFrame(options_.aspect, scaledFor_));
    for (int y = 0; y < out.height; ++y) {
      std::uint32_t* row = out.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.pitch);
      std::fill(row, row + out.width, out.opaque);  // black
    }
    scaler_->scale(renderer_.pixels(), {0, 0, kFrameWidth, kFrameHeight}, layout, out.pixels, out.pitch);
    sdl().showWindowPixels(window_, nullptr, 0);
    return;
  }
  const PixelRect area = scaler_->scale(renderer_.pixels(), renderer_.changed(), layout, out.pixels, out.pitch);
  const DrelkWindowRect rect{area.x, area.y, area.width, area.height};
  if (!area.empty()) sdl().showWindowPixels(window_, &rect, 1);
}

void WindowHost::pump(Micros deadline) {
  const bool watch = !options_.still;
  const Micros change = NextBlinkChange(now(), watch && cursor_.visible, watch && blinking_);
  const Micros until = std::min(deadline, change);
  const Micros remaining = until == kForever ? kForever : until - now();
  int millis = 0;
  if (remaining == kForever) {
    millis = -1;
  } else if (remaining > 0) {
    // Whole milliseconds rounded up: a wait never ends before its time, so it never spins.
    millis = static_cast<int>(std::min<Micros>((remaining + 999) / 1000, 1'000'000'000));
  }
  DrelkWindowEvent event{};
  if (signals_->ending() == 0) sdl().waitWindowEvent(window_, millis, &event);
  while (event.kind != DRELK_WINDOW_NOTHING) {
    handle(event);
    sdl().waitWindowEvent(window_, 0, &event);
  }
  if (const int sig = signals_->ending()) throw ProgramExit{128 + sig};
  draw();
}

void WindowHost::handle(const DrelkWindowEvent& event) {
  switch (event.kind) {
    case DRELK_WINDOW_CLOSE:
      throw ProgramExit{0};
    case DRELK_WINDOW_GONE:
      throw ProgramExit{1, "the display went away"};
    case DRELK_WINDOW_WAKE:
      break;
    case DRELK_WINDOW_REDRAW:
      pictureStale_ = true;
      break;
    case DRELK_WINDOW_KEY:
      handleKey(event);
      break;
    case DRELK_WINDOW_TEXT:
      for (const Key key : KeysFromText(event.text)) take(key);
      break;
    case DRELK_WINDOW_CLICK:
      click(event.x, event.y, Button::Left);
      break;
    case DRELK_WINDOW_WHEEL:
      click(event.x, event.y, event.wheel > 0 ? Button::WheelUp : Button::WheelDown);
      break;
    case DRELK_WINDOW_NOTHING:
      break;
  }
}

void WindowHost::handleKey(const DrelkWindowEvent& event) {
  const std::string_view plain = event.key;
  const KeyModifiers modifiers{.shift = event.shift != 0, .ctrl = event.ctrl != 0, .alt = event.alt != 0};
  if (plain == "Enter" && modifiers.alt) {
    if (event.repeat != 0) return;  // held down: one toggle
    sdl().toggleFullScreen(window_);
    pictureStale_ = true;
    return;
  }
  const auto key = KeyWithModifiers(plain, modifiers);
  if (!key) return;
  if (*key == keys::CtrlC) throw ProgramExit{130};
  take(*key);
}

// A press on the frame is a click on the cell under it; the black around the frame is no cell.
void WindowHost::click(int x, int y, Button button) {
  if (!scaler_) return;
  if (auto cell = CellAt(PlaceFrame(options_.aspect, scaledFor_), x, y)) {
    cell->button = button;
    take(*cell);
  }
}

void WindowHost::take(Input input) {
  inputs_.push_back(input);
  if (keyLog_ == nullptr) return;
  if (const Key* key = std::get_if<Key>(&input)) {
    std::fprintf(keyLog_, "%s\n", KeyName(*key).c_str());
  } else {
    const Click& c = std::get<Click>(input);
    const char* name = c.button == Button::Left ? "Click" : c.button == Button::WheelUp ? "WheelUp" : "WheelDown";
    std::fprintf(keyLog_, "{%s %d %d}\n", name, c.row, c.column);
  }
  std::fflush(keyLog_);
}

std::optional<Input> WindowHost::waitInput(const Frame& frame, Micros deadline) {
  const WindowSignals::Waiting waiting(*signals_);
  present(frame);
  bool polled = false;
  for (;;) {
    if (!inputs_.empty()) {
      const Input input = inputs_.front();
      inputs_.pop_front();
      return input;
    }
    if (polled && now() >= deadline) return std::nullopt;
    pump(deadline);
    polled = true;
  }
}

void WindowHost::sleepUntil(const Frame& frame, Micros deadline) {
  const WindowSignals::Waiting waiting(*signals_);
  present(frame);
  while (now() < deadline) pump(deadline);
}

}  // namespace

base::Result<std::unique_ptr<Host>> MakeWindowHost(const WindowOptions& options) {
  // Everything the window lacks is named at once, each with the way to get it, so that one try
  // tells what to do (a terminal-only install lacks both the module and the fonts).
  std::string lacking;
  const auto lack = [&lacking](const char* what) { lacking += (lacking.empty() ? "" : "; ") + std::string(what); };
  if (!DisplayNamed()) lack("no display: set DISPLAY or run in a terminal");
  auto module = LoadSdlModule();
  if (module == nullptr) lack("the SDL module drelk-sdl.so is missing or broken (install drelk-sdl)");
  const auto glyphs = ConsoleGlyphs();
  if (!glyphs) lack("no VGA console font (install console-setup-linux)");
  try {
    if (!lacking.empty()) CannotOpen(lacking);
    return std::make_unique<WindowHost>(options, **glyphs, std::move(module));
  } catch (const std::exception& e) {
    return base::Failure{.message = e.what(), .status = 2};
  }
}

}  // namespace drelk::pc
