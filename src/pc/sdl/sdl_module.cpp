// The module's one exported function: the table of what it offers.
#include "pc/sdl_module.h"

#include "pc/sdl/sdl_parts.h"

extern "C" __attribute__((visibility("default"))) const DrelkSdlModule* drelk_sdl_module(uint32_t version) {
  static const DrelkSdlModule table = {
      DRELK_SDL_MODULE_VERSION,
      &drelk::sdl::OpenAudio,
      &drelk::sdl::StartAudio,
      &drelk::sdl::CloseAudio,
      nullptr,  // openWindowHost
      nullptr,  // closeWindowHost
  };
  return version == DRELK_SDL_MODULE_VERSION ? &table : nullptr;
}
