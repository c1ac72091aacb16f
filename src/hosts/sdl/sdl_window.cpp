// The window's SDL side: the window, its pixel buffer (updated by rectangles, so a blinking cursor
// costs one cell's pixels) and its events, with the keys named as the PC keyboard's.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "hosts/sdl/sdl_parts.h"
#include "hosts/sdl/sdl_window_keys.h"

struct DrelkWindow {
  SDL_Window* window = nullptr;
  Uint32 wakeEvent = 0;        // pushed by WakeWindow where drelk waits through SDL
  int wakePipe[2] = {-1, -1};  // written by WakeWindow and the watch where it waits itself
  drelk::sdl::X11Watch watch;
};

namespace drelk::sdl {
namespace {

void SetError(const DrelkWindowRequest& request, const char* why) {
  if (request.error == nullptr || request.errorSize <= 0) return;
  std::strncpy(request.error, why, static_cast<std::size_t>(request.errorSize) - 1);
  request.error[request.errorSize - 1] = '\0';
}

void QuitVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  QuitSdlIfUnused();
}

// A key taken from its key event may also type text (Alt+A types "a" on some systems): the text
// event that follows it at once belongs to it and is dropped.
void DropTextOfKey() {
  SDL_PumpEvents();
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT)
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
}

// What drelk hears of an SDL event; false for one it does not hear of.
bool Translate(const DrelkWindow& window, const SDL_Event& event, DrelkWindowEvent* out) {
  if (event.type == window.wakeEvent) {
    out->kind = DRELK_WINDOW_WAKE;
    return true;
  }
  switch (event.type) {
    case SDL_QUIT:
      out->kind = DRELK_WINDOW_CLOSE;
      return true;
    case SDL_WINDOWEVENT:
      out->kind = event.window.event == SDL_WINDOWEVENT_CLOSE ? DRELK_WINDOW_CLOSE : DRELK_WINDOW_REDRAW;
      return true;
    case SDL_KEYDOWN: {
      const auto key = KeyOfSdlEvent(event.key.keysym.sym, event.key.keysym.scancode, event.key.keysym.mod);
      if (!key) return false;
      DropTextOfKey();
      out->kind = DRELK_WINDOW_KEY;
      const std::size_t length = std::min(key->plain.size(), sizeof out->key - 1);
      std::memcpy(out->key, key->plain.data(), length);
      out->key[length] = '\0';
      out->shift = key->shift;
      out->ctrl = key->ctrl;
      out->alt = key->alt;
      out->repeat = event.key.repeat != 0;
      return true;
    }
    case SDL_TEXTINPUT:
      out->kind = DRELK_WINDOW_TEXT;
      static_assert(sizeof out->text == sizeof event.text.text);
      std::memcpy(out->text, event.text.text, sizeof out->text);
      out->text[sizeof out->text - 1] = '\0';
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      out->kind = DRELK_WINDOW_CLICK;
      out->x = event.button.x;
      out->y = event.button.y;
      return true;
    case SDL_MOUSEWHEEL: {
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (notches == 0) return false;
      out->kind = DRELK_WINDOW_WHEEL;
      out->wheel = notches > 0 ? 1 : -1;
      SDL_GetMouseState(&out->x, &out->y);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

DrelkWindow* OpenWindow(const DrelkWindowRequest* request) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the starting terminal ends drelk as usual
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Only drivers that show a window on a desktop: SDL would fall back on one that draws nowhere.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
    const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr, x11 = std::getenv("DISPLAY") != nullptr;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && x11 ? "x11,wayland" : wayland ? "wayland" : "x11");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(*request, SDL_GetError());
    QuitSdlIfUnused();
    SDL_TLSCleanup();
    return nullptr;
  }
  int scale = request->scale;
  if (scale == 0) {
    SDL_Rect usable{};
    scale = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? request->chooseScale(usable.w, usable.h, request->user) : 1;
  }
  auto* window = new (std::nothrow) DrelkWindow;
  if (window != nullptr)
    window->window = SDL_CreateWindow(request->title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      request->width * scale, request->height * scale, SDL_WINDOW_RESIZABLE);
  if (window == nullptr || window->window == nullptr) {
    SetError(*request, window == nullptr ? "out of memory" : SDL_GetError());
    delete window;
    QuitVideo();
    SDL_TLSCleanup();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window->window, request->minWidth, request->minHeight);
  if (request->icon != nullptr) {
    // SDL only reads the pixels while it makes the icon.
    if (SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(request->icon), request->iconSize,
                                               request->iconSize, 32, request->iconSize * 4, SDL_PIXELFORMAT_RGBA32)) {
      SDL_SetWindowIcon(window->window, surface);
      SDL_FreeSurface(surface);
    }
  }
  SDL_StartTextInput();
  const Uint32 wake = SDL_RegisterEvents(1);
  if (wake != static_cast<Uint32>(-1)) window->wakeEvent = wake;
  if (pipe2(window->wakePipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    window->watch.wakeFd = window->wakePipe[1];
    WatchX11(window->window, &window->watch);
  }
  return window;
}

int WindowPixels(DrelkWindow* window, DrelkWindowPixels* out) {
  SDL_Surface* surface = SDL_GetWindowSurface(window->window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return 0;
  *out = {static_cast<uint32_t*>(surface->pixels),
          surface->w,
          surface->h,
          surface->pitch / 4,
          surface->format->Rshift,
          surface->format->Gshift,
          surface->format->Bshift,
          surface->format->Amask};
  return 1;
}

void ShowWindowPixels(DrelkWindow* window, const DrelkWindowRect* rects, int count) {
  if (count == 0) {
    SDL_UpdateWindowSurface(window->window);
    return;
  }
  static_assert(sizeof(SDL_Rect) == sizeof(DrelkWindowRect));
  SDL_UpdateWindowSurfaceRects(window->window, reinterpret_cast<const SDL_Rect*>(rects), count);
}

// The wait on the display's socket and the wake pipe: SDL's own wait would be woken over a second
// connection to the display, whose loss Xlib answers with exit().
bool WaitOnX11(DrelkWindow* window, int timeoutMillis) {
  pollfd fds[2] = {{window->watch.connection, POLLIN, 0}, {window->wakePipe[0], POLLIN, 0}};
  poll(fds, 2, timeoutMillis);
  char bytes[64];
  bool woken = false;
  while (read(window->wakePipe[0], bytes, sizeof bytes) > 0) woken = true;
  return woken;
}

void WaitWindowEvent(DrelkWindow* window, int timeoutMillis, DrelkWindowEvent* out) {
  *out = DrelkWindowEvent{};
  out->kind = DRELK_WINDOW_NOTHING;
  const auto gone = [&] {
    if (!window->watch.displayGone && !window->watch.windowGone) return false;
    out->kind = window->watch.displayGone ? DRELK_WINDOW_GONE : DRELK_WINDOW_CLOSE;
    return true;
  };
  if (gone()) return;
  SDL_Event event;
  bool woken = false;
  bool got = false;
  if (window->watch.connection >= 0) {
    // What is queued first; then the wait, once.
    got = SDL_PollEvent(&event) != 0;
    if (!got && timeoutMillis != 0 && !gone()) {
      woken = WaitOnX11(window, timeoutMillis);
      got = SDL_PollEvent(&event) != 0;
    }
  } else {
    got = timeoutMillis == 0  ? SDL_PollEvent(&event) != 0
          : timeoutMillis < 0 ? SDL_WaitEvent(&event) != 0
                              : SDL_WaitEventTimeout(&event, timeoutMillis) != 0;
  }
  // Those it does not hear of are passed over without waiting again.
  while (got) {
    if (Translate(*window, event, out)) return;
    got = SDL_PollEvent(&event) != 0;
  }
  if (gone()) return;
  if (woken) out->kind = DRELK_WINDOW_WAKE;
}

void ToggleFullScreen(DrelkWindow* window) {
  const bool full = (SDL_GetWindowFlags(window->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WakeWindow(DrelkWindow* window) {
  if (window->watch.connection >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(window->wakePipe[1], &byte, 1);
    return;
  }
  SDL_Event event{};
  event.type = window->wakeEvent;
  if (event.type != 0) SDL_PushEvent(&event);
}

void ClosePipe(DrelkWindow* window) {
  for (int& fd : window->wakePipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void CloseWindow(DrelkWindow* window) {
  if (window == nullptr) return;
  if (window->watch.displayGone || window->watch.windowGone) {
    // Xlib takes no more requests, or the window is gone already: SDL would wait for its end for
    // ever, or its closing displays would meet Xlib's own error handler, which exits. The window
    // and SDL's video are left to the program's end.
    UnwatchX11();
    ClosePipe(window);
    delete window;
    return;
  }
  SDL_StopTextInput();
  SDL_DestroyWindow(window->window);
  QuitVideo();
  UnwatchX11();
  ClosePipe(window);
  delete window;
  SDL_TLSCleanup();
}

}  // namespace drelk::sdl
