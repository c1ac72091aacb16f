// The window's parts that need no display: key events and text to PC keys, the frame's place in
// the window, the blink clock, and how the program ends up without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/host_choice.h"
#include "hosts/sdl/sdl_window_keys.h"
#include "hosts/window/sharp_scaler.h"
#include "hosts/window/window_keys.h"
#include "hosts/window/window_layout.h"
#include "pc/blink.h"

namespace drelk::pc {
namespace {

// A key event as the SDL module names it, then as the key table makes it the PC's key.
std::optional<Key> PcKeyOf(SDL_Keycode sym, SDL_Scancode scancode, std::uint16_t mod) {
  const auto named = sdl::KeyOfSdlEvent(sym, scancode, mod);
  if (!named) return std::nullopt;
  return KeyWithModifiers(named->plain, {.shift = named->shift, .ctrl = named->ctrl, .alt = named->alt});
}

TEST(KeyOfSdlEvent, KeyEventsBecomePcKeys) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    std::uint16_t mod;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, keys::Enter},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, keys::Esc},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, keys::Backspace},
      {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, keys::Tab},
      {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, KeyNamed("Shift+Tab")},
      {SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, keys::Up},
      {SDLK_UP, SDL_SCANCODE_UP, KMOD_NUM, keys::Up},           // Num Lock leaves the grey keys alone
      {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LSHIFT, keys::Left},  // Shift with an arrow: the arrow
      {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, keys::CtrlLeft},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_RCTRL, keys::CtrlPgDn},
      {SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL, KeyNamed("Ctrl+Up")},
      {SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, KeyNamed("F10")},
      {SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, KeyNamed("F11")},
      {SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, KeyNamed("F12")},
      {SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, KeyNamed("Shift+F1")},
      {SDLK_F2, SDL_SCANCODE_F2, KMOD_RALT, KeyNamed("Alt+F2")},  // keys without text take either Alt
      {SDLK_d, SDL_SCANCODE_D, KMOD_LCTRL, keys::CtrlD},
      {SDLK_c, SDL_SCANCODE_C, KMOD_RCTRL, keys::CtrlC},
      // Alt keys go by the key's place: the key marked Q on a French keyboard (A) is Alt+Q's key.
      {SDLK_a, SDL_SCANCODE_Q, KMOD_LALT, KeyNamed("Alt+Q")},
      {SDLK_m, SDL_SCANCODE_M, KMOD_LALT, KeyNamed("Alt+M")},
      {SDLK_1, SDL_SCANCODE_1, KMOD_LALT, KeyNamed("Alt+1")},
      {SDLK_9, SDL_SCANCODE_9, KMOD_LALT, KeyNamed("Alt+9")},
      {SDLK_0, SDL_SCANCODE_0, KMOD_LALT, KeyNamed("Alt+0")},
      {SDLK_q, SDL_SCANCODE_Q, KMOD_RALT | KMOD_MODE, std::nullopt},   // AltGr types text
      {SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, std::nullopt},               // so does a right Alt
      {SDLK_e, SDL_SCANCODE_E, KMOD_LCTRL | KMOD_LALT, std::nullopt},  // Ctrl+Alt is AltGr on some systems
      {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, keys::Up},
      {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, std::nullopt},  // a digit, as text
      {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, keys::Del},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NONE, keys::Ins},
      {SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_LCTRL, keys::CtrlLeft},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, keys::Enter},
      {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, std::nullopt},  // letters come as text
      {SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, std::nullopt},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PcKeyOf(c.sym, c.scancode, c.mod), c.key) << "key " << c.sym << " with modifiers " << c.mod;
}

TEST(KeysFromText, CodePageCharactersAndRefusals) {
  EXPECT_EQ(KeysFromText("a"), std::vector<Key>{Key::Char('a')});
  EXPECT_EQ(KeysFromText("π"), std::vector<Key>{Key::Char(227)});
  EXPECT_EQ(KeysFromText("Ωµ"), (std::vector<Key>{Key::Char(234), Key::Char(230)}));
  EXPECT_EQ(KeysFromText("ж"), std::vector<Key>{kForeignKey});
  EXPECT_EQ(KeysFromText("☺"), std::vector<Key>{kForeignKey});  // the glyph of code 1 is no Ctrl key
  EXPECT_EQ(KeysFromText("\xFF"), std::vector<Key>{kForeignKey});
}

TEST(WindowLayout, OpeningScaleIsTheLargestWholeMultipleThatFits) {
  struct Case {
    Aspect aspect;
    Size usable;
    int scale;
  };
  const Case cases[] = {
      {Aspect::FourThree, {1920, 1050}, 1}, {Aspect::FourThree, {2560, 1400}, 2}, {Aspect::FourThree, {3840, 2100}, 3},
      {Aspect::Square, {1920, 1050}, 2},    {Aspect::Square, {1366, 740}, 1},     {Aspect::Square, {640, 480}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OpeningScale(c.aspect, c.usable), c.scale) << c.usable.width << "x" << c.usable.height;
}

TEST(WindowLayout, FrameIsCentredWithItsAspectAndWholeFactors) {
  struct Case {
    Aspect aspect;
    Size window;
    Placement place;
  };
  const Case cases[] = {
      {Aspect::Square, {720, 400}, {0, 0, 720, 400, 1, 1}},
      {Aspect::Square, {1440, 1000}, {0, 100, 1440, 800, 2, 2}},
      {Aspect::Square, {2000, 800}, {280, 0, 1440, 800, 2, 2}},
      {Aspect::Square, {1000, 700}, {0, 72, 1000, 555, 1, 1}},
      {Aspect::FourThree, {720, 540}, {0, 0, 720, 540, 1, 1}},
      {Aspect::FourThree, {1440, 1080}, {0, 0, 1440, 1080, 2, 2}},
      {Aspect::FourThree, {1920, 1080}, {240, 0, 1440, 1080, 2, 2}},
      {Aspect::FourThree, {360, 270}, {0, 0, 360, 270, 1, 1}},  // smaller than 1x: filtered down
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlaceFrame(c.aspect, c.window), c.place) << c.window.width << "x" << c.window.height;
}

// A pixel of the placed frame is the cell under it; the black bars beside it are no cell.
TEST(WindowLayout, PixelsOfTheFrameAreItsCells) {
  struct Case {
    Aspect aspect;
    Size window;
    int x, y;
    std::optional<Click> cell;
  };
  const Case cases[] = {
      {Aspect::Square, {720, 400}, 0, 0, Click{1, 1}},
      {Aspect::Square, {720, 400}, 719, 399, Click{25, 80}},
      {Aspect::Square, {720, 400}, 9 * 5 + 8, 16 * 3 + 15, Click{4, 6}},  // a cell's last pixel
      {Aspect::Square, {720, 400}, 9 * 5 + 9, 16 * 3, Click{4, 7}},       // the next cell's first
      {Aspect::Square, {1440, 800}, 2 * 9 * 5 + 17, 2 * 16 * 3 + 31, Click{4, 6}},
      {Aspect::FourThree, {720, 540}, 719, 539, Click{25, 80}},
      {Aspect::FourThree, {720, 540}, 0, 21, Click{1, 1}},  // row 2 starts 21.6 pixels down
      {Aspect::FourThree, {720, 540}, 0, 22, Click{2, 1}},
      // Centred in a wider window: bars left and right.
      {Aspect::Square, {920, 400}, 99, 10, std::nullopt},
      {Aspect::Square, {920, 400}, 100, 10, Click{1, 1}},
      {Aspect::Square, {920, 400}, 819, 10, Click{1, 80}},
      {Aspect::Square, {920, 400}, 820, 10, std::nullopt},
      {Aspect::Square, {720, 400}, -1, 0, std::nullopt},
      {Aspect::Square, {720, 400}, 0, 400, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CellAt(PlaceFrame(c.aspect, c.window), c.x, c.y), c.cell)
        << c.window.width << "x" << c.window.height << " at " << c.x << "," << c.y;
}

TEST(BlinkClock, CursorAtFourHertzCharactersAtTwo) {
  EXPECT_TRUE(BlinkPhaseAt(0).cursorOn);
  EXPECT_TRUE(BlinkPhaseAt(0).blinkOn);
  EXPECT_FALSE(BlinkPhaseAt(kCursorHalfPeriod).cursorOn);
  EXPECT_TRUE(BlinkPhaseAt(kCursorHalfPeriod).blinkOn);
  EXPECT_FALSE(BlinkPhaseAt(kBlinkHalfPeriod).blinkOn);
  EXPECT_NEAR(1e6 / (2.0 * kCursorHalfPeriod), 4.4, 0.1);
  EXPECT_NEAR(1e6 / (2.0 * kBlinkHalfPeriod), 2.2, 0.1);
  // Nothing watched: no wake-up at all.
  EXPECT_EQ(NextBlinkChange(5, false, false), kForever);
  EXPECT_EQ(NextBlinkChange(5, false, true), kBlinkHalfPeriod);
  EXPECT_EQ(NextBlinkChange(5, true, true), kCursorHalfPeriod);
  EXPECT_EQ(NextBlinkChange(kBlinkHalfPeriod, false, true), 2 * kBlinkHalfPeriod);
  // A host that wakes only for the cursor's changes sees every change of the blinking cells.
  for (Micros t = 0; t < 10'000'000;) {
    const Micros next = NextBlinkChange(t, true, true);
    ASSERT_EQ(BlinkPhaseAt(next - 1).blinkOn, BlinkPhaseAt(t).blinkOn) << t;
    t = next;
  }
}

TEST(ChooseHost, WindowTerminalOrNeither) {
  using cli::HostKind;
  using cli::HostRequest;
  struct Case {
    HostRequest request;
    bool onTerminal, haveDisplay;
    HostKind kind;
  };
  const Case cases[] = {
      {HostRequest::Any, true, true, HostKind::Terminal},      {HostRequest::Any, false, true, HostKind::Window},
      {HostRequest::Any, false, false, HostKind::None},        {HostRequest::Window, true, false, HostKind::Window},
      {HostRequest::Terminal, true, true, HostKind::Terminal}, {HostRequest::Terminal, false, true, HostKind::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cli::ChooseHost(c.request, c.onTerminal, c.haveDisplay), c.kind)
        << static_cast<int>(c.request) << c.onTerminal << c.haveDisplay;
}

// The binary without a display: --window says why SDL could not open one, or that no display is
// named; with neither option and no terminal, the old message. A drelk with no SDL module to be
// found says so, and what to install, with every other lack in the same message.
TEST(WindowStart, WithoutADisplayOrTheModule) {
  const std::string drelk =
      "ASAN_OPTIONS=detect_leaks=0 " + std::string(DRELK_BINARY_DIR) + "/drelk";  // see the window tests
  const std::string alone = ::testing::TempDir() + "drelk_without_module";
  std::filesystem::create_directories(alone);
  std::filesystem::copy_file(std::string(DRELK_BINARY_DIR) + "/drelk", alone + "/drelk",
                             std::filesystem::copy_options::overwrite_existing);
  struct Case {
    std::string command;
    std::string message;
  };
  const Case cases[] = {
      {"env -u WAYLAND_DISPLAY DISPLAY=:9999 " + drelk + " --window /S", "drelk: cannot open a window: "},
      {"env -u WAYLAND_DISPLAY -u DISPLAY " + drelk + " /S", "drelk: needs a terminal"},
      {"env DISPLAY=:9999 " + drelk + " --terminal /S", "drelk: needs a terminal"},
      {"env DISPLAY=:9999 ASAN_OPTIONS=detect_leaks=0 " + alone + "/drelk --window --data " DRELK_BINARY_DIR " /S",
       "drelk: cannot open a window: the SDL module drelk-sdl.so is missing or broken (install drelk-sdl)\n"},
      {"env -u WAYLAND_DISPLAY -u DISPLAY -u SDL_VIDEODRIVER " + drelk + " --window /S",
       "drelk: cannot open a window: no display: set DISPLAY or run in a terminal\n"},
      {"env -u WAYLAND_DISPLAY -u DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 " + alone +
           "/drelk --window --data " DRELK_BINARY_DIR " /S",
       "drelk: cannot open a window: no display: set DISPLAY or run in a terminal; the SDL module drelk-sdl.so is "
       "missing or broken (install drelk-sdl)\n"},
  };
  for (const Case& c : cases) {
    FILE* pipe = popen((c.command + " </dev/null 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 2) << c.command;
    EXPECT_EQ(output.rfind(c.message, 0), 0u) << output;
  }
  std::filesystem::remove_all(alone);
}

}  // namespace
}  // namespace drelk::pc

namespace drelk::pc {
namespace {

std::vector<RgbaPixel> NoiseFrame(unsigned seed) {
  std::vector<RgbaPixel> frame(kFramePixels);
  unsigned x = seed;
  for (auto& p : frame) {
    x = x * 1664525u + 1013904223u;
    p = PackRgba(
        {static_cast<std::uint8_t>(x >> 24), static_cast<std::uint8_t>(x >> 16), static_cast<std::uint8_t>(x >> 8)});
  }
  return frame;
}

constexpr PixelLayout kLayout{};  // 0xAARRGGBB
std::uint32_t Expected(RgbaPixel p) {
  const Rgb c = UnpackRgba(p);
  return 0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 | c.g << 8 | c.b;
}

TEST(SharpScaler, WholeMultiplesRepeatEachPixel) {
  const auto frame = NoiseFrame(1);
  const Placement place = PlaceFrame(Aspect::Square, {1440, 1000});
  std::vector<std::uint32_t> out(1440 * 1000, 0);
  SharpScaler(place).scale(frame, {0, 0, kFrameWidth, kFrameHeight}, kLayout, out.data(), 1440);
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 1440; x += 7) {
      const bool inside = y >= place.y && y < place.y + place.height;
      const std::uint32_t want =
          inside ? Expected(frame[static_cast<std::size_t>((y - place.y) / 2) * kFrameWidth + x / 2]) : 0u;
      ASSERT_EQ(out[static_cast<std::size_t>(y) * 1440 + x], want) << x << "," << y;
    }
}

// At 4:3 and 1x only the rows are filtered: every column is its source column, unblurred.
TEST(SharpScaler, FractionFiltersOnlyWhereTheFactorIsNotWhole) {
  const auto frame = NoiseFrame(2);
  std::vector<std::uint32_t> out(720 * 540, 0);
  SharpScaler(PlaceFrame(Aspect::FourThree, {720, 540}))
      .scale(frame, {0, 0, kFrameWidth, kFrameHeight}, kLayout, out.data(), 720);
  EXPECT_EQ(out[0], Expected(frame[0]));
  EXPECT_EQ(out[539 * 720 + 719], Expected(frame[399 * 720 + 719]));
  // Each row of output lies between the two source rows around its centre: each channel between
  // theirs, column by column.
  for (int y = 0; y < 540; ++y) {
    const double centre = std::clamp((y + 0.5) * 400 / 540 - 0.5, 0.0, 399.0);
    const auto above = static_cast<std::size_t>(centre), below = std::min<std::size_t>(above + 1, 399);
    for (int x = 0; x < 720; ++x) {
      const Rgb a = UnpackRgba(frame[above * 720 + static_cast<std::size_t>(x)]),
                b = UnpackRgba(frame[below * 720 + static_cast<std::size_t>(x)]);
      const std::uint32_t p = out[static_cast<std::size_t>(y) * 720 + static_cast<std::size_t>(x)];
      const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF);
      ASSERT_GE(r, std::min(a.r, b.r)) << x << "," << y;
      ASSERT_LE(r, std::max(a.r, b.r)) << x << "," << y;
      ASSERT_GE(g, std::min(a.g, b.g)) << x << "," << y;
      ASSERT_LE(g, std::max(a.g, b.g)) << x << "," << y;
    }
  }
}

// The filter written plainly, one window pixel at a time: each axis maps a window pixel's centre
// into the image of whole multiples and takes the two source pixels around it (a weight in 256ths
// where they differ); the columns are blended first, each byte rounded down, then the rows.
struct PlainTap {
  int first, second, weight;
};
PlainTap PlainTapOf(int d, int size, int sourceSize, int factor) {
  const int whole = sourceSize * factor;
  const double u = std::clamp((d + 0.5) * whole / size - 0.5, 0.0, static_cast<double>(whole - 1));
  const int i = static_cast<int>(u), next = std::min(i + 1, whole - 1);
  const int first = i / factor, second = next / factor;
  return {first, second, first == second ? 0 : static_cast<int>(std::lround((u - i) * 256))};
}
Rgb PlainMix(Rgb a, Rgb b, int weight) {
  const auto mix = [weight](int x, int y) { return static_cast<std::uint8_t>((x * (256 - weight) + y * weight) >> 8); };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

// Every way the scaler takes (whole multiples of 1, 2 and 3 across with the rows repeated or
// blended, blended columns, odd sizes) gives the plain filter's pixels exactly, in two layouts.
TEST(SharpScaler, EveryPathGivesThePlainFiltersPixels) {
  const auto frame = NoiseFrame(4);
  constexpr PixelLayout kArgb{}, kAbgr{0, 8, 16, 0}, kRgba{24, 16, 8, 0xFFu};
  struct Case {
    Aspect aspect;
    Size window;
    PixelLayout layout;
    const char* path;
  };
  const Case cases[] = {
      {Aspect::FourThree, {1440, 1080}, kArgb, "2x across, rows repeated and blended"},
      {Aspect::FourThree, {1440, 1080}, kAbgr, "the same, another layout"},
      {Aspect::FourThree, {1440, 1080}, kRgba, "the same, another layout"},
      {Aspect::Square, {1440, 800}, kAbgr, "2x both ways"},
      {Aspect::FourThree, {720, 540}, kArgb, "1x across"},
      {Aspect::FourThree, {2160, 1620}, kAbgr, "3x across"},
      {Aspect::Square, {2160, 1200}, kRgba, "3x both ways"},
      {Aspect::FourThree, {1000, 750}, kArgb, "columns blended"},
      {Aspect::Square, {1442, 1081}, kAbgr, "columns blended, odd height"},
      {Aspect::FourThree, {1917, 1003}, kRgba, "columns blended, odd width"},
  };
  const auto source = [&frame](int row, int column) {
    return UnpackRgba(frame[static_cast<std::size_t>(row) * kFrameWidth + static_cast<std::size_t>(column)]);
  };
  for (const Case& c : cases) {
    const Placement place = PlaceFrame(c.aspect, c.window);
    const auto width = static_cast<std::size_t>(c.window.width);
    std::vector<std::uint32_t> out(width * static_cast<std::size_t>(c.window.height));
    SharpScaler(place).scale(frame, {0, 0, kFrameWidth, kFrameHeight}, c.layout, out.data(), c.window.width);
    std::vector<PlainTap> columns;
    for (int x = 0; x < place.width; ++x) columns.push_back(PlainTapOf(x, place.width, kFrameWidth, place.xFactor));
    int wrong = 0;
    for (int y = 0; y < place.height && wrong < 5; ++y) {
      const PlainTap row = PlainTapOf(y, place.height, kFrameHeight, place.yFactor);
      for (int x = 0; x < place.width && wrong < 5; ++x) {
        const PlainTap& column = columns[static_cast<std::size_t>(x)];
        const Rgb upper = PlainMix(source(row.first, column.first), source(row.first, column.second), column.weight);
        const Rgb lower = PlainMix(source(row.second, column.first), source(row.second, column.second), column.weight);
        const Rgb want = PlainMix(upper, lower, row.weight);
        const std::uint32_t expected = static_cast<std::uint32_t>(want.r) << c.layout.redShift |
                                       static_cast<std::uint32_t>(want.g) << c.layout.greenShift |
                                       static_cast<std::uint32_t>(want.b) << c.layout.blueShift | c.layout.opaque;
        const std::uint32_t got =
            out[static_cast<std::size_t>(place.y + y) * width + static_cast<std::size_t>(place.x + x)];
        if (got == expected) continue;
        ++wrong;
        ADD_FAILURE() << c.window.width << "x" << c.window.height << " (" << c.path << ") at " << x << "," << y << ": "
                      << std::hex << got << " instead of " << expected;
      }
    }
  }
}

// Scaling only a changed rectangle leaves the window as scaling the whole frame would.
TEST(SharpScaler, ChangedRectangleEqualsAFullScale) {
  for (const Size window : {Size{1000, 750}, Size{1440, 1080}, Size{1917, 1003}, Size{500, 300}}) {
    const SharpScaler scaler(PlaceFrame(Aspect::FourThree, window));
    auto frame = NoiseFrame(3);
    const auto pixels = static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height);
    std::vector<std::uint32_t> partial(pixels, 0), full(pixels, 0);
    scaler.scale(frame, {0, 0, kFrameWidth, kFrameHeight}, kLayout, partial.data(), window.width);
    const PixelRect cells{9 * 40, 16 * 12, 9 * 3, 16 * 2};
    for (int y = cells.y; y < cells.y + cells.height; ++y)
      for (int x = cells.x; x < cells.x + cells.width; ++x)
        frame[static_cast<std::size_t>(y) * kFrameWidth + x] ^= 0x00FFFFFFu;
    const PixelRect reached = scaler.scale(frame, cells, kLayout, partial.data(), window.width);
    scaler.scale(frame, {0, 0, kFrameWidth, kFrameHeight}, kLayout, full.data(), window.width);
    EXPECT_FALSE(reached.empty());
    EXPECT_TRUE(partial == full) << window.width << "x" << window.height;
  }
}

}  // namespace
}  // namespace drelk::pc
