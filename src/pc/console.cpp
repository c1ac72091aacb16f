/*
 * Text goes straight into the shared video memory as character and attribute cells, and the cursor
 * moves along with it. Filling column 80 only marks a wrap as pending and the next character
 * carries it out, so text can end in the bottom right corner without scrolling. Locating, breaking
 * the line or clearing the screen drops that mark.
 */
#include "pc/console.h"

#include <algorithm>

namespace drelk::pc {

void Console::setColors(int fg, int bg) {
  fg_ = fg & 31;
  bg_ = bg & 7;
}

std::uint8_t Console::attribute() const {
  // Colour 30 on background 1 gives 14 + 16 + 128 = 158.
  return static_cast<std::uint8_t>((fg_ & 15) + 16 * bg_ + (fg_ >= 16 ? 128 : 0));
}

void Console::locate(int row, int column) {
  cursor_.row = std::clamp(row, 1, kRows);
  cursor_.column = std::clamp(column, 1, kColumns);
  pendingWrap_ = false;
}

void Console::setCursorShape(int startLine, int endLine) {
  cursor_.startLine = std::clamp(startLine, 0, 31);
  cursor_.endLine = std::clamp(endLine, 0, 31);
}

void Console::write(std::string_view text) {
  const std::uint8_t attr = attribute();
  for (char c : text) {
    if (pendingWrap_) lineBreak();
    video_.write(VideoMemory::Offset(cursor_.row, cursor_.column), MakeCell(static_cast<std::uint8_t>(c), attr));
    if (cursor_.column == kColumns) {
      pendingWrap_ = true;
    } else {
      ++cursor_.column;
    }
  }
}

void Console::lineBreak() {
  pendingWrap_ = false;
  cursor_.column = 1;
  if (cursor_.row == kRows) {
    scrollUp();
  } else {
    ++cursor_.row;
  }
}

void Console::scrollUp() {
  auto& cells = video_.cells();
  // The target starts before the source, so a forward copy is right although the ranges overlap.
  std::copy(cells.begin() + kColumns, cells.end(), cells.begin());
  std::fill(cells.end() - kColumns, cells.end(), MakeCell(' ', attribute()));
}

void Console::clearScreen() {
  video_.fill(MakeCell(' ', attribute()));
  cursor_.row = 1;
  cursor_.column = 1;
  pendingWrap_ = false;
}

}  // namespace drelk::pc
