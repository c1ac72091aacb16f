#pragma once
// The parts of the SDL module that its entry table points at.
#include "pc/sdl_module.h"

namespace drelk::sdl {

DrelkAudioDevice* OpenAudio(const DrelkAudioRequest* request);
void StartAudio(DrelkAudioDevice* device);
void CloseAudio(DrelkAudioDevice* device);

DrelkWindow* OpenWindow(const DrelkWindowRequest* request);
int WindowPixels(DrelkWindow* window, DrelkWindowPixels* out);
void ShowWindowPixels(DrelkWindow* window, const DrelkWindowRect* rects, int count);
void WaitWindowEvent(DrelkWindow* window, int timeoutMillis, DrelkWindowEvent* out);
void ToggleFullScreen(DrelkWindow* window);
void CloseWindow(DrelkWindow* window);

// Once no part of SDL is in use (neither the sound nor the window), SDL_Quit frees what it keeps
// besides (hints, logging), which an unloaded library would otherwise strand.
void QuitSdlIfUnused();

}  // namespace drelk::sdl
