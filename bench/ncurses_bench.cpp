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
#include <cstdio>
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
// changed cell costs its UTF-8 bytes, a stretch of blanks no more than an erase could cost
// (ESC [ n X and ESC [ n C past it, or ESC [ K at the end of a row); between the stretches of
// changed cells, in screen order, the cheapest ECMA-48 move (CUP, HPA, VPA, CR, LF, BS, RI,
// CUU/CUD/CUF/CUB, a wrap at the margin, or writing the cells in between again, at their UTF-8
// bytes, colours aside); and, for the tighter floor, one SGR
// for each look of the changed cells past the first (ESC [ p m: 4 bytes, 3 for the terminal's
// default look), the fewest that any order of the cells needs.
struct Floor {
  long glyphs = 0;
  long moves = 0;
  long colours = 0;
};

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

Floor WalkFloor(const std::vector<pc::VideoMemory>& frames, pc::ColorMode mode) {
  struct Look {
    bool blank;
    std::uint8_t glyph;
    pc::CellStyle style;
  };
  auto lookOf = [mode](std::uint16_t cell) {
    const pc::CellStyle style = pc::StyleOf(pc::CellAttribute(cell), mode);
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
    std::vector<std::uint32_t> looks;  // of the changed cells: text looks, and blank backgrounds apart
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
            floor.glyphs += std::min({n, CsiCost(count) + CsiCost(count), blanks == pc::kColumns ? 3L : n});
            blankBackgrounds.push_back(look.style.bg);
            c = blanks;
            continue;
          }
          floor.glyphs += static_cast<long>(pc::Cp437GlyphUtf8(look.glyph).size());
          const pc::CellStyle& st = look.style;
          looks.push_back(static_cast<std::uint32_t>(st.fg + 1) | static_cast<std::uint32_t>(st.bg + 1) << 9 |
                          static_cast<std::uint32_t>(st.bold) << 18 | static_cast<std::uint32_t>(st.blink) << 19 |
                          static_cast<std::uint32_t>(st.dim) << 20 | static_cast<std::uint32_t>(st.underline) << 21 |
                          static_cast<std::uint32_t>(st.reverse) << 22);
          ++c;
        }
        row0 = row;
        column0 = end;
        column = end;
      }
    }
    std::sort(looks.begin(), looks.end());
    looks.erase(std::unique(looks.begin(), looks.end()), looks.end());
    // A blank shares the look of any text on its background; one on a background of its own is a
    // look of its own.
    std::sort(blankBackgrounds.begin(), blankBackgrounds.end());
    blankBackgrounds.erase(std::unique(blankBackgrounds.begin(), blankBackgrounds.end()), blankBackgrounds.end());
    long count = static_cast<long>(looks.size());
    for (const int bg : blankBackgrounds) {
      const bool shared = std::any_of(looks.begin(), looks.end(), [bg](std::uint32_t key) {
        return static_cast<int>((key >> 9) & 0x1FF) - 1 == bg && ((key >> 19) & 1) == 0;
      });
      if (!shared) ++count;
    }
    const std::uint32_t plain = 8u | 1u << 9;  // white on black: the terminal's default
    const bool hasPlain = std::binary_search(looks.begin(), looks.end(), plain);
    if (count > 1) floor.colours += 4 * (count - 1) - (hasPlain ? 1 : 0);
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
    const Floor floor = WalkFloor(frames, pc::CapsFromTerminfo(false, pc::Charset::Utf8).mode);
    const long glyphsAndMoves = floor.glyphs + floor.moves;
    const long tight = glyphsAndMoves + floor.colours;
    std::printf(
        "%-16s walk floor: %ld B of glyphs + %ld B of moves = %ld, + %ld B of colour changes = %ld; drelk %.3fx "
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
