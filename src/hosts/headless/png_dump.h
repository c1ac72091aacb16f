#pragma once
// The screen as a PNG picture: 9 x 16 cells of a VGA console font in the CGA palette.
#include <string>

#include "pc/video_memory.h"

namespace drelk::pc {

// Writes the screen to a PNG file; returns an empty string or the reason it failed. mono: the
// monochrome adapter's look, as the window and the terminal show it with --mono.
std::string WritePng(const VideoMemory& video, const std::string& path, bool mono = false);
// The bytes of that PNG file in *bytes; returns an empty string or the reason it failed.
std::string EncodePng(const VideoMemory& video, std::string* bytes, bool mono = false);

}  // namespace drelk::pc
