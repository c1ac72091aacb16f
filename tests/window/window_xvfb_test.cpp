// drelk in a real window on a virtual X display: the same pixels as the PNG dump, every mapped key
// arriving as the PC key, blinking only where the blink attribute or the cursor is, the frame
// centred with its aspect kept, and the ways the window ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "hosts/fonts/console_fonts.h"
#include "hosts/frame/frame_renderer.h"
#include "hosts/window/window_layout.h"
#include "xvfb_session.h"

namespace drelk::testing {
namespace {

const std::string kDrelk = std::string(DRELK_BINARY_DIR) + "/drelk";
// A sanitizer build would report the leaks of the GL driver, which is unloaded before exit so that
// its frames cannot be told from ours: the window runs check no leaks (the headless ones do).
const std::string kLsanOptions = "ASAN_OPTIONS=detect_leaks=0";

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("drelk_window_" + std::to_string(getpid()) + "_" + name)).string();
}

// The key-script form of xdotool key names, for the headless run of the same keys.
std::string ScriptOf(const std::vector<std::string>& keys) {
  static const std::map<std::string, std::string> kNames{
      {"Return", "{Enter}"}, {"Escape", "{Esc}"}, {"BackSpace", "{Bksp}"}, {"Left", "{Left}"}, {"period", "."}};
  std::string script;
  for (const auto& key : keys) script += kNames.count(key) ? kNames.at(key) : key;
  return script;
}

Pixels HeadlessPng(const std::string& script, const std::vector<std::string>& extra = {}) {
  const std::string path = TempPath("dump.png");
  std::vector<std::string> argv{kDrelk, "/S", "--keys", script, "--dump", "png", "--output", path};
  argv.insert(argv.end(), extra.begin(), extra.end());
  EXPECT_EQ(WaitStatus(Spawn(argv, {})), 0);
  Pixels pixels = ReadPngPixels(path);
  std::remove(path.c_str());
  return pixels;
}

std::vector<std::string> HeadlessCells(const std::string& script) {
  const std::string path = TempPath("cells.txt");
  EXPECT_EQ(WaitStatus(Spawn({kDrelk, "/S", "--keys", script, "--dump", "cells", "--output", path}, {})), 0);
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::remove(path.c_str());
  return lines;
}

// The renderer's monochrome picture of a headless run's cells (the PNG dump draws colours).
Pixels MonochromeOf(const std::vector<std::string>& cells) {
  pc::VideoMemory video;
  for (int row = 0; row < 25; ++row) {
    std::istringstream line(cells.at(static_cast<std::size_t>(row)));
    std::string cell;
    for (int column = 0; line >> cell; ++column)
      video.write(row * 80 + column, static_cast<std::uint16_t>(std::stoi(cell, nullptr, 16)));
  }
  pc::FrameRenderer renderer(*pc::ConsoleGlyphs().value());
  renderer.render(video, pc::CursorState{}, pc::FrameLook{.mono = true});
  Pixels pixels{pc::kFrameWidth, pc::kFrameHeight, {}};
  for (const pc::RgbaPixel p : renderer.pixels()) {
    const pc::Rgb c = pc::UnpackRgba(p);
    pixels.rgb.push_back(static_cast<std::uint32_t>(c.r) << 16 | c.g << 8 | c.b);
  }
  return pixels;
}

// Where two pictures of the same size differ: the first cell (row, column from 1) and a count.
std::string Difference(const Pixels& a, const Pixels& b) {
  if (a.width != b.width || a.height != b.height)
    return "size " + std::to_string(a.width) + "x" + std::to_string(a.height) + " against " + std::to_string(b.width) +
           "x" + std::to_string(b.height);
  int count = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y) != b.at(x, y) && count++ == 0) firstX = x, firstY = y;
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ, the first in row " + std::to_string(firstY / 16 + 1) + " column " +
         std::to_string(firstX / 9 + 1);
}

struct Bounds {
  int minX, minY, maxX, maxY;
};
// The smallest rectangle around every pixel that is not black.
Bounds LitBounds(const Pixels& shot) {
  Bounds b{shot.width, shot.height, -1, -1};
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (shot.at(x, y) != 0) b = {std::min(b.minX, x), std::min(b.minY, y), std::max(b.maxX, x), std::max(b.maxY, y)};
  return b;
}

// Whether the lit pixels lie inside the placement and reach within a cell of each of its edges.
bool FillsPlacement(const Pixels& shot, const pc::Placement& place) {
  const Bounds b = LitBounds(shot);
  const int slackX = 9 * place.width / 720 + 1, slackY = 16 * place.height / 400 + 1;
  return b.minX >= place.x && b.maxX < place.x + place.width && b.minY >= place.y && b.maxY < place.y + place.height &&
         b.minX - place.x < slackX && place.x + place.width - 1 - b.maxX < slackX && b.minY - place.y < slackY &&
         place.y + place.height - 1 - b.maxY < slackY;
}

// The lines of a file once it has at least count of them (or the last read when it never does).
std::vector<std::string> WaitForLines(const std::string& path, std::size_t count) {
  std::vector<std::string> lines;
  WaitFor([&] {
    std::ifstream in(path);
    lines.clear();
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines.size() >= count;
  });
  return lines;
}

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { xvfb_ = new Xvfb(1600, 1200); }
  static void TearDownTestSuite() {
    delete xvfb_;
    xvfb_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(xvfb_->ok()) << "Xvfb did not start (scripts/setup.sh installs it)"; }
  void TearDown() override {
    if (pid_ > 0 && !ExitWithin(pid_, std::chrono::milliseconds(0))) {
      kill(pid_, SIGTERM);
      WaitStatus(pid_);
    }
  }

  // Starts drelk in a window at 1x and waits until it is shown.
  void Open(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
    environment.insert(environment.end(), {"DISPLAY=" + xvfb_->name(), "SDL_RENDER_DRIVER=software", kLsanOptions,
                                           "DRELK_WINDOW_SCALE=1", "SDL_AUDIODRIVER=dummy"});
    std::vector<std::string> argv{kDrelk, "--window", "--no-sound", "/S"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    pid_ = Spawn(argv, environment);
    // The window that stays: shown, with something drawn, and taking the keyboard focus.
    ASSERT_TRUE(WaitFor([&] {
      window_ = xvfb_->windowOf(pid_);
      if (window_ == 0) return false;
      const Pixels shot = Shot();
      const bool drawn = std::any_of(shot.rgb.begin(), shot.rgb.end(), [](std::uint32_t p) { return p != 0; });
      return drawn && xvfb_->xdotool({"windowfocus", "--sync", std::to_string(window_)}) == 0;
    })) << "no window appeared";
  }
  void Keys(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    std::vector<std::string> args{"key", "--delay", "40"};
    args.insert(args.end(), keys.begin(), keys.end());
    ASSERT_EQ(xvfb_->xdotool(args), 0);
  }
  Pixels Shot() const { return xvfb_->screenshot(window_); }
  // Waits until the window shows the picture; returns the last difference ("" when it does).
  std::string WaitForPicture(const Pixels& expected) const {
    std::string difference;
    WaitFor([&] { return (difference = Difference(Shot(), expected)).empty(); });
    return difference;
  }

  static Xvfb* xvfb_;
  pid_t pid_ = -1;
  Window window_ = 0;
};

Xvfb* WindowTest::xvfb_ = nullptr;

// One screen of each family, typed in the window and in a headless run: the same pixels.
TEST_F(WindowTest, ShowsThePixelsOfThePngDump) {
  struct Case {
    const char* family;
    std::vector<std::string> keys;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"main menu", {}, {}},
      {"AC circuits menu", {"1"}, {}},
      {"AC calculator entry, a value typed", {"1", "1", "4", "7", "0", "BackSpace", "period", "5"}, {}},
      {"complex numbers menu", {"2"}, {}},
      {"DC circuits menu", {"3"}, {}},
      {"network results with blinking cells",
       {"3", "4", "4", "1", "Return", "2", "Return", "3", "Return", "1", "Return", "2", "Return", "3", "Return"},
       {}},
      {"time constants menu", {"4"}, {}},
      {"monochrome main menu", {}, {"--mono"}},
      {"monochrome AC calculator entry", {"1", "1", "4", "7"}, {"--mono"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    const bool mono = !c.options.empty();
    const Pixels expected = mono ? MonochromeOf(HeadlessCells(ScriptOf(c.keys))) : HeadlessPng(ScriptOf(c.keys));
    ASSERT_EQ(expected.width, 720);
    std::vector<std::string> arguments{"--aspect", "square"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    Open(arguments, {"DRELK_WINDOW_STILL=1"});
    Keys(c.keys);
    EXPECT_EQ(WaitForPicture(expected), "");
    TearDown();
  }
}

// Every key the window maps, pressed through the X server, as the program receives it.
TEST_F(WindowTest, KeysArriveAsThePcKeys) {
  struct Case {
    const char* xdotool;
    const char* received;
  };
  // Typed into an input field; the keys that leave it come last.
  const Case cases[] = {
      {"a", "a"},
      {"shift+a", "A"},
      {"7", "7"},
      {"space", "{Space}"},
      {"Greek_pi", "{Code 227}"},  // a non-Latin layout's letter that code page 437 has
      {"eacute", "{Code 130}"},
      {"Cyrillic_zhe", "{Ext 255}"},  // one it lacks: refused
      {"BackSpace", "{Bksp}"},
      {"Tab", "{Tab}"},
      {"Left", "{Left}"},
      {"Right", "{Right}"},
      {"Up", "{Up}"},
      {"Down", "{Down}"},
      {"Home", "{Home}"},
      {"End", "{End}"},
      {"Insert", "{Ins}"},
      {"Delete", "{Del}"},
      {"Prior", "{PgUp}"},
      {"Next", "{PgDn}"},
      {"ctrl+Left", "{Ctrl+Left}"},
      {"ctrl+Right", "{Ctrl+Right}"},
      {"ctrl+Home", "{Ctrl+Home}"},
      {"ctrl+End", "{Ctrl+End}"},
      {"ctrl+Prior", "{Ctrl+PgUp}"},
      {"ctrl+Next", "{Ctrl+PgDn}"},
      {"ctrl+a", "{Ctrl+A}"},
      {"ctrl+z", "{Ctrl+Z}"},
      {"ctrl+Up", "{Ctrl+Up}"},
      {"ctrl+Delete", "{Ctrl+Del}"},
      {"shift+Tab", "{Shift+Tab}"},
      {"shift+F1", "{Shift+F1}"},
      {"ctrl+F5", "{Ctrl+F5}"},
      {"KP_Up", "{Up}"},
      {"KP_Down", "{Down}"},
      {"KP_Left", "{Left}"},
      {"KP_Right", "{Right}"},
      {"KP_Home", "{Home}"},
      {"KP_End", "{End}"},
      {"KP_Prior", "{PgUp}"},
      {"KP_Next", "{PgDn}"},
      {"KP_Insert", "{Ins}"},
      {"KP_Delete", "{Del}"},
      {"alt+q", "{Alt+Q}"},
      {"alt+a", "{Alt+A}"},
      {"alt+m", "{Alt+M}"},
      {"alt+1", "{Alt+1}"},
      {"alt+0", "{Alt+0}"},
      {"F1", "{F1}"},
      {"F2", "{F2}"},
      {"F3", "{F3}"},
      {"F4", "{F4}"},
      {"F5", "{F5}"},
      {"F6", "{F6}"},
      {"F7", "{F7}"},
      {"F8", "{F8}"},
      {"F9", "{F9}"},
      {"F10", "{F10}"},
      {"F11", "{F11}"},
      {"F12", "{F12}"},
      {"KP_Enter", "{Enter}"},
      {"Return", "{Enter}"},
      {"Escape", "{Esc}"},
  };
  const std::string log = TempPath("keys.log");
  Open({"--save-dir", ::testing::TempDir()}, {"DRELK_WINDOW_KEY_LOG=" + log});  // F12 saves there
  Keys({"1", "1"});  // the series RL circuit's first input field
  std::vector<std::string> expected{"1", "1"};
  for (const Case& c : cases) {
    Keys({c.xdotool});
    expected.push_back(c.received);
  }
  const std::vector<std::string> received = WaitForLines(log, expected.size());
  std::remove(log.c_str());
  ASSERT_EQ(received.size(), expected.size());
  for (std::size_t i = 2; i < expected.size(); ++i)
    EXPECT_EQ(received[i], expected[i]) << "xdotool key " << cases[i - 2].xdotool;
}

// Cells of a cells dump whose attribute has the blink bit, and the cursor's cell when visible.
std::vector<std::pair<int, int>> BlinkingCells(const std::vector<std::string>& cells) {
  std::vector<std::pair<int, int>> found;
  for (int row = 0; row < 25; ++row) {
    std::istringstream line(cells[static_cast<std::size_t>(row)]);
    std::string cell;
    for (int column = 0; line >> cell; ++column)
      if (std::stoi(cell.substr(0, 2), nullptr, 16) & 0x80) found.emplace_back(row, column);
  }
  std::istringstream cursor(cells.at(25));
  std::string word, visible;
  int row = 0, column = 0;
  cursor >> word >> row >> column >> visible;
  if (visible == "visible") found.emplace_back(row - 1, column - 1);
  return found;
}

// Screenshots a tenth of a second apart over a second: whatever changes lies in the cells with
// the blink attribute or under the cursor, and those do change.
TEST_F(WindowTest, OnlyBlinkingCellsAndTheCursorChange) {
  struct Case {
    const char* screen;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"network results: blinking arrows and signs, no cursor",
       {"3", "4", "4", "1", "Return", "2", "Return", "3", "Return", "1", "Return", "2", "Return", "3", "Return"}},
      {"AC menu: the cursor alone", {"1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const auto blinking = BlinkingCells(HeadlessCells(ScriptOf(c.keys)));
    ASSERT_FALSE(blinking.empty());
    Open({"--aspect", "square"});
    Keys(c.keys);
    const Pixels still = HeadlessPng(ScriptOf(c.keys));
    // The blinking cells in their lit phase first (the dump shows them so), then watch.
    ASSERT_TRUE(WaitFor([&] {
      const Pixels shot = Shot();
      for (const auto& [row, column] : blinking)
        for (int y = 0; y < 16; ++y)
          for (int x = 0; x < 9; ++x)
            if (shot.at(column * 9 + x, row * 16 + y) != still.at(column * 9 + x, row * 16 + y)) return false;
      return true;
    }));
    std::vector<Pixels> shots;
    for (int i = 0; i < 10; ++i) {
      shots.push_back(Shot());
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::vector<bool> allowed(720 * 400, false);
    for (const auto& [row, column] : blinking)
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 9; ++x) allowed[static_cast<std::size_t>(row * 16 + y) * 720 + column * 9 + x] = true;
    bool changed = false;
    for (const Pixels& shot : shots)
      for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 720; ++x)
          if (shot.at(x, y) != shots[0].at(x, y)) {
            ASSERT_TRUE(allowed[static_cast<std::size_t>(y) * 720 + x])
                << "changed outside the blinking cells at row " << y / 16 + 1 << " column " << x / 9 + 1;
            changed = true;
          }
    EXPECT_TRUE(changed) << "nothing blinked";
    TearDown();
  }
}

// After a resize the frame is the largest of its aspect that fits, centred, black around it; at
// whole multiples every pixel is the dump's pixel repeated.
TEST_F(WindowTest, ResizedWindowKeepsTheAspectCentred) {
  const Pixels dump = HeadlessPng("");
  struct Case {
    const char* aspect;
    int width, height;
  };
  for (const Case c : {Case{"square", 1440, 1000}, Case{"square", 1000, 700}, Case{"4:3", 1200, 1000}}) {
    SCOPED_TRACE(std::string(c.aspect) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    Open({"--aspect", c.aspect}, {"DRELK_WINDOW_STILL=1"});
    if (c.aspect == std::string("square")) {
      ASSERT_EQ(WaitForPicture(dump), "");  // the menu box is drawn last
    }
    // On the screen as a whole: only what is on it can be read back.
    ASSERT_EQ(xvfb_->xdotool({"windowmove", "--sync", std::to_string(window_), "0", "0"}), 0);
    ASSERT_EQ(xvfb_->xdotool(
                  {"windowsize", "--sync", std::to_string(window_), std::to_string(c.width), std::to_string(c.height)}),
              0);
    const pc::Placement place = pc::PlaceFrame(
        c.aspect == std::string("square") ? pc::Aspect::Square : pc::Aspect::FourThree, {c.width, c.height});
    Pixels shot;
    // The frame's corner cell is the screen's double-line corner, lit right at the placement.
    const bool settled = WaitFor([&] {
      shot = Shot();
      return shot.width == c.width && shot.height == c.height && FillsPlacement(shot, place);
    });
    EXPECT_TRUE(settled) << "the picture is not centred in the placement " << place.x << "," << place.y << " "
                         << place.width << "x" << place.height;
    if (settled && place.width == 720 * place.xFactor && place.height == 400 * place.yFactor) {
      int wrong = 0;
      for (int y = 0; y < place.height; ++y)
        for (int x = 0; x < place.width; ++x)
          wrong += shot.at(place.x + x, place.y + y) != dump.at(x / place.xFactor, y / place.yFactor);
      EXPECT_EQ(wrong, 0) << "pixels that are not the dump's, repeated";
    }
    TearDown();
  }
}

// Full screen is the window manager's business: a small one runs for this test.
TEST_F(WindowTest, AltEnterFillsTheScreenWithTheFrameCentred) {
  const pid_t manager = Spawn({"evilwm", "-fn", "cursor"}, {"DISPLAY=" + xvfb_->name()});
  struct Stop {
    pid_t pid;
    ~Stop() {
      kill(pid, SIGTERM);
      WaitStatus(pid);
    }
  } stop{manager};
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Open({"--aspect", "square"}, {"DRELK_WINDOW_STILL=1"});
  Keys({"alt+Return"});
  ASSERT_TRUE(WaitFor([&] {
    const auto g = xvfb_->geometry(window_);
    return g.width == 1600 && g.height == 1200;
  })) << "not full screen";
  const pc::Placement place = pc::PlaceFrame(pc::Aspect::Square, {1600, 1200});
  EXPECT_EQ(place.x, 0);
  EXPECT_EQ(place.y, (1200 - 1600 * 400 / 720) / 2);
  EXPECT_TRUE(WaitFor([&] { return FillsPlacement(Shot(), place); })) << "the frame is not centred in the band";
  Keys({"alt+Return"});
  EXPECT_TRUE(WaitFor([&] { return xvfb_->geometry(window_).width == 720; })) << "full screen not left";
}

TEST_F(WindowTest, ClosingEndsWithStatusZeroAndCtrlCWith130) {
  Open({});
  xvfb_->askToClose(window_);
  EXPECT_EQ(ExitWithin(pid_, std::chrono::seconds(10)), 0);
  Open({});
  Keys({"ctrl+c"});
  EXPECT_EQ(ExitWithin(pid_, std::chrono::seconds(10)), 130);
}

// A left click is a click on the cell under it, through the frame's scaling; only the left button
// clicks. The main menu's AC item opens the AC menu; its title row does nothing.
TEST_F(WindowTest, LeftClicksArriveOnTheCellsUnderThem) {
  const std::string log = TempPath("clicks.log");
  auto clickAt = [&](int x, int y, const char* button) {
    ASSERT_EQ(xvfb_->xdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y),
                              "click", button}),
              0);
  };
  // Square pixels at 1x: cell (row, column) is pixels 9 wide and 16 tall.
  Open({"--aspect", "square"}, {"DRELK_WINDOW_STILL=1", "DRELK_WINDOW_KEY_LOG=" + log});
  clickAt(39 * 9 + 4, 6 * 16 + 8, "1");  // the title row: no item
  clickAt(26 * 9 + 4, 7 * 16 + 8, "3");  // the right button on the AC item: no click
  clickAt(26 * 9 + 4, 7 * 16 + 8, "1");  // the AC item
  EXPECT_EQ(WaitForPicture(HeadlessPng("1")), "");
  EXPECT_EQ(WaitForLines(log, 2), (std::vector<std::string>{"{Click 7 40}", "{Click 8 27}"}));
  kill(pid_, SIGTERM);
  WaitStatus(pid_);
  // 4:3 at 1x: the rows are 21.6 pixels tall; row 8 spans pixels 152 to 172.
  Open({}, {"DRELK_WINDOW_STILL=1", "DRELK_WINDOW_KEY_LOG=" + log});
  clickAt(26 * 9 + 4, 152, "1");
  clickAt(79 * 9 + 8, 539, "1");  // the last pixel: the last cell
  EXPECT_EQ(WaitForLines(log, 2), (std::vector<std::string>{"{Click 8 27}", "{Click 25 80}"}));
  std::remove(log.c_str());
}

// The wheel's notches (X buttons 4 and 5) arrive as wheel clicks on the cell under the pointer.
TEST_F(WindowTest, WheelNotchesArriveOnTheCellsUnderThePointer) {
  const std::string log = TempPath("wheel.log");
  Open({"--aspect", "square"}, {"DRELK_WINDOW_STILL=1", "DRELK_WINDOW_KEY_LOG=" + log});
  for (const char* button : {"4", "5"}) {
    ASSERT_EQ(xvfb_->xdotool({"mousemove", "--window", std::to_string(window_), std::to_string(9 * 9 + 4),
                              std::to_string(4 * 16 + 8), "click", button}),
              0);
  }
  EXPECT_EQ(WaitForLines(log, 2), (std::vector<std::string>{"{WheelUp 5 10}", "{WheelDown 5 10}"}));
  std::remove(log.c_str());
}

// Without --window or --terminal and with no terminal, a display opens the window.
TEST_F(WindowTest, WithoutATerminalTheDisplayGetsTheWindow) {
  pid_ = Spawn({kDrelk, "/S", "--no-sound"},
               {"DISPLAY=" + xvfb_->name(), "SDL_RENDER_DRIVER=software", "DRELK_WINDOW_SCALE=1", kLsanOptions});
  EXPECT_TRUE(WaitFor([&] { return xvfb_->windowOf(pid_) != 0; }));
}

}  // namespace
}  // namespace drelk::testing
