#pragma once
// ncurses' side of the side-by-side benchmarks: every cell of a screen drawn into stdscr in the
// terminal colours and attributes drelk's painter gives it in the same colour mode, so that both
// draw the same picture; ncurses' own update then works out what to send.
#include <ncurses.h>

#include <map>

#include "hosts/terminal/render_rules.h"
#include "pc/video_memory.h"

namespace drelk::bench {

class CursesScreen {
 public:
  // Call after ncurses' screen is set up (initscr or newterm): makes the colour pairs.
  explicit CursesScreen(pc::ColorMode mode) : mode_(mode) {
    start_color();
    for (int attribute = 0; attribute < 128; ++attribute) {
      const pc::CellStyle style = pc::StyleOf(static_cast<std::uint8_t>(attribute), mode_);
      const int key = style.fg * 256 + style.bg;
      if (pairs_.count(key)) continue;
      // Pair 0 is the terminal's white on black; the others are numbered as they come.
      const int pair = style.fg == 7 && style.bg == 0 ? 0 : next_++;
      pairs_[key] = pair;
      if (pair > 0) init_pair(static_cast<short>(pair), static_cast<short>(style.fg), static_cast<short>(style.bg));
    }
  }

  void draw(const pc::VideoMemory& video) {
    for (int offset = 0; offset < pc::kCells; ++offset) {
      const std::uint16_t cell = video.read(offset);
      const pc::CellStyle style = pc::StyleOf(pc::CellAttribute(cell), mode_);
      attr_t attrs = A_NORMAL;
      if (style.bold) attrs |= A_BOLD;
      if (style.blink) attrs |= A_BLINK;
      const wchar_t text[2] = {static_cast<wchar_t>(pc::GlyphOf(pc::CellCharacter(cell))), 0};
      cchar_t c;
      setcchar(&c, text, attrs, static_cast<short>(pairs_[style.fg * 256 + style.bg]), nullptr);
      mvadd_wch(offset / 80, offset % 80, &c);
    }
  }

 private:
  pc::ColorMode mode_;
  std::map<int, int> pairs_;
  int next_ = 1;
};

}  // namespace drelk::bench
