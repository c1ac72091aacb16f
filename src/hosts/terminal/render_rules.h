#pragma once
// How a text cell looks on a terminal: which terminal colours and attributes an attribute byte
// becomes in each colour mode, and the glyph of a character. No terminal is needed to ask.
#include <cstdint>
#include <string_view>

#include "pc/palette.h"

namespace drelk::pc {

enum class ColorMode {
  Mono,      // no colours: the monochrome adapter's attributes
  Ansi8,     // 8 colours; bright foregrounds as bold
  Ansi16,    // the 16 ANSI colours
  Xterm256,  // the nearest fixed colours of the 256-colour palette (never the themed 0..15)
  Custom,    // the 16 ANSI colours, redefined by the host to the CGA palette with init_color
};

struct CellStyle {
  int fg = 7;  // terminal colour numbers (unused in Mono)
  int bg = 0;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool blink = false;
  bool blank = false;  // draw a blank whatever the character (the monochrome adapter's invisible cells)
  bool dim = false;    // half-bright (monochrome: dark grey on black, which would otherwise not show)
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// The fixed colour of the xterm 256-colour palette (16..255) nearest to rgb.
int NearestXterm256(Rgb rgb);

// The terminal colour of PC colour 0..15 in a colour mode (Ansi8 gives the low eight).
int TerminalColor(int pcColor, ColorMode mode);

CellStyle StyleOf(std::uint8_t attribute, ColorMode mode);

// The glyph drawn for a CP437 character (0 and 255 as blanks).
char32_t GlyphOf(std::uint8_t character);

// The one ASCII character that stands in for a CP437 character where the terminal's codeset is not
// UTF-8: the letter without its accent, a look-alike (shades as ":%#", blocks as "#", lines and
// corners as "-", "|", "=" and "+", arrows as "<>^v"), or the Latin letter of a Greek one
// (µ as "u", Ω as "O"). Printable ASCII stands for itself; 0 and 255 are blanks.
char AsciiStandIn(std::uint8_t character);

// The VT100 line-drawing letter (as terminfo's acsc names them: q, x, l, k, m, j, t, u, w, v, n)
// of a CP437 line or corner; double lines get the single line's letter. 0 for other characters.
char LineDrawingOf(std::uint8_t character);

}  // namespace drelk::pc
