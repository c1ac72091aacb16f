// Measures the window: a full frame through the renderer, the scaler alone at other window sizes, a
// full 2x frame through the window host (SDL's offscreen driver, software rendering) beside the
// floor of copying a finished picture into the window, wake-ups and CPU over 10 s at a menu under
// Xvfb, and key-to-pixels latency through Xvfb. Prints the figures.
// Usage: drelk_window_bench [--present-only | path/to/drelk]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/common/sdl_module_loader.h"
#include "hosts/fonts/console_fonts.h"
#include "hosts/frame/frame_renderer.h"
#include "hosts/window/sharp_scaler.h"
#include "hosts/window/window_host.h"
#include "hosts/window/window_layout.h"
#include "window/xvfb_session.h"

using namespace drelk::pc;
using Clock = std::chrono::steady_clock;

namespace {

double MicrosSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The same seed gives the same picture in each run, so figures from different runs compare.
// Characters span all 256 codes, while attributes stop at 127 and so leave their top bit clear.
VideoMemory BusyScreen(unsigned seed) {
  std::mt19937 random(seed);
  VideoMemory video;
  for (int i = 0; i < kCells; ++i)
    video.write(i, MakeCell(static_cast<std::uint8_t>(random() % 256), static_cast<std::uint8_t>(random() % 128)));
  return video;
}

// Prints the mean time of 400 renders. The two pictures alternate so that each render gets a
// different one from the last. If the glyphs can't be had, it returns without printing a line and
// the other measurements still run.
void RenderFigures() {
  const auto glyphs = ConsoleGlyphs();
  if (!glyphs) return;
  const VideoMemory screens[2] = {BusyScreen(1), BusyScreen(2)};
  FrameRenderer renderer(**glyphs);
  constexpr int kRounds = 400;
  const auto start = Clock::now();
  for (int i = 0; i < kRounds; ++i) renderer.render(screens[i % 2], CursorState{}, FrameLook{});
  std::printf("frame renderer: %.1f us for a full 720 x 400 frame\n", MicrosSince(start) / kRounds);
}

// The scaler alone on a full frame, at window sizes other than the whole multiples (a maximised or
// resized window), where the columns are blended too.
void ScaleFigures() {
  // Random pixels leave no flat areas, so neighbouring pixels nearly always differ and the
  // blending has real work to do.
  std::vector<RgbaPixel> frame(kFramePixels);
  std::mt19937 random(6);
  for (auto& pixel : frame) pixel = static_cast<RgbaPixel>(random());
  const Size windows[] = {{1920, 1080}, {2560, 1440}, {1366, 768}, {1000, 750}};
  for (const Aspect aspect : {Aspect::Square, Aspect::FourThree}) {
    std::string line = aspect == Aspect::Square ? "scaler, square:" : "scaler, 4:3:";
    for (const Size window : windows) {
      // The output buffer and the scaler are both made before the clock starts, so the figure
      // holds the scaling alone and no allocation or placement.
      std::vector<std::uint32_t> out(static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height));
      const SharpScaler scaler(PlaceFrame(aspect, window));
      constexpr int kRounds = 50;
      const auto start = Clock::now();
      for (int i = 0; i < kRounds; ++i)
        scaler.scale(frame, {0, 0, kFrameWidth, kFrameHeight}, PixelLayout{}, out.data(), window.width);
      char figure[64];
      std::snprintf(figure, sizeof figure, " %d x %d %.0f us;", window.width, window.height,
                    MicrosSince(start) / kRounds);
      line += figure;
    }
    std::printf("%s a full frame\n", line.c_str());
  }
}

// The floor of a present: two window-sized pictures made beforehand, copied in turn into the
// window's pixels and shown, through the same module and driver as the window host.
double CopyFloorMicros(Aspect aspect, int rounds) {
  // If the module, the window or its pixels can't be had, the result is 0, which PresentFigures
  // shows as a ratio of 0.0 instead of dividing by it.
  const auto module = LoadSdlModule();
  if (!module) return 0;
  const Size shown = ShownSize(aspect);
  char error[256] = "";
  DrelkWindowRequest request{};
  request.title = "floor";
  request.width = shown.width;
  request.height = shown.height;
  request.scale = 2;
  request.minWidth = shown.width / 4;
  request.minHeight = shown.height / 4;
  request.error = error;
  request.errorSize = sizeof error;
  DrelkWindow* window = module->table().openWindow(&request);
  DrelkWindowPixels out{};
  if (window == nullptr || module->table().windowPixels(window, &out) == 0) return 0;
  // The pictures take the size the window reports, not the one requested. It is worked out once,
  // so the copies below rely on the window keeping that size for the whole run.
  const std::size_t size = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
  std::vector<std::uint32_t> pictures[2] = {std::vector<std::uint32_t>(size), std::vector<std::uint32_t>(size)};
  std::mt19937 random(5);
  for (auto& picture : pictures)
    for (auto& pixel : picture) pixel = static_cast<std::uint32_t>(random()) | out.opaque;
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    // Asked again for each frame, so that the copy goes to the pixels and pitch reported now, not
    // to those of an earlier frame.
    module->table().windowPixels(window, &out);
    const std::uint32_t* from = pictures[i % 2].data();
    if (out.pitch == out.width) {
      std::copy(from, from + size, out.pixels);  // one block: the fastest copy the C library has
    } else {
      // The pitch counts pixels, not bytes, and can exceed the width. With a width of 1440 and a
      // pitch of 1472, row 2 is read from index 2880 and written at index 2944; a single block
      // copy would skew the picture.
      for (int y = 0; y < out.height; ++y)
        std::copy(from + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width),
                  from + static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(out.width),
                  out.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.pitch));
    }
    module->table().showWindowPixels(window, nullptr, 0);
  }
  const double micros = MicrosSince(start) / rounds;
  module->table().closeWindow(window);
  return micros;
}

void PresentFigures(Aspect aspect, const char* name) {
  // Set before the first window is opened, so that the copying floor and the window host run on
  // the same driver and renderer and their ratio is fair.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("DRELK_WINDOW_SCALE", "2", 1);
  constexpr int kRounds = 200;
  const double floor = CopyFloorMicros(aspect, kRounds);
  auto opened = MakeWindowHost({.aspect = aspect});
  if (!opened) {
    std::fprintf(stderr, "%s\n", opened.failure().message.c_str());
    std::exit(1);
  }
  auto host = std::move(opened).value();
  // Two cells of these pictures match by chance only once in 256 x 128 = 32768, so switching
  // between them changes practically the whole screen.
  const VideoMemory screens[2] = {BusyScreen(3), BusyScreen(4)};
  const auto start = Clock::now();
  for (int i = 0; i < kRounds; ++i) host->sleepUntil(Frame{screens[i % 2], CursorState{}}, 0);
  const double micros = MicrosSince(start) / kRounds;
  std::printf(
      "window host, 2x %s: %.1f us to draw and present a frame whose every cell changed; copying a finished "
      "picture into the window and showing it: %.1f us (%.2fx that floor; goal <= 2x)\n",
      name, micros, floor, floor > 0 ? micros / floor : 0.0);
  // The host goes before the variables do, so it is never live while its driver setting changes.
  host.reset();
  unsetenv("SDL_VIDEODRIVER");  // the runs under Xvfb need the real driver
  unsetenv("SDL_RENDER_DRIVER");
}

// Totals since the process started; only the difference between two readings means anything.
struct Usage {
  long wakeups = 0;
  double cpuSeconds = 0;
};

// Context switches of every thread, and CPU time, of a process.
Usage UsageOf(pid_t pid) {
  Usage usage;
  const std::string task = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& entry : std::filesystem::directory_iterator(task)) {
    std::ifstream status(entry.path() / "status");
    for (std::string line; std::getline(status, line);) {
      // Matching at position 0 keeps the nonvoluntary line from counting here as well. 24 and 27
      // are the lengths of the two labels, so the number is what follows.
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) usage.wakeups += std::stol(line.substr(24));
      if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) usage.wakeups += std::stol(line.substr(27));
    }
  }
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The program's name stands in brackets and may itself hold spaces or brackets, so the fields
  // are split only after the last closing one. That makes v[0] the third field of the file, the
  // state, and v[11] and v[12] the 14th and 15th: user and system time.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::vector<std::string> v{std::istream_iterator<std::string>(fields), {}};
  if (v.size() > 13)
    usage.cpuSeconds = (std::stod(v[11]) + std::stod(v[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return usage;
}

void XvfbFigures(const std::string& drelk) {
  using namespace drelk::testing;
  // Large enough to hold the whole 1440 x 800 window at scale 2.
  Xvfb xvfb(1600, 1200);
  if (!xvfb.ok()) {
    std::printf("no Xvfb: idle and latency figures skipped\n");
    return;
  }
  const std::vector<std::string> environment{"DISPLAY=" + xvfb.name(), "SDL_RENDER_DRIVER=software",
                                             "DRELK_WINDOW_SCALE=2"};
  const pid_t pid = Spawn({drelk, "--window", "--no-sound", "/S"}, environment);
  Window window = 0;
  std::this_thread::sleep_for(std::chrono::seconds(3));  // the main menu's box is drawn last
  // Tried again until the window exists and takes the focus. The test for 0 comes first, so
  // xdotool isn't started without a window to name.
  WaitFor([&] {
    window = xvfb.windowOf(pid);
    return window != 0 && xvfb.xdotool({"windowfocus", "--sync", std::to_string(window)}) == 0;
  });
  // The main thread's id equals the process id, hence the pid twice in the path. The search text
  // occurs in both the voluntary and the nonvoluntary line, so one test adds up both.
  const auto threadWakeups = [&] {
    std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    long n = 0;
    for (std::string line; std::getline(status, line);)
      if (line.find("ctxt_switches:") != std::string::npos) n += std::stol(line.substr(line.find(':') + 1));
    return n;
  };
  const long mainBefore = threadWakeups();

  // DRELK_BENCH_IDLE gives another length in seconds; a longer wait makes the CPU percentage
  // finer.
  const double idleSeconds = std::getenv("DRELK_BENCH_IDLE") ? std::atof(std::getenv("DRELK_BENCH_IDLE")) : 10;
  const Usage before = UsageOf(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
  const Usage after = UsageOf(pid);
  const long mainWakeups = threadWakeups() - mainBefore;
  const double cpu = after.cpuSeconds - before.cpuSeconds;
  std::printf(
      "idle at the main menu (cursor blinking at ~4.4 Hz, 8.75 changes a second): %ld wake-ups of the main thread, "
      "%ld of all threads (the GL driver's included), %.2f s CPU in %.0f s (%.3f %% of a core)\n",
      mainWakeups, after.wakeups - before.wakeups, cpu, idleSeconds, 100.0 * cpu / idleSeconds);

  // Key to pixels: a menu key, then the picture read back until it changed.
  std::vector<double> latencies;
  // The keys alternate, so each press starts from the menu the last one left, and after ten the
  // program is back at the main menu.
  for (int i = 0; i < 10; ++i) {
    // Taken before the clock starts, so this read-back is not part of the latency.
    const Pixels shown = xvfb.screenshot(window);
    const auto start = Clock::now();
    xvfb.xdotool({"key", "--window", std::to_string(window), i % 2 == 0 ? "1" : "9"});  // into the AC menu and back
    WaitFor(
        [&] {
          const Pixels now = xvfb.screenshot(window);
          // Only a change beyond the cursor's cell counts.
          int changed = 0;
          // Counting stops at 10000 differences. A cell at scale 2 is 18 x 32 pixels, or 1728
          // values at three a pixel, so a blinking cursor alone stays far below that.
          for (std::size_t p = 0; p < now.rgb.size() && changed < 10000; ++p) changed += now.rgb[p] != shown.rgb[p];
          return changed >= 10000;
        },
        std::chrono::seconds(2));
    // A key that brings no such change within the 2 s is still recorded, as about 2000 ms, so
    // there are always ten values and a miss shows up as the worst.
    latencies.push_back(MicrosSince(start) / 1000.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  std::sort(latencies.begin(), latencies.end());
  // With ten sorted values the median printed is the sixth, the upper of the middle two.
  std::printf(
      "key to pixels through Xvfb (xdotool start-up and a 1440 x 800 read-back included): median %.1f ms, worst %.1f "
      "ms\n",
      latencies[latencies.size() / 2], latencies.back());
  // The program is ended and waited for while its display is still up; the Xvfb session lasts
  // until this function returns.
  kill(pid, SIGTERM);
  WaitStatus(pid);
}

}  // namespace

int main(int argc, char** argv) {
  // Line buffering brings each figure out as soon as it is measured, even into a pipe, where
  // output would otherwise gather until the end.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  RenderFigures();
  ScaleFigures();
  PresentFigures(Aspect::Square, "square (1440 x 800, whole multiples)");
  PresentFigures(Aspect::FourThree, "4:3 (1440 x 1080, whole multiples then filtered)");
  // The renderer and scaler figures have been printed by now too; this option leaves out only the
  // part that needs Xvfb and the program itself.
  if (argc > 1 && std::string(argv[1]) == "--present-only") return 0;
  const std::string self = argv[0];
  // Without an argument the program is looked for beside this one: build/drelk_window_bench leads
  // to build/drelk.
  XvfbFigures(argc > 1 ? argv[1] : self.substr(0, self.rfind('/')) + "/drelk");
  return 0;
}
