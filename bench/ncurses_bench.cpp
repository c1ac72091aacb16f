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

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/palette.h"
#include "pc/terminal/painter.h"
#include "pc/terminal/render_rules.h"
#include "walk_frames.h"

using namespace drelk;

namespace {

struct Bytes {
  long full = 0;
  long cells = 0;
  long walk = 0;
};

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
                 const std::vector<std::vector<std::pair<int, std::uint16_t>>>& changes) {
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
  for (const auto& video : frames)
    bytes.walk += static_cast<long>(painter.paint(pc::Frame{video, hidden}, 25, 80).size());
  return bytes;
}

// ncurses in a process of its own (its terminal state is global), writing into a file. Each cell
// gets the terminal colours and attributes drelk's painter gives it in the same colour mode, so
// that both draw the same picture.
class Curses {
 public:
  Curses(const char* term, pc::ColorMode mode) : mode_(mode) {
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    screen_ = newterm(term, out_, in_);
    set_term(screen_);
    noecho();
    curs_set(0);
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
  // Paints what stdscr holds; full: from a cleared screen.
  long paint(bool full) {
    const long before = written();
    if (full) clearok(curscr, TRUE);
    refresh();
    return written() - before;
  }

 private:
  pc::ColorMode mode_;
  std::map<int, int> pairs_;
  int next_ = 1;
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
    const Bytes drelk = DrelkBytes(frames, changes);
    Bytes curses;
    if (!InChild(term, pc::CapsFromTerminfo(false, pc::Charset::Utf8).mode, frames, changes, &curses)) continue;
    auto line = [&](const char* what, long a, long b, const char* goal) {
      std::printf("%-16s %-16s %9ld %9ld %6.2f   %s\n", term, what, a, b,
                  b ? static_cast<double>(a) / static_cast<double>(b) : 0.0, goal);
    };
    line("full paints", drelk.full, curses.full, "");
    line("one-cell changes", drelk.cells, curses.cells, "");
    line("whole walk", drelk.walk, curses.walk, "<= 0.5");
  }
  close(devnull);
  return 0;
}
