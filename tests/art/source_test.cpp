// The picture source parser: what a source means, and the mistakes it refuses with their place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art_source.h"

namespace drelk::art {
namespace {

// A small valid source: a framed screen with a few glyphs, a blinking key and both sections.
struct Fixture {
  std::vector<std::string> header = {"image: A 2646",
                                     "title: Test picture",
                                     "description: first line",
                                     "  and its continuation",
                                     "palette:",
                                     "  .  7 0   # background",
                                     "  f 14 3",
                                     "  b 12 1 blink",
                                     "writes:",
                                     "  6 12 7 R1 text   # a value",
                                     "covers:",
                                     "  5 26 15 54 menu box"};
  std::vector<std::string> glyphs = std::vector<std::string>(25, "");
  std::vector<std::string> colors = std::vector<std::string>(25, std::string(80, '.'));

  Fixture() {
    glyphs[0] = "╔Ω µ░";
    colors[0] = "ffbb" + std::string(76, '.');
  }
  std::string text() const {
    std::string out;
    for (const auto& line : header) out += line + "\n";
    out += "glyphs:\n";
    for (const auto& line : glyphs) out += line + "\n";
    out += "colors:\n";
    for (const auto& line : colors) out += line + "\n";
    return out;
  }
  // Line numbers of the glyph and colour rows (1-based rows), for expected messages.
  int glyphLine(int row) const { return static_cast<int>(header.size()) + 1 + row; }
  int colorLine(int row) const { return glyphLine(25) + 1 + row; }
};

TEST(ParseArtSource, ReadsTheHeaderPaletteAreasAndCells) {
  const ArtImage image = ParseArtSource(Fixture().text(), "art/A2646-test.txt");
  EXPECT_EQ(image.library, 'A');
  EXPECT_EQ(image.word, 2646);
  EXPECT_EQ(image.title, "Test picture");
  EXPECT_EQ(image.description, "first line and its continuation");
  ASSERT_EQ(image.writes.size(), 1u);
  EXPECT_EQ(image.writes[0].row, 6);
  EXPECT_EQ(image.writes[0].column, 12);
  EXPECT_EQ(image.writes[0].width, 7);
  EXPECT_EQ(image.writes[0].label, "R1 text");
  ASSERT_EQ(image.covers.size(), 1u);
  EXPECT_EQ(image.covers[0].bottom, 15);
  EXPECT_EQ(image.covers[0].right, 54);
  // ╔ 201 and Ω 234 on yellow over cyan (14 + 16 * 3), µ 230 blinking light red on blue.
  EXPECT_EQ(image.cell(1, 1), 0x3EC9);
  EXPECT_EQ(image.cell(1, 2), 0x3EEA);
  EXPECT_EQ(image.cell(1, 3), 0x9C20);
  EXPECT_EQ(image.cell(1, 4), 0x9CE6);
  EXPECT_EQ(image.cell(1, 5), 0x07B0);
  // Short glyph lines are padded with blanks.
  EXPECT_EQ(image.cell(1, 80), 0x0720);
  EXPECT_EQ(image.cell(25, 1), 0x0720);
}

struct ErrorCase {
  const char* name;
  void (*change)(Fixture&);
  std::string where;  // a "line" or "line:column" computed from the fixture, or empty for the file alone
  std::string what;
};

// A case prints as its name, in test listings and failures alike.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

std::vector<ErrorCase> ErrorCases() {
  const Fixture f;
  const auto at = [](int line, int column = 0) {
    return ":" + std::to_string(line) + (column ? ":" + std::to_string(column) : "") + ": ";
  };
  return {
      {"GlyphOutsideTheCodePage", [](Fixture& x) { x.glyphs[4] = "abc€"; }, at(f.glyphLine(5), 4),
       "not in code page 437"},
      {"TabIsNoGlyph", [](Fixture& x) { x.glyphs[2] = "\tx"; }, at(f.glyphLine(3), 1), "not in code page 437"},
      {"BrokenUtf8", [](Fixture& x) { x.glyphs[1] = "ab\xC3"; }, at(f.glyphLine(2), 3), "broken UTF-8"},
      {"EightyOneGlyphs", [](Fixture& x) { x.glyphs[7] = std::string(81, 'x'); }, at(f.glyphLine(8), 81),
       "more than 80"},
      {"TwentyFourGlyphLines", [](Fixture& x) { x.glyphs.pop_back(); }, at(f.glyphLine(25)), "glyphs end after 24"},
      {"ShortColorLine", [](Fixture& x) { x.colors[9].pop_back(); }, at(f.colorLine(10)), "exactly 80"},
      {"TwentyFourColorLines", [](Fixture& x) { x.colors.pop_back(); }, at(f.colorLine(25)), "colors end after 24"},
      {"KeyNotInThePalette", [](Fixture& x) { x.colors[3][40] = 'z'; }, at(f.colorLine(4), 41), "key 'z'"},
      {"ForegroundAbove15", [](Fixture& x) { x.header[6] = "  f 16 3"; }, at(7), "foreground"},
      {"BackgroundAbove7", [](Fixture& x) { x.header[6] = "  f 14 8"; }, at(7), "background"},
      {"KeyGivenTwice", [](Fixture& x) { x.header[7] = "  f 12 1"; }, at(8), "given twice"},
      {"ImageOutsideItsLibrary", [](Fixture& x) { x.header[0] = "image: A 9401"; }, at(1), "outside 1..9400"},
      {"ImageWithoutLibraryLetter", [](Fixture& x) { x.header[0] = "image: 2646"; }, at(1), "letter A or B"},
      {"NoImageLine", [](Fixture& x) { x.header[0] = "name: main menu"; }, "", "no \"image:\" line"},
      {"WritePastTheRowEnd", [](Fixture& x) { x.header[9] = "  6 75 7 R1 text"; }, at(10), "within one row"},
      {"CoverUpsideDown", [](Fixture& x) { x.header[11] = "  15 26 5 54 box"; }, at(12), "rectangle"},
  };
}

class ParseErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParseErrorTest, NamesTheFileAndThePlace) {
  Fixture source;
  GetParam().change(source);
  try {
    ParseArtSource(source.text(), "art/A2646-test.txt");
    FAIL() << "accepted";
  } catch (const SourceError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.rfind("art/A2646-test.txt" + GetParam().where, 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().what), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Mistakes, ParseErrorTest, ::testing::ValuesIn(ErrorCases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ParseArtSource, ToleratesEditorHabits) {
  Fixture source;
  source.glyphs[3] = std::string(80, 'x') + "   ";  // trailing blanks past column 80
  source.colors[3] += "  \r";
  source.header.insert(source.header.begin() + 5, "  # a comment line in the palette");
  const ArtImage image = ParseArtSource(source.text(), "x.txt");
  EXPECT_EQ(pc::CellCharacter(image.cell(4, 80)), 'x');
}

TEST(FindAreaProblems, ReportsWritesOnTheDrawingAndDrawnGlyphsUnderCovers) {
  Fixture source;
  source.header[9] = "  6 12 7 R1 text";
  source.header.insert(source.header.begin() + 10, "  5 14 1 arrow R1");
  source.header.insert(source.header.begin() + 11, "  7 14 1 arrow R2");
  source.header.insert(source.header.begin() + 12, "  13 11 1 terminal of V1");
  source.header.insert(source.header.begin() + 13, "  13 16 1 V1 mark");
  source.glyphs[4] = std::string(13, ' ') + "─";        // (5,14): a wire under the R1 arrow is right
  source.glyphs[5] = std::string(17, ' ') + "│";        // (6,18): the last cell of R1 text
  source.glyphs[6] = std::string(13, ' ') + "┐";        // (7,14): an arrow on a corner is not
  source.glyphs[9] = std::string(40, ' ') + "Menu ▒";   // (10,46): a shade under the menu box
  source.glyphs[12] = std::string(10, ' ') + "─████─";  // (13,11) a terminal on its wire is right,
                                                        // (13,16) a mark not named a terminal is not
  const auto problems = FindAreaProblems(ParseArtSource(source.text(), "p.txt"));
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_NE(problems[0].find("\"R1 text\" falls on the picture at row 6 column 18 (│)"), std::string::npos)
      << problems[0];
  EXPECT_NE(problems[1].find("\"arrow R2\" falls on the picture at row 7 column 14"), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("\"V1 mark\" falls on the picture at row 13 column 16 (─)"), std::string::npos)
      << problems[2];
  EXPECT_NE(problems[3].find("\"menu box\" hides a drawn glyph at row 10 column 46 (▒)"), std::string::npos)
      << problems[3];
}

TEST(FindAreaProblems, ReportsAnythingRightBesideACover) {
  // The cover "menu box" spans rows 5..15, columns 26..54.
  struct Case {
    int row, column;
    const char* glyph;
    bool reported;
  };
  const Case cases[] = {
      {4, 30, "─", true},    // above the top edge
      {10, 55, "x", true},   // text beside the right edge
      {16, 54, "▒", true},   // below the bottom edge
      {4, 25, "┐", true},    // diagonally at a corner
      {10, 56, "│", false},  // one blank cell of room
      {10, 55, "·", false},  // a background dot is room
      {1, 30, "═", false},   // the screen's frame row
  };
  for (const Case& c : cases) {
    Fixture source;
    source.glyphs[0].clear();
    source.colors[0] = std::string(80, '.');
    source.glyphs[static_cast<std::size_t>(c.row - 1)] =
        std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.glyph;
    const auto problems = FindAreaProblems(ParseArtSource(source.text(), "p.txt"));
    if (!c.reported) {
      EXPECT_TRUE(problems.empty()) << c.row << ',' << c.column << ": " << problems.front();
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.row << ',' << c.column;
    const std::string where =
        "\"menu box\" touches the drawing at row " + std::to_string(c.row) + " column " + std::to_string(c.column);
    EXPECT_NE(problems[0].find(where), std::string::npos) << problems[0];
  }
}

TEST(FindAreaProblems, ACellUnderAnotherCoverIsNotTheDrawing) {
  Fixture source;
  source.header.push_back("  16 26 20 54 lower box");  // right below the menu box
  source.glyphs[15] = std::string(29, ' ') + "x";      // (16,30): under the lower box, not a drawn glyph
  EXPECT_TRUE(FindAreaProblems(ParseArtSource(source.text(), "p.txt")).empty());
}

TEST(FindMarkLookalikes, ReportsMarksDrawnLikeTheProgramsWhereItWritesMarks) {
  // The glyph sits at (12,10); the write is one the program makes near it, or far from it.
  struct Case {
    const char* glyph;
    const char* key;    // its palette entry
    const char* write;  // rows, column, width and label
    bool reported;
  };
  const Case cases[] = {
      {"+", "15 0", "14 12 1 V1 upper mark", true},   // white, two cells from a white mark
      {"↓", "10 0 blink", "13 11 1 arrow R2", true},  // a blinking green arrow beside an arrow's place
      {"-", "15 0", "11 9 1 terminal of V1", true},
      {"+", "12 0", "13 11 1 V1 upper mark", false},  // a source's colour reads as the drawing
      {"x", "15 0", "13 11 1 V1 upper mark", false},  // not a mark's glyph
      {"+", "15 0", "15 10 1 V1 upper mark", false},  // three rows away: a mark of its own
      {"+", "15 0", "13 11 1 R1 text", false},        // beside a value, not a mark
      {"+", "15 0", "12 10 1 V1 upper mark", false},  // the program's own cell
  };
  for (const Case& c : cases) {
    Fixture source;
    source.header.insert(source.header.begin() + 8, std::string("  m ") + c.key);
    source.header.insert(source.header.begin() + 10, std::string("  ") + c.write);
    source.glyphs[11] = std::string(9, ' ') + c.glyph;
    source.colors[11] = std::string(9, '.') + "m" + std::string(70, '.');
    const auto problems = FindMarkLookalikes(ParseArtSource(source.text(), "p.txt"));
    if (!c.reported) {
      EXPECT_TRUE(problems.empty()) << c.glyph << " " << c.write << ": " << problems.front();
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.glyph << " " << c.write;
    EXPECT_NE(problems[0].find("a mark drawn like the program's at row 12 column 10"), std::string::npos)
        << problems[0];
  }
}

TEST(FindDarkText, ReportsLettersAndDigitsInDarkGreyOncePerRow) {
  Fixture source;
  source.header.insert(source.header.begin() + 8, "  d 8 0");
  source.header.insert(source.header.begin() + 9, "  g 8 1");
  source.glyphs[2] = "  ·····  Vs·(1-e)";  // dots are decoration; "Vs" is text
  source.colors[2] = "..ddddd..dddddddd" + std::string(63, '.');
  source.glyphs[4] = "  τ  5";  // a Greek letter, then a digit on another background
  source.colors[4] = "..d..g" + std::string(74, '.');
  source.glyphs[6] = "  ──┤├── ()";  // lines and brackets only
  source.colors[6] = "..dddddd.dd" + std::string(69, '.');
  const auto problems = FindDarkText(ParseArtSource(source.text(), "p.txt"));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("text in dark grey at row 3 column 10 (V)"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("text in dark grey at row 5 column 3 (τ)"), std::string::npos) << problems[1];
}

TEST(RefFromFileName, ReadsTheLibraryAndWord) {
  EXPECT_EQ(RefFromFileName("art/A2646-main-menu.txt").library, 'A');
  EXPECT_EQ(RefFromFileName("art/A2646-main-menu.txt").word, 2646);
  EXPECT_EQ(RefFromFileName("/x/B2-rc.txt").word, 2);
  EXPECT_EQ(RefFromFileName("art/notes.txt").word, 0);
}

}  // namespace
}  // namespace drelk::art
