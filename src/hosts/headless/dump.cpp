/*
 * Formats video memory, the cursor and a list of tones as strings, leaving output to the caller.
 * The screen dumps walk rows and columns from 1. The text and ANSI forms convert characters to
 * UTF-8 glyphs, while the cell form keeps the raw bytes as hex.
 */
#include "hosts/headless/dump.h"

#include <cstdio>

#include "pc/cp437.h"
#include "pc/palette.h"

namespace drelk::pc {

std::string RowText(const VideoMemory& video, int row, int columns) {
  std::string line;
  for (int column = 1; column <= columns; ++column) line += Cp437GlyphUtf8(video.characterAt(row, column));
  return line;
}

std::string DumpText(const VideoMemory& video) {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    out += RowText(video, row);
    out += '\n';
  }
  return out;
}

std::string DumpCells(const VideoMemory& video, const CursorState& cursor) {
  std::string out;
  // Holds four hex digits and the terminator.
  char buffer[8];
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const std::uint16_t cell = video.at(row, column);
      std::snprintf(buffer, sizeof buffer, "%02X%02X", CellAttribute(cell), CellCharacter(cell));
      if (column > 1) out += ' ';
      out += buffer;
    }
    out += '\n';
  }
  out += "cursor " + std::to_string(cursor.row) + ' ' + std::to_string(cursor.column) + ' ' +
         (cursor.visible ? "visible" : "hidden") + ' ' + std::to_string(cursor.startLine) + ' ' +
         std::to_string(cursor.endLine) + '\n';
  return out;
}

std::string DumpAnsi(const VideoMemory& video) {
  std::string out;
  char buffer[64];
  for (int row = 1; row <= kRows; ++row) {
    // No attribute byte equals -1, so each row sets its colours anew after the reset that ended
    // the row before.
    int lastAttribute = -1;
    for (int column = 1; column <= kColumns; ++column) {
      const std::uint16_t cell = video.at(row, column);
      const int attribute = CellAttribute(cell);
      if (attribute != lastAttribute) {
        const Rgb fg = kCgaPalette[attribute & 15];
        // Bit 7 is blink, not background: 0x9E gives foreground 14 on background 1, blinking.
        const Rgb bg = kCgaPalette[(attribute >> 4) & 7];
        // The leading 0 clears a blink left by the previous run, as a steady attribute adds no
        // code of its own.
        std::snprintf(buffer, sizeof buffer, "\x1b[0;%s38;2;%d;%d;%d;48;2;%d;%d;%dm", (attribute & 128) ? "5;" : "",
                      fg.r, fg.g, fg.b, bg.r, bg.g, bg.b);
        out += buffer;
        lastAttribute = attribute;
      }
      out += Cp437GlyphUtf8(CellCharacter(cell));
    }
    out += "\x1b[0m\n";
  }
  return out;
}

std::string FormatToneLog(const std::vector<Tone>& tones) {
  std::string out;
  char buffer[96];
  for (const Tone& tone : tones) {
    // Times are divided from microseconds, so 1500 prints as 1.500 ms.
    std::snprintf(buffer, sizeof buffer, "%10.3f ms %5d Hz %4d steps %8.3f ms\n",
                  static_cast<double>(tone.start) / 1000.0, tone.frequency, tone.steps,
                  static_cast<double>(tone.duration) / 1000.0);
    out += buffer;
  }
  return out;
}

}  // namespace drelk::pc
