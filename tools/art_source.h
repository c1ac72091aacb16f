#pragma once
// Picture sources: one UTF-8 text file per screen image, read into 2000 video-memory cells.
//
//   image: A 2646            header lines "key: value" (image, title, description, ...)
//   palette:                 key fg bg [blink]   one printable ASCII key per attribute
//   writes:                  row col width label cells the program writes values into
//                            (a one-cell write labelled "arrow ..." or "terminal ..." lands
//                            on a straight wire)
//   covers:                  top left bottom right label   rectangles the program draws over
//   glyphs:                  exactly 25 lines of up to 80 glyphs (code page 437)
//   colors:                  exactly 25 lines of exactly 80 palette keys
//
// '#' starts a comment in the palette, writes and covers sections. Rows and columns are 1-based.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/video_memory.h"

namespace drelk::art {

// A source that cannot be read; the message starts with "file:line:" (and the column where one
// glyph or key is at fault).
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WriteArea {
  int row = 0, column = 0, width = 0;
  std::string label;
};

struct CoverArea {
  int top = 0, left = 0, bottom = 0, right = 0;
  std::string label;
};

struct ArtImage {
  std::string path;    // as given to the parser, for messages
  char library = 'A';  // 'A' (LIB1AN.PSL) or 'B' (LIB1BN.PSL)
  int word = 0;        // 1-based index of the image's first word
  std::string title;
  std::string description;
  std::vector<WriteArea> writes;
  std::vector<CoverArea> covers;
  pc::VideoMemory::Cells cells{};  // row-major, character | attribute << 8

  std::uint16_t cell(int row, int column) const {
    return cells[static_cast<std::size_t>(pc::VideoMemory::Offset(row, column))];
  }
  // "A 2646"
  std::string name() const { return std::string(1, library) + ' ' + std::to_string(word); }
};

// Parses source text; path names the file in messages. Throws SourceError.
ArtImage ParseArtSource(std::string_view text, const std::string& path);
// Reads and parses a file. Throws SourceError (also when the file cannot be read).
ArtImage ReadArtSource(const std::string& path);

// A straight wire (─ │ ═ ║): the only drawn glyph a current arrow may be written over.
bool IsStraightWire(std::uint8_t code);
// A one-cell write labelled "arrow ...": the program's current arrow, which lands on its wire.
bool IsArrowWrite(const WriteArea& write);
// A one-cell write labelled "terminal ...": a source's polarity mark written where its wire
// meets the source, so the wire runs on under it until the program writes the mark.
bool IsTerminalWrite(const WriteArea& write);
// A glyph of a drawing: line and box drawing, shades and blocks, arrows and the small symbols
// of codes 1..31, and the ASCII strokes | / \ _.
bool IsDrawnGlyph(std::uint8_t code);
// A cell a value may be written into: a blank (0, 32, 255) or a background dot (249, 250).
bool IsPlainGlyph(std::uint8_t code);
// The places where the picture gets in the program's way: a write cell that is not plain (an
// arrow write may sit on a straight wire), a drawn glyph under a cover, and anything but a blank
// or a background dot right beside a cover (a window needs a cell of room around it; the screen's
// frame does not count). One message per area, naming the file, the area and the first cell.
std::vector<std::string> FindAreaProblems(const ArtImage& image);
// A letter or digit (ASCII, the accented letters and the Greek letters of code page 437).
bool IsLetterOrDigit(std::uint8_t code);
// Text in dark grey (foreground 8), which reads poorly on black: one message per row, naming the
// first such cell. Dark grey is for decoration.
std::vector<std::string> FindDarkText(const ArtImage& image);

// A mark of the picture's own that a reader would take for one the program writes: a + - or arrow
// glyph in the program's mark colours (white on black, blinking light green on black) within two
// cells of where the program writes a polarity mark or a current arrow (a one-cell write labelled
// "... mark", "terminal ..." or "arrow ..."), outside the writes. One message per cell.
std::vector<std::string> FindMarkLookalikes(const ArtImage& image);

// The image reference that a source file's name announces ("art/A2646-main-menu.txt" ->
// 'A', 2646); word is 0 when the name does not follow that pattern.
struct NamedRef {
  char library = 0;
  int word = 0;
};
NamedRef RefFromFileName(std::string_view path);

}  // namespace drelk::art
