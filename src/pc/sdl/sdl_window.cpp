// The window's SDL side: the window, its pixel buffer (updated by rectangles, so a blinking cursor
// costs one cell's pixels) and its events, with the keys named as the PC keyboard's.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "pc/sdl/sdl_parts.h"
#include "pc/sdl/sdl_window_keys.h"

struct DrelkWindow {
  SDL_Window* window = nullptr;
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
bool Translate(const SDL_Event& event, DrelkWindowEvent* out) {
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

void WaitWindowEvent(DrelkWindow*, int timeoutMillis, DrelkWindowEvent* out) {
  *out = DrelkWindowEvent{};
  out->kind = DRELK_WINDOW_NOTHING;
  SDL_Event event;
  // The first event waits; those it does not hear of are passed over without waiting again.
  bool got = timeoutMillis == 0  ? SDL_PollEvent(&event) != 0
             : timeoutMillis < 0 ? SDL_WaitEvent(&event) != 0
                                 : SDL_WaitEventTimeout(&event, timeoutMillis) != 0;
  while (got) {
    if (Translate(event, out)) return;
    got = SDL_PollEvent(&event) != 0;
  }
}

void ToggleFullScreen(DrelkWindow* window) {
  const bool full = (SDL_GetWindowFlags(window->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void CloseWindow(DrelkWindow* window) {
  if (window == nullptr) return;
  SDL_StopTextInput();
  SDL_DestroyWindow(window->window);
  delete window;
  QuitVideo();
  SDL_TLSCleanup();
}

}  // namespace drelk::sdl
