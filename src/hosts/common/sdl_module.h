#pragma once
// The entry point of drelk-sdl.so, the module of ours that holds everything that links SDL2 (the
// sound device and the window's SDL side). drelk loads it with dlopen only when it is about to open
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

#define DRELK_SDL_MODULE_VERSION 4u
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

// The window: SDL's side of it only (a window, its pixel buffer, its events). What is drawn and
// what a key means are drelk's.
typedef struct DrelkWindow DrelkWindow;  // owned by the module

typedef struct DrelkWindowRequest {
  const char* title;  // UTF-8
  int width, height;  // the frame as shown at one times
  // The opening multiple of width x height; when 0, chooseScale picks it from the desktop's
  // usable area (and 1 is taken where the desktop does not say).
  int scale;
  int (*chooseScale)(int usableWidth, int usableHeight, void* user);
  void* user;  // for chooseScale
  int minWidth, minHeight;
  const uint32_t* icon;  // iconSize * iconSize pixels, bytes R, G, B, A in memory order; may be null
  int iconSize;
  char* error;  // why the window could not be opened, when it could not
  int errorSize;
} DrelkWindowRequest;

// The window's own pixels: rows pitch pixels apart; a pixel holds red, green and blue at their
// shifts, and the bits of opaque always set.
typedef struct DrelkWindowPixels {
  uint32_t* pixels;
  int width, height, pitch;
  int redShift, greenShift, blueShift;
  uint32_t opaque;
} DrelkWindowPixels;

typedef struct DrelkWindowRect {
  int x, y, width, height;
} DrelkWindowRect;

typedef enum DrelkWindowEventKind {
  DRELK_WINDOW_NOTHING = 0,  // no event before the time ran out
  DRELK_WINDOW_KEY,          // a key that types no text, or one held with Ctrl or Alt
  DRELK_WINDOW_TEXT,         // text typed (whatever the keyboard layout makes of the keys)
  DRELK_WINDOW_CLICK,        // the left button pressed at a window pixel
  DRELK_WINDOW_REDRAW,       // resized, exposed, shown: all of the window is to be drawn again
  DRELK_WINDOW_CLOSE,        // the window was closed (by its close button, or destroyed by another client)
  DRELK_WINDOW_WAKE,         // wakeWindow was called
  DRELK_WINDOW_GONE,         // the display went away (the X server ended, the connection was killed)
  DRELK_WINDOW_WHEEL,        // the mouse wheel turned a notch over a window pixel
} DrelkWindowEventKind;

typedef struct DrelkWindowEvent {
  DrelkWindowEventKind kind;
  // KEY: the plain key's name as key scripts spell it ("Left", "F5", "Enter", "Q" for the key in
  // that place of a PC keyboard) and the modifiers held with it.
  char key[16];
  int shift, ctrl, alt;
  int repeat;     // KEY: 1 when the key is held down and repeats
  char text[32];  // TEXT: UTF-8, NUL-terminated
  int x, y;       // CLICK, WHEEL: the window pixel
  int wheel;      // WHEEL: 1 for a notch up (away from the user), -1 down
} DrelkWindowEvent;

typedef struct DrelkSdlModule {
  uint32_t version;  // DRELK_SDL_MODULE_VERSION of the module's build
  // Opens the default sound output, paused; null (and nothing printed) when there is none.
  DrelkAudioDevice* (*openAudio)(const DrelkAudioRequest* request);
  // Starts the fill calls.
  void (*startAudio)(DrelkAudioDevice* device);
  // Stops the fill calls, closes the device and frees it.
  void (*closeAudio)(DrelkAudioDevice* device);
  // Opens the window, its pixel buffer and text input; null with request->error filled when it
  // cannot. Sets no signal handlers.
  DrelkWindow* (*openWindow)(const DrelkWindowRequest* request);
  // The window's pixel buffer at its present size; 0 when there is none to draw into.
  int (*windowPixels)(DrelkWindow* window, DrelkWindowPixels* out);
  // Shows the rectangles of the pixel buffer that changed; all of it when count is 0.
  void (*showWindowPixels)(DrelkWindow* window, const DrelkWindowRect* rects, int count);
  // Waits for the next event, up to timeoutMillis (0 only looks; a negative one waits forever).
  void (*waitWindowEvent)(DrelkWindow* window, int timeoutMillis, DrelkWindowEvent* out);
  void (*toggleFullScreen)(DrelkWindow* window);
  // Makes a wait in waitWindowEvent return DRELK_WINDOW_WAKE; callable from any thread.
  void (*wakeWindow)(DrelkWindow* window);
  // Closes the window and frees it; SDL is shut down when the sound no longer uses it either.
  void (*closeWindow)(DrelkWindow* window);
} DrelkSdlModule;

typedef const DrelkSdlModule* (*DrelkSdlModuleEntry)(uint32_t version);

#ifdef __cplusplus
}
#endif
