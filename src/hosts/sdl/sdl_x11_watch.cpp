// Xlib ends a program whose display went away (the server ended, the connection killed) with its
// own message and exit(1), and one whose window another client destroyed on the next X error;
// here both become events, so that drelk ends as it does otherwise (the WAV finished, its own
// message). Xlib's functions are looked up in the library SDL has loaded: the module links no X.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include "hosts/sdl/sdl_parts.h"

namespace drelk::sdl {
namespace {

using IoErrorHandler = int (*)(Display*);
using IoExitHandler = void (*)(Display*, void*);
using ErrorHandler = int (*)(Display*, XErrorEvent*);

X11Watch* gWatch = nullptr;
Window gWindow = 0;
ErrorHandler gPreviousErrorHandler = nullptr;
IoErrorHandler gPreviousIoHandler = nullptr;
void* gX11 = nullptr;
void (*gSetExit)(Display*, IoExitHandler, void*) = nullptr;

void OnIoExit(Display*, void*);

// Wakes the window's wait. Never through SDL: its wake-up goes over a second connection to the
// display, whose loss would be Xlib's exit.
void Push() {
  if (gWatch == nullptr || gWatch->wakeFd < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(gWatch->wakeFd, &byte, 1);
}

// Every connection of the process comes here (SDL keeps more than one to the display); each gets
// the exit handler below before Xlib calls its own, which would exit.
int OnIoError(Display* display) {
  if (gWatch != nullptr) gWatch->displayGone = true;
  if (gSetExit != nullptr) gSetExit(display, &OnIoExit, nullptr);
  return 0;
}

// Called instead of exit() once OnIoError has returned; Xlib then takes no more requests.
void OnIoExit(Display*, void*) {
  if (gWatch != nullptr) gWatch->displayGone = true;
  Push();
}

int OnError(Display* display, XErrorEvent* error) {
  const bool ours =
      error->resourceid == gWindow && (error->error_code == BadWindow || error->error_code == BadDrawable);
  if (ours && gWatch != nullptr) {
    if (!gWatch->windowGone) Push();
    gWatch->windowGone = true;
    return 0;
  }
  return gPreviousErrorHandler != nullptr ? gPreviousErrorHandler(display, error) : 0;
}

template <class F>
F Find(const char* name) {
  return gX11 != nullptr ? reinterpret_cast<F>(dlsym(gX11, name)) : nullptr;
}

}  // namespace

void WatchX11(void* sdlWindow, X11Watch* watch) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) || info.subsystem != SDL_SYSWM_X11) return;
  gX11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  const auto setIo = Find<IoErrorHandler (*)(IoErrorHandler)>("XSetIOErrorHandler");
  const auto setExit = Find<void (*)(Display*, IoExitHandler, void*)>("XSetIOErrorExitHandler");
  gSetExit = setExit;
  const auto setError = Find<ErrorHandler (*)(ErrorHandler)>("XSetErrorHandler");
  if (setIo == nullptr || setExit == nullptr || setError == nullptr) return;  // an Xlib before 1.7
  gWatch = watch;
  gWindow = info.info.x11.window;
  watch->connection = ConnectionNumber(info.info.x11.display);
  gPreviousIoHandler = setIo(&OnIoError);
  setExit(info.info.x11.display, &OnIoExit, nullptr);
  gPreviousErrorHandler = setError(&OnError);
}

void UnwatchX11() {
  if (gWatch == nullptr) return;
  if (const auto setIo = Find<IoErrorHandler (*)(IoErrorHandler)>("XSetIOErrorHandler")) setIo(gPreviousIoHandler);
  if (const auto setError = Find<ErrorHandler (*)(ErrorHandler)>("XSetErrorHandler")) setError(gPreviousErrorHandler);
  gWatch = nullptr;
  gWindow = 0;
  if (gX11 != nullptr) dlclose(gX11);
  gX11 = nullptr;
}

}  // namespace drelk::sdl
