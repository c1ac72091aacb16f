// Every byte the painter sends, over many terminals and ways of painting: for each TERM in colour
// and monochrome, UTF-8 and ASCII, and three terminal sizes, the walk's frames (each after the one
// before, then each from a cleared screen), random screens with random changes, a resize to a
// small size and back. Prints each case's byte count and hash and the hash of all of them, so that
// a change to the painter can be checked to send the same bytes (or, where it means to, fewer).
// Usage: drelk_painter_bytes [-v] [-s FILE] [-w TERM PREFIX]   (-v: a line for every case; -s: the
// size of every paint, a hash of the terminal state it leaves and whether it starts from nothing it
// knows of the terminal, a line each, to compare two painters paint by paint from the same state
// with bench/compare_paint_sizes.py; -w: the walk's bytes
// under TERM in colour and UTF-8 at 80 x 25, from the start to every 20th frame, into PREFIX.<frames>,
// to show in a terminal and compare what it shows)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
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

// Where the bytes sent so far leave a terminal: the cursor (and a pending wrap), the attributes and
// colours, the character set, the cursor's visibility and shape. Two painters' paints of a frame
// compare fairly where they start from the same such state. It follows what the painter sends
// (ECMA-48, and vt52's own cursor address), nothing more.
class TerminalState {
 public:
  void feed(std::string_view bytes, int width) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b && i + 1 < bytes.size()) {
        i = escape(bytes, i);
      } else if (b == '\r') {
        column_ = 0, pending_ = false, ++i;
      } else if (b == '\n') {
        ++row_, pending_ = false, ++i;
      } else if (b == '\b') {
        column_ = std::max(0, column_ - 1), pending_ = false, ++i;
      } else if (b == 0x0e || b == 0x0f) {
        shifted_ = b == 0x0e, ++i;
      } else if (b < 0x20 || (b >= 0x80 && b < 0xC0)) {
        ++i;  // padding, or a UTF-8 continuation byte
      } else {
        if (pending_) row_ = row_ + 1, column_ = 0, pending_ = false;
        if (column_ + 1 >= width) {
          pending_ = true;
        } else {
          ++column_;
        }
        ++i;
      }
    }
  }
  std::uint64_t hash() const {
    Hash h;
    const int fields[] = {row_, column_, pending_, fg_, bg_, attributes_, shifted_, lines_, visible_, shape_, insert_};
    for (const int f : fields) h.add(std::string_view(reinterpret_cast<const char*>(&f), sizeof f));
    return h.value;
  }

 private:
  std::size_t escape(std::string_view bytes, std::size_t i) {
    const char kind = bytes[i + 1];
    if (kind == '(' || kind == ')') {
      if (i + 2 < bytes.size())
        lines_ = (lines_ & ~(kind == '(' ? 1 : 2)) | (bytes[i + 2] == '0' ? (kind == '(' ? 1 : 2) : 0);
      return i + 3;
    }
    if (kind == 'M') return row_ = std::max(0, row_ - 1), pending_ = false, i + 2;
    if (kind == 'Y' && i + 3 < bytes.size()) {  // vt52: row and column + 32
      row_ = bytes[i + 2] - 32, column_ = bytes[i + 3] - 32, pending_ = false;
      return i + 4;
    }
    if (kind == ']') {
      const std::size_t end = bytes.find_first_of("\a\x1b", i + 2);
      return end == std::string_view::npos ? bytes.size() : end + (bytes[end] == '\a' ? 1 : 2);
    }
    if (kind != '[') {
      if (kind == 'H') row_ = column_ = 0, pending_ = false;  // vt52 home
      if (kind == 'F' || kind == 'G') lines_ = (lines_ & ~4) | (kind == 'F' ? 4 : 0);
      return i + 2;
    }
    std::size_t end = i + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
    if (end >= bytes.size()) return bytes.size();
    csi(bytes.substr(i + 2, end - i - 2), bytes[end]);
    return end + 1;
  }
  void csi(std::string_view params, char final) {
    std::vector<int> n;
    const bool privateMode = !params.empty() && params[0] == '?';
    for (std::size_t p = privateMode ? 1 : 0; p <= params.size();) {
      std::size_t q = params.find(';', p);
      if (q == std::string_view::npos) q = params.size();
      int v = 0;
      for (std::size_t k = p; k < q; ++k)
        v = std::isdigit(static_cast<unsigned char>(params[k])) ? v * 10 + params[k] - '0' : v;
      n.push_back(v);
      p = q + 1;
    }
    const int first = std::max(1, n[0]);
    if (final == 'q') return void(shape_ = n[0]);
    if (final == 'h' || final == 'l') {
      if (privateMode && n[0] == 25) visible_ = final == 'h';
      if (!privateMode && n[0] == 4) insert_ = final == 'h';
      return;
    }
    if (final == 'm') return sgr(n);
    if (std::string_view("HfABCDGd").find(final) == std::string_view::npos) return;  // erases: no move
    pending_ = false;
    if (final == 'H' || final == 'f') row_ = first - 1, column_ = n.size() > 1 ? std::max(1, n[1]) - 1 : 0;
    if (final == 'A') row_ = std::max(0, row_ - first);
    if (final == 'B') row_ += first;
    if (final == 'C') column_ += first;
    if (final == 'D') column_ = std::max(0, column_ - first);
    if (final == 'G') column_ = first - 1;
    if (final == 'd') row_ = first - 1;
  }
  void sgr(const std::vector<int>& n) {
    for (std::size_t k = 0; k < n.size(); ++k) {
      const int v = n[k];
      if (v == 0) fg_ = bg_ = -1, attributes_ = 0;
      if (v >= 1 && v <= 11) attributes_ |= 1 << v;
      if (v == 22) attributes_ &= ~(1 << 1 | 1 << 2);
      if (v >= 23 && v <= 27) attributes_ &= ~(1 << (v - 20));
      if (v == 10) attributes_ &= ~(1 << 11);
      if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) fg_ = v;
      if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) bg_ = v;
      if ((v == 38 || v == 48) && k + 2 < n.size() && n[k + 1] == 5) (v == 38 ? fg_ : bg_) = 1000 + n[k + 2], k += 2;
    }
  }
  int row_ = 0, column_ = 0, fg_ = -1, bg_ = -1, attributes_ = 0, lines_ = 0, visible_ = -1, shape_ = -1;
  bool pending_ = false, shifted_ = false, insert_ = false;
};

std::string PaintAll(const pc::TerminalCaps& caps, int height, int width, const std::vector<pc::VideoMemory>& walk,
                     const std::vector<pc::VideoMemory>& randoms) {
  pc::CellPainter painter(caps);
  std::string out = painter.setup();
  TerminalState state;
  state.feed(out, width);
  // Each paint's size and the state it leaves the terminal in (so the state the next starts from).
  struct Sizes {
    std::string& out;
    std::size_t before;
    TerminalState& state;
    int width;
    bool fresh;  // the paint starts from nothing it knows of the terminal: the first, or a redraw
    ~Sizes() {
      if (gSizes == nullptr) return;
      state.feed(std::string_view(out).substr(before), width);
      std::fprintf(gSizes, "%zu %016llx %d\n", out.size() - before, static_cast<unsigned long long>(state.hash()),
                   fresh ? 1 : 0);
    }
  };
#define PAINT(expression, paintWidth, fresh)                      \
  do {                                                            \
    const Sizes sizes{out, out.size(), state, paintWidth, fresh}; \
    out += (expression);                                          \
  } while (false)
  pc::CursorState cursor;
  for (std::size_t i = 0; i < walk.size(); ++i)
    PAINT(painter.paint(pc::Frame{walk[i], cursor}, height, width), width, i == 0);
  for (std::size_t i = 0; i < walk.size(); i += 4) {
    painter.invalidate();
    PAINT(painter.paint(pc::Frame{walk[i], cursor}, height, width), width, true);
  }
  std::mt19937 random(3);
  for (std::size_t i = 0; i < randoms.size(); ++i) {
    cursor = {.row = 1 + static_cast<int>(random() % 25),
              .column = 1 + static_cast<int>(random() % 80),
              .visible = i % 4 != 0,
              .startLine = i % 3 == 0 ? 1 : 6,
              .endLine = 7};
    PAINT(painter.paint(pc::Frame{randoms[i], cursor}, height, width), width, false);
    if (i == randoms.size() / 2) {
      PAINT(painter.paint(pc::Frame{randoms[i], cursor}, 20, 70), 70, false);
      PAINT(painter.paint(pc::Frame{randoms[i], cursor}, height, width), width, true);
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
