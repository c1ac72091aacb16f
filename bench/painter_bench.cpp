// The painter alone, in this process: the CPU time of a full-screen switch (the busy screen and
// the menu in turn, each painted after the other) and of a full paint from a cleared screen, on
// xterm-256color's capabilities written out (so that this program needs no terminfo and no
// curses: it links the painter's library alone). Prints min-max over the runs; asserts nothing.
// Usage: drelk_painter_bench [runs, 5 by default] [switches a run, 20000 by default]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "bench_screens.h"
#include "hosts/terminal/painter.h"

using namespace drelk;

namespace {

// What xterm-256color's terminfo entry gives the painter (the CGA colours set with initc).
pc::TerminalCaps XtermCaps() {
  pc::TerminalCaps caps;
  caps.mode = pc::ColorMode::Custom;
  caps.clear = "\x1b[H\x1b[2J";
  caps.reset = "\x1b[m";
  caps.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
  caps.showCursor = "\x1b[?12l\x1b[?25h";
  caps.hideCursor = "\x1b[?25l";
  caps.setShape = "\x1b[%p1%d q";
  caps.resetShape = "\x1b[2 q";
  caps.initColor =
      "\x1b]4;%p1%d;rgb:%p2%{255}%*%{1000}%/%2.2X/%p3%{255}%*%{1000}%/%2.2X/%p4%{255}%*%{1000}%/%2.2X\x1b\\";
  caps.eraseLine = "\x1b[K";
  caps.ansiCup = caps.cuf = caps.hpa = caps.lineFeed = caps.bce = caps.ech = true;
  caps.vpa = caps.cuu = caps.cud = caps.cub = caps.backspace = caps.reverseIndex = true;
  caps.ansiSgr = caps.sgrDelta = caps.bold = caps.dim = caps.underline = caps.blink = caps.reverse = true;
  return caps;
}

double CpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  const int switches = argc > 2 ? std::atoi(argv[2]) : 20000;
  const pc::VideoMemory screens[2] = {bench::BusyScreen(), bench::MenuScreen()};
  pc::CellPainter painter(XtermCaps());
  const pc::CursorState hidden;
  std::vector<double> perSwitch, perFull;
  std::size_t bytes = 0;
  for (int run = 0; run < runs; ++run) {
    double started = CpuMicros();
    for (int i = 0; i < switches; ++i) bytes += painter.paint(pc::Frame{screens[i % 2], hidden}, 25, 80).size();
    perSwitch.push_back((CpuMicros() - started) / switches);
    started = CpuMicros();
    for (int i = 0; i < switches / 10; ++i) {
      painter.invalidate();
      bytes += painter.paint(pc::Frame{screens[0], hidden}, 25, 80).size();
    }
    perFull.push_back((CpuMicros() - started) / (switches / 10));
  }
  std::sort(perSwitch.begin(), perSwitch.end());
  std::sort(perFull.begin(), perFull.end());
  std::printf(
      "painter, xterm-256color, %d runs: a full-screen switch %.1f-%.1f us, a full paint of the busy screen "
      "%.1f-%.1f us (%zu bytes in all)\n",
      runs, perSwitch.front(), perSwitch.back(), perFull.front(), perFull.back(), bytes);
  return 0;
}
