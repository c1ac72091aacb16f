#pragma once
// Turns frames into the bytes that bring a terminal from what it shows to the new frame: only
// the cells that changed, one cursor move per run of them, one SGR per change of attributes.
// ncurses' own update ends every frame by resetting the attributes (some 24 bytes a frame, and as
// many again to set them back), so the painter keeps the terminal's state itself.
#include <string>

#include "pc/host.h"
#include "pc/terminal/render_rules.h"

namespace drelk::pc {

// What the painter needs to know of a terminal (from terminfo, or made up in a test).
struct TerminalCaps {
  ColorMode mode = ColorMode::Xterm256;
  std::string clear;           // clear the screen and home the cursor
  std::string showCursor;      // cnorm
  std::string hideCursor;      // civis
  std::string setShape;        // DECSCUSR with %p1 in terminfo's form, or "" without
  std::string resetShape;
  std::string initColor;       // initc, for ColorMode::Custom
  bool lastCellScrolls = false;  // writing the bottom-right cell would scroll (no xenl)
};

// Loads the terminfo entry of a terminal (TERM when term is null) for the functions below.
bool SetUpTerminfo(const char* term, int fd);

// The caps of the terminal that setupterm chose (terminfo must be set up).
TerminalCaps CapsFromTerminfo(bool mono);
// A terminfo string of the current terminal, or "" when it has none.
std::string TerminfoString(const char* name);

// The text of the notice a terminal of height x width gets while it is smaller than 80 x 25.
std::string SizeNotice(int height, int width);

class CellPainter {
 public:
  explicit CellPainter(TerminalCaps caps);
  ColorMode mode() const { return caps_.mode; }

  // The bytes that show the frame on a terminal of height x width: the 80 x 25 cells centred in a
  // larger terminal, or the size notice in a smaller one. "" for a frame the terminal shows.
  std::string paint(const Frame& frame, int height, int width);
  // The next paint redraws everything and assumes nothing of the terminal's state (after a
  // resize, a resume, or anything else that may have disturbed the screen).
  void invalidate();
  // The bytes that define the CGA colours (Custom mode), sent once after the screen is taken.
  std::string colorSetup() const;

 private:
  void moveTo(std::string& out, int row, int column);  // 0-based terminal position
  void setStyle(std::string& out, const CellStyle& style);
  std::string paintNotice(int height, int width);

  TerminalCaps caps_;
  bool valid_ = false;  // shown_ is what the terminal shows
  bool noticeShown_ = false;
  int noticeHeight_ = 0;
  int noticeWidth_ = 0;
  int top_ = 0;
  int left_ = 0;
  VideoMemory shown_;
  CursorState shownCursor_;
  int cursorVisible_ = -1;  // -1 unknown
  int shape_ = -1;          // 0 underline, 1 block, -1 unknown
  // The terminal's cursor and attributes as the last bytes left them; -1 when unknown.
  int row_ = -1;
  int column_ = -1;
  bool styleKnown_ = false;
  bool styleDefault_ = false;  // just reset with SGR 0
  CellStyle style_;
};

}  // namespace drelk::pc
