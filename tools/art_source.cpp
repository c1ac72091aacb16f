/*
 * Turns the text description of an 80 by 25 character screen into an ArtImage and checks finished
 * images for layout and colour problems. The text is split into lines that Parser walks once from
 * top to bottom: header, palette, write and cover lines fill its state, the glyph grid is decoded,
 * and the colour grid then joins glyphs and palette into cells. That fixes an order, as palette
 * keys and glyphs must be known before the colors section. Malformed text ends in a SourceError,
 * while the Find functions return their complaints as strings, an empty list meaning none. Rows
 * and columns of writes, covers and cell() count from 1, the grid offsets from 0.
 */
#include "art_source.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "pc/cp437.h"

namespace drelk::art {
namespace {

constexpr std::uint8_t kBlank = 0x20;

// Removes '\r' at the back as well, so lines from a file with CRLF endings compare equal to the
// section names. The result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Cuts at the first '#', wherever it stands, so a write or cover label cannot contain that
// character.
std::string_view StripComment(std::string_view s) {
  const auto hash = s.find('#');
  return Trim(hash == std::string_view::npos ? s : s.substr(0, hash));
}

// Splits at runs of blanks and tabs, so "3 10  5" gives three words and an empty line gives none.
// The words are views and last no longer than the text behind s.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  while (true) {
    s = Trim(s);
    if (s.empty()) return words;
    const auto end = s.find_first_of(" \t");
    words.push_back(s.substr(0, end));
    if (end == std::string_view::npos) return words;
    s.remove_prefix(end);
  }
}

// Accepts a string only if from_chars consumes it to the end: "12" gives 12, while "12x", an empty
// string and a value too large for int give nullopt. A minus sign does parse, so callers check the
// lower bound themselves.
std::optional<int> Number(std::string_view s) {
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Joins the words from index first on with single blanks.
std::string Rest(const std::vector<std::string_view>& words, std::size_t first) {
  std::string out;
  for (std::size_t i = first; i < words.size(); ++i) {
    if (!out.empty()) out += ' ';
    out += words[i];
  }
  return out;
}

// Holds the state of one parse. lines_ are views into the text passed to the constructor, which
// must outlive the object. parse() is meant to run once, because palette_ keeps its entries and a
// second run would report its keys as duplicates.
class Parser {
 public:
  Parser(std::string_view text, const std::string& path) : path_(path) {
    // Splits at '\n' and leaves any '\r' in place for later steps to strip. A final newline adds
    // no empty last line: start then equals text.size(), find returns npos and nothing is pushed.
    std::size_t start = 0;
    while (start <= text.size()) {
      const auto end = text.find('\n', start);
      if (end == std::string_view::npos) {
        if (start < text.size()) lines_.push_back(text.substr(start));
        break;
      }
      lines_.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    image_.path = path;
  }

  ArtImage parse() {
    std::size_t n = 0;
    std::string* continued = nullptr;  // header value that indented lines extend
    bool haveImage = false, haveGlyphs = false, haveColors = false, havePalette = false;
    enum class Section { kHeader, kPalette, kWrites, kCovers } section = Section::kHeader;
    std::array<std::uint8_t, 25 * 80> glyphs{};
    // Glyph lines may be shorter than 80 columns; the cells they don't reach keep this blank.
    glyphs.fill(kBlank);

    while (n < lines_.size()) {
      const std::string_view raw = lines_[n];
      const int lineNo = static_cast<int>(n) + 1;
      const std::string_view line = Trim(raw);
      ++n;
      // Section names are tested before the line is handed to the current section, so they end
      // whichever one is open. Writes and covers may be missing altogether, whereas the flags set
      // here and below make the other parts compulsory.
      if (line == "palette:" || line == "writes:" || line == "covers:") {
        section = line == "palette:" ? Section::kPalette : line == "writes:" ? Section::kWrites : Section::kCovers;
        if (section == Section::kPalette) havePalette = true;
        continued = nullptr;
        continue;
      }
      if (line == "glyphs:") {
        if (haveGlyphs) fail(lineNo, "a second glyphs section");
        // The 25 grid lines are consumed here and n moves past them, so the loop never sees them
        // as section names, comments or header keys.
        n = readGlyphs(n, glyphs);
        haveGlyphs = true;
        continue;
      }
      if (line == "colors:") {
        // readColors builds finished cells from glyph and attribute together, so the glyphs have
        // to be there already.
        if (!haveGlyphs) fail(lineNo, "colors come before the glyphs");
        if (haveColors) fail(lineNo, "a second colors section");
        n = readColors(n, glyphs);
        haveColors = true;
        continue;
      }
      if (haveColors) {
        if (!line.empty()) fail(lineNo, "text after the colors");
        continue;
      }
      switch (section) {
        case Section::kHeader: {
          if (line.empty()) {
            continued = nullptr;
            continue;
          }
          // raw still has its leading blanks, which line has lost. front() is valid because a
          // non-empty line implies a non-empty raw.
          const bool indented = raw.front() == ' ' || raw.front() == '\t';
          // An indented line extends the value above it, joined by one blank. With nothing to
          // extend, as after "image:" or an empty line, it is read as a "key: value" line of its
          // own.
          if (indented && continued != nullptr) {
            *continued += ' ';
            *continued += line;
            continue;
          }
          // The first colon separates key and value, so "title: Pump: north" has the value "Pump:
          // north".
          const auto colon = line.find(':');
          if (colon == std::string_view::npos || colon == 0) fail(lineNo, "expected \"key: value\"");
          const std::string_view key = Trim(line.substr(0, colon));
          const std::string value(Trim(line.substr(colon + 1)));
          continued = nullptr;
          if (key == "image") {
            parseImageRef(value, lineNo);
            haveImage = true;
          } else if (key == "title") {
            image_.title = value;
            continued = &image_.title;
          } else if (key == "description") {
            image_.description = value;
            continued = &image_.description;
          } else {
            other_ = value;  // other header keys are kept by nobody but allowed
            continued = &other_;
          }
          break;
        }
        case Section::kPalette:
          // Passed on with its comment still attached, because the key is the first character and
          // must be looked at before anything is cut off.
          parsePaletteLine(line, lineNo);
          break;
        case Section::kWrites:
          parseWrite(StripComment(line), lineNo);
          break;
        case Section::kCovers:
          parseCover(StripComment(line), lineNo);
          break;
      }
    }
    if (!haveImage) fail(0, "no \"image:\" line");
    if (!havePalette) fail(0, "no palette section");
    if (!haveGlyphs) fail(0, "no glyphs section");
    if (!haveColors) fail(0, "no colors section");
    return image_;
  }

 private:
  // Builds messages of the form "path:12:5: what", leaving out a line or column that is 0. Since
  // it never returns, callers may use an optional right after a failed check on it.
  [[noreturn]] void fail(int line, const std::string& what, int column = 0) const {
    std::string where = path_;
    if (line > 0) where += ':' + std::to_string(line);
    if (column > 0) where += ':' + std::to_string(column);
    throw SourceError(where + ": " + what);
  }

  // Drops blanks and tabs first, so "A 2646" and "A2646" both give library 'A' and word 2646. The
  // upper limit depends on the letter: 9400 for A, 9700 for B.
  void parseImageRef(std::string_view value, int lineNo) {
    std::string compact;
    for (char c : value)
      if (c != ' ' && c != '\t') compact += c;
    if (compact.size() < 2 || (compact[0] != 'A' && compact[0] != 'B'))
      fail(lineNo, "the image is a library letter A or B and a word index, as in \"A 2646\"");
    const auto word = Number(std::string_view(compact).substr(1));
    const int words = compact[0] == 'A' ? 9400 : 9700;
    if (!word || *word < 1 || *word > words)
      fail(lineNo, "word index of image " + std::string(value) + " outside 1.." + std::to_string(words));
    image_.library = compact[0];
    image_.word = *word;
  }

  void parsePaletteLine(std::string_view line, int lineNo) {
    // A leading '#' marks a comment line, so '#' cannot serve as a palette key.
    if (line.empty() || line.front() == '#') return;
    const auto words = Words(StripComment(line.substr(1)));
    const char key = line.front();
    if (static_cast<unsigned char>(key) <= 0x20 || static_cast<unsigned char>(key) >= 0x7F)
      fail(lineNo, "a palette key is one printable ASCII character");
    if (line.size() > 1 && line[1] != ' ' && line[1] != '\t') fail(lineNo, "a palette key is a single character");
    if (words.size() < 2 || words.size() > 3) fail(lineNo, "expected \"key fg bg [blink]\"");
    const auto fg = Number(words[0]);
    const auto bg = Number(words[1]);
    if (!fg || *fg < 0 || *fg > 15) fail(lineNo, "foreground must be 0..15");
    if (!bg || *bg < 0 || *bg > 7) fail(lineNo, "background must be 0..7");
    const bool blink = words.size() == 3;
    if (blink && words[2] != "blink") fail(lineNo, "the only word after fg and bg is \"blink\"");
    // Going through unsigned char keeps the index within 0..255 even where char is signed.
    auto& slot = palette_[static_cast<unsigned char>(key)];
    if (slot >= 0) fail(lineNo, std::string("palette key '") + key + "' given twice");
    // Packs a text-mode attribute byte: foreground in the low four bits, background in the next
    // three, blink on top. "k 14 1 blink" gives 14 + 16 + 128 = 158. The largest value is 15 + 112
    // + 128 = 255, so it fits the uint8_t cast in readColors.
    slot = *fg + 16 * *bg + (blink ? 128 : 0);
  }

  void parseWrite(std::string_view line, int lineNo) {
    if (line.empty()) return;
    const auto words = Words(line);
    if (words.size() < 3) fail(lineNo, "expected \"row col width label\"");
    const auto row = Number(words[0]), column = Number(words[1]), width = Number(words[2]);
    // The last column is column + width - 1: a write at column 71 with width 10 ends at 80 and
    // passes, at column 72 it ends at 81 and fails.
    if (!row || !column || !width || *row < 1 || *row > 25 || *column < 1 || *width < 1 || *column + *width - 1 > 80)
      fail(lineNo, "a write lies within one row of the screen: row 1..25, columns 1..80, width at least 1");
    // With just three words the label is empty.
    image_.writes.push_back({*row, *column, *width, Rest(words, 3)});
  }

  void parseCover(std::string_view line, int lineNo) {
    if (line.empty()) return;
    const auto words = Words(line);
    if (words.size() < 4) fail(lineNo, "expected \"top left bottom right label\"");
    // Both corners belong to the rectangle, so top equal to bottom is a cover one row high.
    const auto top = Number(words[0]), left = Number(words[1]), bottom = Number(words[2]), right = Number(words[3]);
    if (!top || !left || !bottom || !right || *top < 1 || *left < 1 || *bottom > 25 || *right > 80 || *top > *bottom ||
        *left > *right)
      fail(lineNo, "a cover is a rectangle on the screen: 1 <= top <= bottom <= 25, 1 <= left <= right <= 80");
    image_.covers.push_back({*top, *left, *bottom, *right, Rest(words, 4)});
  }

  // Reads the 25 glyph lines after index first; returns the index after them.
  std::size_t readGlyphs(std::size_t first, std::array<std::uint8_t, 25 * 80>& glyphs) const {
    for (int row = 0; row < 25; ++row) {
      const std::size_t index = first + static_cast<std::size_t>(row);
      const int lineNo = static_cast<int>(index) + 1;
      if (index >= lines_.size()) fail(lineNo, "the glyphs end after " + std::to_string(row) + " of 25 lines");
      std::string_view text = lines_[index];
      // The line is not trimmed here, since leading blanks are part of the picture and shift the
      // glyphs after them.
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      // Catches a grid with too few lines; otherwise the heading and the colour lines would be
      // taken for glyphs.
      if (Trim(text) == "colors:") fail(lineNo, "the glyphs end after " + std::to_string(row) + " of 25 lines");
      int column = 0;
      while (!text.empty()) {
        // DecodeUtf8 has to take the decoded bytes off the front of text, as nothing else here
        // shortens it and the loop runs until it is empty. column therefore counts code points,
        // not bytes.
        const auto codePoint = pc::DecodeUtf8(text);
        if (!codePoint) fail(lineNo, "broken UTF-8", column + 1);
        if (column >= 80) {
          // Trailing blanks past column 80 are an editor's doing; anything else is a mistake.
          if (*codePoint == U' ') continue;
          fail(lineNo, "more than 80 glyphs", column + 1);
        }
        std::optional<std::uint8_t> code;
        // Control characters such as a tab are refused without asking the code page, and the
        // message below then shows just their number, not the raw character.
        if (*codePoint >= 0x20) code = pc::UnicodeToCp437(*codePoint);
        if (!code) {
          std::string glyph;
          if (*codePoint >= 0x20) pc::AppendUtf8(glyph, *codePoint);
          char hex[16];
          std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(*codePoint));
          fail(lineNo, "glyph " + (glyph.empty() ? "" : glyph + " ") + "(" + hex + ") is not in code page 437",
               column + 1);
        }
        glyphs[static_cast<std::size_t>(row * 80 + column)] = *code;
        ++column;
      }
    }
    return first + 25;
  }

  // Looks up each character's attribute in palette_ and stores it with the glyph at the same
  // offset, row * 80 + column, which runs from 0 to 1999. Returns the index after the 25 lines, as
  // readGlyphs does.
  std::size_t readColors(std::size_t first, const std::array<std::uint8_t, 25 * 80>& glyphs) {
    for (int row = 0; row < 25; ++row) {
      const std::size_t index = first + static_cast<std::size_t>(row);
      const int lineNo = static_cast<int>(index) + 1;
      if (index >= lines_.size()) fail(lineNo, "the colors end after " + std::to_string(row) + " of 25 lines");
      std::string_view keys = lines_[index];
      while (!keys.empty() && (keys.back() == '\r' || keys.back() == ' ' || keys.back() == '\t')) keys.remove_suffix(1);
      // Unlike glyph lines, colour lines may not be short. Stripping blanks from the end loses no
      // key, because parsePaletteLine refuses a blank as one.
      if (keys.size() != 80)
        fail(lineNo, "a colors line holds exactly 80 palette keys, this one " + std::to_string(keys.size()));
      for (int column = 0; column < 80; ++column) {
        const auto key = static_cast<unsigned char>(keys[static_cast<std::size_t>(column)]);
        const int attribute = palette_[key];
        if (attribute < 0)
          fail(lineNo, std::string("key '") + static_cast<char>(key) + "' is not in the palette", column + 1);
        const auto offset = static_cast<std::size_t>(row * 80 + column);
        image_.cells[offset] = pc::MakeCell(glyphs[offset], static_cast<std::uint8_t>(attribute));
      }
    }
    return first + 25;
  }

  std::string path_;
  std::vector<std::string_view> lines_;
  ArtImage image_;
  // Attribute by key character. -1 marks a key not defined, as 0 is a valid attribute (foreground
  // 0 on background 0).
  std::array<int, 256> palette_ = [] {
    std::array<int, 256> p{};
    p.fill(-1);
    return p;
  }();
  // Takes the value of unknown header keys so that their indented continuation lines have
  // somewhere to go and are not parsed as keys.
  std::string other_;
};

}  // namespace

ArtImage ParseArtSource(std::string_view text, const std::string& path) { return Parser(text, path).parse(); }

ArtImage ReadArtSource(const std::string& path) {
  // Binary mode keeps the bytes as they are on platforms that translate line ends; the parser
  // strips '\r' itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string lives until the call returns, which is as long as the parser's views need
  // it.
  return ParseArtSource(text.str(), path);
}

// Codes that count as picture: line, block and shade characters, symbols, and the ASCII characters
// used for drawing. Letters and digits are neither drawn nor plain, so a cover may hide text
// without complaint, while text beside a cover or under a write is reported.
bool IsDrawnGlyph(std::uint8_t code) {
  return (code >= 1 && code <= 31) || code == 127 || (code >= 176 && code <= 223) || code == 244 || code == 245 ||
         code == 254 || code == '|' || code == '/' || code == '\\' || code == '_';
}

bool IsPlainGlyph(std::uint8_t code) { return code == 0 || code == 32 || code == 255 || code == 249 || code == 250; }

// The single and double horizontal and vertical lines of code page 437. Corners and junctions are
// not included, so an arrow or terminal write on one of them is reported.
bool IsStraightWire(std::uint8_t code) { return code == 196 || code == 179 || code == 205 || code == 186; }

// rfind with position 0 tests for a prefix, so "arrow left" matches and "left arrow" does not.
bool IsArrowWrite(const WriteArea& write) { return write.width == 1 && write.label.rfind("arrow", 0) == 0; }

bool IsTerminalWrite(const WriteArea& write) { return write.width == 1 && write.label.rfind("terminal", 0) == 0; }

namespace {

bool Inside(const CoverArea& cover, int row, int column) {
  return row >= cover.top && row <= cover.bottom && column >= cover.left && column <= cover.right;
}

// The first cell of the ring just outside a cover that holds anything but a blank or a background
// dot. The screen's outermost rows and columns (its frame) and cells under another cover are
// passed over.
std::optional<std::pair<int, int>> FindCellTouchingCover(const ArtImage& image, const CoverArea& cover) {
  for (int row = cover.top - 1; row <= cover.bottom + 1; ++row) {
    for (int column = cover.left - 1; column <= cover.right + 1; ++column) {
      // Skipping the frame also keeps the lookup on the screen: a cover with top 1 starts the scan
      // at row 0, which must not reach image.cell().
      if (row <= 1 || row >= 25 || column <= 1 || column >= 80 || Inside(cover, row, column)) continue;
      bool covered = false;
      for (const CoverArea& other : image.covers) covered = covered || Inside(other, row, column);
      if (!covered && !IsPlainGlyph(pc::CellCharacter(image.cell(row, column)))) return std::pair{row, column};
    }
  }
  return std::nullopt;
}

}  // namespace

// Reports at most one problem per write, and per cover at most one from each of the two cover
// loops. Expects areas that lie on the screen, as the parser enforces, since the cells are read
// without a further range check.
std::vector<std::string> FindAreaProblems(const ArtImage& image) {
  std::vector<std::string> problems;
  auto where = [&](int row, int column) {
    return " at row " + std::to_string(row) + " column " + std::to_string(column) + " (" +
           std::string(pc::Cp437GlyphUtf8(pc::CellCharacter(image.cell(row, column)))) + ")";
  };
  // A write must land on plain cells. Arrow and terminal writes may also replace a straight piece
  // of wire.
  for (const WriteArea& write : image.writes) {
    for (int column = write.column; column < write.column + write.width; ++column) {
      const std::uint8_t code = pc::CellCharacter(image.cell(write.row, column));
      const bool mayLieOnWire = IsArrowWrite(write) || IsTerminalWrite(write);
      if (!IsPlainGlyph(code) && !(mayLieOnWire && IsStraightWire(code))) {
        problems.push_back(image.path + ": write \"" + write.label + "\" falls on the picture" +
                           where(write.row, column));
        break;
      }
    }
  }
  for (const CoverArea& cover : image.covers) {
    bool found = false;
    for (int row = cover.top; row <= cover.bottom && !found; ++row) {
      for (int column = cover.left; column <= cover.right && !found; ++column) {
        if (IsDrawnGlyph(pc::CellCharacter(image.cell(row, column)))) {
          problems.push_back(image.path + ": cover \"" + cover.label + "\" hides a drawn glyph" + where(row, column));
          found = true;
        }
      }
    }
  }
  for (const CoverArea& cover : image.covers) {
    if (const auto cell = FindCellTouchingCover(image, cover))
      problems.push_back(image.path + ": cover \"" + cover.label + "\" touches the drawing" +
                         where(cell->first, cell->second));
  }
  return problems;
}

// The upper ranges are the accented letters and the Greek letters of code page 437. The gap at 236
// leaves out the infinity sign.
bool IsLetterOrDigit(std::uint8_t code) {
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
         (code >= 128 && code <= 165) || (code >= 224 && code <= 235) || code == 237 || code == 238;
}

std::vector<std::string> FindDarkText(const ArtImage& image) {
  std::vector<std::string> problems;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const std::uint16_t cell = image.cell(row, column);
      // The mask keeps the foreground colour, so background and blink don't matter: 0x08, 0x18 and
      // 0x88 all count as dark grey.
      if ((pc::CellAttribute(cell) & 0x0F) == 8 && IsLetterOrDigit(pc::CellCharacter(cell))) {
        problems.push_back(image.path + ": text in dark grey at row " + std::to_string(row) + " column " +
                           std::to_string(column) + " (" + std::string(pc::Cp437GlyphUtf8(pc::CellCharacter(cell))) +
                           ")");
        break;  // one message a row
      }
    }
  }
  return problems;
}

namespace {

// "mark" may stand anywhere in the label, while "arrow" and "terminal" must begin it.
bool IsMarkWrite(const WriteArea& write) {
  const auto has = [&](std::string_view word) { return write.label.find(word) != std::string::npos; };
  return write.width == 1 && (IsArrowWrite(write) || IsTerminalWrite(write) || has("mark"));
}

bool InsideWrite(const ArtImage& image, int row, int column) {
  for (const WriteArea& write : image.writes)
    if (write.row == row && column >= write.column && column < write.column + write.width) return true;
  return false;
}

// The neighbourhood is a square of 5 by 5 cells: for a mark at row 10 column 40 it spans rows 8 to
// 12 and columns 38 to 42.
bool NearMarkWrite(const ArtImage& image, int row, int column) {
  return std::any_of(image.writes.begin(), image.writes.end(), [&](const WriteArea& write) {
    return IsMarkWrite(write) && std::abs(write.row - row) <= 2 && std::abs(write.column - column) <= 2;
  });
}

}  // namespace

// Reports picture cells that could be mistaken for a mark the program writes: one of the mark
// glyphs, in exactly a mark attribute, close to a mark write but outside the write areas. The
// whole attribute is compared, so white on blue (0x1F) does not match. Each such cell gets its own
// message, unlike FindDarkText with its one per row.
std::vector<std::string> FindMarkLookalikes(const ArtImage& image) {
  std::vector<std::string> problems;
  constexpr std::uint8_t kMarkAttributes[] = {0x0F, 0x8A};  // white; blinking light green
  constexpr std::uint8_t kMarkGlyphs[] = {'+', '-', 24, 25, 26, 27};
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const std::uint16_t cell = image.cell(row, column);
      const std::uint8_t code = pc::CellCharacter(cell);
      const std::uint8_t attribute = pc::CellAttribute(cell);
      if (std::find(std::begin(kMarkGlyphs), std::end(kMarkGlyphs), code) == std::end(kMarkGlyphs)) continue;
      if (std::find(std::begin(kMarkAttributes), std::end(kMarkAttributes), attribute) == std::end(kMarkAttributes))
        continue;
      if (InsideWrite(image, row, column) || !NearMarkWrite(image, row, column)) continue;
      problems.push_back(image.path + ": a mark drawn like the program's at row " + std::to_string(row) + " column " +
                         std::to_string(column) + " (" + std::string(pc::Cp437GlyphUtf8(code)) + ")");
    }
  }
  return problems;
}

// Reads the letter and the digits right after it from the last path component and ignores what
// follows: "art/A2646.txt" gives 'A' and 2646. A name with another first letter, no digits or a
// number too large for int gives a default NamedRef. The word limits of parseImageRef are not
// applied here.
NamedRef RefFromFileName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.size() < 2 || (name[0] != 'A' && name[0] != 'B')) return {};
  std::size_t digits = 1;
  while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
  const auto word = Number(name.substr(1, digits - 1));
  if (!word) return {};
  return {name[0], *word};
}

}  // namespace drelk::art
