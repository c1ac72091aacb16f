// Measures the terminal host: the bytes it sends for a full paint of a busy screen, for 10
// scattered changed cells and for an unchanged frame (against the UTF-8 bytes of the glyphs, the
// least any terminal needs); wake-ups and CPU while it waits for a key; key-to-frame latency
// through a pseudo-terminal. Prints the figures.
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
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/terminal/painter.h"
#include "pc/terminal/terminal_host.h"

using namespace drelk::pc;

namespace {

// A screen like the program's pictures: a framed window, runs of text in several colours, shades.
VideoMemory BusyScreen() {
  VideoMemory video;
  std::mt19937 random(1);
  for (int row = 1; row <= kRows; ++row) {
    int column = 1;
    while (column <= kColumns) {
      const int run = 3 + static_cast<int>(random() % 14);
      const auto attribute = static_cast<std::uint8_t>(random() % 128);
      const bool art = random() % 2 == 0;
      for (int i = 0; i < run && column <= kColumns; ++i, ++column) {
        const auto c = static_cast<std::uint8_t>(art ? 176 + random() % 48 : 'A' + random() % 26);
        video.write(VideoMemory::Offset(row, column), MakeCell(c, attribute));
      }
    }
  }
  return video;
}

// A screen like a menu of the program: a shaded picture, a framed box, lines of text.
VideoMemory MenuScreen() {
  VideoMemory video;
  for (int i = 0; i < kCells; ++i) video.write(i, MakeCell(i % 7 == 0 ? 177 : 176, 0x19));
  for (int row = 5; row <= 16; ++row) {
    for (int column = 26; column <= 54; ++column) {
      const bool edge = row == 5 || row == 16 || column == 26 || column == 54;
      const std::uint8_t c = edge ? (row == 5 || row == 16 ? 205 : 179) : 'a' + (row * column) % 26;
      video.write(VideoMemory::Offset(row, column),
                  MakeCell(column > 28 && column < 50 ? c : (edge ? c : ' '), edge ? 0x3E : 0x34));
    }
  }
  return video;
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
  const TerminalCaps caps = CapsFromTerminfo(false);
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
  const int paints = 50;
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < paints; ++i) {
    painter.invalidate();
    painter.paint(Frame{video, cursor}, 25, 80);
  }
  const double paintMicros =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count() / paints;
  std::printf(
      "%-16s %-6s full paint %5zu bytes (lower bound %zu, %.2fx) in %.0f us   10 scattered cells %5.1f bytes"
      " (%.1f a cell)   unchanged frame %zu bytes   [%s]\n",
      term, screen, full.size(), lower, static_cast<double>(full.size()) / static_cast<double>(lower), paintMicros,
      static_cast<double>(scattered) / rounds, static_cast<double>(scattered) / rounds / 10.0, unchanged.size(),
      caps.mode == ColorMode::Custom ? "CGA colours set with initc" : "nearest xterm colours");
  close(devnull);
}

// The child: a terminal host that waits for keys; each key changes one cell.
[[noreturn]] void RunHost() {
  try {
    auto host = MakeTerminalHost({.mono = false, .bell = false});
    VideoMemory video;
    video.fill(MakeCell(' ', 0x07));
    CursorState cursor;
    int n = 0;
    for (;;) {
      const auto key = host->waitKey(Frame{video, cursor}, kForever);
      if (key && key->code == 'q') break;
      if (key) video.write(1000 + (n++ % 40), MakeCell(key->code, 0x1E));
    }
  } catch (const ProgramExit& e) {
    _exit(e.status);
  }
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
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::vector<std::string> v((std::istream_iterator<std::string>(fields)), std::istream_iterator<std::string>());
  if (v.size() > 13) f.cpuSeconds = (std::stod(v[11]) + std::stod(v[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return f;
}

void ThroughPty() {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  setenv("TERM", "xterm-256color", 1);
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("forkpty");
    return;
  }
  if (child == 0) RunHost();
  Drain(master, 500);  // the first frame

  const double idleSeconds = 3.0;
  const ProcessFigures before = Figures(child);
  Drain(master, static_cast<int>(idleSeconds * 1000));
  const ProcessFigures after = Figures(child);
  std::printf("idle, waiting for a key: %ld wake-ups and %.3f s CPU in %.0f s (%.3f %% of a core)\n",
              after.wakeups - before.wakeups, after.cpuSeconds - before.cpuSeconds, idleSeconds,
              100.0 * (after.cpuSeconds - before.cpuSeconds) / idleSeconds);

  std::vector<double> latencies;
  char buffer[4096];
  for (int i = 0; i < 300; ++i) {
    const char key = "abcdefghijklmnoprstuvwxyz"[i % 25];  // q ends the child
    const auto start = std::chrono::steady_clock::now();
    if (write(master, &key, 1) != 1) break;
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0 || read(master, buffer, sizeof buffer) <= 0) break;
    latencies.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    Drain(master, 2);
  }
  std::sort(latencies.begin(), latencies.end());
  if (!latencies.empty()) {
    std::printf("key to frame through a pty: median %.0f us, 99th percentile %.0f us (%zu keys)\n",
                latencies[latencies.size() / 2], latencies[latencies.size() * 99 / 100], latencies.size());
  }
  if (write(master, "q", 1) != 1) kill(child, SIGTERM);
  Drain(master, 200);
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
}

}  // namespace

int main() {
  std::printf(
      "Targets: full paint <= 1.2x the lower bound, <= 20 bytes a changed cell, <= 8 bytes for an unchanged\n"
      "frame, no wake-ups while idle, key to frame <= 1 ms.\n\n");
  for (const char* term : {"xterm-256color", "tmux-256color", "screen-256color"}) {
    BytesPerFrame(term, "busy", BusyScreen());
    BytesPerFrame(term, "menu", MenuScreen());
  }
  std::printf("\n");
  ThroughPty();
  return 0;
}
