#pragma once
// Paints frames into the current ncurses screen, sending only the cells that changed since the
// last paint. The caller starts ncurses (initscr or newterm) before making a painter.
#include <cstdio>
#include <string>

#include "pc/host.h"
#include "pc/terminal/render_rules.h"

namespace drelk::pc {

// A terminfo string of the current terminal, or "" when it has none.
std::string TerminfoString(const char* name);

// The colour mode the current terminal supports (Mono when mono is asked for or it has none).
ColorMode ChooseColorMode(bool mono);

// The text of the notice a terminal of height x width gets while it is smaller than 80 x 25.
std::string SizeNotice(int height, int width);

class CellPainter {
 public:
  // out is the stream ncurses writes to (flushed after each paint).
  CellPainter(ColorMode mode, std::FILE* out);
  ColorMode mode() const { return mode_; }

  // Draws the frame: the 80 x 25 cells centred in a larger terminal, or the size notice in a
  // smaller one. Sends nothing for a frame the terminal already shows.
  void paint(const Frame& frame);
  // The next paint redraws every cell (after a resize, a resume, or a screen that was disturbed).
  void invalidate();
  // The terminal's own cursor shape back (before the program leaves or suspends).
  void resetCursorShape();
  // The escape sequence that sets a cursor shape, or "" where the terminal cannot.
  const std::string& shapeSequence(bool block) const { return block ? blockShape_ : underlineShape_; }
  const std::string& shapeReset() const { return shapeReset_; }

 private:
  void initColors();
  int pairOf(int fg, int bg) const;
  void drawCell(int row, int column, std::uint16_t cell);
  void paintNotice(int height, int width);

  ColorMode mode_;
  std::FILE* out_;
  bool valid_ = false;         // shown_ is what the terminal shows
  bool noticeShown_ = false;
  int noticeRows_ = 0;
  int noticeColumns_ = 0;
  int top_ = 0;
  int left_ = 0;
  VideoMemory shown_;
  CursorState shownCursor_;
  int shownShape_ = -1;  // 0 underline, 1 block, -1 not set
  bool pairsFromZero_ = false;  // only 64 pairs: black on black has no pair of its own
  std::string underlineShape_;
  std::string blockShape_;
  std::string shapeReset_;
};

}  // namespace drelk::pc
