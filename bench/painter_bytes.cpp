// Every byte the painter sends, over many terminals and ways of painting: for each TERM in colour
// and monochrome, UTF-8 and ASCII, and three terminal sizes, the walk's frames (each after the one
// before, then each from a cleared screen), random screens with random changes, a resize to a
// small size and back. Prints each case's byte count and hash and the hash of all of them, so that
// a change to the painter can be checked to send the same bytes (or, where it means to, fewer).
// Usage: drelk_painter_bytes [-v] [-s FILE] [-w TERM PREFIX]   (-v: a line for every case; -s: the
// size of every paint, a line each, to compare two painters paint by paint; -w: the walk's bytes
// under TERM in colour and UTF-8 at 80 x 25, from the start to every 20th frame, into PREFIX.<frames>,
// to show in a terminal and compare what it shows)
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/terminal/painter.h"
#include "hosts/terminal/terminfo.h"
#include "walk_frames.h"

using namespace drelk;

namespace {

// FNV-1a, 64 bits.
struct Hash {
  std::uint64_t value = 14695981039346656037ull;
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      value ^= static_cast<unsigned char>(c);
      value *= 1099511628211ull;
    }
  }
};

// Random screens of the characters and attributes that exercise the painter's rules.
std::vector<pc::VideoMemory> RandomFrames(int count) {
  std::mt19937 random(5);
  const std::uint8_t characters[] = {' ', ' ', 0, 255, 'a', 'Q', 176, 219, 205, 1, 196, 201, 230, 234};
  auto cell = [&] {
    return pc::MakeCell(characters[random() % std::size(characters)], static_cast<std::uint8_t>(random() % 256));
  };
  std::vector<pc::VideoMemory> frames;
  pc::VideoMemory video;
  for (int i = 0; i < pc::kCells; ++i) video.write(i, cell());
  for (int f = 0; f < count; ++f) {
    const int changes = 1 + static_cast<int>(random() % 40);
    for (int n = 0; n < changes; ++n) {
      const int at = static_cast<int>(random() % pc::kCells);
      const int length = 1 + static_cast<int>(random() % 30);
      const auto one = cell();
      for (int i = at; i < std::min(pc::kCells, at + length); ++i) video.write(i, f % 5 == 0 ? one : cell());
    }
    if (f % 3 == 1) video.write(pc::kCells - 1, cell());
    frames.push_back(video);
  }
  return frames;
}

// Every paint's size, where asked for.
std::FILE* gSizes = nullptr;

std::string PaintAll(const pc::TerminalCaps& caps, int height, int width, const std::vector<pc::VideoMemory>& walk,
                     const std::vector<pc::VideoMemory>& randoms) {
  pc::CellPainter painter(caps);
  std::string out = painter.setup();
  struct Sizes {
    std::string& out;
    std::size_t before;
    ~Sizes() {
      if (gSizes != nullptr) std::fprintf(gSizes, "%zu\n", out.size() - before);
    }
  };
#define PAINT(expression)               \
  do {                                  \
    const Sizes sizes{out, out.size()}; \
    out += (expression);                \
  } while (false)
  pc::CursorState cursor;
  for (const auto& video : walk) PAINT(painter.paint(pc::Frame{video, cursor}, height, width));
  for (std::size_t i = 0; i < walk.size(); i += 4) {
    painter.invalidate();
    PAINT(painter.paint(pc::Frame{walk[i], cursor}, height, width));
  }
  std::mt19937 random(3);
  for (std::size_t i = 0; i < randoms.size(); ++i) {
    cursor = {.row = 1 + static_cast<int>(random() % 25),
              .column = 1 + static_cast<int>(random() % 80),
              .visible = i % 4 != 0,
              .startLine = i % 3 == 0 ? 1 : 6,
              .endLine = 7};
    PAINT(painter.paint(pc::Frame{randoms[i], cursor}, height, width));
    if (i == randoms.size() / 2) {
      PAINT(painter.paint(pc::Frame{randoms[i], cursor}, 20, 70));
      PAINT(painter.paint(pc::Frame{randoms[i], cursor}, height, width));
    }
  }
#undef PAINT
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-v") == 0) verbose = true;
    if (std::strcmp(argv[i], "-s") == 0 && i + 1 < argc) gSizes = std::fopen(argv[++i], "w");
  }
  if (chdir(DRELK_BINARY_DIR) != 0) return 1;  // the screen libraries are there
  const auto walk = bench::WalkFrames();
  for (int i = 1; i + 2 < argc; ++i) {
    if (std::strcmp(argv[i], "-w") != 0) continue;
    const int fd = open("/dev/null", O_WRONLY);
    if (!pc::SetUpTerminfo(argv[i + 1], fd)) return 1;
    pc::CellPainter painter(pc::CapsFromTerminfo(false, pc::Charset::Utf8));
    std::string out = painter.setup();
    for (std::size_t f = 0; f < walk.size(); ++f) {
      out += painter.paint(pc::Frame{walk[f], pc::CursorState{}}, 25, 80);
      if ((f + 1) % 20 == 0 || f + 1 == walk.size()) {
        const std::string name = std::string(argv[i + 2]) + "." + std::to_string(f + 1);
        std::FILE* file = std::fopen(name.c_str(), "wb");
        if (file == nullptr) return 1;
        std::fwrite(out.data(), 1, out.size(), file);
        std::fclose(file);
      }
    }
    close(fd);
    return 0;
  }
  const auto randoms = RandomFrames(60);
  const int devnull = open("/dev/null", O_WRONLY);
  const char* terms[] = {"xterm-256color",  "xterm",  "xterm-mono", "tmux-256color",
                         "screen-256color", "screen", "linux",      "rxvt-unicode-256color",
                         "vt100",           "vt220",  "vt52",       "ansi",
                         "cons25",          "sun"};
  const int sizes[][2] = {{25, 80}, {26, 81}, {40, 132}};
  Hash all;
  long total = 0;
  int cases = 0;
  for (const char* term : terms) {
    if (!pc::SetUpTerminfo(term, devnull)) {
      std::printf("%-22s no terminfo entry\n", term);
      continue;
    }
    long termBytes = 0;
    for (const bool mono : {false, true}) {
      for (const pc::Charset charset : {pc::Charset::Utf8, pc::Charset::Ascii}) {
        const pc::TerminalCaps caps = pc::CapsFromTerminfo(mono, charset);
        for (const auto& size : sizes) {
          const std::string bytes = PaintAll(caps, size[0], size[1], walk, randoms);
          Hash one;
          one.add(bytes);
          all.add(bytes);
          termBytes += static_cast<long>(bytes.size());
          ++cases;
          if (verbose) {
            std::printf("%-22s %-6s %-5s %3dx%-3d %9zu B  %016llx\n", term, mono ? "mono" : "colour",
                        charset == pc::Charset::Utf8 ? "utf-8" : "ascii", size[1], size[0], bytes.size(),
                        static_cast<unsigned long long>(one.value));
          }
        }
      }
    }
    total += termBytes;
    std::printf("%-22s %10ld B\n", term, termBytes);
  }
  close(devnull);
  std::printf("%d cases, %ld B, hash %016llx\n", cases, total, static_cast<unsigned long long>(all.value));
  if (gSizes != nullptr) std::fclose(gSizes);
  return 0;
}
