#pragma once
// Screen dumps: text (25 lines of UTF-8), cells (every character and attribute, exact) and ANSI
// (colours, for a person to read in a terminal).
#include <string>
#include <string_view>
#include <vector>

#include "pc/console.h"
#include "pc/tone_queue.h"
#include "pc/video_memory.h"

namespace drelk::pc {

// 25 lines of 80 glyphs, each ending in a line feed.
std::string DumpText(const VideoMemory& video);
// One row of text as UTF-8, row 1..25: its first `columns` glyphs (all 80 unless told).
std::string RowText(const VideoMemory& video, int row, int columns = kColumns);
// One line per row: 80 cells written as four hex digits (attribute, character), blank-separated,
// followed by a line for the cursor ("cursor row col visible start end").
std::string DumpCells(const VideoMemory& video, const CursorState& cursor);
// The screen with SGR colour sequences (24-bit CGA colours, blink as SGR 5), then a reset.
std::string DumpAnsi(const VideoMemory& video);
// One line per tone: start in ms, frequency in Hz, length in steps and in ms.
std::string FormatToneLog(const std::vector<Tone>& tones);

}  // namespace drelk::pc
