// The screen-case reader and comparer: a wrong file names its wrong line instead of checking less
// than it seems to, and a difference shows where it is.
#include "screens/screen_case.h"

#include <gtest/gtest.h>

#include "pc/cp437.h"

namespace drelk::testing {
namespace {

// Exercises the reader, writer, comparer and screen filler of the case format on texts built in
// memory. CaseText expands a sparse map of rows into a full 25-row case, and the error table cuts
// or alters such texts so that one mistake stands on a known line. The later tests write a few
// cells into fresh VideoMemory, whose untouched zero cells compare as blanks, and then compare it
// with a parsed case or fill a case from it. Two tests finish by formatting and parsing, so the
// written form must read back.
const std::string kBlankRow(80, ' ');

// A case whose rows are all blank except the ones given (1-based row -> 80-glyph text).
std::string CaseText(const std::map<int, std::string>& rows, const std::string& header = "keys 1{Enter}\n",
                     const std::map<int, std::string>& attributeLines = {}) {
  // With a one-line header, row r stands on line r + 1, and each attribute line pushes the rows
  // after it down by one. The line numbers expected in the error table rest on this.
  std::string text = header;
  for (int r = 1; r <= 25; ++r) {
    const std::string number = (r < 10 ? "0" : "") + std::to_string(r);
    const auto row = rows.find(r);
    text += number + "|" + (row == rows.end() ? kBlankRow : row->second) + "|\n";
    // The prefix is as wide as "01|", so the key for a column stands right under its glyph.
    if (auto a = attributeLines.find(r); a != attributeLines.end()) text += "  :" + a->second + "\n";
  }
  return text;
}

TEST(ParseScreenCase, ReadsHeaderRowsAndAttributes) {
  // Row 1 ends in a glyph of two UTF-8 bytes, so it is 81 bytes long but 80 glyphs: a reader
  // counting bytes would refuse it. CaseText supplies rows 03 to 25.
  const std::string text =
      "# the menu\n"
      "keys 3{Enter} x\n"
      "palette r 0C\n"
      "palette w 07\n"
      "01|" +
      std::string(79, ' ') + "Ω|\n" + "  :rw\n" + "02~\n" + CaseText({}).substr(CaseText({}).find("03|"));
  const ScreenCase c = ParseScreenCase(text);
  EXPECT_EQ(c.comments, std::vector<std::string>{" the menu"});
  EXPECT_EQ(c.keys, "3{Enter} x");  // the rest of the line, blanks included
  EXPECT_EQ(c.palette, (std::map<char, int>{{'r', 0x0C}, {'w', 0x07}}));
  ASSERT_EQ(c.rows.size(), 25u);
  EXPECT_EQ(c.rows[0].glyphs[79], "Ω");
  EXPECT_EQ(c.rows[0].attributes, "rw" + std::string(78, ' '));
  EXPECT_FALSE(c.rows[1].checked);
  EXPECT_TRUE(c.rows[2].checked);
  // The padding added to "rw" must be dropped again on writing. The palette is a map and forgets
  // the order of its lines, so the text has to list r before w to come back unchanged.
  EXPECT_EQ(FormatScreenCase(c), text);  // written back as it was read
}

TEST(ParseScreenCase, NamesTheWrongLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string rows = CaseText({}).substr(CaseText({}).find("01|"));
  // The messages are matched as parts of the error text. A case may have no rows at all, but once
  // row 01 is there the other 24 must follow: stopping after 02 is an error.
  const Case cases[] = {
      {"# no keys\n" + rows, "no keys line"},
      {"keys 1\nkeys 2\n", "line 2: a second keys line"},
      {"keys 1\npalette rr 0C\n", "line 2: a palette line"},
      {"keys 1\npalette r 0C\npalette r 07\n", "line 3: palette key r twice"},
      {"keys 1\nhello\n", "line 2: neither a comment"},
      {CaseText({{3, std::string(79, ' ')}}), "line 4: row 03 has 79 glyphs, not 80"},
      {CaseText({{3, std::string(81, ' ')}}), "line 4: row 03 has 81 glyphs, not 80"},
      {CaseText({}, "keys 1\n", {{2, "r"}}), "line 4: attribute key r not in the palette"},
      {"keys 1\n01~\n  :r\n", "line 3: an attribute line belongs under a checked row"},
      {"keys 1\n01~\n03~\n", "line 3: expected row 02"},
      {"keys 1\n01~\n02~\n", "rows 1 to 2 only"},
      {"keys 1\n01|" + kBlankRow + "\n", "line 2: row 01 is '01|' + 80 glyphs + '|'"},
      {CaseText({}) + "26~\n", "line 27: expected row 26"},
  };
  for (const Case& c : cases) {
    try {
      ParseScreenCase(c.text);
      // Not fatal, so the remaining cases still run.
      ADD_FAILURE() << "no error; expected: " << c.message;
    } catch (const CaseError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << error.what() << "\nexpected: " << c.message;
    }
  }
}

TEST(CompareScreen, MarksEachDifferingColumnOfTextAndAttribute) {
  pc::VideoMemory video;
  for (int column = 1; column <= 80; ++column) video.write(pc::VideoMemory::Offset(2, column), pc::MakeCell(' ', 0x07));
  video.write(pc::VideoMemory::Offset(2, 3), pc::MakeCell('x', 0x0C));

  ScreenCase same = ParseScreenCase(
      CaseText({{2, "  x" + std::string(77, ' ')}}, "keys 1\npalette r 0C\npalette w 07\n", {{2, "wwr"}}));
  EXPECT_EQ(CompareScreen(same, video), "");

  ScreenCase other = ParseScreenCase(
      CaseText({{2, "  y" + std::string(77, ' ')}}, "keys 1\npalette r 0C\npalette w 07\n", {{2, "   w"}}));
  other.rows[0].checked = false;  // row 1 holds zeros, shown as blanks: it would agree anyway
  const std::string report = CompareScreen(other, video);
  EXPECT_NE(report.find("row 02 text differs"), std::string::npos) << report;
  // Line breaks on both sides of the caret show that no second column is marked.
  EXPECT_NE(report.find("\n              ^\n"), std::string::npos) << report;  // under column 3
  EXPECT_EQ(report.find("attributes differ"), std::string::npos) << report;    // column 4 is 07

  // The text agrees here, so only the attribute of column 3 can be reported.
  ScreenCase attribute = ParseScreenCase(
      CaseText({{2, "  x" + std::string(77, ' ')}}, "keys 1\npalette r 0C\npalette w 07\n", {{2, "  w"}}));
  EXPECT_NE(CompareScreen(attribute, video).find("row 02 attributes differ at columns 3 (07 expected, 0C found)"),
            std::string::npos)
      << CompareScreen(attribute, video);
}

TEST(WithScreen, FillsACaseWithoutRowsAndKeepsUncheckedRows) {
  pc::VideoMemory video;
  video.write(pc::VideoMemory::Offset(1, 1), pc::MakeCell(static_cast<std::uint8_t>(0xEA), 0x1F));  // Ω
  ScreenCase fresh = WithScreen(ParseScreenCase("# new\nkeys 1\n"), video);
  ASSERT_EQ(fresh.rows.size(), 25u);
  EXPECT_EQ(fresh.rows[0].glyphs[0], "Ω");
  EXPECT_EQ(CompareScreen(fresh, video), "");

  // A blank attribute line checks nothing, yet it marks row 1 as having one, so WithScreen fills
  // it: 1F for column 1 and 00 for the other 79.
  std::string text = CaseText({}, "keys 1\n", {{1, " "}});
  // 84 characters are the whole row without its line break: "05|", 80 glyphs and the closing bar.
  text.replace(text.find("05|"), 84, "05~");
  ScreenCase kept = WithScreen(ParseScreenCase(text), video);
  EXPECT_FALSE(kept.rows[4].checked);
  EXPECT_EQ(kept.palette.size(), 2u);  // 1F and 00 got keys of their own
  EXPECT_EQ(CompareScreen(kept, video), "");
  // The keys WithScreen picked must also survive being written as palette lines and read again.
  EXPECT_EQ(ParseScreenCase(FormatScreenCase(kept)).rows[0].attributes, kept.rows[0].attributes);
}

}  // namespace
}  // namespace drelk::testing
