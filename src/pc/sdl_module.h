#pragma once
// The entry point of drelk-sdl.so, the module of ours that holds everything that links SDL2 (the
// sound device now, a window host later). drelk loads it with dlopen only when it is about to open
// a device or a window, so runs without either never map SDL and its libraries.
//
// The module exports one C function, DRELK_SDL_MODULE_ENTRY, that returns a table of function
// pointers for the version of the table drelk asks for (null when it speaks another). The version
// changes whenever a slot is added, removed or changes its meaning; drelk and the module are built
// together, so a module of another version counts as missing.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define DRELK_SDL_MODULE_VERSION 1u
#define DRELK_SDL_MODULE_ENTRY "drelk_sdl_module"

// Fills count mono float samples at the opened rate; called on the device's own thread. It may
// block while nothing is left to play (the device then neither calls back nor wakes), and must
// return promptly once the device is about to be closed.
typedef void (*DrelkAudioFill)(void* user, float* out, int count);

typedef struct DrelkAudioRequest {
  int sampleRate;
  int bufferSamples;  // samples a fill call asks for
  DrelkAudioFill fill;
  void* user;
} DrelkAudioRequest;

typedef struct DrelkAudioDevice DrelkAudioDevice;  // owned by the module

// The window host's types; defined when the window host joins the module.
typedef struct DrelkWindowRequest DrelkWindowRequest;
typedef struct DrelkWindowHost DrelkWindowHost;

typedef struct DrelkSdlModule {
  uint32_t version;  // DRELK_SDL_MODULE_VERSION of the module's build
  // Opens the default sound output, paused; null (and nothing printed) when there is none.
  DrelkAudioDevice* (*openAudio)(const DrelkAudioRequest* request);
  // Starts the fill calls.
  void (*startAudio)(DrelkAudioDevice* device);
  // Stops the fill calls, closes the device and frees it.
  void (*closeAudio)(DrelkAudioDevice* device);
  // The window host's slot: null until the module has one.
  DrelkWindowHost* (*openWindowHost)(const DrelkWindowRequest* request);
  void (*closeWindowHost)(DrelkWindowHost* host);
} DrelkSdlModule;

typedef const DrelkSdlModule* (*DrelkSdlModuleEntry)(uint32_t version);

#ifdef __cplusplus
}
#endif
