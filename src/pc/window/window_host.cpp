/*
 * Runs the program in an SDL window. waitKey and sleepUntil store the frame, draw it and loop over
 * pump, which sleeps until an event, a blink change or the deadline, queues the keys that arrived
 * and draws again. Drawing goes from the cells through the renderer's pixels and the scaler into
 * the window's surface, and usually touches just the part that changed. Closing the window or
 * pressing Ctrl+C throws ProgramExit out of the wait.
 */
#include "pc/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/blink.h"
#include "pc/fonts/console_fonts.h"
#include "pc/frame_renderer.h"
#include "pc/real_clock.h"
#include "pc/window/sharp_scaler.h"
#include "pc/window/window_icon.h"
#include "pc/window/window_keys.h"

namespace drelk::pc {
namespace {

constexpr const char* kTitle = "drelk \xE2\x80\x94 electronics calculator";

[[noreturn]] void CannotOpen(const std::string& why) { throw std::runtime_error("cannot open a window: " + why); }

// Accepts a whole decimal number from 0 to 16; "20", "3x" or an empty value gives the fallback.
int EnvironmentNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return fallback;
  char* end = nullptr;
  const long n = std::strtol(value, &end, 10);
  return (*end == '\0' && n >= 0 && n <= 16) ? static_cast<int>(n) : fallback;
}

// Bit 15 of a cell is the top bit of its attribute byte, the +128 that means blink.
bool AnyBlinking(const VideoMemory& video) {
  return std::any_of(video.cells().begin(), video.cells().end(),
                     [](std::uint16_t cell) { return (cell & 0x8000) != 0; });
}

class WindowHost final : public Host {
 public:
  WindowHost(const WindowOptions& options, const GlyphTable& glyphs);
  ~WindowHost() override;

  Micros now() override { return MonotonicMicros() - start_; }
  Micros timeOfDayAtZero() override { return timeOfDayAtZero_; }
  std::optional<Key> waitKey(const Frame& frame, Micros deadline) override;
  void sleepUntil(const Frame& frame, Micros deadline) override;

 private:
  void present(const Frame& frame);
  // Draws what changed: the cells, the cursor, the blink phase, the window's size.
  void draw();
  // Sleeps until an event, the next blink change or the deadline, and handles what arrived.
  void pump(Micros deadline);
  void handle(const SDL_Event& event);
  void handleKeyDown(const SDL_KeyboardEvent& key);
  void dropTextOfKey();
  void toggleFullScreen();
  void take(Key key);

  WindowOptions options_;
  Micros start_;
  Micros timeOfDayAtZero_;
  FrameRenderer renderer_;
  // The frame shown last. present compares against it, so blinking_ is worked out again only when
  // cells differ; both start out blank and agree.
  VideoMemory video_;
  CursorState cursor_;
  bool blinking_ = false;     // some cell has the blink attribute
  // Cleared in draw only once a usable surface is at hand, so a failed attempt is made again.
  bool pictureStale_ = true;  // the whole window must be drawn again (new size, exposed)
  std::deque<Key> keys_;
  SDL_Window* window_ = nullptr;
  std::optional<SharpScaler> scaler_;  // for the window's present size; none until it is known
  Size scaledFor_;
  std::FILE* keyLog_ = nullptr;  // every key taken, by name, one a line (DRELK_WINDOW_KEY_LOG, for tests)
};

WindowHost::WindowHost(const WindowOptions& options, const GlyphTable& glyphs)
    : options_(options), start_(MonotonicMicros()), timeOfDayAtZero_(LocalTimeOfDay()), renderer_(glyphs) {
  // The environment overrides the option for the scale, but can only switch still on, not off.
  options_.scale = EnvironmentNumber("DRELK_WINDOW_SCALE", options_.scale);
  options_.still = options_.still || EnvironmentNumber("DRELK_WINDOW_STILL", 0) != 0;
  if (const char* log = std::getenv("DRELK_WINDOW_KEY_LOG"); log != nullptr && *log != '\0')
    keyLog_ = std::fopen(log, "w");

  // The window's own pixel buffer, updated by rectangles: a blinking cursor costs one cell's pixels.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the starting terminal ends drelk as usual
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Only drivers that show a window on a desktop: SDL would fall back on one that draws nowhere.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
    // The hints must be set before SDL_InitSubSystem, which picks the driver. With both displays
    // present x11 is tried first; with neither, x11 alone. A driver chosen by the user in
    // SDL_VIDEODRIVER is left alone.
    const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr, x11 = std::getenv("DISPLAY") != nullptr;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && x11 ? "x11,wayland" : wayland ? "wayland" : "x11");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) CannotOpen(SDL_GetError());

  const Size shown = ShownSize(options_.aspect);
  int scale = options_.scale;
  // 0 means choose: the scale that suits the usable area of the first display, or 1 if SDL cannot
  // tell.
  if (scale == 0) {
    SDL_Rect usable{};
    scale = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? OpeningScale(options_.aspect, {usable.w, usable.h}) : 1;
  }
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, shown.width * scale,
                             shown.height * scale, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    // Copied first, as the text belongs to SDL. The destructor does not run for a constructor that
    // throws, so the video subsystem is shut down here.
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    CannotOpen(why);
  }
  SDL_SetWindowMinimumSize(window_, shown.width / 4, shown.height / 4);
  // The surface only borrows these pixels, so icon has to outlive SDL_FreeSurface.
  std::vector<RgbaPixel> icon = IconPixels(glyphs);
  if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), kIconSize, kIconSize, 32, kIconSize * 4,
                                                                SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }
  // Turns on the SDL_TEXTINPUT events from which handle gets typed characters.
  SDL_StartTextInput();
}

WindowHost::~WindowHost() {
  if (keyLog_ != nullptr) std::fclose(keyLog_);
  SDL_StopTextInput();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
  // With still set, the look keeps its default phases and the clock is not consulted.
  if (!options_.still) {
    const BlinkPhase phase = BlinkPhaseAt(now());
    look.blinkOn = phase.blinkOn;
    look.cursorOn = phase.cursorOn;
  }
  // Rendered even when the window is stale, so that the full redraw below uses current pixels.
  const bool changed = renderer_.render(video_, cursor_, look);
  if (!changed && !pictureStale_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
  const PixelLayout layout{surface->format->Rshift, surface->format->Gshift, surface->format->Bshift,
                           surface->format->Amask};
  auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
  // SDL gives the pitch in bytes; the scaler counts 4-byte pixels, so 2560 becomes 640.
  const int pitch = surface->pitch / 4;
  // The size is compared as well, so a new surface is noticed even without a window event.
  if (pictureStale_ || Size{surface->w, surface->h} != scaledFor_) {
    pictureStale_ = false;
    scaledFor_ = {surface->w, surface->h};
    scaler_.emplace(PlaceFrame(options_.aspect, {surface->w, surface->h}));
    // The scaler writes only the placed picture; the black shows in the margins around it.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    scaler_->scale(renderer_.pixels(), {0, 0, kFrameWidth, kFrameHeight}, layout, pixels, pitch);
    SDL_UpdateWindowSurface(window_);
    return;
  }
  // Only the changed part is scaled again, and area is the window rectangle it landed on.
  const PixelRect area = scaler_->scale(renderer_.pixels(), renderer_.changed(), layout, pixels, pitch);
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  if (!area.empty()) SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}

void WindowHost::pump(Micros deadline) {
  const bool watch = !options_.still;
  const Micros change = NextBlinkChange(now(), watch && cursor_.visible, watch && blinking_);
  const Micros until = std::min(deadline, change);
  // kForever is kept as it is rather than reduced by the time, so that the test below recognises
  // it.
  const Micros remaining = until == kForever ? kForever : until - now();
  SDL_Event event;
  bool got = false;
  if (remaining <= 0) {
    got = SDL_PollEvent(&event) != 0;
  } else if (remaining == kForever) {
    got = SDL_WaitEvent(&event) != 0;
  } else {
    // Whole milliseconds rounded up: a wait never ends before its time, so it never spins.
    const Micros ms = std::min<Micros>((remaining + 999) / 1000, 1'000'000'000);
    got = SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0;
  }
  if (got) {
    // Everything queued is handled before the one draw below, so a burst of resize events costs a
    // single redraw.
    handle(event);
    while (SDL_PollEvent(&event) != 0) handle(event);
  }
  draw();
}

void WindowHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramExit{0};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw ProgramExit{0};
      pictureStale_ = true;  // resized, exposed, shown: draw it all again
      break;
    case SDL_KEYDOWN:
      handleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      // One text event can carry several characters, hence several keys.
      for (const Key key : KeysFromText(event.text.text)) take(key);
      break;
    default:
      break;
  }
}

void WindowHost::handleKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  const auto mod = key.keysym.mod;
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0) {
    // Repeats are ignored, or holding Alt+Enter would flip the window back and forth. The program
    // never sees this Enter.
    if (key.repeat == 0) toggleFullScreen();
    dropTextOfKey();
    return;
  }
  // 130 is what a shell reports for SIGINT, as in the terminal host. Ctrl with Alt is let through,
  // since AltGr can arrive that way.
  if (sym == SDLK_c && (mod & KMOD_CTRL) != 0 && (mod & KMOD_ALT) == 0) throw ProgramExit{130};
  // A key without a match here is not lost: if it types text, its SDL_TEXTINPUT event delivers it.
  if (const auto pc = KeyFromSdl(sym, key.keysym.scancode, mod)) {
    take(*pc);
    dropTextOfKey();
  }
}

void WindowHost::take(Key key) {
  keys_.push_back(key);
  if (keyLog_ != nullptr) {
    std::fprintf(keyLog_, "%s\n", KeyName(key).c_str());
    // Flushed for each key, so a reader of the log sees it at once.
    std::fflush(keyLog_);
  }
}

// A key taken from its key event may also type text (Alt+A types "a" on some systems): the text
// event that follows it at once belongs to it and is dropped.
void WindowHost::dropTextOfKey() {
  // Brings the waiting system events into the queue. Only the very next event is looked at, so
  // text that follows some other event stays and is delivered.
  SDL_PumpEvents();
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT)
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
}

void WindowHost::toggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  pictureStale_ = true;
}

std::optional<Key> WindowHost::waitKey(const Frame& frame, Micros deadline) {
  present(frame);
  bool polled = false;
  for (;;) {
    if (!keys_.empty()) {
      const Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    // As the test follows at least one pump, a deadline already past still polls for a key.
    if (polled && now() >= deadline) return std::nullopt;
    pump(deadline);
    polled = true;
  }
}

// Keys pressed meanwhile stay in keys_ for the next waitKey.
void WindowHost::sleepUntil(const Frame& frame, Micros deadline) {
  present(frame);
  while (now() < deadline) pump(deadline);
}

}  // namespace

std::unique_ptr<Host> MakeWindowHost(const WindowOptions& options) {
  const GlyphTable* glyphs = ConsoleGlyphs();
  // Checked before the host is built, so without a font SDL is not started at all.
  if (glyphs == nullptr) CannotOpen("no VGA console font (install console-setup-linux)");
  return std::make_unique<WindowHost>(options, *glyphs);
}

}  // namespace drelk::pc
