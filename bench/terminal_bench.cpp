// Measures the terminal host: the bytes it sends for a full paint of a busy screen, for 10
// scattered changed cells and for an unchanged frame (against the UTF-8 bytes of the glyphs, the
// least any terminal needs) and the CPU time it takes; wake-ups and CPU while it waits for a key;
// key-to-frame latency through a pseudo-terminal for one changed cell and for full-screen
// switches, with the CPU a switch costs, beside ncurses doing the same switches. Prints the figures.
// Usage: drelk_terminal_bench [rounds of the side-by-side switches, 5 by default]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench_screens.h"
#include "curses_screen.h"
#include "hosts/terminal/painter.h"
#include "hosts/terminal/terminal_host.h"
#include "hosts/terminal/terminfo.h"
#include "pc/cp437.h"

using namespace drelk::pc;

namespace {

double CpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

std::size_t GlyphBytes(const VideoMemory& video) {
  std::size_t bytes = 0;
  for (auto cell : video.cells()) bytes += Cp437GlyphUtf8(CellCharacter(cell)).size();
  return bytes;
}

void BytesPerFrame(const char* term, const char* screen, VideoMemory video) {
  const int devnull = open("/dev/null", O_WRONLY);
  if (!SetUpTerminfo(term, devnull)) {
    std::printf("%-16s no terminfo entry\n", term);
    return;
  }
  const TerminalCaps caps = CapsFromTerminfo(false, Charset::Utf8);
  CellPainter painter(caps);
  const CursorState cursor;
  const std::string full = painter.paint(Frame{video, cursor}, 25, 80);
  const std::size_t lower = GlyphBytes(video);

  std::mt19937 random(2);
  std::size_t scattered = 0;
  const int rounds = 100;
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < 10; ++i) {
      const int offset = static_cast<int>(random() % kCells);
      const auto cell = video.read(offset);
      video.write(offset, MakeCell(static_cast<std::uint8_t>(CellCharacter(cell) ^ 1), CellAttribute(cell)));
    }
    scattered += painter.paint(Frame{video, cursor}, 25, 80).size();
  }
  const std::string unchanged = painter.paint(Frame{video, cursor}, 25, 80);
  // The time a full paint takes to work out (what a new picture costs before its bytes go out).
  // CPU time, not wall time, so that a busy machine does not count.
  const int paints = 200;
  const double started = CpuMicros();
  for (int i = 0; i < paints; ++i) {
    painter.invalidate();
    painter.paint(Frame{video, cursor}, 25, 80);
  }
  const double paintMicros = (CpuMicros() - started) / paints;
  std::printf(
      "%-16s %-6s full paint %5zu bytes (lower bound %zu, %.2fx) in %.0f us   10 scattered cells %5.1f bytes"
      " (%.1f a cell)   unchanged frame %zu bytes   [%s]\n",
      term, screen, full.size(), lower, static_cast<double>(full.size()) / static_cast<double>(lower), paintMicros,
      static_cast<double>(scattered) / rounds, static_cast<double>(scattered) / rounds / 10.0, unchanged.size(),
      caps.mode == ColorMode::Custom ? "CGA colours set with initc" : "nearest xterm colours");
  close(devnull);
}

// The child: a terminal host that waits for keys; each key changes one cell, or, where
// fullScreens, switches between two whole screens (a new picture or menu for every key).
[[noreturn]] void RunHost(bool fullScreens) {
  try {
    auto opened = MakeTerminalHost({.mono = false, .bell = false});
    if (!opened) throw ProgramExit(std::move(opened).failure());
    auto host = std::move(opened).value();
    VideoMemory video;
    video.fill(MakeCell(' ', 0x07));
    const VideoMemory screens[2] = {drelk::bench::BusyScreen(), drelk::bench::MenuScreen()};
    CursorState cursor;
    int n = 0;
    for (;;) {
      const auto input = host->waitInput(Frame{video, cursor}, kForever);
      const Key* key = input ? std::get_if<Key>(&*input) : nullptr;
      if (key && key->code == 'q') break;
      if (!key) continue;
      if (fullScreens) {
        video = screens[n++ % 2];
      } else {
        video.write(1000 + (n++ % 40), MakeCell(static_cast<std::uint8_t>(key->code), 0x1E));
      }
    }
  } catch (const ProgramExit& e) {
    _exit(e.status);
  }
  _exit(0);
}

// The same child with ncurses in place of drelk's host: each key draws the other whole screen into
// stdscr, cell by cell in the colours drelk gives it, and refresh() sends what changed.
[[noreturn]] void RunCurses() {
  initscr();
  raw();
  noecho();
  curs_set(0);
  drelk::bench::CursesScreen cells(CapsFromTerminfo(false, Charset::Utf8).mode);
  const VideoMemory screens[2] = {drelk::bench::BusyScreen(), drelk::bench::MenuScreen()};
  refresh();
  int n = 0;
  for (;;) {
    const int key = getch();
    if (key == 'q' || key == ERR) break;
    cells.draw(screens[n++ % 2]);
    refresh();
  }
  endwin();
  _exit(0);
}

// Reads what is there within ms; returns the bytes read.
std::size_t Drain(int fd, int ms) {
  std::size_t total = 0;
  char buffer[65536];
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, ms) > 0) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
  }
  return total;
}

struct ProcessFigures {
  long wakeups = 0;
  double cpuSeconds = 0;
};
ProcessFigures Figures(pid_t pid) {
  ProcessFigures f;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) f.wakeups += std::stol(line.substr(24));
    if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) f.wakeups += std::stol(line.substr(27));
  }
  // The time on a CPU in nanoseconds (finer than the clock ticks of /proc/PID/stat).
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  double nanoseconds = 0;
  if (schedstat >> nanoseconds) f.cpuSeconds = nanoseconds / 1e9;
  return f;
}

// Sends keys one at a time and waits for the last byte of the frame each one brings (the frames
// alternate between two sizes, known from a first round; frameBytes empty: the first read);
// returns the latencies in microseconds.
std::vector<double> KeyToFrame(int master, int keys, const std::vector<std::size_t>& frameBytes) {
  std::vector<double> latencies;
  char buffer[65536];
  for (int i = 0; i < keys; ++i) {
    const char key = "abcdefghijklmnoprstuvwxyz"[i % 25];  // q ends the child
    const std::size_t want = frameBytes.empty() ? 1 : frameBytes[static_cast<std::size_t>(i) % frameBytes.size()];
    const auto start = std::chrono::steady_clock::now();
    if (write(master, &key, 1) != 1) break;
    std::size_t got = 0;
    pollfd p{master, POLLIN, 0};
    while (got < want && poll(&p, 1, 1000) > 0) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    latencies.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (frameBytes.empty()) Drain(master, 2);
  }
  std::sort(latencies.begin(), latencies.end());
  return latencies;
}

pid_t StartInPty(int* master, void (*child)(bool), bool fullScreens) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  setenv("TERM", "xterm-256color", 1);
  const pid_t pid = forkpty(master, nullptr, nullptr, &size);
  if (pid == 0) child(fullScreens);
  return pid;
}

void EndInPty(pid_t child, int master) {
  if (write(master, "q", 1) != 1) kill(child, SIGTERM);
  Drain(master, 200);
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
}

struct Switches {
  double cpuMicros = 0;  // a switch
  double median = 0, p99 = 0;
  std::size_t bytes = 0;  // of the larger of the two frames
};

// Full-screen switches through a pty (every key swaps the busy and the menu screen): the CPU a
// switch costs the child and key to the last byte of each frame.
Switches MeasureSwitches(bool curses, int keys) {
  int master = -1;
  const pid_t child = StartInPty(
      &master, curses ? +[](bool) { RunCurses(); } : +[](bool full) { RunHost(full); }, true);
  Switches result;
  if (child < 0) return result;
  Drain(master, 500);  // the first frame
  // The bytes of each switch, from four keys: the first two start from other screens.
  std::vector<std::size_t> frameBytes;
  for (int i = 0; i < 4; ++i) {
    if (write(master, "a", 1) != 1) break;
    const std::size_t n = Drain(master, 100);
    if (i >= 2) frameBytes.push_back(n);
  }
  const ProcessFigures before = Figures(child);
  const auto latencies = KeyToFrame(master, keys, frameBytes);
  const ProcessFigures after = Figures(child);
  EndInPty(child, master);
  if (latencies.empty() || frameBytes.size() < 2) return result;
  result.cpuMicros = 1e6 * (after.cpuSeconds - before.cpuSeconds) / static_cast<double>(latencies.size());
  result.median = latencies[latencies.size() / 2];
  result.p99 = latencies[latencies.size() * 99 / 100];
  result.bytes = std::max(frameBytes[0], frameBytes[1]);
  return result;
}

// Idle wake-ups and CPU, then key to frame for a one-cell change.
void OneCellThroughPty() {
  int master = -1;
  const pid_t child = StartInPty(
      &master, +[](bool full) { RunHost(full); }, false);
  if (child < 0) {
    std::perror("forkpty");
    return;
  }
  Drain(master, 500);  // the first frame
  const double idleSeconds = 3.0;
  const ProcessFigures before = Figures(child);
  Drain(master, static_cast<int>(idleSeconds * 1000));
  const ProcessFigures after = Figures(child);
  std::printf("idle, waiting for a key: %ld wake-ups and %.3f s CPU in %.0f s (%.3f %% of a core)\n",
              after.wakeups - before.wakeups, after.cpuSeconds - before.cpuSeconds, idleSeconds,
              100.0 * (after.cpuSeconds - before.cpuSeconds) / idleSeconds);
  const auto latencies = KeyToFrame(master, 300, {});
  if (!latencies.empty()) {
    std::printf("key to frame, one cell: median %.0f us, 99th percentile %.0f us (%zu keys)\n",
                latencies[latencies.size() / 2], latencies[latencies.size() * 99 / 100], latencies.size());
  }
  EndInPty(child, master);
}

// drelk's host and ncurses take turns, rounds times, so that both meet the same load.
void SwitchesSideBySide(int rounds) {
  std::printf(
      "full-screen switches, xterm-256color, 1000 keys a run, key to the frame's last byte "
      "(goals: CPU <= 0.25x ncurses', p99 <= 500 us):\n");
  for (int round = 0; round < rounds; ++round) {
    const Switches drelk = MeasureSwitches(false, 1000);
    const Switches curses = MeasureSwitches(true, 1000);
    std::printf(
        "  run %d: drelk %.0f us CPU a switch, key to frame median %.0f us, p99 %.0f us (%zu bytes)   ncurses %.0f "
        "us CPU, median %.0f us, p99 %.0f us (%zu bytes)   CPU %.2fx ncurses'\n",
        round + 1, drelk.cpuMicros, drelk.median, drelk.p99, drelk.bytes, curses.cpuMicros, curses.median, curses.p99,
        curses.bytes, curses.cpuMicros > 0 ? drelk.cpuMicros / curses.cpuMicros : 0.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::printf(
      "Targets: full paint <= 1.2x the lower bound, <= 20 bytes a changed cell, <= 8 bytes for an unchanged\n"
      "frame, no wake-ups while idle, key to frame <= 1 ms (<= 0.5 ms p99 for a full-screen switch).\n\n");
  for (const char* term : {"xterm-256color", "tmux-256color", "screen-256color"}) {
    BytesPerFrame(term, "busy", drelk::bench::BusyScreen());
    BytesPerFrame(term, "menu", drelk::bench::MenuScreen());
  }
  std::printf("\n");
  OneCellThroughPty();
  SwitchesSideBySide(argc > 1 ? std::atoi(argv[1]) : 5);
  return 0;
}
