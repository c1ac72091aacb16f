// Start-up: reading the screen libraries from the current folder, their failure cases, and the
// "/S" switch that skips the title.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "screen/video.h"
#include "shell/app.h"
#include "shell/libraries.h"
#include "shell_fixture.h"

namespace drelk::shell {
namespace {

using testing::InFreshFolder;

bool AllZero(const std::vector<std::uint16_t>& words) {
  return std::all_of(words.begin(), words.end(), [](std::uint16_t w) { return w == 0; });
}

class LoadLibraries : public InFreshFolder {};

TEST_F(LoadLibraries, MissingFilesAreCreatedEmptyAndLeaveTheArraysZero) {
  const auto libraries = LoadScreenLibraries();
  EXPECT_TRUE(AllZero(libraries.a));
  EXPECT_TRUE(AllZero(libraries.b));
  ASSERT_TRUE(std::filesystem::is_regular_file("LIB1AN.PSL"));
  ASSERT_TRUE(std::filesystem::is_regular_file("LIB1BN.PSL"));
  EXPECT_EQ(std::filesystem::file_size("LIB1AN.PSL"), 0u);
  EXPECT_EQ(std::filesystem::file_size("LIB1BN.PSL"), 0u);
}

TEST_F(LoadLibraries, WordsStartAfterTheHeaderAndAreLittleEndian) {
  std::vector<std::uint16_t> a(9400);
  std::vector<std::uint16_t> b(9700);
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::uint16_t>(i * 7 + 1);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint16_t>(0xB000 + i);
  a.push_back(0x7777);  // a word past the array's end is not read
  testing::WriteLibraryFile("LIB1AN.PSL", a);
  testing::WriteLibraryFile("LIB1BN.PSL", b);
  // The file's bytes 3735 and 3736 are 01 00: the first word is 1, not 256.
  ASSERT_EQ(testing::ReadWholeFile("LIB1AN.PSL").substr(3735, 2), std::string("\x01\x00", 2));

  const auto libraries = LoadScreenLibraries();
  EXPECT_EQ(libraries.a.front(), 1);
  EXPECT_EQ(libraries.a[1], 8);
  EXPECT_EQ(libraries.a.back(), static_cast<std::uint16_t>(9399 * 7 + 1));
  EXPECT_EQ(libraries.a.size(), 9400u);
  EXPECT_EQ(libraries.b.front(), 0xB000);
  EXPECT_EQ(libraries.b.back(), 0xB000 + 9699);
}

TEST_F(LoadLibraries, ShortFilesLeaveTheMissingWordsZeroAndAreNotWritten) {
  struct Case {
    std::size_t header;
    std::vector<std::uint16_t> words;
    std::vector<std::uint16_t> expectedFront;
  };
  const Case cases[] = {
      {3735, {0x1234, 0xABCD}, {0x1234, 0xABCD, 0}},
      {3735, {}, {0, 0, 0}},                // exactly 3735 bytes: nothing to load
      {100, {0x1111}, {0, 0, 0}},           // shorter than the header
      {3736, {0x2211}, {0x11EE, 0x22, 0}},  // one byte more: the header's last byte leads
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    testing::WriteLibraryFile("LIB1AN.PSL", c.words, c.header);
    testing::WriteLibraryFile("LIB1BN.PSL", c.words, c.header);
    const std::string before = testing::ReadWholeFile("LIB1AN.PSL");
    const auto libraries = LoadScreenLibraries();
    for (std::size_t i = 0; i < c.expectedFront.size(); ++i) EXPECT_EQ(libraries.a[i], c.expectedFront[i]) << i;
    EXPECT_TRUE(std::all_of(libraries.a.begin() + 3, libraries.a.end(), [](auto w) { return w == 0; }));
    EXPECT_EQ(testing::ReadWholeFile("LIB1AN.PSL"), before);
  }
}

TEST_F(LoadLibraries, ReadOnlyFileIsStillLoaded) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
  testing::WriteLibraryFile("LIB1AN.PSL", {0x4242});
  testing::WriteLibraryFile("LIB1BN.PSL", {0x4343});
  chmod("LIB1AN.PSL", 0444);
  chmod("LIB1BN.PSL", 0444);
  const auto libraries = LoadScreenLibraries();
  EXPECT_EQ(libraries.a[0], 0x4242);
  EXPECT_EQ(libraries.b[0], 0x4343);
}

TEST_F(LoadLibraries, MissingFileInReadOnlyFolderEndsStartUp) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  chmod(".", 0555);
  try {
    LoadScreenLibraries();
    FAIL() << "no StartupError";
  } catch (const StartupError& e) {
    EXPECT_STREQ(e.what(), "cannot open LIB1AN.PSL: Permission denied");
  }
}

TEST_F(LoadLibraries, FolderInPlaceOfALibraryEndsStartUpNamingFileAndReason) {
  for (const std::string name : {"LIB1AN.PSL", "LIB1BN.PSL"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all("LIB1AN.PSL");
    std::filesystem::remove_all("LIB1BN.PSL");
    std::filesystem::create_directory(name);
    try {
      LoadScreenLibraries();
      ADD_FAILURE() << "no StartupError";
    } catch (const StartupError& e) {
      EXPECT_EQ(std::string(e.what()), "cannot open " + name + ": Is a directory");
    }
  }
}

TEST_F(LoadLibraries, UnopenableLibraryLeavesOnlyTheClearedScreen) {
  std::filesystem::create_directory("LIB1BN.PSL");
  drelk::testing::Session session;
  screen::PrintAt(session.machine(), "old", 1, 1, 0x4F);
  EXPECT_THROW(RunProgram(session.machine(), "/S"), StartupError);
  EXPECT_EQ(session.screenText().find_first_not_of(" \n"), std::string::npos);
}

TEST(HasQuickSwitch, FindsSlashSInEitherCaseAnywhereInTheTail) {
  const struct {
    const char* tail;
    bool quick;
  } cases[] = {
      {"/S", true}, {"/s", true},   {"   /s", true}, {"x/sy", true}, {"/T /S", true}, {"/SLOW", true}, {"", false},
      {"S", false}, {"/ S", false}, {"\\S", false},  {"-s", false},  {"/", false},    {"s/", false},   {"/\xE1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HasQuickSwitch(c.tail), c.quick) << '"' << c.tail << '"';
}

class QuickStart : public InFreshFolder {};

TEST_F(QuickStart, ShowsTheMainMenuPictureForTwoSecondsThenTheMenu) {
  WriteMarkedLibraries();
  for (const char* tail : {"/S", "/s", "x/sy"}) {
    SCOPED_TRACE(tail);
    drelk::testing::Session session;
    pc::Micros menuShownAt = -1;
    session.host().onPresent([&](const pc::Frame& frame, pc::Micros now) {
      if (menuShownAt < 0 && frame.video.characterAt(5, 26) == 213) menuShownAt = now;
    });
    EXPECT_FALSE(session.run([&](pc::Machine& m) { RunProgram(m, tail); }));
    EXPECT_EQ(session.video().characterAt(1, 1), 'M');
    EXPECT_NE(session.text(6).find("CIRCUITS TO DRELK"), std::string::npos);
    // 36 ticks of the 18.2 Hz timer, counted from within the tick the wait began in.
    EXPECT_GT(menuShownAt, pc::TicksToMicros(35));
    EXPECT_LE(menuShownAt, pc::TicksToMicros(36));
    EXPECT_TRUE(session.tones().empty());  // no title clicks
  }
}

TEST_F(QuickStart, WithoutTheSwitchTheTitleComesFirst) {
  WriteMarkedLibraries();
  drelk::testing::Session session;
  EXPECT_FALSE(session.run([&](pc::Machine& m) { RunProgram(m, "/T"); }));
  EXPECT_EQ(session.video().characterAt(1, 1), 'S');  // the title picture, waiting in the banner
  EXPECT_FALSE(session.tones().empty());
}

TEST_F(QuickStart, MissingLibrariesGiveBlackPicturesAndTheMenuStillWorks) {
  drelk::testing::Session session("9");  // refused by the main menu
  EXPECT_FALSE(session.run([&](pc::Machine& m) { RunProgram(m, "/S"); }));
  EXPECT_TRUE(std::filesystem::exists("LIB1AN.PSL"));
  EXPECT_TRUE(std::filesystem::exists("LIB1BN.PSL"));
  EXPECT_EQ(session.video().at(1, 1), 0);  // character 0 on attribute 0
  EXPECT_EQ(session.video().at(25, 80), 0);
  EXPECT_NE(session.text(6).find("CIRCUITS TO DRELK"), std::string::npos);
  EXPECT_EQ(session.tones().size(), 3u);  // the error beep
}

TEST_F(QuickStart, MainMenuFiveEndsAtOnceWithAClearedScreen) {
  WriteMarkedLibraries();
  drelk::testing::Session session("5");
  int status = -1;
  EXPECT_TRUE(session.run([&](pc::Machine& m) { status = RunProgram(m, "/s"); }));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(session.screenText().find_first_not_of(" \n"), std::string::npos);
  EXPECT_TRUE(session.tones().empty());
  EXPECT_EQ(session.host().keysLeft(), 0u);
}

}  // namespace
}  // namespace drelk::shell
