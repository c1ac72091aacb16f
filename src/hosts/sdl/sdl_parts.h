#pragma once
// The parts of the SDL module that its entry table points at.
#include <cstdint>

#include "hosts/common/sdl_module.h"

namespace drelk::sdl {

DrelkAudioDevice* OpenAudio(const DrelkAudioRequest* request);
void StartAudio(DrelkAudioDevice* device);
void CloseAudio(DrelkAudioDevice* device);

DrelkWindow* OpenWindow(const DrelkWindowRequest* request);
int WindowPixels(DrelkWindow* window, DrelkWindowPixels* out);
void ShowWindowPixels(DrelkWindow* window, const DrelkWindowRect* rects, int count);
void WaitWindowEvent(DrelkWindow* window, int timeoutMillis, DrelkWindowEvent* out);
void ToggleFullScreen(DrelkWindow* window);
void WakeWindow(DrelkWindow* window);
void CloseWindow(DrelkWindow* window);

// The X display of a window, watched so that its loss ends drelk with a message of its own instead
// of Xlib's exit: the display going away, or the window destroyed by another client. Each writes a
// byte to wakeFd. On another video driver connection stays -1 and nothing is watched.
struct X11Watch {
  int connection = -1;  // the display's socket, for a wait of our own
  int wakeFd = -1;
  volatile bool displayGone = false;
  volatile bool windowGone = false;
};
void WatchX11(void* sdlWindow, X11Watch* watch);
void UnwatchX11();

// Once no part of SDL is in use (neither the sound nor the window), SDL_Quit frees what it keeps
// besides (hints, logging), which an unloaded library would otherwise strand.
void QuitSdlIfUnused();

}  // namespace drelk::sdl
