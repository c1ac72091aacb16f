// The encoder, the packer and the library files, checked against counts worked out by hand and
// against the decoder the program uses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "screen/image.h"
#include "screen_library.h"
#include "support/session.h"

namespace drelk::art {
namespace {

using pc::MakeCell;
constexpr std::uint16_t kMark = 0x001A;

std::uint16_t C(char c) { return MakeCell(static_cast<std::uint8_t>(c), 0x07); }
// An 80-cell row from a pattern: each letter a cell, '^' the cell 001Ah.
std::vector<std::uint16_t> Row(const std::string& pattern) {
  std::vector<std::uint16_t> row;
  for (char c : pattern) row.push_back(c == '^' ? kMark : C(c));
  return row;
}
std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

struct EncodeCase {
  const char* name;
  std::string row;
  std::vector<std::uint16_t> words;
};

// A case prints as its name, in test listings and failures alike.
void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, FewestWords) {
  ASSERT_EQ(GetParam().row.size(), 80u);
  EXPECT_EQ(EncodeCells(Row(GetParam().row)), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EncodeTest,
    ::testing::Values(
        EncodeCase{"WholeRowIsOneRun", Repeat('a', 80), {kMark, 80, C('a')}},
        EncodeCase{
            "FourEqualCellsBecomeARun", "aaaab" + Repeat('c', 75), {kMark, 4, C('a'), C('b'), kMark, 75, C('c')}},
        EncodeCase{"TwoEqualCellsStayLiterals", "aab" + Repeat('c', 77), {C('a'), C('a'), C('b'), kMark, 77, C('c')}},
        EncodeCase{"RunMarkCellIsARunOfOne", "x^" + Repeat('c', 78), {C('x'), kMark, 1, kMark, kMark, 78, C('c')}},
        EncodeCase{"RunMarkCellsShareOneRun", "^^^" + Repeat('c', 77), {kMark, 3, kMark, kMark, 77, C('c')}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(EncodeCells, RunsNeverCrossARowEnd) {
  const auto cells = Row(Repeat('b', 70) + Repeat('a', 10) + Repeat('a', 10) + Repeat('d', 70));
  EXPECT_EQ(EncodeCells(cells),
            (std::vector<std::uint16_t>{kMark, 70, C('b'), kMark, 10, C('a'), kMark, 10, C('a'), kMark, 70, C('d')}));
}

// Fewest words, counted independently: runs never cross a row, so each stretch of equal cells
// costs min(length, 3) words, or 3 when its cell is 001Ah.
std::size_t HandCount(const std::vector<std::uint16_t>& cells) {
  std::size_t words = 0;
  for (std::size_t i = 0; i < cells.size();) {
    std::size_t j = i + 1;
    while (j < cells.size() && j % 80 != 0 && cells[j] == cells[i]) ++j;
    words += cells[i] == kMark ? 3 : std::min<std::size_t>(j - i, 3);
    i = j;
  }
  return words;
}

TEST(EncodeCells, RandomScreensDecodeBackInTheFewestWords) {
  std::mt19937 random(2646);
  const std::uint16_t alphabet[] = {C('a'), C('b'), kMark, 0x0000, MakeCell(0xC4, 0x1E)};
  for (int screen = 0; screen < 50; ++screen) {
    std::vector<std::uint16_t> cells(pc::kCells);
    std::uint16_t current = alphabet[0];
    for (auto& cell : cells) {
      if (random() % 4 == 0) current = alphabet[random() % 5];  // stretches of varied length
      cell = current;
    }
    const auto words = EncodeCells(cells);
    EXPECT_EQ(words.size(), HandCount(cells));
    testing::Session session;
    screen::ShowScreenImage(session.machine(), {1, 1, 25, 80}, words);
    ASSERT_TRUE(std::equal(cells.begin(), cells.end(), session.video().cells().begin())) << "screen " << screen;
  }
}

// A picture that no run helps: every cell differs from its neighbours.
ArtImage Busy(char library, int word, const std::string& path) {
  ArtImage image;
  image.library = library;
  image.word = word;
  image.path = path;
  for (std::size_t i = 0; i < image.cells.size(); ++i) image.cells[i] = C(static_cast<char>('a' + i % 2));
  return image;
}
ArtImage Calm(char library, int word, const std::string& path, char glyph) {
  ArtImage image;
  image.library = library;
  image.word = word;
  image.path = path;
  image.cells.fill(C(glyph));
  return image;
}

TEST(PackLibraries, PutsEachImageAtItsWordWithZerosBetween) {
  const std::vector<ArtImage> images = {Calm('A', 2646, "art/A2646-m.txt", 'm'),
                                        Calm('B', 8466, "art/B8466-f.txt", 'f')};
  const PackedLibraries packed = PackLibraries(images);
  ASSERT_EQ(packed.a.size(), 9400u);
  ASSERT_EQ(packed.b.size(), 9700u);
  // 25 rows of one run each: 75 words from word 2646 (index 2645).
  for (std::size_t k = 0; k < packed.a.size(); ++k) {
    const bool inside = k >= 2645 && k < 2645 + 75;
    if (!inside) {
      ASSERT_EQ(packed.a[k], 0) << "word " << k + 1;
    }
  }
  EXPECT_EQ(packed.a[2645], kMark);
  EXPECT_EQ(packed.a[2646], 80);
  EXPECT_EQ(packed.a[2647], C('m'));
  EXPECT_EQ(packed.a[2645 + 74], C('m'));
  EXPECT_EQ(packed.b[8465 + 2], C('f'));
}

struct PackErrorCase {
  const char* name;
  std::vector<ArtImage> images;
  std::vector<std::string> mentions;
};

// A case prints as its name, in test listings and failures alike.
void PrintTo(const PackErrorCase& c, std::ostream* os) { *os << c.name; }

class PackErrorTest : public ::testing::TestWithParam<PackErrorCase> {};

TEST_P(PackErrorTest, RefusesNamingTheImage) {
  try {
    PackLibraries(GetParam().images);
    FAIL() << "packed";
  } catch (const PackError& error) {
    for (const auto& mention : GetParam().mentions)
      EXPECT_NE(std::string(error.what()).find(mention), std::string::npos) << error.what() << " lacks " << mention;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PackErrorTest,
    ::testing::Values(
        // 2000 literal words against the 571 words between A 2 and A 573.
        PackErrorCase{
            "ImageOverrunsItsSlot", {Busy('A', 2, "art/A2-x.txt")}, {"art/A2-x.txt", "A 2", "2000", "571", "2..572"}},
        PackErrorCase{"ImageWithoutASlot", {Calm('A', 3, "art/A3-x.txt", 'x')}, {"A 3", "no place"}},
        PackErrorCase{"TwoSourcesOfOneImage",
                      {Calm('B', 2, "art/B2-one.txt", 'x'), Calm('B', 2, "art/B2-two.txt", 'y')},
                      {"art/B2-two.txt", "already drawn in art/B2-one.txt"}},
        PackErrorCase{
            "FileNameAnnouncesAnotherImage", {Calm('A', 2646, "art/A3631-ac.txt", 'x')}, {"A 3631", "A 2646"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PackLibraries, AnImageMayFillItsSlotExactly) {
  // A 8790 has 611 words up to the library's end. Rows 1..11: 22 alternating literals and a run
  // of 58 (25 words each); rows 12..25: 21 literals and a run of 59 (24 words each): 611 words.
  ArtImage image = Calm('A', 8790, "art/A8790-w.txt", 'z');
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= (row <= 11 ? 22 : 21); ++column)
      image.cells[static_cast<std::size_t>(pc::VideoMemory::Offset(row, column))] = C(column % 2 ? 'a' : 'b');
  const PackedLibraries packed = PackLibraries({image});
  EXPECT_EQ(packed.images.at(0).words.size(), 611u);
  EXPECT_EQ(packed.a.back(), C('z'));
}

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("drelk_art_" + std::to_string(::getpid()) + "_" + name)).string();
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(LibraryFile, HeaderThenLittleEndianWordsAtTheirOffsets) {
  std::vector<std::uint16_t> words(9700, 0);
  words[0] = 0x1234;
  words[9699] = 0xABCD;
  const auto bytes = LibraryFileBytes('B', words);
  ASSERT_EQ(bytes.size(), 23135u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 10), "LIB1BN.PSL");
  EXPECT_EQ(bytes[3734], 0);  // padding up to the image area
  EXPECT_EQ(bytes[3735], 0x34);
  EXPECT_EQ(bytes[3736], 0x12);
  EXPECT_EQ(bytes[3735 + 2 * 9699], 0xCD);
  EXPECT_EQ(bytes[3735 + 2 * 9699 + 1], 0xAB);
  EXPECT_EQ(LibraryFileBytes('A', std::vector<std::uint16_t>(9400, 0)).size(), 22535u);
}

TEST(LibraryFile, ShortOrMissingFileReadsAsZeroWords) {
  const std::string path = TempPath("LIB1AN.PSL");
  std::remove(path.c_str());
  EXPECT_EQ(LoadLibraryFile(path, 'A'), std::vector<std::uint16_t>(9400, 0));

  // Header only: nothing to load.
  WriteBytes(path, std::vector<std::uint8_t>(3735, 0x55));
  EXPECT_EQ(LoadLibraryFile(path, 'A'), std::vector<std::uint16_t>(9400, 0));

  // Two and a half words: words 1 and 2, the low byte of word 3, zeros after.
  auto bytes = std::vector<std::uint8_t>(3735, 0x55);
  for (int b = 1; b <= 5; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
  WriteBytes(path, bytes);
  std::vector<std::uint16_t> expected(9400, 0);
  expected[0] = 0x0201;
  expected[1] = 0x0403;
  expected[2] = 0x0005;
  EXPECT_EQ(LoadLibraryFile(path, 'A'), expected);

  // A longer file loads only the library's words.
  std::vector<std::uint16_t> words(9400, 0x0741);
  auto full = LibraryFileBytes('A', words);
  full.insert(full.end(), 100, 0xEE);
  WriteBytes(path, full);
  EXPECT_EQ(LoadLibraryFile(path, 'A'), words);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace drelk::art
