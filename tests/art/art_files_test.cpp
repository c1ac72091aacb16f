// Every picture in art/: it parses, fits its slot, decodes back to the same screen through a
// library file, and leaves room where the program writes its values and draws its windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "screen/image.h"
#include "screen_library.h"
#include "support/session.h"

namespace drelk::art {
namespace {

// Takes only the .txt files directly in art/, without descending into subdirectories. Directory
// iteration has no specified order, so the paths are sorted to keep reading and failure messages
// in the same order on every machine.
std::vector<std::string> ArtFiles() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(DRELK_SOURCE_DIR) + "/art"))
    if (entry.path().extension() == ".txt") paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Lets a SourceError pass through, so one unreadable picture ends the test that called this.
// AllParseAndFitTheirSlots catches the error file by file instead and names every bad one.
std::vector<ArtImage> ReadAll() {
  std::vector<ArtImage> images;
  for (const auto& path : ArtFiles()) images.push_back(ReadArtSource(path));
  return images;
}

TEST(ArtFiles, AllParseAndFitTheirSlots) {
  std::vector<ArtImage> images;
  for (const auto& path : ArtFiles()) {
    try {
      images.push_back(ReadArtSource(path));
    } catch (const SourceError& error) {
      // Not fatal, so the loop goes on and a single run reports all the files that fail to parse.
      ADD_FAILURE() << error.what();
    }
  }
  // The tests that loop over the pictures would pass without checking anything if there were none;
  // this assertion makes an empty art/ fail.
  ASSERT_FALSE(images.empty());
  // Fitting the slots is tested by packing: the result is dropped and only a PackError matters.
  try {
    PackLibraries(images);
  } catch (const PackError& error) {
    FAIL() << error.what();
  }
}

// Takes each picture from its source through packing, a file on disk, loading and drawing, then
// compares the screen with the source cell by cell. Both libraries are loaded before the first
// picture is shown, since the pictures are spread over A and B.
TEST(ArtFiles, RoundTripThroughTheLibraryFilesAndTheDecoder) {
  const std::vector<ArtImage> images = ReadAll();
  const PackedLibraries packed = PackLibraries(images);
  screen::ScreenLibraries libraries;
  for (const char library : {'A', 'B'}) {
    // The process id keeps test processes that run at the same time from overwriting each other's
    // files, and the library's own file name keeps A and B apart.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("drelk_roundtrip_" + std::to_string(::getpid()) + LibraryFileName(library)))
                                 .string();
    const auto bytes = LibraryFileBytes(library, library == 'A' ? packed.a : packed.b);
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before LoadLibraryFile opens it. A named stream would have to be closed
    // first.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    (library == 'A' ? libraries.a : libraries.b) = LoadLibraryFile(path, library);
    std::remove(path.c_str());
  }
  for (const ArtImage& image : images) {
    // Each picture gets its own machine, so cells drawn by the one before cannot hide a gap.
    testing::Session session;
    session.machine().video().fill(0xFFFF);  // a cell no picture uses: any undrawn cell shows
    screen::ShowScreenImage(session.machine(), libraries, {image.library, image.word});
    for (int offset = 0; offset < pc::kCells; ++offset) {
      const auto cell = image.cells[static_cast<std::size_t>(offset)];
      if (session.video().read(offset) != cell) {
        // Offsets count from 0 along rows of 80 cells, while the message counts from 1: offset
        // 1000 is row 13, column 41. std::hex comes after the position, so only the cell values
        // are printed in hexadecimal.
        ADD_FAILURE() << image.path << ": row " << offset / 80 + 1 << " column " << offset % 80 + 1 << " decodes as "
                      << std::hex << session.video().read(offset) << ", drawn as " << cell;
        // One wrong cell is enough per picture; a shifted decode could otherwise report nearly the
        // whole screen. The remaining pictures are still compared.
        break;
      }
    }
  }
}

// Uses the writes and covers listed in each picture's own source, whereas the last test puts the
// table below in their place.
TEST(ArtFiles, OwnWritesAndCoversAreClear) {
  for (const ArtImage& image : ReadAll())
    for (const auto& problem : FindAreaProblems(image)) ADD_FAILURE() << problem;
}

TEST(ArtFiles, NoMarkDrawnLikeTheProgramsWhereItWritesMarks) {
  for (const ArtImage& image : ReadAll())
    for (const auto& problem : FindMarkLookalikes(image)) ADD_FAILURE() << problem;
}

TEST(ArtFiles, NoTextInDarkGrey) {
  for (const ArtImage& image : ReadAll())
    for (const auto& problem : FindDarkText(image)) ADD_FAILURE() << problem;
}

// What the program writes on and draws over each picture (rows and columns 1-based). An arrow
// lands on its wire or beside it; a terminal mark lands on the wire where it meets its source.
enum class Lands { kClear, kArrow, kTerminal };
struct Area {
  int row, column, width;
  Lands lands = Lands::kClear;
};
constexpr Lands kArrow = Lands::kArrow;
constexpr Lands kTerminal = Lands::kTerminal;
// The corners belong to the window: {24, 25, 24, 55} is one row high.
struct Box {
  int top, left, bottom, right;
};
// Either list may be empty. A picture that only has windows over it starts with {}, and B 8466 has
// a write but no window.
struct ProgramUse {
  std::vector<Area> writes;
  std::vector<Box> covers;
};

// The prompt takes columns 20 to 61, on row 21 or 24 depending on the picture.
const Area kPrompt21{21, 20, 42};
const Area kPrompt24{24, 20, 42};

const std::map<std::string, ProgramUse>& ProgramUses() {
  static const std::map<std::string, ProgramUse> uses = {
      {"A 2646", {{}, {{5, 26, 15, 54}, {24, 25, 24, 55}}}},
      {"A 3631", {{}, {{5, 24, 19, 57}}}},
      {"A 6505", {{kPrompt24}, {{10, 25, 18, 55}, {5, 25, 10, 55}}}},
      {"A 4346", {{}, {{6, 23, 16, 59}}}},
      {"A 1919",
       {{kPrompt24,
         {6, 12, 7},
         {6, 30, 7},
         {10, 25, 7},
         {15, 12, 7},
         {15, 31, 7},
         {7, 7, 13},
         {7, 25, 13},
         {11, 24, 13},
         {13, 11, 1, kTerminal},
         {13, 16, 1, kTerminal},
         {13, 30, 1, kTerminal},
         {13, 35, 1, kTerminal},
         {5, 14, 1, kArrow},
         {5, 32, 1, kArrow},
         {9, 21, 1, kArrow},
         {9, 6, 14},
         {11, 6, 14}},
        {{7, 43, 18, 77}, {4, 45, 12, 76}, {13, 45, 21, 76}}}},
      {"A 8790", {{}, {{9, 27, 17, 60}}}},
      {"A 5062", {{}, {{8, 26, 16, 56}}}},
      {"A 7991", {{}, {{16, 26, 20, 55}, {16, 24, 20, 57}, {22, 24, 23, 57}}}},
      {"B 8466", {{{23, 28, 24}}, {}}},
      {"A 2",
       {{kPrompt21, {9, 7, 4}, {6, 11, 8}, {6, 24, 8}, {13, 24, 8}, {13, 11, 8}, {9, 28, 5}}, {{4, 36, 20, 78}}}},
      {"B 7892", {{kPrompt21, {9, 7, 4}, {6, 11, 8}, {6, 24, 8}, {13, 24, 8}, {13, 11, 8}}, {{4, 36, 20, 78}}}},
      {"B 4538", {{kPrompt21, {9, 7, 4}, {6, 18, 8}, {9, 28, 5}, {13, 18, 8}}, {{4, 36, 20, 78}}}},
      {"B 5092", {{kPrompt21, {9, 7, 4}, {6, 18, 8}, {13, 18, 8}}, {{4, 36, 20, 78}}}},
      {"A 573", {{kPrompt21}, {{4, 36, 20, 78}}}},
      {"A 1312", {{kPrompt21, {9, 7, 4}, {6, 10, 8}, {11, 14, 5}, {11, 25, 5}}, {{4, 34, 20, 78}}}},
      {"A 7319",
       {{kPrompt21, {8, 13, 9}, {12, 5, 9}, {12, 20, 9}, {8, 54, 9}, {8, 64, 9}, {12, 59, 10}},
        {{4, 21, 4, 60}, {9, 31, 19, 55}}}},
      {"B 917",
       {{kPrompt21, {8, 34, 7}, {17, 34, 7}, {8, 17, 7}, {17, 17, 7}, {13, 26, 7}, {13, 9, 7}, {11, 8, 1}, {14, 8, 1}},
        {{4, 45, 11, 78}}}},
      {"B 1574",
       {{kPrompt21,
         {10, 7, 8},
         {10, 18, 8},
         {10, 29, 8},
         {17, 9, 7},
         {17, 20, 7},
         {17, 31, 7},
         {15, 8, 1},
         {15, 19, 1},
         {15, 30, 1},
         {18, 8, 1},
         {18, 19, 1},
         {18, 30, 1},
         {7, 36, 1},
         {18, 36, 1},
         {13, 21, 1, kArrow},
         {13, 22, 3}},
        {{4, 41, 13, 78}}}},
      {"B 3474",
       {{kPrompt21,
         {10, 6, 1},
         {12, 6, 1},
         {11, 6, 4},
         {10, 31, 1},
         {12, 31, 1},
         {11, 31, 4},
         {4, 10, 7},
         {4, 27, 7},
         {9, 16, 8},
         {8, 18, 1},
         {10, 18, 1}},
        {{7, 39, 17, 77}}}},
      {"B 5629", {{kPrompt24}, {{5, 25, 10, 55}}}},
      {"B 6443", {{}, {{5, 40, 10, 75}}}},
      {"B 7167", {{}, {{5, 40, 10, 75}}}},
      {"B 2",
       {{kPrompt21, {13, 8, 8}, {13, 34, 8}, {8, 15, 8}, {10, 32, 1}, {13, 31, 2}, {10, 34, 7}, {9, 34, 3}},
        {{5, 46, 19, 59}, {5, 63, 19, 76}}}},
      {"B 459",
       {{kPrompt21, {13, 8, 8}, {13, 37, 8}, {8, 17, 8}, {13, 28, 4}, {17, 18, 7}, {17, 14, 3}},
        {{5, 46, 19, 59}, {5, 63, 19, 76}}}},
  };
  return uses;
}

TEST(ArtFiles, LeaveRoomForWhatTheProgramWritesAndDraws) {
  for (const ArtImage& image : ReadAll()) {
    const auto use = ProgramUses().find(image.name());
    ASSERT_NE(use, ProgramUses().end()) << image.path;
    ArtImage asUsed = image;  // checked by the same rules as the file's own sections
    asUsed.writes.clear();
    asUsed.covers.clear();
    for (const Area& area : use->second.writes)
      asUsed.writes.push_back({area.row, area.column, area.width,
                               std::string(area.lands == kArrow      ? "arrow at "
                                           : area.lands == kTerminal ? "terminal at "
                                                                     : "value at ") +
                                   std::to_string(area.row) + "," + std::to_string(area.column)});
    for (const Box& box : use->second.covers)
      asUsed.covers.push_back({box.top, box.left, box.bottom, box.right,
                               "window " + std::to_string(box.top) + "," + std::to_string(box.left) + "-" +
                                   std::to_string(box.bottom) + "," + std::to_string(box.right)});
    for (const auto& problem : FindAreaProblems(asUsed)) ADD_FAILURE() << problem;
  }
}

}  // namespace
}  // namespace drelk::art
