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
  caps.hpa = !TerminfoString("hpa").empty();
  caps.bce = tigetflag(const_cast<char*>("bce")) > 0 && !TerminfoString("el").empty();
  caps.ech = !TerminfoString("ech").empty();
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
  pen_ = Pen{};
  cursorVisible_ = -1;
  shape_ = -1;
}

// The frame being painted, seen from the terminal: every cell's look and which are still to send.
struct CellPainter::Pass {
  int top = 0;
  int left = 0;
  int width = 0;
  const VideoMemory::Cells* cells = nullptr;
  std::vector<CellStyle> styles;
  std::vector<bool> blanks;  // draws as a blank whose foreground does not show
  std::vector<bool> pending;
  // The cell at a terminal position, or -1 outside the 80 x 25 cells.
  int cellAt(int row, int column) const {
    const int r = row - top;
    const int c = column - left;
    return r < 0 || r >= kRows || c < 0 || c >= kColumns ? -1 : r * kColumns + c;
  }
};

namespace {

// Whether two cells look the same; the foreground and bold do not count where ignoreFg.
bool SameLook(const CellStyle& a, const CellStyle& b, bool ignoreFg) {
  return a.bg == b.bg && a.blink == b.blink && a.underline == b.underline && a.reverse == b.reverse &&
         (ignoreFg || (a.fg == b.fg && a.bold == b.bold));
}

std::size_t DigitsOf(int n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : std::to_string(n).size(); }

// CSI n <final>, with n left out where it is 1 (the default of every move used here).
void AppendCsi(std::string& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) AppendNumber(out, n);
  out += final;
}
std::size_t CsiLength(int n, char /*final*/) { return 3 + (n != 1 ? DigitsOf(n) : 0); }

}  // namespace

void CellPainter::resetPen(Pen& pen) const {
  pen.styleKnown = true;
  pen.style = CellStyle{};
  if (caps_.mode != ColorMode::Mono) pen.style.fg = pen.style.bg = -1;
}

void CellPainter::moveTo(std::string& out, Pen& pen, int row, int column, const Pass* pass) const {
  if (row == pen.row && column == pen.column && !pen.atMargin) return;
  // Absolute: CSI row;column H with the 1s left out.
  std::size_t bestLength = 3 + ((row > 0 || column > 0) ? DigitsOf(row + 1) : 0) + (column > 0 ? 1 + DigitsOf(column + 1) : 0);
  enum class How { Cup, Cr, CrLf, Cuf, Hpa, Rewrite } how = How::Cup;
  auto consider = [&](How h, std::size_t length) {
    if (length < bestLength) {
      bestLength = length;
      how = h;
    }
  };
  const bool rowKnown = pen.row >= 0;
  if (rowKnown && row == pen.row && column == 0) consider(How::Cr, 1);
  if (rowKnown && row == pen.row + 1 && column == 0) consider(How::CrLf, 2);
  if (rowKnown && row == pen.row && !pen.atMargin && pen.column >= 0) {
    if (caps_.hpa) consider(How::Hpa, CsiLength(column + 1, 'G'));
    if (column > pen.column) {
      consider(How::Cuf, CsiLength(column - pen.column, 'C'));
      // The cells in between, sent again, if they are on the screen already in the pen's look.
      if (pass != nullptr && pen.styleKnown) {
        std::size_t length = 0;
        for (int c = pen.column; c < column && length < bestLength; ++c) {
          const int i = pass->cellAt(row, c);
          if (i < 0 || pass->pending[static_cast<std::size_t>(i)]) {
            length = bestLength;
            break;
          }
          const auto k = static_cast<std::size_t>(i);
          const CellStyle& look = pass->styles[k];
          if (!SameLook(pen.style, look, pass->blanks[k])) {
            length = bestLength;
            break;
          }
          length += pass->blanks[k] ? 1 : Cp437GlyphUtf8(CellCharacter((*pass->cells)[k])).size();
        }
        consider(How::Rewrite, length);
      }
    }
  }
  switch (how) {
    case How::Cup:
      out += "\x1b[";
      if (row > 0 || column > 0) AppendNumber(out, row + 1);
      if (column > 0) {
        out += ';';
        AppendNumber(out, column + 1);
      }
      out += 'H';
      break;
    case How::Cr:
      out += '\r';
      break;
    case How::CrLf:
      out += "\r\n";
      break;
    case How::Cuf:
      AppendCsi(out, column - pen.column, 'C');
      break;
    case How::Hpa:
      AppendCsi(out, column + 1, 'G');
      break;
    case How::Rewrite:
      for (int c = pen.column; c < column; ++c) {
        const auto k = static_cast<std::size_t>(pass->cellAt(row, c));
        if (pass->blanks[k]) {
          out += ' ';
        } else {
          out += Cp437GlyphUtf8(CellCharacter((*pass->cells)[k]));
        }
      }
      break;
  }
  pen.row = row;
  pen.column = column;
  pen.atMargin = false;
}

void CellPainter::setStyle(std::string& out, Pen& pen, CellStyle style, bool anyFg) const {
  style.blank = false;
  const bool mono = caps_.mode == ColorMode::Mono;
  // A blank keeps the pen's foreground (and bold); after a reset it sets its own colour rather
  // than leave the default, which later text would have to change.
  CellStyle kept = style;
  if (anyFg && pen.styleKnown) {
    if (pen.style.fg >= 0) kept.fg = pen.style.fg;
    kept.bold = pen.style.bold;
  }
  if (pen.styleKnown && kept == pen.style) return;
  auto add = [](std::string& params, std::string_view p) {
    if (!params.empty()) params += ';';
    params += p;
  };
  auto addColor = [&](std::string& params, int color, bool background) {
    std::string p;
    AppendColor(p, color, background, caps_.mode);
    add(params, p);
  };
  // From a reset: every attribute that is on, and both colours; a blank needs no bold.
  CellStyle fromReset = kept;
  if (anyFg) fromReset.bold = false;
  std::string reset = "0";
  if (fromReset.bold) add(reset, "1");
  if (fromReset.underline) add(reset, "4");
  if (fromReset.blink) add(reset, "5");
  if (fromReset.reverse) add(reset, "7");
  if (mono) {
    fromReset.fg = 7;
    fromReset.bg = 0;
  } else {
    if (fromReset.fg >= 0) addColor(reset, fromReset.fg, false);
    addColor(reset, fromReset.bg, true);
  }
  if (pen.styleKnown) {
    // Only what changed: 22, 24, 25 and 27 turn single attributes off.
    const CellStyle& was = pen.style;
    std::string delta;
    if (kept.bold != was.bold) add(delta, kept.bold ? "1" : "22");
    if (kept.underline != was.underline) add(delta, kept.underline ? "4" : "24");
    if (kept.blink != was.blink) add(delta, kept.blink ? "5" : "25");
    if (kept.reverse != was.reverse) add(delta, kept.reverse ? "7" : "27");
    if (!mono && kept.fg != was.fg) addColor(delta, kept.fg, false);
    if (!mono && kept.bg != was.bg) addColor(delta, kept.bg, true);
    if (delta.size() <= reset.size() - (reset == "0" ? 1 : 0)) {
      out += "\x1b[";
      out += delta;
      out += 'm';
      pen.style = kept;
      return;
    }
  }
  out += "\x1b[";
  out += reset == "0" ? "" : reset;
  out += 'm';
  pen.style = fromReset;  // a blank's unset foreground stays the default (-1)
  pen.styleKnown = true;
}

void CellPainter::emitRun(std::string& out, Pen& pen, const Run& run, const Pass& pass) const {
  const int row = pass.top + run.first / kColumns;
  const int column = pass.left + run.first % kColumns;
  const int last = column + run.count - 1;
  moveTo(out, pen, row, column, &pass);
  setStyle(out, pen, run.style, run.anyFg);
  const CellStyle& look = pen.style;
  const bool erasable = run.blank && caps_.bce && !look.blink && !look.underline && !look.reverse;
  if (erasable && last + 1 == pass.width && run.count > 3) {
    out += "\x1b[K";  // the rest of the row, in the pen's background; the cursor stays
    return;
  }
  if (erasable && caps_.ech && CsiLength(run.count, 'X') + CsiLength(run.count, 'C') < static_cast<std::size_t>(run.count)) {
    AppendCsi(out, run.count, 'X');
    AppendCsi(out, run.count, 'C');
    pen.column = column + run.count;
    if (pen.column >= pass.width) pen.row = pen.column = -1;  // CUF stops at the margin
    return;
  }
  for (int i = run.first; i < run.first + run.count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (pass.blanks[k]) {
      out += ' ';
    } else {
      out += Cp437GlyphUtf8(CellCharacter((*pass.cells)[k]));
    }
  }
  if (last + 1 >= pass.width) {
    // At the right margin a wrap is pending: CR and absolute moves still know where they go.
    pen.atMargin = !caps_.lastCellScrolls;
    pen.column = last;
    if (caps_.lastCellScrolls) pen.row = pen.column = -1;
  } else {
    pen.column = last + 1;
  }
}

std::string CellPainter::emitRuns(Pen& pen, const std::vector<Run>& runs, const Pass& passIn, bool reorder) const {
  Pass pass = passIn;
  std::string out;
  auto done = [&pass](const Run& run) {
    for (int i = run.first; i < run.first + run.count; ++i) pass.pending[static_cast<std::size_t>(i)] = false;
  };
  if (!reorder) {
    for (const Run& run : runs) {
      emitRun(out, pen, run, pass);
      done(run);
    }
    return out;
  }
  // Greedy: next the run that is cheapest to reach (move and SGR) from where the pen is.
  std::vector<bool> sent(runs.size(), false);
  std::string scratch;
  for (std::size_t n = 0; n < runs.size(); ++n) {
    std::size_t best = runs.size();
    std::size_t bestCost = 0;
    for (std::size_t j = 0; j < runs.size(); ++j) {
      if (sent[j]) continue;
      const Run& run = runs[j];
      Pen trial = pen;
      scratch.clear();
      moveTo(scratch, trial, pass.top + run.first / kColumns, pass.left + run.first % kColumns, &pass);
      setStyle(scratch, trial, run.style, run.anyFg);
      if (best == runs.size() || scratch.size() < bestCost) {
        best = j;
        bestCost = scratch.size();
        if (bestCost == 0) break;
      }
    }
    sent[best] = true;
    emitRun(out, pen, runs[best], pass);
    done(runs[best]);
  }
  return out;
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
  pen_ = Pen{};
  return out;
}

std::string CellPainter::paint(const Frame& frame, int height, int width) {
  if (height < kRows || width < kColumns) return paintNotice(height, width);
  std::string out;
  const int top = (height - kRows) / 2;
  const int left = (width - kColumns) / 2;
  const auto& cells = frame.video.cells();
  auto& shown = shown_.cells();

  Pass pass;
  pass.top = top;
  pass.left = left;
  pass.width = width;
  pass.cells = &cells;
  pass.styles.resize(kCells);
  pass.blanks.resize(kCells);
  pass.pending.resize(kCells);
  const bool full = !valid_ || noticeShown_ || top != top_ || left != left_;
  for (int i = 0; i < kCells; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const CellStyle style = StyleOf(CellAttribute(cells[k]), caps_.mode);
    pass.styles[k] = style;
    // A blank's foreground shows nowhere, unless underline or reverse video draw with it.
    pass.blanks[k] = (style.blank || GlyphOf(CellCharacter(cells[k])) == U' ') && !style.underline && !style.reverse;
    pass.pending[k] = full || cells[k] != shown[k];
  }
  // Writing the bottom-right cell would scroll the terminal: it is left as it is.
  if (caps_.lastCellScrolls && top + kRows == height && left + kColumns == width) pass.pending[kCells - 1] = false;

  if (full) {
    out += "\x1b[m";
    resetPen(pen_);
    // Where clearing fills with the current background and the cells fill the terminal, the
    // clear paints the commonest blank as well.
    if (caps_.bce && caps_.mode != ColorMode::Mono && height == kRows && width == kColumns) {
      int count[8] = {};
      for (int i = 0; i < kCells; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (pass.blanks[k] && !pass.styles[k].blink && pass.styles[k].bg >= 0 && pass.styles[k].bg < 8) {
          ++count[pass.styles[k].bg];
        }
      }
      const int commonest = static_cast<int>(std::max_element(count, count + 8) - count);
      if (count[commonest] > 16) {
        CellStyle background;
        background.bg = commonest;
        background.fg = -1;
        setStyle(out, pen_, background, true);
        for (int i = 0; i < kCells; ++i) {
          const auto k = static_cast<std::size_t>(i);
          if (pass.blanks[k] && !pass.styles[k].blink && pass.styles[k].bg == commonest) pass.pending[k] = false;
        }
      }
    }
    out += caps_.clear;  // homes the cursor
    pen_.row = pen_.column = 0;
    pen_.atMargin = false;
    top_ = top;
    left_ = left;
    noticeShown_ = false;
  }

  // The runs: pending cells side by side in a row that one SGR can draw.
  std::vector<Run> runs;
  for (int i = 0; i < kCells; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!pass.pending[k]) continue;
    const CellStyle& style = pass.styles[k];
    const bool blank = pass.blanks[k];
    if (!runs.empty()) {
      Run& run = runs.back();
      const int end = run.first + run.count;
      if (end == i && i % kColumns != 0 && SameLook(run.style, style, run.anyFg || blank)) {
        if (run.anyFg && !blank) {
          run.style = style;
          run.anyFg = false;
        }
        run.blank = run.blank && blank;
        ++run.count;
        continue;
      }
    }
    runs.push_back(Run{.first = i, .count = 1, .style = style, .anyFg = blank, .blank = blank});
  }

  if (!runs.empty()) {
    Pen raster = pen_;
    std::string inOrder = emitRuns(raster, runs, pass, false);
    // Reordering pays where colour changes cost much; it is tried on screens of many runs only.
    if (runs.size() > 2 && runs.size() <= 300) {
      Pen greedy = pen_;
      std::string reordered = emitRuns(greedy, runs, pass, true);
      if (reordered.size() < inOrder.size()) {
        inOrder.swap(reordered);
        raster = greedy;
      }
    }
    out += inOrder;
    pen_ = raster;
  }
  shown = cells;
  valid_ = true;

  const CursorState& cursor = frame.cursor;
  const int wantVisible = cursor.visible ? 1 : 0;
  if (cursor.visible) {
    const int block = cursor.startLine < 5 ? 1 : 0;
    if (block != shape_ && !caps_.setShape.empty()) {
      if (char* s = tiparm(caps_.setShape.c_str(), block ? 1 : 3)) out += s;  // blinking, as the PC's
    }
    shape_ = block;
    moveTo(out, pen_, top_ + std::clamp(cursor.row, 1, kRows) - 1, left_ + std::clamp(cursor.column, 1, kColumns) - 1,
           nullptr);
  }
  if (wantVisible != cursorVisible_) out += cursor.visible ? caps_.showCursor : caps_.hideCursor;
  cursorVisible_ = wantVisible;
  shownCursor_ = cursor;
  return out;
}

}  // namespace drelk::pc
