// drelk's painter and ncurses side by side: the same frames (those of a walk through the program,
// as the headless host presents them) painted by both, under each TERM, counting the bytes each
// sends. ncurses draws every cell of a frame into stdscr and lets its own update work out what to
// send. Three figures: full paints (each frame from a cleared screen), single-cell changes, and
// the whole walk (each frame after the one before). Prints drelk's bytes over ncurses' next to
// the goal; asserts nothing.
#include <fcntl.h>
#include <ncurses.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "curses_screen.h"
#include "hosts/terminal/painter.h"
#include "hosts/terminal/render_rules.h"
#include "hosts/terminal/terminfo.h"
#include "pc/cp437.h"
#include "pc/palette.h"
#include "walk_frames.h"

using namespace drelk;

namespace {

struct Bytes {
  long full = 0;
  long cells = 0;
  long walk = 0;
};

// What a stream of bytes is made of: cursor moves (CSI H, G, C, d and the like, CR, LF, BS, RI), SGRs,
// erases (CSI X, K, J), text (glyphs, and cells sent again to bridge a gap) and the rest (cursor
// visibility and shape).
struct Kinds {
  long moves = 0;
  long sgr = 0;
  long erases = 0;
  long text = 0;
  long other = 0;
};

Kinds KindsOf(const std::string& bytes) {
  Kinds kinds;
  for (std::size_t i = 0; i < bytes.size();) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n' || c == '\b') {
      ++kinds.moves;
      ++i;
      continue;
    }
    if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == 'M') {  // reverse index
      kinds.moves += 2;
      i += 2;
      continue;
    }
    if (c != '\x1b' || i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      if (c == '\x1b') {
        kinds.other += 2;
        i += 2;
      } else {
        ++kinds.text;
        ++i;
      }
      continue;
    }
    std::size_t end = i + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
    const long length = static_cast<long>(std::min(end + 1, bytes.size()) - i);
    const char final = end < bytes.size() ? bytes[end] : '\0';
    if (final == 'm') {
      kinds.sgr += length;
    } else if (final == 'X' || final == 'K' || final == 'J') {
      kinds.erases += length;
    } else if (std::string_view("HGCdABDEFf").find(final) != std::string_view::npos && bytes[i + 2] != '?') {
      kinds.moves += length;
    } else {
      kinds.other += length;
    }
    i = end + 1;
  }
  return kinds;
}

// The cell changes: from every 16th frame of the walk, 20 cells one after another, each a glyph
// of its own colour (an isolated change, what typing and blinking make).
std::vector<std::vector<std::pair<int, std::uint16_t>>> CellChanges(const std::vector<pc::VideoMemory>& frames) {
  std::mt19937 random(7);
  std::vector<std::vector<std::pair<int, std::uint16_t>>> changes;
  for (std::size_t f = 0; f < frames.size(); f += 16) {
    std::vector<std::pair<int, std::uint16_t>> one;
    for (int i = 0; i < 20; ++i) {
      const int offset = static_cast<int>(random() % pc::kCells);
      one.emplace_back(offset, pc::MakeCell(static_cast<std::uint8_t>('A' + random() % 26),
                                            static_cast<std::uint8_t>(random() % 128)));
    }
    changes.push_back(std::move(one));
  }
  return changes;
}

Bytes DrelkBytes(const std::vector<pc::VideoMemory>& frames,
                 const std::vector<std::vector<std::pair<int, std::uint16_t>>>& changes, std::string* walkBytes) {
  pc::CellPainter painter(pc::CapsFromTerminfo(false, pc::Charset::Utf8));
  const pc::CursorState hidden;
  Bytes bytes;
  for (const auto& video : frames) {
    painter.invalidate();
    bytes.full += static_cast<long>(painter.paint(pc::Frame{video, hidden}, 25, 80).size());
  }
  for (std::size_t k = 0; k < changes.size(); ++k) {
    pc::VideoMemory video = frames[k * 16];
    painter.invalidate();
    painter.paint(pc::Frame{video, hidden}, 25, 80);
    for (const auto& [offset, cell] : changes[k]) {
      video.write(offset, cell);
      bytes.cells += static_cast<long>(painter.paint(pc::Frame{video, hidden}, 25, 80).size());
    }
  }
  painter.invalidate();
  for (const auto& video : frames) {
    const std::string paint = painter.paint(pc::Frame{video, hidden}, 25, 80);
    bytes.walk += static_cast<long>(paint.size());
    *walkBytes += paint;
  }
  return bytes;
}

// ncurses in a process of its own (its terminal state is global), writing into a file.
class Curses {
 public:
  Curses(const char* term, pc::ColorMode mode) {
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    screen_ = newterm(term, out_, in_);
    set_term(screen_);
    noecho();
    curs_set(0);
    cells_.emplace(mode);
    refresh();
    std::fflush(out_);
  }
  ~Curses() {
    endwin();
    delscreen(screen_);
    std::fclose(out_);
    std::fclose(in_);
  }
  Curses(const Curses&) = delete;
  Curses& operator=(const Curses&) = delete;

  long written() {
    std::fflush(out_);
    struct stat st {};
    fstat(fileno(out_), &st);
    return static_cast<long>(st.st_size);
  }
  void draw(const pc::VideoMemory& video) { cells_->draw(video); }
  // Paints what stdscr holds; full: from a cleared screen.
  long paint(bool full) {
    const long before = written();
    if (full) clearok(curscr, TRUE);
    refresh();
    return written() - before;
  }

 private:
  std::optional<bench::CursesScreen> cells_;
  FILE* out_;
  FILE* in_;
  SCREEN* screen_;
};

Bytes CursesBytes(const char* term, pc::ColorMode mode, const std::vector<pc::VideoMemory>& frames,
                  const std::vector<std::vector<std::pair<int, std::uint16_t>>>& changes) {
  Curses curses(term, mode);
  Bytes bytes;
  for (const auto& video : frames) {
    curses.draw(video);
    bytes.full += curses.paint(true);
  }
  for (std::size_t k = 0; k < changes.size(); ++k) {
    pc::VideoMemory video = frames[k * 16];
    curses.draw(video);
    curses.paint(true);
    for (const auto& [offset, cell] : changes[k]) {
      video.write(offset, cell);
      curses.draw(video);
      bytes.cells += curses.paint(false);
    }
  }
  pc::VideoMemory blank;
  curses.draw(blank);
  curses.paint(true);
  for (const auto& video : frames) {
    curses.draw(video);
    bytes.walk += curses.paint(false);
  }
  return bytes;
}

// The floor of a walk's bytes: what any painter must send for each frame after the one before.
// A cell counts as changed where it looks different (a blank shows only its background); each
// changed cell costs its UTF-8 bytes, a stretch of blanks no more than an erase could cost where the
// TERM's erases fill with the current background (bce: ESC [ n X and ESC [ n C past it, or ESC [ K
// at the end of a row; without bce an erase shows the default background, which is no cell's, so
// blanks are spaces); between the stretches of changed cells, in screen order, the cheapest ECMA-48
// move (CUP, HPA, VPA, CR, LF, BS, RI, CUU/CUD/CUF/CUB, a wrap at the margin, or writing the cells in
// between again, at their UTF-8 bytes, colours aside); and, for the tighter floor, the colour
// changes (see ColourFloor).
struct Floor {
  long glyphs = 0;
  long moves = 0;
  long colours = 0;
};

// What this TERM's terminfo gives for the floor: each colour's shortest SGR parameter (setaf's and
// setab's, without ESC [ and m), and whether erases fill with the current background.
struct TermCosts {
  std::array<int, 256> fg{};
  std::array<int, 256> bg{};
  bool eraseCells = false;  // bce and ech
  bool eraseLine = false;   // bce and el
};

// The parameter of an SGR that terminfo formats for colour c: "\E[91m" gives "91" (2); a string
// of another form counts as the shortest any colour parameter can be (two digits: one digit is an
// attribute), so that the floor stays below what the TERM can do.
int ColourParameter(const std::string& format, int c) {
  const std::string sgr = pc::TerminfoFormat(format, c);
  if (sgr.size() > 3 && sgr.compare(0, 2, "\x1b[") == 0 && sgr.back() == 'm') return static_cast<int>(sgr.size()) - 3;
  return 2;
}

TermCosts CostsOfTerm() {
  TermCosts costs;
  const std::string setaf = pc::TerminfoTemplate("setaf");
  const std::string setab = pc::TerminfoTemplate("setab");
  for (int c = 0; c < 256; ++c) {
    costs.fg[static_cast<std::size_t>(c)] = ColourParameter(setaf, c);
    costs.bg[static_cast<std::size_t>(c)] = ColourParameter(setab, c);
  }
  const bool bce = tigetflag(const_cast<char*>("bce")) > 0;
  costs.eraseCells = bce && !pc::TerminfoTemplate("ech").empty();
  costs.eraseLine = bce && !pc::TerminfoString("el").empty();
  return costs;
}

long Digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : 3; }
// ESC [ n c with n left out where it is 1.
long CsiCost(int n) { return 3 + (n != 1 ? Digits(n) : 0); }

// rewrite: the UTF-8 bytes of the cells from the cursor to the column, sent again.
long ColumnMove(int from, int to, long rewrite) {
  if (from == to) return 0;
  long cost = CsiCost(to + 1);                                                               // HPA
  if (to == 0) cost = std::min(cost, 1L);                                                    // CR
  if (to > from) cost = std::min({cost, CsiCost(to - from), rewrite});                       // CUF, the cells again
  if (to < from) cost = std::min({cost, CsiCost(from - to), static_cast<long>(from - to)});  // CUB, BS
  return cost;
}

long CheapestMove(int row0, int column0, int row, int column, long rewrite) {
  if (column0 == pc::kColumns) {
    if (row == row0 + 1 && column == 0) return 0;  // the next glyph wraps there
    column0 = pc::kColumns - 1;                    // the cursor waits at the margin
  }
  if (row == row0 && column == column0) return 0;
  long cup = 3 + ((row > 0 || column > 0) ? Digits(row + 1) : 0) + (column > 0 ? 1 + Digits(column + 1) : 0);
  long vertical = 0;
  if (row > row0) vertical = std::min({static_cast<long>(row - row0), CsiCost(row - row0), CsiCost(row + 1)});
  if (row < row0) vertical = std::min({2L * (row0 - row), CsiCost(row0 - row), CsiCost(row + 1)});
  return std::min(cup, vertical + ColumnMove(column0, column, row == row0 ? rewrite : 1'000'000));
}

// A look the changed cells of a frame need the terminal's pen in: a text look (colours and
// attributes), or blanks on a background that no text look of the frame has (any foreground and
// attributes draw them).
struct PenLook {
  bool blanks = false;
  pc::CellStyle style;
};

// The fewest bytes of one SGR that takes a pen of look from to look to, with this TERM's colour
// parameters: only what differs, or a reset (ESC [ 0) and all that is on. From blanks only the
// background is known; to blanks only the background is needed.
long SgrCost(const PenLook& from, const PenLook& to, const TermCosts& costs) {
  const pc::CellStyle& a = from.style;
  const pc::CellStyle& b = to.style;
  std::vector<int> delta;  // the parameters' lengths
  const bool wildcard = from.blanks || to.blanks;
  if (a.bg != b.bg) delta.push_back(costs.bg[static_cast<std::size_t>(b.bg)]);
  if (!wildcard) {
    if (a.fg != b.fg) delta.push_back(costs.fg[static_cast<std::size_t>(b.fg)]);
    if ((a.bold && !b.bold) || (a.dim && !b.dim)) {
      delta.push_back(2);  // 22, then what stays on
      if (b.bold) delta.push_back(1);
      if (b.dim) delta.push_back(1);
    } else {
      if (b.bold && !a.bold) delta.push_back(1);
      if (b.dim && !a.dim) delta.push_back(1);
    }
    for (const auto& [was, now] : {std::pair{a.underline, b.underline}, {a.blink, b.blink}, {a.reverse, b.reverse}}) {
      if (was != now) delta.push_back(now ? 1 : 2);
    }
  }
  if (delta.empty()) return 0;
  const auto length = [](const std::vector<int>& parameters) {
    long bytes = 3 + static_cast<long>(parameters.size()) - 1;  // ESC [ m and the separators
    for (const int p : parameters) bytes += p;
    return bytes;
  };
  std::vector<int> reset{1, costs.bg[static_cast<std::size_t>(b.bg)]};  // 0, the background
  if (!to.blanks) {
    reset.push_back(costs.fg[static_cast<std::size_t>(b.fg)]);
    for (const bool on : {b.bold, b.dim, b.underline, b.blink, b.reverse}) {
      if (on) reset.push_back(1);
    }
  }
  return std::min(length(delta), length(reset));
}

// The colour changes of a frame that no order of its cells can do without. The pen must be in each
// of the looks at some point; take them in the order in which each is first drawn. Between one
// look's first drawing and the next's, whatever SGRs go out change the pen from the first look to
// the next, and they cost no less than one SGR that makes that change directly (two SGRs' parameters
// joined into one cost fewer bytes: one separator for ESC [ and m). So each look but the first
// drawn costs at least its cheapest SGR from any other look of the frame, the first at least
// nothing (the pen may have it from before); the sum less the dearest of them is the floor.
long ColourFloor(const std::vector<PenLook>& looks, const TermCosts& costs) {
  long sum = 0;
  long dearest = 0;
  for (std::size_t i = 0; i < looks.size(); ++i) {
    long cheapest = looks.size() > 1 ? std::numeric_limits<long>::max() : 0;
    for (std::size_t j = 0; j < looks.size(); ++j) {
      if (j != i) cheapest = std::min(cheapest, SgrCost(looks[j], looks[i], costs));
    }
    sum += cheapest;
    dearest = std::max(dearest, cheapest);
  }
  return sum - dearest;
}

Floor WalkFloor(const std::vector<pc::VideoMemory>& frames, const pc::TerminalCaps& caps, const TermCosts& costs) {
  struct Look {
    bool blank;
    std::uint8_t glyph;
    pc::CellStyle style;
  };
  auto lookOf = [&caps](std::uint16_t cell) {
    // The attributes the TERM has (a painter leaves out the others, as drelk's does).
    pc::CellStyle style = pc::StyleOf(pc::CellAttribute(cell), caps.mode);
    style.bold = style.bold && caps.bold;
    style.dim = style.dim && caps.dim;
    style.underline = style.underline && caps.underline;
    style.blink = style.blink && caps.blink;
    style.reverse = style.reverse && caps.reverse;
    const std::uint8_t c = pc::CellCharacter(cell);
    const bool blank = (style.blank || c == 0 || c == ' ' || c == 255) && !style.underline && !style.reverse;
    return Look{blank, blank ? std::uint8_t{' '} : c, style};
  };
  auto same = [](const Look& a, const Look& b) {
    if (a.blank != b.blank) return false;
    if (a.blank) return a.style.bg == b.style.bg;
    return a.glyph == b.glyph && a.style == b.style;
  };
  Floor floor;
  pc::VideoMemory shown;  // a cleared screen
  int row0 = 0, column0 = 0;
  for (const pc::VideoMemory& video : frames) {
    std::vector<pc::CellStyle> looks;  // of the changed cells: text looks, and blank backgrounds apart
    std::vector<int> blankBackgrounds;
    for (int row = 0; row < pc::kRows; ++row) {
      int column = 0;
      while (column < pc::kColumns) {
        const int offset = row * pc::kColumns + column;
        const Look now = lookOf(video.read(offset));
        if (same(now, lookOf(shown.read(offset)))) {
          ++column;
          continue;
        }
        long rewrite = 0;
        if (row == row0)
          for (int c = column0; c < column; ++c)
            rewrite += lookOf(video.read(row * pc::kColumns + c)).blank
                           ? 1
                           : static_cast<long>(
                                 pc::Cp437GlyphUtf8(pc::CellCharacter(video.read(row * pc::kColumns + c))).size());
        floor.moves += CheapestMove(row0, column0, row, column, rewrite);
        // A stretch of changed cells in this row.
        int end = column;
        while (end < pc::kColumns &&
               !same(lookOf(video.read(row * pc::kColumns + end)), lookOf(shown.read(row * pc::kColumns + end))))
          ++end;
        for (int c = column; c < end;) {
          const Look look = lookOf(video.read(row * pc::kColumns + c));
          if (look.blank) {
            int blanks = c;
            while (blanks < end && lookOf(video.read(row * pc::kColumns + blanks)).blank) ++blanks;
            const long n = blanks - c;
            const int count = static_cast<int>(n);
            long cost = n;
            if (costs.eraseCells) cost = std::min(cost, CsiCost(count) + CsiCost(count));
            if (costs.eraseLine && blanks == pc::kColumns) cost = std::min(cost, 3L);
            floor.glyphs += cost;
            blankBackgrounds.push_back(look.style.bg);
            c = blanks;
            continue;
          }
          floor.glyphs += static_cast<long>(pc::Cp437GlyphUtf8(look.glyph).size());
          looks.push_back(look.style);
          ++c;
        }
        row0 = row;
        column0 = end;
        column = end;
      }
    }
    // The looks once each; a blank shares the look of any text on its background, and one on a
    // background of its own is a look of its own.
    std::vector<PenLook> penLooks;
    for (const pc::CellStyle& style : looks) {
      const bool known =
          std::any_of(penLooks.begin(), penLooks.end(), [&style](const PenLook& look) { return look.style == style; });
      if (!known) penLooks.push_back({false, style});
    }
    for (const int bg : blankBackgrounds) {
      const bool shared =
          std::any_of(penLooks.begin(), penLooks.end(), [bg](const PenLook& look) { return look.style.bg == bg; });
      if (!shared) penLooks.push_back({true, pc::CellStyle{.fg = -1, .bg = bg}});
    }
    floor.colours += ColourFloor(penLooks, costs);
    shown = video;
  }
  return floor;
}

bool InChild(const char* term, pc::ColorMode mode, const std::vector<pc::VideoMemory>& frames,
             const std::vector<std::vector<std::pair<int, std::uint16_t>>>& changes, Bytes* result) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const Bytes b = CursesBytes(term, mode, frames, changes);
    [[maybe_unused]] ssize_t n = write(fds[1], &b, sizeof b);
    _exit(0);
  }
  close(fds[1]);
  const bool ok = read(fds[0], result, sizeof *result) == static_cast<ssize_t>(sizeof *result);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return ok;
}

}  // namespace

int main() {
  if (chdir(DRELK_BINARY_DIR) != 0) return 1;  // the screen libraries are there
  const auto frames = bench::WalkFrames();
  const auto changes = CellChanges(frames);
  std::printf(
      "A walk of %zu frames (title, menus, a series RL calculation, the RC table, the farewell); %zu x 20 cell "
      "changes.\n",
      frames.size(), changes.size());
  std::printf(
      "The walk's floor, frame by frame: each changed cell's UTF-8 bytes (blanks no more than an erase, where the\n"
      "TERM's erases fill with the current background), the cheapest moves between them in screen order, and the\n"
      "colour changes no order of the cells can do without (each look but the first at its cheapest SGR from\n"
      "another look of the frame, in the TERM's own colour parameters).\n");
  std::printf("%-16s %-16s %9s %9s %6s   goal\n", "TERM", "", "drelk B", "ncurses B", "ratio");
  const int devnull = open("/dev/null", O_WRONLY);
  for (const char* term : {"xterm-256color", "tmux-256color", "screen-256color", "linux"}) {
    if (!pc::SetUpTerminfo(term, devnull)) {
      std::printf("%-16s no terminfo entry\n", term);
      continue;
    }
    std::string walkBytes;
    const Bytes drelk = DrelkBytes(frames, changes, &walkBytes);
    Bytes curses;
    if (!InChild(term, pc::CapsFromTerminfo(false, pc::Charset::Utf8).mode, frames, changes, &curses)) continue;
    auto line = [&](const char* what, long a, long b, const char* goal) {
      std::printf("%-16s %-16s %9ld %9ld %6.2f   %s\n", term, what, a, b,
                  b ? static_cast<double>(a) / static_cast<double>(b) : 0.0, goal);
    };
    line("full paints", drelk.full, curses.full, "");
    line("one-cell changes", drelk.cells, curses.cells, "");
    line("whole walk", drelk.walk, curses.walk, "<= 0.5");
    const Floor floor = WalkFloor(frames, pc::CapsFromTerminfo(false, pc::Charset::Utf8), CostsOfTerm());
    const long glyphsAndMoves = floor.glyphs + floor.moves;
    const long tight = glyphsAndMoves + floor.colours;
    std::printf(
        "%-16s walk floor: %ld B of glyphs and erases + %ld B of moves = %ld, + %ld B of colour changes = %ld; drelk "
        "%.3fx "
        "the floor (%.3fx without colours; goal <= 1.08), ncurses %.3fx (%.3fx)\n",
        term, floor.glyphs, floor.moves, glyphsAndMoves, floor.colours, tight,
        static_cast<double>(drelk.walk) / static_cast<double>(tight),
        static_cast<double>(drelk.walk) / static_cast<double>(glyphsAndMoves),
        static_cast<double>(curses.walk) / static_cast<double>(tight),
        static_cast<double>(curses.walk) / static_cast<double>(glyphsAndMoves));
    const Kinds kinds = KindsOf(walkBytes);
    std::printf("%-16s drelk's walk: %ld B of text, %ld B of erases, %ld B of moves, %ld B of SGR, %ld B else\n", term,
                kinds.text, kinds.erases, kinds.moves, kinds.sgr, kinds.other);
  }
  close(devnull);
  return 0;
}
