#include "hosts/terminal/painter.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "hosts/terminal/parameterised.h"
#include "hosts/terminal/size_notice.h"
#include "pc/cp437.h"
#include "pc/palette.h"

namespace drelk::pc {
namespace {

// Counts the bytes a writer sends, keeping none. Each rule of what the painter sends is one
// function template: run into a std::string it sends, run into a ByteCount it says what that costs.
class ByteCount {
 public:
  ByteCount& operator+=(char) {
    ++size_;
    return *this;
  }
  ByteCount& operator+=(std::size_t bytes) {
    size_ += bytes;
    return *this;
  }
  ByteCount& operator+=(std::string_view text) {
    size_ += text.size();
    return *this;
  }
  std::size_t size() const { return size_; }

 private:
  std::size_t size_ = 0;
};

// The bytes write(out) sends, for a write that takes any sink.
template <class Write>
std::size_t CountOf(const Write& write) {
  ByteCount count;
  write(count);
  return count.size();
}

template <class Out>
void AppendNumber(Out& out, int n) {
  std::array<char, 12> digits;
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
  out += std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

// Counted, a number is its digits (the moves' rows and columns are below 1000 but for a huge terminal).
void AppendNumber(ByteCount& out, int n) {
  if (n >= 0 && n < 1000) {
    out += static_cast<std::size_t>(n < 10 ? 1 : n < 100 ? 2 : 3);
    return;
  }
  std::array<char, 12> digits;
  out += static_cast<std::size_t>(std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr - digits.data());
}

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

CellPainter::CellPainter(TerminalCaps caps) : caps_(std::move(caps)) {
  // The line-drawing letters the terminal has, and what it takes for each.
  std::array<char, 128> acs{};
  for (std::size_t i = 0; i + 1 < caps_.acsMap.size(); i += 2) {
    acs[static_cast<unsigned char>(caps_.acsMap[i]) & 127] = caps_.acsMap[i + 1];
  }
  for (std::size_t a = 0; a < 256; ++a) {
    const auto code = static_cast<std::uint8_t>(a);
    CellStyle style = StyleOf(code, caps_.mode);
    // Attributes the terminal does not have are left out (dark grey then shows as plain text).
    style.bold = style.bold && caps_.bold && caps_.ansiSgr;
    style.dim = style.dim && caps_.dim && caps_.ansiSgr;
    style.underline = style.underline && caps_.underline && caps_.ansiSgr;
    style.blink = style.blink && caps_.blink && caps_.ansiSgr;
    style.reverse = style.reverse && caps_.reverse && caps_.ansiSgr;
    styleOf_[a] = style;
    const bool foregroundShows = style.underline || style.reverse;
    if (!foregroundShows) blankWhen_[a] = style.blank ? kAlwaysBlank | kSpaceDrawsBlank : kSpaceDrawsBlank;
    spaceGlyph_[a] = GlyphOf(code) == U' ';
    if (caps_.charset == Charset::Utf8) {
      glyph_[a] = Cp437GlyphUtf8(code);
    } else if (const char letter = LineDrawingOf(code);
               letter != '\0' && acs[static_cast<std::size_t>(letter)] != '\0') {
      glyph_[a] = std::string(1, acs[static_cast<std::size_t>(letter)]);
      acsGlyph_[a] = true;
      usesAcs_ = true;
    } else {
      glyph_[a] = std::string(1, AsciiStandIn(code));
    }
  }
  for (std::size_t a = 0; a < 256; ++a) {
    glyphWord_[a] = 0;
    glyphLength_[a] = static_cast<std::uint8_t>(glyph_[a].size());
    std::memcpy(&glyphWord_[a], glyph_[a].data(), std::min<std::size_t>(4, glyph_[a].size()));
  }
  for (int color = -1; color < 256; ++color) {
    const auto k = static_cast<std::size_t>(color + 1);
    AppendColor(colorText_[0][k], color, false, caps_.mode);
    AppendColor(colorText_[1][k], color, true, caps_.mode);
    colorLength_[0][k] = caps_.mode == ColorMode::Mono ? 0 : static_cast<std::uint8_t>(colorText_[0][k].size());
    colorLength_[1][k] = caps_.mode == ColorMode::Mono ? 0 : static_cast<std::uint8_t>(colorText_[1][k].size());
  }
}

std::string CellPainter::setup() const {
  std::string out = caps_.acsMap.empty() ? std::string() : caps_.enableAcs;
  if (caps_.mode != ColorMode::Custom) return out;
  for (int i = 0; i < 16; ++i) {
    const Rgb c = kCgaPalette[static_cast<std::size_t>(i)];
    // The ANSI colour of PC colour i gets the CGA's RGB, so that the short SGR colour codes show
    // the PC's colours. terminfo takes components of 0..1000 and scales them back rounding down:
    // rounding up here gives each 0..255 value back exactly.
    const auto scaled = [](int component) { return (component * 1000 + 254) / 255; };
    out += FormatParameterised(caps_.initColor, {AnsiColor(i), scaled(c.r), scaled(c.g), scaled(c.b)});
  }
  return out;
}

std::string CellPainter::cup(int row, int column) const {
  std::string out;
  writeCup(out, row, column);
  return out;
}

template <class Out>
void CellPainter::writeCup(Out& out, int row, int column) const {
  if (!caps_.ansiCup) {
    out += FormatParameterised(caps_.cursorAddress, {row, column});
    return;
  }
  out += "\x1b[";
  if (row > 0 || column > 0) AppendNumber(out, row + 1);
  if (column > 0) {
    out += ';';
    AppendNumber(out, column + 1);
  }
  out += 'H';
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
  const CellPainter* painter = nullptr;
  std::vector<std::uint8_t> pending;
  bool full = false;           // everything is drawn anew, after a clear
  bool lastCellApart = false;  // the bottom-right cell changed and cannot be written as the others
  // The cell at a terminal position, or -1 outside the 80 x 25 cells.
  int cellAt(int row, int column) const {
    const int r = row - top;
    const int c = column - left;
    return r < 0 || r >= kRows || c < 0 || c >= kColumns ? -1 : r * kColumns + c;
  }
  // Cell k's look as the terminal draws it.
  const CellStyle& style(std::size_t k) const { return painter->styleOf_[CellAttribute((*cells)[k])]; }
  // Cell k draws as a blank whose foreground does not show.
  bool blank(std::size_t k) const { return painter->blankOf((*cells)[k]); }
  // What writing cell k sends (a blank: one space).
  std::size_t glyphBytes(std::size_t k) const {
    return blank(k) ? 1 : painter->glyph_[CellCharacter((*cells)[k])].size();
  }
};

namespace {

// Whether two cells look the same; the foreground, bold and dim do not count where ignoreFg.
bool SameLook(const CellStyle& a, const CellStyle& b, bool ignoreFg) {
  return a.bg == b.bg && a.blink == b.blink && a.underline == b.underline && a.reverse == b.reverse &&
         (ignoreFg || (a.fg == b.fg && a.bold == b.bold && a.dim == b.dim));
}

// Whether going from one look to another turns bold or dim off, which only SGR 22 does (for both).
bool IntensityOff(const CellStyle& was, const CellStyle& now) {
  return (was.bold && !now.bold) || (was.dim && !now.dim);
}

// CSI n <final>, with n left out where it is 1 (the default of every move used here).
template <class Out>
void AppendCsi(Out& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) AppendNumber(out, n);
  out += final;
}

// A small key of everything of a run's look that SGR lengths depend on.
std::uint32_t StyleKey(const CellStyle& style, bool anyFg) {
  return static_cast<std::uint32_t>(style.fg + 1) | static_cast<std::uint32_t>(style.bg + 1) << 9 |
         static_cast<std::uint32_t>(style.bold) << 18 | static_cast<std::uint32_t>(style.underline) << 19 |
         static_cast<std::uint32_t>(style.blink) << 20 | static_cast<std::uint32_t>(style.reverse) << 21 |
         static_cast<std::uint32_t>(anyFg) << 22 | static_cast<std::uint32_t>(style.dim) << 23;
}

}  // namespace

// Marks a run's cells as sent.
void CellPainter::MarkSent(std::vector<std::uint8_t>& pending, const Run& run) {
  std::fill_n(pending.begin() + run.first, run.count, std::uint8_t{0});
}

template <class Out>
void CellPainter::writeGlyph(Out& out, Pen& pen, const Pass& pass, std::size_t k) const {
  const std::uint8_t character = CellCharacter((*pass.cells)[k]);
  if (pass.blank(k)) {
    if (pen.acs) {
      out += caps_.exitAcs;
      pen.acs = false;
    }
    out += ' ';
    return;
  }
  if (acsGlyph_[character] != pen.acs) {
    out += pen.acs ? caps_.exitAcs : caps_.enterAcs;
    pen.acs = !pen.acs;
  }
  out += glyph_[character];
}

void CellPainter::resetPen(Pen& pen) const {
  pen.styleKnown = true;
  pen.style = CellStyle{};
  if (caps_.mode != ColorMode::Mono) pen.style.fg = pen.style.bg = -1;
}

// ESC [ and the final byte: no CSI is shorter.
constexpr std::size_t kShortestCsi = 3;

// n copies of a one- or two-byte move.
template <class Out>
void AppendRepeated(Out& out, std::string_view move, int n) {
  for (int i = 0; i < n; ++i) out += move;
}

template <class Out>
void CellPainter::writeRowMove(Out& out, RowMove form, int from, int row) const {
  switch (form) {
    case RowMove::None:
      break;
    case RowMove::Vpa:
      AppendCsi(out, row + 1, 'd');
      break;
    case RowMove::Cuu:
      AppendCsi(out, from - row, 'A');
      break;
    case RowMove::Cud:
      AppendCsi(out, row - from, 'B');
      break;
    case RowMove::Ri:
      AppendRepeated(out, "\x1bM", from - row);
      break;
    case RowMove::Lf:
      AppendRepeated(out, "\n", row - from);
      break;
  }
}

template <class Out>
void CellPainter::writeColumnMove(Out& out, ColumnMove form, int from, int column) const {
  switch (form) {
    case ColumnMove::None:
    case ColumnMove::Rewrite:  // the cells in between: written by moveTo, counted by planColumnMove
      break;
    case ColumnMove::Hpa:
      AppendCsi(out, column + 1, 'G');
      break;
    case ColumnMove::Cuf:
      AppendCsi(out, column - from, 'C');
      break;
    case ColumnMove::Cub:
      AppendCsi(out, from - column, 'D');
      break;
    case ColumnMove::Backspace:
      AppendRepeated(out, "\b", from - column);
      break;
  }
}

template <class Out>
void CellPainter::writeMove(Out& out, const MovePlan& plan, const Pen& pen, int row, int column) const {
  if (plan.form == MoveForm::Stay || plan.form == MoveForm::Wrap) return;
  if (plan.form == MoveForm::Cup) {
    writeCup(out, row, column);
    return;
  }
  if (plan.cr) out += '\r';
  writeRowMove(out, plan.rowMove, pen.row, row);
  writeColumnMove(out, plan.columnMove, plan.cr ? 0 : pen.column, column);
}

std::pair<CellPainter::RowMove, std::size_t> CellPainter::planRowMove(int from, int row, std::size_t longest) const {
  if (row == from) return {RowMove::None, 0};
  std::pair<RowMove, std::size_t> best{RowMove::None, longest};
  const auto consider = [&](RowMove form) {
    const std::size_t length = CountOf([&](auto& out) { writeRowMove(out, form, from, row); });
    if (length < best.second) best = {form, length};
  };
  // A line feed or a reverse index a row, only where that many are shorter than the best so far.
  if (row > from && caps_.lineFeed && static_cast<std::size_t>(row - from) < longest) consider(RowMove::Lf);
  if (row < from && caps_.reverseIndex && 2 * static_cast<std::size_t>(from - row) < longest) consider(RowMove::Ri);
  if (best.second <= kShortestCsi) return best;  // no CSI is shorter
  if (caps_.vpa) consider(RowMove::Vpa);
  if (row > from && caps_.cud) consider(RowMove::Cud);
  if (row < from && caps_.cuu) consider(RowMove::Cuu);
  return best;
}

CellPainter::ColumnPlan CellPainter::planColumnMove(const Pen& pen, int row, int from, int column, const Pass* pass,
                                                    std::size_t longest, bool backward) const {
  ColumnPlan plan{ColumnMove::None, longest};
  if (column == from) return {ColumnMove::None, 0};
  const auto consider = [&](ColumnMove form) {
    const std::size_t length = CountOf([&](auto& out) { writeColumnMove(out, form, from, column); });
    if (length < plan.length) plan = {form, length};
  };
  if (caps_.hpa) consider(ColumnMove::Hpa);
  if (column < from) {
    if (!backward) return plan;
    if (caps_.backspace && static_cast<std::size_t>(from - column) < plan.length) consider(ColumnMove::Backspace);
    if (caps_.cub && plan.length > kShortestCsi) consider(ColumnMove::Cub);
    return plan;
  }
  if (caps_.cuf && plan.length > kShortestCsi) consider(ColumnMove::Cuf);
  // The cells in between, sent again, if they are on the screen already in the pen's look
  // (each the bytes writeGlyph sends for it, in the pen's character set).
  if (pass == nullptr || !pen.styleKnown || column - from >= static_cast<int>(plan.length)) return plan;
  std::size_t length = 0;
  for (int c = from; c < column; ++c) {
    const int i = pass->cellAt(row, c);
    if (i < 0 || pass->pending[static_cast<std::size_t>(i)]) return plan;
    const auto k = static_cast<std::size_t>(i);
    const bool acs = !pass->blank(k) && acsGlyph_[CellCharacter((*pass->cells)[k])];
    if (!SameLook(pen.style, pass->style(k), pass->blank(k)) || acs != pen.acs) return plan;
    length += pass->glyphBytes(k);
    if (length >= plan.length) return plan;
  }
  return {ColumnMove::Rewrite, length};
}

[[gnu::flatten]] CellPainter::MovePlan CellPainter::planMove(const Pen& pen, int row, int column, const Pass* pass,
                                                             bool glyphNext) const {
  MovePlan plan;
  if (row == pen.row && column == pen.column && !pen.atMargin) return plan;
  if (glyphNext && pen.atMargin && caps_.wrapsAtMargin && row == pen.row + 1 && column == 0) {
    plan.form = MoveForm::Wrap;
    return plan;
  }
  plan.form = MoveForm::Cup;
  plan.length = CountOf([&](auto& out) { writeCup(out, row, column); });
  if (pen.row < 0) return plan;
  const auto [rowMove, rowLength] = planRowMove(pen.row, row, plan.length);
  if (rowLength >= plan.length) return plan;
  // Along the row from where the pen is, or from column 0 after a CR (the only relative move that
  // is sure off the right margin, where a wrap is pending).
  const auto consider = [&](bool cr, int from) {
    const std::size_t before = rowLength + (cr ? 1 : 0);
    if (before >= plan.length) return;
    const ColumnPlan along = planColumnMove(pen, row, from, column, pass, plan.length - before);
    if (before + along.length < plan.length) {
      plan = {MoveForm::Relative, cr, rowMove, along.form, before + along.length};
    }
  };
  if (!pen.atMargin && pen.column >= 0) consider(false, pen.column);
  if (column < pen.column || pen.atMargin || pen.column < 0) consider(true, 0);
  return plan;
}

[[gnu::flatten]] std::size_t CellPainter::rowLocalMoveLength(const Pen& pen, int row, int column,
                                                             const Pass& pass) const {
  if (row == pen.row && column == pen.column && !pen.atMargin) return 0;
  std::size_t length = CountOf([&](auto& out) { writeCup(out, row, column); });
  if (pen.row < 0) return length;
  if (row == pen.row && column == 0) length = std::min<std::size_t>(length, 1);                        // CR
  if (row == pen.row + 1 && column == 0 && caps_.lineFeed) length = std::min<std::size_t>(length, 2);  // CR LF
  if (row == pen.row && !pen.atMargin && pen.column >= 0) {
    length = std::min(length, planColumnMove(pen, row, pen.column, column, &pass, length, false).length);
  }
  return length;
}

template <class Out>
void CellPainter::moveTo(Out& out, Pen& pen, int row, int column, const Pass* pass, bool glyphNext) const {
  const MovePlan plan = planMove(pen, row, column, pass, glyphNext);
  if (plan.form == MoveForm::Stay) return;
  if constexpr (std::is_same_v<Out, ByteCount>) {
    out += plan.length;  // a rewrite never switches the character set (planMove asks for the pen's)
  } else {
    writeMove(out, plan, pen, row, column);
    if (plan.form == MoveForm::Relative && plan.columnMove == ColumnMove::Rewrite) {
      for (int c = plan.cr ? 0 : pen.column; c < column; ++c)
        writeGlyph(out, pen, *pass, static_cast<std::size_t>(pass->cellAt(row, c)));
    }
  }
  pen.row = row;
  pen.column = column;
  pen.atMargin = false;
}

CellStyle CellPainter::keptLook(const Pen& pen, CellStyle style, bool anyFg) const {
  style.blank = false;
  // A blank keeps the pen's foreground (and bold); after a reset it sets its own colour rather
  // than leave the default, which later text would have to change.
  if (anyFg && pen.styleKnown) {
    if (pen.style.fg >= 0) style.fg = pen.style.fg;
    style.bold = pen.style.bold;
    style.dim = pen.style.dim;
  }
  return style;
}

CellStyle CellPainter::resetLook(CellStyle kept, bool anyFg) const {
  // From a reset: every attribute that is on, and both colours; a blank needs no bold.
  if (anyFg) kept.bold = kept.dim = false;
  if (caps_.mode == ColorMode::Mono) {
    kept.fg = 7;
    kept.bg = 0;
  }
  return kept;
}

template <class Out>
void CellPainter::writeSgr(Out& out, const CellStyle& was, const CellStyle& look, bool delta) const {
  const bool mono = caps_.mode == ColorMode::Mono;
  out += "\x1b[";
  bool first = true;
  auto add = [&out, &first](std::string_view parameter) {
    if (!first) out += ';';
    first = false;
    out += parameter;
  };
  auto addColor = [&](int color, bool background) {
    add(colorText_[background ? 1 : 0][static_cast<std::size_t>(color + 1)]);
  };
  if (delta) {
    // Only what changed: 22, 24, 25 and 27 turn single attributes off (22 both bold and dim).
    if (IntensityOff(was, look)) {
      add("22");
      if (look.bold) add("1");
      if (look.dim) add("2");
    } else {
      if (look.bold && !was.bold) add("1");
      if (look.dim && !was.dim) add("2");
    }
    if (look.underline != was.underline) add(look.underline ? "4" : "24");
    if (look.blink != was.blink) add(look.blink ? "5" : "25");
    if (look.reverse != was.reverse) add(look.reverse ? "7" : "27");
    if (!mono && look.fg != was.fg) addColor(look.fg, false);
    if (!mono && look.bg != was.bg) addColor(look.bg, true);
  } else {
    // A reset, then every attribute that is on and both colours; nothing but the reset is CSI m.
    const bool attributes = look.bold || look.dim || look.underline || look.blink || look.reverse;
    if (attributes || !mono) add("0");
    if (look.bold) add("1");
    if (look.dim) add("2");
    if (look.underline) add("4");
    if (look.blink) add("5");
    if (look.reverse) add("7");
    if (!mono) {
      if (look.fg >= 0) addColor(look.fg, false);
      addColor(look.bg, true);
    }
  }
  out += 'm';
}

// Flattened: the counts inline into plain arithmetic, as fast as a hand-written count (the
// reordering search asks for many).
[[gnu::flatten]] CellPainter::StylePlan CellPainter::planStyle(const Pen& pen, CellStyle style, bool anyFg) const {
  StylePlan plan;
  const CellStyle kept = keptLook(pen, style, anyFg);
  if (pen.styleKnown && kept == pen.style) return plan;
  plan.change = true;
  // Where nothing turns off, the delta's parameters are some of the reset's: it is the shorter.
  const CellStyle& was = pen.style;
  const bool turnsOff = IntensityOff(was, kept) || (was.underline && !kept.underline) || (was.blink && !kept.blink) ||
                        (was.reverse && !kept.reverse);
  if (pen.styleKnown && caps_.sgrDelta && !turnsOff) {
    plan.delta = true;
    plan.length = CountOf([&](auto& out) { writeSgr(out, was, kept, true); });
    return plan;
  }
  const CellStyle fromReset = resetLook(kept, anyFg);
  plan.length = CountOf([&](auto& out) { writeSgr(out, pen.style, fromReset, false); });
  if (pen.styleKnown && caps_.sgrDelta) {
    const std::size_t delta = CountOf([&](auto& out) { writeSgr(out, pen.style, kept, true); });
    if (delta <= plan.length) {
      plan.delta = true;
      plan.length = delta;
    }
  }
  return plan;
}

std::uint32_t CellPainter::leastSgr(const Pen& pen, const CellStyle& style, bool anyFg) const {
  if (pen.styleKnown && SameLook(pen.style, style, anyFg)) return 0;
  // ESC [ m, and each colour that differs (a reset sends both).
  std::uint32_t least = 3;
  const bool background = style.bg != pen.style.bg;
  const bool foreground = !anyFg && style.fg != pen.style.fg;
  if (background) least += colorLength_[1][static_cast<std::size_t>(style.bg + 1)];
  if (foreground) least += colorLength_[0][static_cast<std::size_t>(style.fg + 1)];
  if (background && foreground) ++least;
  return least;
}

template <class Out>
void CellPainter::setStyle(Out& out, Pen& pen, CellStyle style, bool anyFg, const StylePlan* planned) const {
  const StylePlan plan = planned != nullptr ? *planned : planStyle(pen, style, anyFg);
  if (!plan.change) return;
  const CellStyle kept = keptLook(pen, style, anyFg);
  const CellStyle look =
      plan.delta ? kept : resetLook(kept, anyFg);  // a blank's unset foreground stays the default (-1)
  if constexpr (std::is_same_v<Out, ByteCount>) {
    out += plan.length;
  } else {
    writeSgr(out, pen.style, look, plan.delta);
  }
  pen.style = look;
  pen.styleKnown = true;
}

void CellPainter::writeGlyphs(std::string& out, const Pass& pass, const Run& run) const {
  // Each glyph as four bytes at once, the string cut back to its length at the end.
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(run.bytes) + 3);
  char* at = out.data() + start;
  const auto& cells = *pass.cells;
  const auto write = [&](std::uint8_t character) {
    std::memcpy(at, &glyphWord_[character], 4);
    at += glyphLength_[character];
  };
  const int end = run.first + run.count;
  if (run.someBlank) {
    for (int i = run.first; i < end; ++i) {
      const std::uint16_t cell = cells[static_cast<std::size_t>(i)];
      write(blankOf(cell) ? std::uint8_t{' '} : CellCharacter(cell));
    }
  } else {
    for (int i = run.first; i < end; ++i) write(CellCharacter(cells[static_cast<std::size_t>(i)]));
  }
  out.resize(start + static_cast<std::size_t>(run.bytes));
}

template <class Out>
void CellPainter::emitRun(Out& out, Pen& pen, const Run& run, const Pass& pass, const StylePlan* planned) const {
  const int row = pass.top + run.first / kColumns;
  const int column = pass.left + run.first % kColumns;
  const int last = column + run.count - 1;
  // Blanks are erased where the look allows (the SGR keeps the run's blink, underline and reverse).
  const bool erasable = run.blank && caps_.bce && !run.style.blink && !run.style.underline && !run.style.reverse;
  const auto eraseAndSkip = [&run](auto& sink) {
    AppendCsi(sink, run.count, 'X');
    AppendCsi(sink, run.count, 'C');
  };
  const bool eraseLine = erasable && last + 1 == pass.width && run.count > 3;
  const bool eraseCells =
      erasable && caps_.ech && caps_.cuf && CountOf(eraseAndSkip) < static_cast<std::size_t>(run.count);
  moveTo(out, pen, row, column, &pass, !eraseLine && !eraseCells);
  setStyle(out, pen, run.style, run.anyFg, planned);
  if (eraseLine) {
    out += caps_.eraseLine;  // the rest of the row, in the pen's background; the cursor stays
    return;
  }
  // Erasing the cells and stepping over them, where that is shorter than writing the blanks.
  if (eraseCells) {
    eraseAndSkip(out);
    pen.column = column + run.count;
    if (pen.column >= pass.width) pen.row = pen.column = -1;  // CUF stops at the margin
    return;
  }
  if constexpr (std::is_same_v<Out, ByteCount>) {
    if (!usesAcs_) {
      out += static_cast<std::size_t>(run.bytes);
    } else {
      for (int i = run.first; i < run.first + run.count; ++i) writeGlyph(out, pen, pass, static_cast<std::size_t>(i));
    }
  } else if (!usesAcs_) {
    writeGlyphs(out, pass, run);
  } else {
    for (int i = run.first; i < run.first + run.count; ++i) writeGlyph(out, pen, pass, static_cast<std::size_t>(i));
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

template <class Out>
void CellPainter::sendInOrder(Out& out, Pen& pen, const std::vector<Run>& runs, Pass& pass) const {
  for (const Run& run : runs) {
    emitRun(out, pen, run, pass);
    MarkSent(pass.pending, run);
  }
}

bool CellPainter::findShorterOrder(Pen& pen, const std::vector<Run>& runs, Pass& pass, std::size_t limit,
                                   std::vector<std::uint32_t>& order) {
  // Greedy: next the run that is cheapest to reach (move and SGR) from where the pen is, the
  // earliest of equally cheap ones. Only runs in the pen's row (or at the start of the next) can
  // be reached by anything shorter than an absolute move, whose length depends on the run's place
  // alone; so the others are kept by look and by that length, and a step looks at the pen's row
  // and at the earliest of each look's shortest to reach. Any SGR costs 3 bytes or more, so a step
  // looks only at the looks whose shortest move plus 3 is no dearer than the best found so far
  // (the looks stand in buckets by that move's length), and at those the pen may already have.
  // The moves are weighed as those that stay in the row (and CR LF) or absolute ones, alike in the
  // pen's row and beyond it; sending the order with the shortest moves (another row's runs are
  // often nearer by a relative move) then never comes to more than those weights say.
  // The bytes are counted, not kept: the order is sent afterwards, where it is the shorter.
  order.clear();
  OrderScratch& scratch = orderScratch_;  // kept between paints (all but the SGR costs below)
  std::vector<std::uint32_t>& keys = scratch.keys;
  keys.resize(runs.size());
  for (std::size_t j = 0; j < runs.size(); ++j) keys[j] = StyleKey(runs[j].style, runs[j].anyFg);
  std::vector<std::uint32_t>& looks = scratch.looks;
  looks.assign(keys.begin(), keys.end());
  std::sort(looks.begin(), looks.end());
  looks.erase(std::unique(looks.begin(), looks.end()), looks.end());
  const Pen nowhere;  // the pen of an absolute move
  std::vector<Candidate>& candidates = scratch.candidates;
  candidates.resize(runs.size());
  // The runs of each of the 80 x 25 rows, in order: runs are in screen order, so a row's runs are
  // those from rowStart[row] to rowStart[row + 1].
  std::array<std::uint32_t, kRows + 1> rowStart{};
  std::uint32_t longestCup = 0;
  for (std::size_t j = 0; j < runs.size(); ++j) {
    const int row = pass.top + runs[j].first / kColumns;
    const int column = pass.left + runs[j].first % kColumns;
    const auto look = static_cast<std::uint32_t>(std::lower_bound(looks.begin(), looks.end(), keys[j]) - looks.begin());
    const auto cupLength = static_cast<std::uint32_t>(planMove(nowhere, row, column, nullptr).length);
    candidates[j] = {row, column, look, cupLength, false};
    longestCup = std::max(longestCup, cupLength);
    ++rowStart[static_cast<std::size_t>(runs[j].first / kColumns) + 1];
  }
  for (std::size_t row = 0; row < kRows; ++row) rowStart[row + 1] += rowStart[row];
  // Every run once, by look, then by the length of its absolute move, then in screen order; each
  // group of one look and length keeps where its first unsent run is.
  std::vector<std::uint32_t>& byLook = scratch.byLook;
  byLook.resize(runs.size());
  for (std::size_t j = 0; j < byLook.size(); ++j) byLook[j] = static_cast<std::uint32_t>(j);
  std::sort(byLook.begin(), byLook.end(), [&candidates](std::uint32_t a, std::uint32_t b) {
    const Candidate& x = candidates[a];
    const Candidate& y = candidates[b];
    return x.look != y.look ? x.look < y.look : x.cupLength != y.cupLength ? x.cupLength < y.cupLength : a < b;
  });
  std::vector<Group>& groups = scratch.groups;
  groups.clear();
  // Each look's groups, shortest move first: from the first that may hold unsent runs to its end.
  std::vector<std::uint32_t>& firstGroup = scratch.firstGroup;
  firstGroup.assign(looks.size() + 1, 0);
  for (std::uint32_t k = 0; k < byLook.size(); ++k) {
    const Candidate& c = candidates[byLook[k]];
    if (k == 0 || c.look != candidates[byLook[k - 1]].look || c.cupLength != candidates[byLook[k - 1]].cupLength) {
      groups.push_back({k, k});
      firstGroup[c.look + 1] = static_cast<std::uint32_t>(groups.size());
    }
    groups.back().end = k + 1;
  }
  std::vector<std::uint32_t>& groupsEnd = scratch.groupsEnd;
  groupsEnd.assign(firstGroup.begin() + 1, firstGroup.end());
  constexpr std::uint32_t kUnknown = ~std::uint32_t{0};
  // The look's earliest unsent run of its shortest absolute move; a group found empty stays empty,
  // so the look's first group moves past it for good.
  auto firstUnsent = [&](std::uint32_t look) {
    for (std::uint32_t& g = firstGroup[look]; g < groupsEnd[look]; ++g) {
      Group& group = groups[g];
      while (group.next < group.end && candidates[byLook[group.next]].sent) ++group.next;
      if (group.next < group.end) return byLook[group.next];
    }
    return kUnknown;
  };
  // The looks that still have runs, in buckets by the absolute move to their earliest such run.
  std::vector<std::uint32_t>& head = scratch.head;
  head.resize(looks.size());
  std::vector<std::vector<std::uint32_t>>& buckets = scratch.buckets;
  buckets.resize(longestCup + 1);
  for (auto& bucket : buckets) bucket.clear();
  std::vector<std::uint32_t>& placeInBucket = scratch.placeInBucket;
  placeInBucket.resize(looks.size());
  auto enter = [&](std::uint32_t look) {
    auto& bucket = buckets[candidates[head[look]].cupLength];
    placeInBucket[look] = static_cast<std::uint32_t>(bucket.size());
    bucket.push_back(look);
  };
  auto leave = [&](std::uint32_t look) {
    auto& bucket = buckets[candidates[head[look]].cupLength];
    const std::uint32_t moved = bucket.back();
    bucket[placeInBucket[look]] = moved;
    placeInBucket[moved] = placeInBucket[look];
    bucket.pop_back();
  };
  for (std::uint32_t look = 0; look < looks.size(); ++look) {
    head[look] = firstUnsent(look);
    enter(look);
  }
  // The looks by what a pen must share with them to draw them without an SGR (background and
  // attributes but intensity), to find those the pen may already have.
  constexpr std::uint32_t kBackgroundKey = 0x1FFu << 9 | 1u << 19 | 1u << 20 | 1u << 21;
  std::vector<std::uint32_t>& byBackground = scratch.byBackground;
  byBackground.resize(looks.size());
  for (std::uint32_t look = 0; look < looks.size(); ++look) byBackground[look] = look;
  std::sort(byBackground.begin(), byBackground.end(), [&looks](std::uint32_t a, std::uint32_t b) {
    return (looks[a] & kBackgroundKey) != (looks[b] & kBackgroundKey)
               ? (looks[a] & kBackgroundKey) < (looks[b] & kBackgroundKey)
               : a < b;
  });

  // The SGR cost of each look from each look the pen has had: the pen's looks repeat as the runs
  // of a few looks go out, so each cost is looked up once a paint.
  // (made anew each paint: a busy screen's costs come to some 100 kB, which a kept table would
  // hold on the heap under everything the paint allocates after it)
  std::vector<std::uint32_t> styleCosts;
  // A pen's key + 1 (0: a free slot) and where its costs start, by open addressing: a paint's pens
  // have at most one look a run.
  std::vector<std::pair<std::uint32_t, std::uint32_t>>& penLooks = scratch.penLooks;
  penLooks.assign(std::bit_ceil(2 * runs.size() + 2), {0, 0});
  const std::size_t penSlots = penLooks.size() - 1;
  std::uint32_t* styleCost = nullptr;
  // Each cost keeps whether its SGR is the delta (the top bit), so that the run chosen is sent
  // without planning its SGR again.
  constexpr std::uint32_t kDelta = 1u << 31;
  auto plannedSgr = [&](std::uint32_t j) {
    std::uint32_t& sgr = styleCost[candidates[j].look];
    if (sgr == kUnknown) {
      const StylePlan plan = planStyle(pen, runs[j].style, runs[j].anyFg);
      sgr = static_cast<std::uint32_t>(plan.length) | (plan.delta ? kDelta : 0);
    }
    return sgr;
  };
  auto sgrCost = [&](std::uint32_t j) { return plannedSgr(j) & ~kDelta; };
  std::uint32_t best = 0;
  std::uint32_t bestCost = kUnknown;
  auto offer = [&best, &bestCost](std::uint32_t j, std::uint32_t cost) {
    if (cost < bestCost || (cost == bestCost && j < best)) {
      best = j;
      bestCost = cost;
    }
  };
  auto offerExactly = [&](std::uint32_t j) {
    const Candidate& c = candidates[j];
    if (c.sent) return;
    const std::uint32_t sgr = sgrCost(j);
    if (sgr > bestCost) return;
    offer(j, sgr + static_cast<std::uint32_t>(rowLocalMoveLength(pen, c.row, c.column, pass)));
  };
  auto offerByAbsoluteMove = [&](std::uint32_t look) {
    const std::uint32_t j = head[look];
    if (candidates[j].cupLength + leastSgr(pen, runs[j].style, runs[j].anyFg) <= bestCost)
      offer(j, sgrCost(j) + candidates[j].cupLength);
  };
  constexpr std::uint32_t kShortestSgr = 3;  // ESC [ m
  ByteCount count;
  for (std::size_t left = runs.size(); left > 0; --left) {
    const std::uint32_t penKey = StyleKey(pen.style, false) | static_cast<std::uint32_t>(pen.styleKnown) << 24;
    std::size_t slot = (penKey * 0x9E3779B1u >> 7) & penSlots;
    while (penLooks[slot].first != 0 && penLooks[slot].first != penKey + 1) slot = (slot + 1) & penSlots;
    if (penLooks[slot].first == 0) {
      penLooks[slot] = {penKey + 1, static_cast<std::uint32_t>(styleCosts.size())};
      styleCosts.resize(styleCosts.size() + looks.size(), kUnknown);
    }
    styleCost = styleCosts.data() + penLooks[slot].second;
    bestCost = kUnknown;
    best = 0;
    // Through a shorter move: the runs in the pen's row, and the first of the next row (first, so
    // that their costs rule out many of the others).
    const int penRow = pen.row - pass.top;
    if (pen.row >= 0 && penRow >= 0 && penRow < kRows) {
      const auto row = static_cast<std::size_t>(penRow);
      for (std::uint32_t j = rowStart[row]; j < rowStart[row + 1]; ++j) offerExactly(j);
    }
    if (pen.row >= 0 && penRow + 1 >= 0 && penRow + 1 < kRows) {
      const auto next = static_cast<std::size_t>(penRow + 1);
      if (rowStart[next] < rowStart[next + 1]) offerExactly(rowStart[next]);
    }
    // Through an absolute move: each look's earliest run of its shortest move, where the move and
    // the shortest SGR are no dearer than the best so far...
    for (std::uint32_t cup = 0; cup < buckets.size() && cup + kShortestSgr <= bestCost; ++cup) {
      for (const std::uint32_t look : buckets[cup]) offerByAbsoluteMove(look);
    }
    // ... and the looks the pen may draw without an SGR.
    if (pen.styleKnown) {
      const std::uint32_t want = StyleKey(pen.style, false) & kBackgroundKey;
      auto first = std::lower_bound(
          byBackground.begin(), byBackground.end(), want,
          [&looks](std::uint32_t look, std::uint32_t key) { return (looks[look] & kBackgroundKey) < key; });
      for (; first != byBackground.end() && (looks[*first] & kBackgroundKey) == want; ++first) {
        if (head[*first] != kUnknown) offerByAbsoluteMove(*first);
      }
    }
    const Run& run = runs[best];
    const std::uint32_t sgr = plannedSgr(best);
    const StylePlan planned{.change = (sgr & ~kDelta) != 0, .delta = (sgr & kDelta) != 0, .length = sgr & ~kDelta};
    emitRun(count, pen, run, pass, &planned);
    MarkSent(pass.pending, run);
    order.push_back(best);
    if (count.size() >= limit) return false;  // no shorter than the order it is to beat
    Candidate& sent = candidates[best];
    sent.sent = true;
    if (head[sent.look] == best) {
      leave(sent.look);
      head[sent.look] = firstUnsent(sent.look);
      if (head[sent.look] != kUnknown) enter(sent.look);
    }
  }
  return true;
}

std::string CellPainter::paintNotice(int height, int width) {
  std::string out;
  if (noticeShown_ && noticeHeight_ == height && noticeWidth_ == width) return out;
  out += caps_.reset;
  if (!caps_.acsMap.empty()) out += caps_.exitAcs;
  out += caps_.clear;
  if (cursorVisible_ != 0) out += caps_.hideCursor;
  cursorVisible_ = 0;
  const std::vector<std::string> texts = SizeNotice(height, width, inXterm_);
  const int count = static_cast<int>(texts.size());
  const int top = std::max(0, (height - count) / 2);
  for (int i = 0; i < count && top + i < height; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int length = static_cast<int>(texts[k].size());
    out += cup(top + i, std::max(0, (width - length) / 2));
    out += texts[k];
  }
  noticeShown_ = true;
  noticeHeight_ = height;
  noticeWidth_ = width;
  valid_ = false;
  pen_ = Pen{};
  return out;
}

void CellPainter::drawLastCell(std::string& out, const Pass& pass) {
  // The terminal has an insert mode (smir/rmir) or can open a cell (ich1): the last glyph goes into
  // the cell before the last, and the glyph of that cell, inserted in front of it, pushes it into
  // the corner without a wrap. A terminal without either keeps the corner blank (it is never written).
  const int row = pass.top + kRows - 1;
  const int column = pass.left + kColumns - 2;
  constexpr std::size_t kLast = kCells - 1;
  constexpr std::size_t kBefore = kCells - 2;
  moveTo(out, pen_, row, column, nullptr);
  setStyle(out, pen_, pass.style(kLast), pass.blank(kLast));
  writeGlyph(out, pen_, pass, kLast);
  pen_.column = column + 1;
  moveTo(out, pen_, row, column, nullptr);
  out += caps_.insertOn;
  setStyle(out, pen_, pass.style(kBefore), pass.blank(kBefore));
  writeGlyph(out, pen_, pass, kBefore);
  out += caps_.insertOff;
  pen_.row = pen_.column = -1;  // where the insert left the cursor is the terminal's affair
}

ScreenOrigin CentredOrigin(int height, int width) { return {(height - kRows) / 2, (width - kColumns) / 2}; }

bool CellPainter::looksAlike(std::uint16_t a, std::uint16_t b) const {
  // Most cells that changed show another glyph, and neither is a blank: out at once.
  const std::uint8_t ca = CellCharacter(a);
  const std::uint8_t cb = CellCharacter(b);
  if (glyphWord_[ca] != glyphWord_[cb] && !spaceGlyph_[ca] && !spaceGlyph_[cb] && !styleOf_[CellAttribute(a)].blank &&
      !styleOf_[CellAttribute(b)].blank)
    return false;
  const bool blank = blankOf(a);
  if (blank != blankOf(b)) return false;
  const std::uint8_t attributeA = CellAttribute(a);
  const std::uint8_t attributeB = CellAttribute(b);
  const CellStyle& x = styleOf_[attributeA];
  const CellStyle& y = styleOf_[attributeB];
  if (blank) return attributeA == attributeB || (x.bg == y.bg && x.blink == y.blink);  // its background alone
  if (glyphWord_[ca] != glyphWord_[cb] || acsGlyph_[ca] != acsGlyph_[cb]) return false;
  return attributeA == attributeB || x == y;
}

CellPainter::Pass CellPainter::classifyCells(const VideoMemory& video, int height, int width) const {
  Pass pass;
  const ScreenOrigin origin = CentredOrigin(height, width);
  pass.top = origin.top;
  pass.left = origin.left;
  pass.width = width;
  pass.cells = &video.cells();
  pass.full = !valid_ || noticeShown_ || pass.top != top_ || pass.left != left_;
  pass.painter = this;
  pass.pending.resize(kCells);
  const auto& cells = *pass.cells;
  const auto& shown = shown_.cells();
  if (pass.full) {
    std::fill(pass.pending.begin(), pass.pending.end(), std::uint8_t{1});
  } else {
    for (std::size_t k = 0; k < kCells; ++k) pass.pending[k] = cells[k] != shown[k];
  }
  // Writing the bottom-right cell would scroll the terminal: it is drawn on its own, or left as it is.
  if (caps_.lastCellScrolls && pass.top + kRows == height && pass.left + kColumns == width) {
    pass.lastCellApart = pass.pending[kCells - 1] != 0;
    pass.pending[kCells - 1] = false;
  }
  return pass;
}

void CellPainter::clearScreen(std::string& out, Pass& pass, int height, int width) {
  out += caps_.reset;
  resetPen(pen_);
  if (!caps_.acsMap.empty()) out += caps_.exitAcs;  // sgr0 may or may not leave it
  // Where clearing fills with the current background and the cells fill the terminal, the
  // clear paints the commonest blank as well.
  if (caps_.bce && caps_.mode != ColorMode::Mono && height == kRows && width == kColumns) {
    fillWithCommonestBackground(out, pass);
  }
  if (!caps_.clear.empty()) {
    out += caps_.clear;  // homes the cursor
  } else {
    // Without a clear every cell is written, blanks too.
    out += cup(0, 0);
    std::fill(pass.pending.begin(), pass.pending.end(), std::uint8_t{1});
    if (pass.lastCellApart) pass.pending[kCells - 1] = 0;
  }
  pen_.row = pen_.column = 0;
  pen_.atMargin = false;
  top_ = pass.top;
  left_ = pass.left;
  noticeShown_ = false;
}

void CellPainter::fillWithCommonestBackground(std::string& out, Pass& pass) {
  int count[8] = {};
  const auto fillable = [&pass](std::size_t k) {
    return pass.blank(k) && !pass.style(k).blink && pass.style(k).bg >= 0 && pass.style(k).bg < 8;
  };
  for (std::size_t k = 0; k < kCells; ++k) {
    if (fillable(k)) ++count[pass.style(k).bg];
  }
  const int commonest = static_cast<int>(std::max_element(count, count + 8) - count);
  if (count[commonest] <= 16) return;
  CellStyle background;
  background.bg = commonest;
  background.fg = -1;
  setStyle(out, pen_, background, true);
  for (std::size_t k = 0; k < kCells; ++k) {
    if (fillable(k) && pass.style(k).bg == commonest) pass.pending[k] = false;
  }
}

std::vector<CellPainter::Run> CellPainter::buildRuns(const Pass& pass) const {
  std::vector<Run> runs;
  runs.reserve(64);
  const std::uint16_t* cells = pass.cells->data();
  const std::uint8_t* pending = pass.pending.data();
  for (int rowStart = 0; rowStart < kCells; rowStart += kColumns) {
    const int rowEnd = rowStart + kColumns;
    int i = rowStart;
    while (i < rowEnd) {
      if (!pending[i]) {
        ++i;
        continue;
      }
      // A run starts at the cell and takes the pending cells after it in the row that its look
      // draws: those of its own attribute, or of another where only a foreground that does not
      // show differs.
      std::uint8_t runAttribute = CellAttribute(cells[i]);
      const bool firstBlank = blankOf(cells[i]);
      Run run{.first = i,
              .count = 1,
              .bytes = firstBlank ? 1 : glyphLength_[CellCharacter(cells[i])],
              .style = styleOf_[runAttribute],
              .anyFg = firstBlank,
              .blank = firstBlank,
              .someBlank = firstBlank};
      for (++i; i < rowEnd && pending[i]; ++i) {
        const std::uint16_t cell = cells[i];
        const std::uint8_t attribute = CellAttribute(cell);
        const bool blank = blankOf(cell);
        if (attribute != runAttribute && !SameLook(run.style, styleOf_[attribute], run.anyFg || blank)) break;
        if (run.anyFg && !blank) {
          run.style = styleOf_[attribute];
          run.anyFg = false;
          runAttribute = attribute;
        }
        run.blank = run.blank && blank;
        run.someBlank = run.someBlank || blank;
        ++run.count;
        run.bytes += blank ? 1 : glyphLength_[CellCharacter(cell)];
      }
      runs.push_back(run);
    }
  }
  return runs;
}

void CellPainter::sendRuns(std::string& out, const std::vector<Run>& runs, Pass& pass, std::size_t toBeat) {
  if (runs.empty()) return;
  const std::size_t start = out.size();
  std::size_t glyphs = 0;
  for (const Run& run : runs) glyphs += static_cast<std::size_t>(run.bytes);
  out.reserve(start + glyphs + 16 * runs.size());  // room for a move and an SGR a run
  const std::vector<std::uint8_t> pending = pass.pending;
  Pen raster = pen_;
  sendInOrder(out, raster, runs, pass);
  // Reordering pays where colour changes cost much; it is tried on screens of many runs only.
  std::vector<std::uint32_t> order;
  if (runs.size() > 2 && runs.size() <= 300) {
    pass.pending = pending;
    Pen greedy = pen_;
    if (findShorterOrder(greedy, runs, pass, std::min(out.size() - start, toBeat), order)) {
      pass.pending = pending;
      out.resize(start);
      raster = pen_;
      for (const std::uint32_t j : order) {
        emitRun(out, raster, runs[j], pass);
        MarkSent(pass.pending, runs[j]);
      }
    }
  }
  pen_ = raster;
}

void CellPainter::sendLessWhereAlike(std::string& out, Pass& pass, const std::vector<std::uint8_t>& pending,
                                     const Finish& before, const CursorState& cursor) {
  // Cells whose code changed but which show as they did need not be sent; leaving them out splits
  // runs, which can cost more than it saves, so it is kept where the paint comes out shorter.
  const auto& cells = *pass.cells;
  const auto& shown = shown_.cells();
  pass.pending = pending;
  bool alike = false;
  for (std::size_t k = 0; k < kCells; ++k) {
    if (pass.pending[k] && looksAlike(cells[k], shown[k])) {
      pass.pending[k] = 0;
      alike = true;
    }
  }
  if (!alike) return;
  const Finish sent = finish();
  restore(before);
  std::string fewer;
  sendRuns(fewer, buildRuns(pass), pass, out.size());
  if (pass.lastCellApart && !caps_.insertOn.empty()) drawLastCell(fewer, pass);
  placeCursor(fewer, cursor);
  if (fewer.size() < out.size()) {
    out.swap(fewer);
  } else {
    restore(sent);
  }
}

void CellPainter::placeCursor(std::string& out, const CursorState& cursor) {
  const int wantVisible = cursor.visible ? 1 : 0;
  if (cursor.visible) {
    const int block = cursor.startLine < 5 ? 1 : 0;
    if (block != shape_ && !caps_.setShape.empty()) {
      out += FormatParameterised(caps_.setShape, {block ? 1 : 3});  // blinking, as the PC's
    }
    shape_ = block;
    moveTo(out, pen_, top_ + std::clamp(cursor.row, 1, kRows) - 1, left_ + std::clamp(cursor.column, 1, kColumns) - 1,
           nullptr);
  }
  if (wantVisible != cursorVisible_) out += cursor.visible ? caps_.showCursor : caps_.hideCursor;
  cursorVisible_ = wantVisible;
  shownCursor_ = cursor;
}

std::string CellPainter::paint(const Frame& frame, int height, int width) {
  if (height < kRows || width < kColumns) return paintNotice(height, width);
  std::string out;
  Pass pass = classifyCells(frame.video, height, width);
  if (pass.full) clearScreen(out, pass, height, width);
  const Finish before = finish();
  const std::vector<std::uint8_t> pending = pass.pending;
  sendRuns(out, buildRuns(pass), pass, ~std::size_t{0});
  if (pass.lastCellApart && !caps_.insertOn.empty()) drawLastCell(out, pass);
  placeCursor(out, frame.cursor);
  if (!pass.full) sendLessWhereAlike(out, pass, pending, before, frame.cursor);
  shown_ = frame.video;
  valid_ = true;
  return out;
}

}  // namespace drelk::pc
