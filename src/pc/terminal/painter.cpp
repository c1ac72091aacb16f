#include "pc/terminal/painter.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pc/palette.h"

namespace drelk::pc {
std::string TerminfoString(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

ColorMode ChooseColorMode(bool mono) {
  const char* noColor = std::getenv("NO_COLOR");
  if (mono || (noColor != nullptr && *noColor != '\0') || !has_colors()) return ColorMode::Mono;
  if (start_color() == ERR) return ColorMode::Mono;
  if (COLORS >= 256 && COLOR_PAIRS >= 129) {
    return can_change_color() ? ColorMode::Custom : ColorMode::Xterm256;
  }
  if (COLORS >= 16 && COLOR_PAIRS >= 129) return ColorMode::Ansi16;
  if (COLORS >= 8 && COLOR_PAIRS >= 64) return ColorMode::Ansi8;
  return ColorMode::Mono;
}

std::string SizeNotice(int height, int width) {
  return "drelk needs a terminal of at least 80 x 25.\nThis one is " + std::to_string(width) + " x " +
         std::to_string(height) + ": please make it larger.";
}

CellPainter::CellPainter(ColorMode mode, std::FILE* out) : mode_(mode), out_(out) {
  if (mode_ != ColorMode::Mono) initColors();
  // DECSCUSR where terminfo offers it, and inside tmux, which understands it whatever TERM says.
  std::string set = TerminfoString("Ss");
  std::string reset = TerminfoString("Se");
  if (set.empty() && std::getenv("TMUX") != nullptr) {
    set = "\x1b[%p1%d q";
    reset = "\x1b[0 q";
  }
  if (!set.empty()) {
    // Blinking like the PC's cursor: 1 a block, 3 an underline.
    if (char* s = tiparm(set.c_str(), 1)) blockShape_ = s;
    if (char* s = tiparm(set.c_str(), 3)) underlineShape_ = s;
    shapeReset_ = reset.empty() ? "\x1b[0 q" : reset;
  }
}

void CellPainter::initColors() {
  if (mode_ == ColorMode::Custom) {
    for (int i = 0; i < 16; ++i) {
      const Rgb c = kCgaPalette[static_cast<std::size_t>(i)];
      // ncurses scales colour components to 0..1000.
      init_color(static_cast<short>(kCustomColorBase + i), static_cast<short>(c.r * 1000 / 255),
                 static_cast<short>(c.g * 1000 / 255), static_cast<short>(c.b * 1000 / 255));
    }
  }
  const int foregrounds = mode_ == ColorMode::Ansi8 ? 8 : 16;
  pairsFromZero_ = mode_ == ColorMode::Ansi8 && COLOR_PAIRS < 65;
  for (int fg = 0; fg < foregrounds; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      const int pair = pairOf(fg, bg);
      if (pair == 0) continue;
      init_pair(static_cast<short>(pair), static_cast<short>(TerminalColor(fg, mode_)),
                static_cast<short>(TerminalColor(bg, mode_)));
    }
  }
}

int CellPainter::pairOf(int fg, int bg) const {
  if (mode_ == ColorMode::Ansi8) fg &= 7;
  const int index = fg * 8 + bg;
  return pairsFromZero_ ? index : index + 1;
}

void CellPainter::invalidate() { valid_ = false; }

void CellPainter::drawCell(int row, int column, std::uint16_t cell) {
  const CellStyle style = StyleOf(CellAttribute(cell), mode_);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.underline) attributes |= A_UNDERLINE;
  if (style.reverse) attributes |= A_REVERSE;
  if (style.blink) attributes |= A_BLINK;
  int pair = 0;
  bool blank = style.blank;
  if (mode_ != ColorMode::Mono) {
    const int attribute = CellAttribute(cell);
    pair = pairOf(attribute & 15, (attribute >> 4) & 7);
    if (pair == 0) {  // black on black without a pair: a blank on black shows the same
      pair = pairOf(7, 0);
      blank = true;
    }
  }
  wchar_t text[2] = {blank ? L' ' : static_cast<wchar_t>(GlyphOf(CellCharacter(cell))), L'\0'};
  cchar_t glyph;
  setcchar(&glyph, text, attributes, static_cast<short>(pair), nullptr);
  // The bottom-right cell of a terminal of exactly 80 x 25 reports ERR but is drawn.
  mvwadd_wch(stdscr, row, column, &glyph);
}

void CellPainter::paintNotice(int height, int width) {
  if (noticeShown_ && noticeRows_ == height && noticeColumns_ == width) return;
  werase(stdscr);
  const std::string notice = SizeNotice(height, width);
  const auto lineBreak = notice.find('\n');
  const std::string texts[2] = {notice.substr(0, lineBreak), notice.substr(lineBreak + 1)};
  const int top = std::max(0, height / 2 - 1);
  for (int i = 0; i < 2; ++i) {
    const int length = static_cast<int>(texts[i].size());
    mvwaddnstr(stdscr, top + i, std::max(0, (width - length) / 2), texts[i].c_str(), width);
  }
  curs_set(0);
  leaveok(stdscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  std::fflush(out_);
  noticeShown_ = true;
  noticeRows_ = height;
  noticeColumns_ = width;
  valid_ = false;
}

void CellPainter::paint(const Frame& frame) {
  const int height = LINES;
  const int width = COLS;
  if (height < kRows || width < kColumns) {
    paintNotice(height, width);
    return;
  }
  const int top = (height - kRows) / 2;
  const int left = (width - kColumns) / 2;
  bool changed = false;
  if (!valid_ || noticeShown_ || top != top_ || left != left_) {
    werase(stdscr);
    top_ = top;
    left_ = left;
    noticeShown_ = false;
    valid_ = false;
    changed = true;
  }
  const auto& cells = frame.video.cells();
  auto& shown = shown_.cells();
  for (int i = 0; i < kCells; ++i) {
    if (valid_ && cells[static_cast<std::size_t>(i)] == shown[static_cast<std::size_t>(i)]) continue;
    drawCell(top_ + i / kColumns, left_ + i % kColumns, cells[static_cast<std::size_t>(i)]);
    shown[static_cast<std::size_t>(i)] = cells[static_cast<std::size_t>(i)];
    changed = true;
  }
  const CursorState& cursor = frame.cursor;
  const bool cursorChanged = !valid_ || !(cursor == shownCursor_);
  valid_ = true;
  if (!changed && !cursorChanged) return;  // the terminal already shows this frame

  std::string shape;
  if (cursor.visible) {
    const int block = cursor.startLine < 5 ? 1 : 0;
    if (block != shownShape_) {
      shape = shapeSequence(block == 1);
      shownShape_ = block;
    }
    leaveok(stdscr, FALSE);
    wmove(stdscr, top_ + std::clamp(cursor.row, 1, kRows) - 1, left_ + std::clamp(cursor.column, 1, kColumns) - 1);
  } else {
    leaveok(stdscr, TRUE);
  }
  if (cursorChanged) curs_set(cursor.visible ? 1 : 0);
  shownCursor_ = cursor;
  wnoutrefresh(stdscr);
  if (!shape.empty()) putp(shape.c_str());
  doupdate();
  std::fflush(out_);
}

void CellPainter::resetCursorShape() {
  if (shownShape_ != -1 && !shapeReset_.empty()) {
    putp(shapeReset_.c_str());
    std::fflush(out_);
  }
  shownShape_ = -1;
}

}  // namespace drelk::pc
