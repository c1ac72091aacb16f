#pragma once
// A message drelk must show while the program runs (a screen save that failed, a library not
// found): drawn over the bottom rows of a copy of the screen, so that the program's cells come
// back unchanged when it is taken away.
#include <string_view>

#include "pc/video_memory.h"

namespace drelk::pc {

// The most rows a notice covers; a longer one is cut, its end shown as "...".
inline constexpr int kNoticeRows = 3;

// Draws the UTF-8 text on the bottom rows of video, as many as it needs (wrapped at 80 columns),
// black on light grey; a character the code page lacks shows as '?'.
void DrawNotice(VideoMemory& video, std::string_view text);

}  // namespace drelk::pc
