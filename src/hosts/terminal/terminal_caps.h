#pragma once
// What the painter knows of a terminal, as plain data: filled from terminfo (terminfo.h) or made
// up in a test. Nothing here needs the curses headers.
#include <string>

#include "hosts/terminal/render_rules.h"

namespace drelk::pc {

// How glyphs reach the terminal: as UTF-8, or (a codeset that is not UTF-8) as ASCII stand-ins with
// lines and corners through the terminal's alternate character set where it has one.
enum class Charset { Utf8, Ascii };

// What the painter needs to know of a terminal (from terminfo, or made up in a test). Every string
// is terminfo's with its padding worked out; the flags say where terminfo's string is the ECMA-48
// form the painter builds itself (with parameters left out or combined).
struct TerminalCaps {
  ColorMode mode = ColorMode::Xterm256;
  Charset charset = Charset::Utf8;
  std::string clear;          // clear the screen and home the cursor
  std::string reset;          // sgr0
  std::string cursorAddress;  // cup, with %p1 the row and %p2 the column
  std::string showCursor;     // cnorm
  std::string hideCursor;     // civis
  std::string setShape;       // DECSCUSR with %p1 in terminfo's form, or "" without
  std::string resetShape;
  std::string initColor;      // initc, for ColorMode::Custom
  std::string eraseLine;      // el, used with bce
  bool ansiCup = false;       // cup is CSI row;column H
  bool cuf = false;           // CSI n C moves right
  bool hpa = false;           // CSI n G moves within the row
  bool lineFeed = false;      // "\n" moves down a row (cud1)
  bool vpa = false;           // CSI n d moves within the column
  bool cuu = false;           // CSI n A moves up
  bool cud = false;           // CSI n B moves down
  bool cub = false;           // CSI n D moves left
  bool backspace = false;     // "\b" moves left a column (cub1)
  bool reverseIndex = false;  // ESC M moves up a row (ri; it would scroll only on the top row)
  bool bce = false;           // erasing fills with the current background (EL, ECH)
  bool ech = false;           // CSI n X erases n cells (with bce)
  bool ansiSgr = false;       // attributes and colours as SGR parameters; without, plain text
  bool sgrDelta = false;      // SGR 22, 24, 25 and 27 turn single attributes off
  bool bold = false, dim = false, underline = false, blink = false, reverse = false;  // SGR 1, 2, 4, 5, 7
  bool lastCellScrolls = false;  // writing the bottom-right cell would scroll (no xenl)
  bool wrapsAtMargin = false;    // a glyph after one in the rightmost column goes to the next row (am, xenl)
  std::string insertOn;          // smir, or ich1 to open one cell; for the bottom-right cell
  std::string insertOff;         // rmir
  std::string enterAcs;          // smacs, rmacs, enacs: the alternate character set (Ascii only)
  std::string exitAcs;
  std::string enableAcs;
  std::string acsMap;  // acsc: pairs of a line-drawing letter and what the terminal takes for it
};

}  // namespace drelk::pc
