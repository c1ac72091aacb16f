#pragma once
// The parts of the SDL module that its entry table points at.
#include "pc/sdl_module.h"

namespace drelk::sdl {

DrelkAudioDevice* OpenAudio(const DrelkAudioRequest* request);
void StartAudio(DrelkAudioDevice* device);
void CloseAudio(DrelkAudioDevice* device);

}  // namespace drelk::sdl
