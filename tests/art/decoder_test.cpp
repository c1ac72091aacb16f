// ShowScreenImage: literal cells, runs, end marks, clipping at the rectangle's edge, and streams
// that end before the rectangle is full.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/images.h"
#include "screen/image.h"
#include "support/session.h"

namespace drelk {
namespace {

using pc::MakeCell;

// A stream word with this value opens a run of three words: the mark, a count and the cell to
// repeat. Since it is also a possible cell value, a picture can hold that cell only as the third
// word of a run, which Row then shows as '^'.
constexpr std::uint16_t kMark = 0x001A;
// Not zero, so a cell the decoder left alone ('.') can be told from one it filled with a zero word
// ('_').
constexpr std::uint16_t kBackground = MakeCell('.', 0x07);

std::uint16_t C(char c) { return MakeCell(static_cast<std::uint8_t>(c), 0x1E); }
std::vector<std::uint16_t> Cells(const std::string& text) {
  std::vector<std::uint16_t> out;
  for (char c : text) out.push_back(C(c));
  return out;
}
std::vector<std::uint16_t> Cat(std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A row as text: the background shows as '.', a zero cell as '_', the run mark's cell as '^'.
std::string Row(const pc::VideoMemory& video, int row) {
  // Zero and the mark are tested before the character is taken, so that both show as printable
  // signs in a failure message.
  std::string out;
  for (int column = 1; column <= 80; ++column) {
    const std::uint16_t cell = video.at(row, column);
    out += cell == 0 ? '_' : cell == kMark ? '^' : static_cast<char>(pc::CellCharacter(cell));
  }
  return out;
}
// The text may have at most 80 characters, because a longer one would make the unsigned
// subtraction wrap. Pad("abc") is "abc" and 77 dots.
std::string Pad(const std::string& text) { return text + std::string(80 - text.size(), '.'); }

// The corners are 1-based and inclusive: 1, 1, 2, 3 covers two rows of three cells. The test
// indexes rows without a check, so a case must give three, and its rectangle must end by row 3.
struct DecodeCase {
  const char* name;
  int top, left, bottom, right;
  std::vector<std::uint16_t> stream;
  std::vector<std::string> rows;  // expected rows 1..3
};

// A case prints as its name, in test listings and failures alike.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, PaintsTheRectangle) {
  const DecodeCase& c = GetParam();
  testing::Session session;
  session.machine().video().fill(kBackground);
  screen::ShowScreenImage(session.machine(), {c.top, c.left, c.bottom, c.right}, c.stream);
  for (int row = 1; row <= 3; ++row)
    EXPECT_EQ(Row(session.video(), row), c.rows[static_cast<std::size_t>(row - 1)]) << "row " << row;
  for (int row = 4; row <= 25; ++row) ASSERT_EQ(Row(session.video(), row), Pad("")) << "row " << row;
}

const std::string kDots = Pad("");

// Only the low byte of a count matters: 1 to 80 is a run, anything else ends the picture. So 0150h
// (low byte 80) repeats 80 times, while 0180h (low byte 128) stops. A run never wraps: five cells
// in a row of three write three, drop two, and the next item starts the next row.
INSTANTIATE_TEST_SUITE_P(
    Streams, DecodeTest,
    ::testing::Values(
        DecodeCase{"LiteralsFillRowByRow", 1, 1, 2, 3, Cells("abcdef"), {Pad("abc"), Pad("def"), kDots}},
        DecodeCase{
            "RunOfOneWritesOneCell", 1, 1, 1, 3, Cat({kMark, 1, C('a')}, Cells("bc")), {Pad("abc"), kDots, kDots}},
        DecodeCase{"RunOfEightyFillsTheRowAndTheNextItemStartsRowTwo",
                   1,
                   1,
                   2,
                   80,
                   Cat({kMark, 80, C('a')}, Cat(Cells("b"), {kMark, 79, C('c')})),
                   {std::string(80, 'a'), "b" + std::string(79, 'c'), kDots}},
        DecodeCase{
            "CountHighByteIsIgnored", 1, 1, 1, 80, {kMark, 0x0150, C('a')}, {std::string(80, 'a'), kDots, kDots}},
        DecodeCase{"EndMarkZeroLeavesTheScreen", 1, 1, 2, 80, Cat({kMark, 0}, Cells("abc")), {kDots, kDots, kDots}},
        DecodeCase{"EndMarkEightyOneStopsMidRow",
                   1,
                   1,
                   2,
                   80,
                   Cat(Cells("ab"), Cat({kMark, 81}, Cells("cd"))),
                   {Pad("ab"), kDots, kDots}},
        DecodeCase{"EndMarkNegativeCountByte",
                   1,
                   1,
                   1,
                   80,
                   Cat(Cells("a"), {kMark, 0x00FF, C('x')}),
                   {Pad("a"), kDots, kDots}},
        DecodeCase{"EndMarkHighByteDoesNotMakeItARun",
                   1,
                   1,
                   1,
                   80,
                   Cat(Cells("a"), {kMark, 0x0180, C('x')}),
                   {Pad("a"), kDots, kDots}},
        DecodeCase{"RunIsClippedAtTheRectangleEdge",
                   1,
                   1,
                   2,
                   3,
                   Cat({kMark, 5, C('a')}, Cells("bcd")),
                   {Pad("aaa"), Pad("bcd"), kDots}},
        DecodeCase{"RectangleAwayFromTheCorner",
                   2,
                   3,
                   3,
                   5,
                   Cat(Cells("ab"), Cat({kMark, 4, C('z')}, Cat({kMark, 2, C('z')}, Cells("c")))),
                   {kDots, Pad("..abz"), Pad("..zzc")}},
        DecodeCase{
            "RunMarkCellStoredAsRunOfOne", 1, 1, 1, 2, Cat({kMark, 1, kMark}, Cells("b")), {Pad("^b"), kDots, kDots}},
        DecodeCase{"StreamEndReadsAsZeroWords", 1, 1, 1, 4, Cells("a"), {Pad("a___"), kDots, kDots}},
        DecodeCase{
            "RunAtTheStreamEndReadsZeroCell", 1, 1, 1, 4, Cat(Cells("a"), {kMark, 2}), {Pad("a___"), kDots, kDots}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ShowLibraryImage, ZeroLibraryPaintsTheWholeScreenBlack) {
  testing::Session session;
  session.machine().video().fill(kBackground);
  screen::ScreenLibraries libraries;
  screen::ShowScreenImage(session.machine(), libraries, images::kMainMenu);
  for (const std::uint16_t cell : session.video().cells()) ASSERT_EQ(cell, 0);
}

TEST(ShowLibraryImage, ImageStartsAtItsWordAndStopsAtTheLibraryEnd) {
  testing::Session session;
  session.machine().video().fill(kBackground);
  screen::ScreenLibraries libraries;
  // Image words count from 1 and the index from 0, hence 8465 for word 8466.
  libraries.b[8465] = C('q');  // word 8466
  libraries.b[8466] = C('r');
  // The first image gets 1235 words (8466 to 9700) before the library ends, and its other 765
  // cells read as zero.
  libraries.b.back() = C('z');  // word 9700
  screen::ShowScreenImage(session.machine(), libraries, {'B', 8466});
  EXPECT_EQ(Row(session.video(), 1).substr(0, 3), "qr_");
  // The image at the last word: one cell, then zero words past the library's end.
  screen::ShowScreenImage(session.machine(), libraries, {'B', 9700});
  // The second cell held 'r' from the first picture, so '_' here proves that zeros past the end
  // are painted and not skipped.
  EXPECT_EQ(Row(session.video(), 1).substr(0, 3), "z__");
  EXPECT_EQ(Row(session.video(), 25), std::string(80, '_'));
}

}  // namespace
}  // namespace drelk
