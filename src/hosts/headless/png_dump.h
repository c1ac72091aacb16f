#pragma once
// The screen as a PNG picture: 9 x 16 cells of a VGA console font in the CGA palette.
#include <string>

#include "base/result.h"
#include "pc/video_memory.h"

namespace drelk::pc {

// Writes the screen to a PNG file, or fails with the reason. mono: the monochrome adapter's look, as
// the window and the terminal show it with --mono.
base::Result<void> WritePng(const VideoMemory& video, const std::string& path, bool mono = false);
// The bytes of that PNG file, or the reason they cannot be made.
base::Result<std::string> EncodePng(const VideoMemory& video, bool mono = false);

}  // namespace drelk::pc
