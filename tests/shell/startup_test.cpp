// Start-up: looking up and reading the screen libraries, their failure cases, and the
// "/S" switch that skips the title.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "screen/video.h"
#include "shell/app.h"
#include "shell/libraries.h"
#include "shell_fixture.h"
#include "support/result_message.h"

namespace drelk::shell {
namespace {

using testing::InFreshFolder;

// Checks how the two library files are found and read, and how the program starts with and without
// its switch. The loader tests write files into a fresh current folder, call LoadScreenLibraries
// with a LibrarySearch, and compare the words, the notices or the failure; folder listings and
// file contents taken before and after show that loading writes nothing. The start-up tests call
// RunProgram on a scripted Session and look at the screen, the tones and how the run ended. A
// missing library gives a notice and zero words, while an unreadable one stops the program.
bool AllZero(const std::vector<std::uint16_t>& words) {
  // An empty array passes as well, so this says nothing about the size; another test checks that.
  return std::all_of(words.begin(), words.end(), [](std::uint16_t w) { return w == 0; });
}

// Its helpers turn a load result into plain libraries or a plain message, so that the tests can
// compare values directly.
class LoadLibraries : public InFreshFolder {
 protected:
  // The libraries read, or none (and the test failed) when they could not be.
  static screen::ScreenLibraries Loaded(base::Result<screen::ScreenLibraries> result) {
    EXPECT_TRUE(result) << drelk::testing::MessageOf(result);
    // The expectation above does not stop the test, so a failed load continues with default
    // libraries instead of asking a failure for its value.
    return result ? std::move(result).value() : screen::ScreenLibraries{};
  }
  // A default search looks in the current folder alone, which the fixture has just made.
  static screen::ScreenLibraries LoadHere() { return Loaded(LoadScreenLibraries(LibrarySearch{})); }
  // The message of a start-up that cannot read a library, which ends the run with status 1.
  static std::string StartupMessage(const LibrarySearch& search) {
    const auto result = LoadScreenLibraries(search);
    // This text matches none of the expected messages, so a load that wrongly succeeds fails the
    // caller's comparison.
    if (result) return "(no failure)";
    EXPECT_EQ(result.failure().status, 1);
    return result.failure().message;
  }
};

// The names in the folder, sorted: what the loader must leave as it found it.
std::vector<std::string> Listing(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // Only the names at this level are taken; subfolders are listed but not entered.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A folder is read in no particular order, so two listings can be compared only after sorting.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(LoadLibraries, MissingFilesLeaveTheArraysZeroAndAreNotCreated) {
  std::vector<std::string> notices;
  // A missing file is not a failure: the result still holds libraries, and the notices tell what
  // was not found.
  const auto libraries = Loaded(LoadScreenLibraries(LibrarySearch{}, &notices));
  EXPECT_TRUE(AllZero(libraries.a));
  EXPECT_TRUE(AllZero(libraries.b));
  EXPECT_TRUE(Listing(".").empty());
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0], "LIB1AN.PSL not found (looked in .); pictures will be blank");
  EXPECT_EQ(notices[1], "LIB1BN.PSL not found (looked in .); pictures will be blank");
}

TEST_F(LoadLibraries, WordsStartAfterTheHeaderAndAreLittleEndian) {
  // The two arrays have different lengths, 9400 and 9700 words, and are filled with different
  // patterns so that a mix-up would show.
  std::vector<std::uint16_t> a(9400);
  std::vector<std::uint16_t> b(9700);
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::uint16_t>(i * 7 + 1);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint16_t>(0xB000 + i);
  a.push_back(0x7777);  // a word past the array's end is not read
  testing::WriteLibraryFile("LIB1AN.PSL", a);
  testing::WriteLibraryFile("LIB1BN.PSL", b);
  // The file's bytes 3735 and 3736 are 01 00: the first word is 1, not 256.
  ASSERT_EQ(testing::ReadWholeFile("LIB1AN.PSL").substr(3735, 2), std::string("\x01\x00", 2));

  const auto libraries = LoadHere();
  EXPECT_EQ(libraries.a.front(), 1);
  EXPECT_EQ(libraries.a[1], 8);
  // 9399 x 7 + 1 = 65794 does not fit in 16 bits and wraps to 258, just as it did when the file
  // was filled.
  EXPECT_EQ(libraries.a.back(), static_cast<std::uint16_t>(9399 * 7 + 1));
  EXPECT_EQ(libraries.a.size(), 9400u);
  EXPECT_EQ(libraries.b.front(), 0xB000);
  EXPECT_EQ(libraries.b.back(), 0xB000 + 9699);
}

TEST_F(LoadLibraries, ShortFilesLeaveTheMissingWordsZeroAndAreNotWritten) {
  struct Case {
    // The number of filler bytes, each 0xEE, written ahead of the words; the loader skips 3735
    // bytes whatever this says.
    std::size_t header;
    std::vector<std::uint16_t> words;
    std::vector<std::uint16_t> expectedFront;
  };
  // In the last case the bytes from offset 3735 on are EE 11 22. The first word is 0x11EE, and the
  // odd byte left over becomes the low half of the second, 0x0022.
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
    // The contents are kept to show that a short file is not padded out to full length.
    const std::string before = testing::ReadWholeFile("LIB1AN.PSL");
    const auto libraries = LoadHere();
    for (std::size_t i = 0; i < c.expectedFront.size(); ++i) EXPECT_EQ(libraries.a[i], c.expectedFront[i]) << i;
    // The cases list three words; everything after those must be zero too.
    EXPECT_TRUE(std::all_of(libraries.a.begin() + 3, libraries.a.end(), [](auto w) { return w == 0; }));
    EXPECT_EQ(testing::ReadWholeFile("LIB1AN.PSL"), before);
  }
}

TEST_F(LoadLibraries, ReadOnlyFilesInAReadOnlyFolderAreLoaded) {
  testing::WriteLibraryFile("LIB1AN.PSL", {0x4242});
  testing::WriteLibraryFile("LIB1BN.PSL", {0x4343});
  // For an ordinary user, opening these files for writing fails, so the loader has to open them
  // for reading only.
  chmod("LIB1AN.PSL", 0444);
  chmod("LIB1BN.PSL", 0444);
  // The folder refuses new entries as well; the fixture makes it writable again before removing
  // it.
  chmod(".", 0555);
  const auto libraries = LoadHere();
  EXPECT_EQ(libraries.a[0], 0x4242);
  EXPECT_EQ(libraries.b[0], 0x4343);
}

// Four places a library can stand, each a folder of the temporary tree.
enum Place { Data, Current, Program, Share, Installed };

// One arrangement of LIB1AN.PSL across the places; LIB1BN.PSL stands in the same place in every
// case.
struct LookupCase {
  const char* what;
  std::vector<Place> holdA;   // the places that hold LIB1AN.PSL, each with its own marker word
  std::vector<Place> emptyA;  // places that hold a 0-byte LIB1AN.PSL
  // An int rather than a Place, so that -1 can stand for no place.
  int expectedA;              // the place whose file is loaded, -1 for none
};

TEST_F(LoadLibraries, EachLibraryComesFromTheFirstFolderThatHoldsIt) {
  const LookupCase cases[] = {
      {"data folder", {Data}, {}, Data},
      {"current folder", {Current}, {}, Current},
      {"program folder", {Program}, {}, Program},
      {"share/drelk beside the program folder", {Share}, {}, Share},
      {"installed data folder", {Installed}, {}, Installed},
      {"data before current", {Data, Current}, {}, Data},
      {"current before program", {Program, Current}, {}, Current},
      {"program before share", {Share, Program}, {}, Program},
      {"share before installed", {Installed, Share}, {}, Share},
      {"a 0-byte file is passed over", {Share}, {Data, Current}, Share},
      {"only 0-byte files", {}, {Current}, -1},
      {"nowhere", {}, {}, -1},
  };
  const std::filesystem::path tree = folder_;
  // The order must follow the enumerators, which are used as indexes here. It is also the order in
  // which the loader searches.
  const std::filesystem::path places[] = {tree / "data", tree / "work", tree / "prefix/bin",
                                          tree / "prefix/share/drelk", tree / "usr/share/drelk"};
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before left the work folder current, and that folder is about to be removed.
    std::filesystem::current_path(tree);
    for (const auto& entry : std::filesystem::directory_iterator(tree)) std::filesystem::remove_all(entry);
    for (const auto& place : places) std::filesystem::create_directories(place);
    // The marker word tells which copy was read: 0x100 for the data folder up to 0x104 for the
    // installed one.
    for (Place p : c.holdA)
      testing::WriteLibraryFile(places[p] / "LIB1AN.PSL", {static_cast<std::uint16_t>(0x100 + p)});
    // No header and no words give a file of 0 bytes.
    for (Place p : c.emptyA) testing::WriteLibraryFile(places[p] / "LIB1AN.PSL", {}, 0);
    // LIB1BN.PSL stands only in the installed folder: each library is looked up on its own.
    testing::WriteLibraryFile(places[Installed] / "LIB1BN.PSL", {0xBBBB});
    std::filesystem::current_path(places[Current]);
    // Nothing can be created in the current folder during the load, at least by an ordinary user.
    chmod(".", 0555);
    const auto before = Listing(".");

    // The share folder is not passed in: the search derives it from the program folder, prefix/bin
    // giving prefix/share/drelk.
    LibrarySearch search{places[Data], true, places[Program], places[Installed]};
    std::vector<std::string> notices;
    const auto libraries = Loaded(LoadScreenLibraries(search, &notices));
    // When no usable copy exists the word stays 0, and LIB1BN.PSL must still be loaded.
    EXPECT_EQ(libraries.a[0], c.expectedA < 0 ? 0 : 0x100 + c.expectedA);
    EXPECT_EQ(libraries.b[0], 0xBBBB);
    EXPECT_EQ(Listing("."), before);
    // Without write permission the next case could not clear this folder.
    chmod(".", 0755);
    if (c.expectedA >= 0) {
      // Empty files that were passed over are not mentioned once a later folder supplies the
      // library.
      EXPECT_TRUE(notices.empty());
    } else {
      ASSERT_EQ(notices.size(), 1u);
      // The folders appear in search order, with the current one written as a dot.
      const std::string looked = "looked in " + places[Data].string() + ", ., " + places[Program].string() + ", " +
                                 places[Share].string() + ", " + places[Installed].string();
      // The parenthesis is left open here because remarks about empty files may follow the list.
      EXPECT_NE(notices[0].find("LIB1AN.PSL not found (" + looked), std::string::npos) << notices[0];
      for (Place p : c.emptyA) {
        const std::string empty = p == Current ? "./LIB1AN.PSL" : (places[p] / "LIB1AN.PSL").string();
        EXPECT_NE(notices[0].find(empty + " is empty"), std::string::npos) << notices[0];
      }
      EXPECT_TRUE(notices[0].ends_with("); pictures will be blank")) << notices[0];
    }
  }
}

TEST_F(LoadLibraries, TheSameFolderReachedTwiceIsLookedInOnce) {
  // The same folder spelled as a full path, where the search itself writes a dot.
  const std::string here = std::filesystem::current_path();
  // The empty data and installed folders add nothing. The program folder is dropped as a repeat of
  // the current one, yet the share folder beside it is still derived from it.
  LibrarySearch search{"", true, here, ""};
  EXPECT_EQ(search.folders(),
            (std::vector<std::string>{".", std::filesystem::path(here).parent_path() / "share/drelk"}));
}

TEST_F(LoadLibraries, AnUnreadableLibraryStopsStartUpNamingPathAndReason) {
  struct Case {
    const char* what;
    // Puts the unreadable entry at the given path.
    std::function<void(const std::string&)> make;
    const char* reason;
    bool needsNonRoot;
  };
  // Opening a FIFO for reading normally blocks until a writer comes, so the kind of file has to be
  // checked before any such open, or start-up would hang.
  const Case cases[] = {
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "Is a directory", false},
      {"a FIFO without a writer", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       "not a regular file", false},
      {"a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/null", p); }, "not a regular file",
       false},
      {"a file without read permission",
       [](const std::string& p) {
         testing::WriteLibraryFile(p, {1});
         chmod(p.c_str(), 0200);
       },
       "Permission denied", true},
  };
  for (const Case& c : cases) {
    // Each library takes its turn as the bad one while the other is good, so the message must name
    // the right file.
    for (const std::string name : {"LIB1AN.PSL", "LIB1BN.PSL"}) {
      SCOPED_TRACE(std::string(c.what) + " as " + name);
      if (c.needsNonRoot && geteuid() == 0) continue;  // root reads it anyway
      for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry);
      WriteMarkedLibraries();
      // The good file has to go first, since a folder, FIFO or link cannot be created under a name
      // already in use.
      std::filesystem::remove(name);
      c.make(name);
      EXPECT_EQ(StartupMessage(LibrarySearch{}), "cannot read ./" + name + ": " + c.reason);
    }
  }
}

TEST_F(LoadLibraries, UnreadableLibraryLeavesOnlyTheClearedScreen) {
  // LIB1AN.PSL is merely missing, which alone would not stop the program.
  std::filesystem::create_directory("LIB1BN.PSL");
  drelk::testing::Session session;
  screen::PrintAt(session.machine(), {1, 1}, 0x4F, "old");
  try {
    // Called directly and not through session.run, so that the exit exception reaches the handler
    // below.
    RunProgram(session.machine(), "/S");
    ADD_FAILURE() << "the program started";
  } catch (const pc::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
    EXPECT_EQ(exit.message, "cannot read ./LIB1BN.PSL: Is a directory");
  }
  EXPECT_EQ(session.screenText().find_first_not_of(" \n"), std::string::npos);
}

TEST(HasQuickSwitch, FindsSlashSInEitherCaseAnywhereInTheTail) {
  // The slash and the letter must be adjacent, but nothing has to set them apart from other text:
  // "/SLOW" and "x/sy" count, "/ S" and "s/" do not.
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
    // A negative time means not seen yet, so that later frames do not overwrite the first
    // sighting.
    pc::Micros menuShownAt = -1;
    session.host().onPresent([&](const pc::Frame& frame, pc::Micros now) {
      // The marked picture leaves this cell at 0, so 213, a corner of the menu's frame, appears
      // only when the menu is drawn.
      if (menuShownAt < 0 && frame.video.characterAt(5, 26) == 213) menuShownAt = now;
    });
    // The run has no keys, so it ends waiting at the menu.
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
  // This tail has a switch in it, but not the one that skips the title.
  EXPECT_FALSE(session.run([&](pc::Machine& m) { RunProgram(m, "/T"); }));
  EXPECT_EQ(session.video().characterAt(1, 1), 'S');  // the title picture, waiting in the banner
  EXPECT_FALSE(session.tones().empty());
}

TEST_F(QuickStart, MissingLibrariesGiveBlackPicturesAndTheMenuStillWorks) {
  drelk::testing::Session session("9");  // refused by the main menu
  // The title is skipped, so its clicks cannot be among the tones counted below.
  EXPECT_FALSE(session.run([&](pc::Machine& m) { RunProgram(m, "/S"); }));
  EXPECT_TRUE(std::filesystem::is_empty("."));  // nothing was created
  // The character and the attribute are both 0, unlike a cleared screen, whose cells are spaces.
  EXPECT_EQ(session.video().at(1, 1), 0);       // character 0 on attribute 0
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
  // The quick switch reaches the farewell too, which then just clears the screen without boxes or
  // tones.
  EXPECT_TRUE(session.tones().empty());
  EXPECT_EQ(session.host().keysLeft(), 0u);
}

}  // namespace
}  // namespace drelk::shell
