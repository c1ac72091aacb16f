#pragma once
// The window host: the VGA picture in a window of its own (SDL2 video), blinking as the adapter
// did, the PC's keys from the keyboard, real time.
#include <memory>

#include "base/result.h"
#include "hosts/window/window_layout.h"
#include "pc/host.h"

namespace drelk::pc {

struct WindowOptions {
  bool mono = false;  // the monochrome adapter's look, white on black
  Aspect aspect = Aspect::FourThree;
  int scale = 0;       // the opening multiple; 0 fits the desktop (a test switch overrides it)
  bool still = false;  // no cursor and blinking cells steady, as the PNG dump
};

// Opens the window; fails with "cannot open a window: ..." (status 2) when it cannot.
// Closing the window ends the run with status 0, Ctrl+C with status 130.
base::Result<std::unique_ptr<Host>> MakeWindowHost(const WindowOptions& options);

}  // namespace drelk::pc
