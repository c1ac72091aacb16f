// The module's one exported function: the table of what it offers.
#include "hosts/common/sdl_module.h"

#include <SDL.h>

#include "hosts/sdl/sdl_parts.h"

extern "C" __attribute__((visibility("default"))) const DrelkSdlModule* drelk_sdl_module(uint32_t version) {
  // Static, so the pointer handed out stays good after the return. The entries are positional and
  // must keep the order of the fields in DrelkSdlModule.
  static const DrelkSdlModule table = {
      DRELK_SDL_MODULE_VERSION,      &drelk::sdl::OpenAudio,       &drelk::sdl::StartAudio,
      &drelk::sdl::CloseAudio,       &drelk::sdl::OpenWindow,      &drelk::sdl::WindowPixels,
      &drelk::sdl::ShowWindowPixels, &drelk::sdl::WaitWindowEvent, &drelk::sdl::ToggleFullScreen,
      &drelk::sdl::WakeWindow,       &drelk::sdl::CloseWindow,
  };
  // A caller built for another version gets null instead of a table it would misread.
  return version == DRELK_SDL_MODULE_VERSION ? &table : nullptr;
}

void drelk::sdl::QuitSdlIfUnused() {
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}
