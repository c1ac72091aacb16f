#pragma once
// The console state of the text screen: current colours, cursor position, visibility and shape,
// and console output that writes at the cursor and advances it.
#include <cstdint>
#include <string_view>

#include "pc/video_memory.h"

namespace drelk::pc {

struct CursorState {
  int row = 1;
  int column = 1;
  bool visible = false;
  int startLine = 6;  // first scan line of the cursor shape (0..7)
  int endLine = 7;    // last scan line
  friend bool operator==(const CursorState&, const CursorState&) = default;
};

class Console {
 public:
  explicit Console(VideoMemory& video) : video_(video) {}

  // fg 0..31 (16 and above blink), bg 0..7.
  void setColors(int fg, int bg);
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  // The attribute console output writes: (fg AND 15) + 16 * bg, + 128 when fg >= 16.
  std::uint8_t attribute() const;

  // Moves the cursor; rows 1..25, columns 1..80 (out-of-range values are clamped).
  void locate(int row, int column);
  int row() const { return cursor_.row; }
  int column() const { return cursor_.column; }

  void setCursorVisible(bool visible) { cursor_.visible = visible; }
  void setCursorShape(int startLine, int endLine);
  const CursorState& cursor() const { return cursor_; }

  // Writes CP437 text at the cursor in the current colours. After column 80 the next character
  // goes to column 1 of the next row; past row 25 the screen scrolls up one row.
  void write(std::string_view text);
  void write(char character) { write(std::string_view(&character, 1)); }
  // Moves the cursor to column 1 of the next row, scrolling the screen on the bottom row.
  void lineBreak();
  // Fills the screen with blanks in the current colours and homes the cursor.
  void clearScreen();

  // Everything console output depends on, to put back after a screen drawn over the current one.
  struct Snapshot {
    int fg = 7, bg = 0;
    CursorState cursor;
    bool pendingWrap = false;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };
  Snapshot snapshot() const { return {fg_, bg_, cursor_, pendingWrap_}; }
  void restore(const Snapshot& snapshot) {
    fg_ = snapshot.fg;
    bg_ = snapshot.bg;
    cursor_ = snapshot.cursor;
    pendingWrap_ = snapshot.pendingWrap;
  }

 private:
  void scrollUp();

  VideoMemory& video_;
  int fg_ = 7;
  int bg_ = 0;
  CursorState cursor_;
  bool pendingWrap_ = false;  // the last write filled column 80
};

}  // namespace drelk::pc
