#include "pc/terminal/painter.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstdlib>

#include "pc/cp437.h"
#include "pc/palette.h"

namespace drelk::pc {
namespace {

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// One SGR parameter for a colour, foreground or background.
void AppendColor(std::string& out, int color, bool background, ColorMode mode) {
  if (mode == ColorMode::Xterm256) {
    out += background ? "48;5;" : "38;5;";
    AppendNumber(out, color);
  } else if (color >= 8) {
    AppendNumber(out, (background ? 100 : 90) + color - 8);
  } else {
    AppendNumber(out, (background ? 40 : 30) + color);
  }
}

}  // namespace

bool SetUpTerminfo(const char* term, int fd) {
  int error = 0;
  return setupterm(term, fd, &error) == OK;
}

std::string TerminfoString(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

TerminalCaps CapsFromTerminfo(bool mono) {
  TerminalCaps caps;
  const char* noColor = std::getenv("NO_COLOR");
  const int colors = tigetnum(const_cast<char*>("colors"));
  caps.initColor = TerminfoString("initc");
  if (mono || (noColor != nullptr && *noColor != '\0') || colors < 8) {
    caps.mode = ColorMode::Mono;
  } else if (colors >= 256) {
    const bool canChange = tigetflag(const_cast<char*>("ccc")) > 0 && !caps.initColor.empty();
    caps.mode = canChange ? ColorMode::Custom : ColorMode::Xterm256;
  } else {
    caps.mode = colors >= 16 ? ColorMode::Ansi16 : ColorMode::Ansi8;
  }
  caps.clear = TerminfoString("clear");
  if (caps.clear.empty()) caps.clear = "\x1b[H\x1b[2J";
  caps.showCursor = TerminfoString("cnorm");
  caps.hideCursor = TerminfoString("civis");
  // DECSCUSR where terminfo offers it, and inside tmux, which understands it whatever TERM says.
  caps.setShape = TerminfoString("Ss");
  caps.resetShape = TerminfoString("Se");
  if (caps.setShape.empty() && std::getenv("TMUX") != nullptr) caps.setShape = "\x1b[%p1%d q";
  if (!caps.setShape.empty() && caps.resetShape.empty()) caps.resetShape = "\x1b[0 q";
  caps.lastCellScrolls = tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
  return caps;
}

std::string SizeNotice(int height, int width) {
  return "drelk needs a terminal of at least 80 x 25.\nThis one is " + std::to_string(width) + " x " +
         std::to_string(height) + ": please make it larger.";
}

CellPainter::CellPainter(TerminalCaps caps) : caps_(std::move(caps)) {}

std::string CellPainter::colorSetup() const {
  std::string out;
  if (caps_.mode != ColorMode::Custom) return out;
  for (int i = 0; i < 16; ++i) {
    const Rgb c = kCgaPalette[static_cast<std::size_t>(i)];
    // The ANSI colour of PC colour i gets the CGA's RGB (terminfo scales components to 0..1000),
    // so that the short SGR colour codes show the PC's colours.
    if (char* s = tiparm(caps_.initColor.c_str(), AnsiColor(i), c.r * 1000 / 255, c.g * 1000 / 255,
                         c.b * 1000 / 255)) {
      out += s;
    }
  }
  return out;
}

void CellPainter::invalidate() {
  valid_ = false;
  noticeShown_ = false;
  row_ = column_ = -1;
  styleKnown_ = false;
  styleDefault_ = false;
  cursorVisible_ = -1;
  shape_ = -1;
}

void CellPainter::moveTo(std::string& out, int row, int column) {
  if (row == row_ && column == column_) return;
  if (row == row_ && column_ >= 0 && column > column_) {
    out += "\x1b[";
    if (column - column_ > 1) AppendNumber(out, column - column_);
    out += 'C';
  } else {
    out += "\x1b[";
    if (row > 0 || column > 0) AppendNumber(out, row + 1);
    if (column > 0) {
      out += ';';
      AppendNumber(out, column + 1);
    }
    out += 'H';
  }
  row_ = row;
  column_ = column;
}

void CellPainter::setStyle(std::string& out, const CellStyle& style) {
  if (styleKnown_ && style == style_) return;
  const bool mono = caps_.mode == ColorMode::Mono;
  const bool dropsAttribute = (!styleKnown_ && !styleDefault_) || (style_.bold && !style.bold) ||
                              (style_.underline && !style.underline) || (style_.reverse && !style.reverse) ||
                              (style_.blink && !style.blink);
  std::string params;
  auto add = [&params](std::string_view p) {
    if (!params.empty()) params += ';';
    params += p;
  };
  if (dropsAttribute) add("0");
  const CellStyle& was = style_;
  const bool fresh = dropsAttribute || !styleKnown_;
  if (style.bold && (fresh || !was.bold)) add("1");
  if (style.underline && (fresh || !was.underline)) add("4");
  if (style.blink && (fresh || !was.blink)) add("5");
  if (style.reverse && (fresh || !was.reverse)) add("7");
  if (!mono) {
    if (fresh || style.fg != was.fg) {
      std::string p;
      AppendColor(p, style.fg, false, caps_.mode);
      add(p);
    }
    if (fresh || style.bg != was.bg) {
      std::string p;
      AppendColor(p, style.bg, true, caps_.mode);
      add(p);
    }
  }
  if (!params.empty() || dropsAttribute) {
    out += "\x1b[";
    out += params == "0" ? "" : params;
    out += 'm';
  }
  style_ = style;
  styleKnown_ = true;
  styleDefault_ = false;
}

std::string CellPainter::paintNotice(int height, int width) {
  std::string out;
  if (noticeShown_ && noticeHeight_ == height && noticeWidth_ == width) return out;
  out += "\x1b[m";
  out += caps_.clear;
  if (cursorVisible_ != 0) out += caps_.hideCursor;
  cursorVisible_ = 0;
  const std::string notice = SizeNotice(height, width);
  const auto lineBreak = notice.find('\n');
  const std::string texts[2] = {notice.substr(0, lineBreak), notice.substr(lineBreak + 1)};
  const int top = std::max(0, height / 2 - 1);
  for (int i = 0; i < 2 && top + i < height; ++i) {
    const int length = static_cast<int>(texts[i].size());
    out += "\x1b[";
    AppendNumber(out, top + i + 1);
    out += ';';
    AppendNumber(out, std::max(0, (width - length) / 2) + 1);
    out += 'H';
    out += texts[i].substr(0, static_cast<std::size_t>(std::max(0, width - 1)));
  }
  noticeShown_ = true;
  noticeHeight_ = height;
  noticeWidth_ = width;
  valid_ = false;
  row_ = column_ = -1;
  styleKnown_ = false;
  return out;
}

std::string CellPainter::paint(const Frame& frame, int height, int width) {
  if (height < kRows || width < kColumns) return paintNotice(height, width);
  std::string out;
  const int top = (height - kRows) / 2;
  const int left = (width - kColumns) / 2;
  if (!valid_ || noticeShown_ || top != top_ || left != left_) {
    out += "\x1b[m";
    out += caps_.clear;  // homes the cursor
    styleKnown_ = false;
    styleDefault_ = true;
    row_ = column_ = 0;
    top_ = top;
    left_ = left;
    noticeShown_ = false;
    valid_ = false;
  }
  const auto& cells = frame.video.cells();
  auto& shown = shown_.cells();
  for (int i = 0; i < kCells; ++i) {
    const auto cell = cells[static_cast<std::size_t>(i)];
    if (valid_ && cell == shown[static_cast<std::size_t>(i)]) continue;
    shown[static_cast<std::size_t>(i)] = cell;
    const int row = top_ + i / kColumns;
    const int column = left_ + i % kColumns;
    const bool lastCell = row == height - 1 && column == width - 1;
    if (lastCell && caps_.lastCellScrolls) continue;
    moveTo(out, row, column);
    const CellStyle style = StyleOf(CellAttribute(cell), caps_.mode);
    setStyle(out, style);
    if (style.blank) {
      out += ' ';
    } else {
      AppendUtf8(out, GlyphOf(CellCharacter(cell)));
    }
    // At the right margin the terminal's column is uncertain (a wrap is pending).
    if (column + 1 >= width) {
      row_ = column_ = -1;
    } else {
      ++column_;
    }
  }
  valid_ = true;

  const CursorState& cursor = frame.cursor;
  const int wantVisible = cursor.visible ? 1 : 0;
  if (cursor.visible) {
    const int block = cursor.startLine < 5 ? 1 : 0;
    if (block != shape_ && !caps_.setShape.empty()) {
      if (char* s = tiparm(caps_.setShape.c_str(), block ? 1 : 3)) out += s;  // blinking, as the PC's
    }
    shape_ = block;
    moveTo(out, top_ + std::clamp(cursor.row, 1, kRows) - 1, left_ + std::clamp(cursor.column, 1, kColumns) - 1);
  }
  if (wantVisible != cursorVisible_) out += cursor.visible ? caps_.showCursor : caps_.hideCursor;
  cursorVisible_ = wantVisible;
  shownCursor_ = cursor;
  return out;
}

}  // namespace drelk::pc
