#pragma once
// The places and looks every drawing routine takes: a cell, a rectangle, a row span, a colour
// pair and a frame style. Rows run 1..25 and columns 1..80; edges are inclusive.
namespace drelk::screen {

// One cell of the screen.
struct Cell {
  int row = 1;
  int column = 1;

  // The cell that many columns to the right (to the left when negative), on the same row.
  constexpr Cell right(int columns) const { return {row, column + columns}; }
  // The cell that many rows further down, in the same column.
  constexpr Cell down(int rows) const { return {row + rows, column}; }
  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

// The cells of one row from left to right: where a divider runs.
struct RowSpan {
  int row = 1;
  int left = 1;
  int right = 80;
  friend constexpr bool operator==(const RowSpan&, const RowSpan&) = default;
};

// A rectangle of cells: a window's frame, or where an image is decoded.
struct Rect {
  int top = 1;
  int left = 1;
  int bottom = 25;
  int right = 80;

  constexpr Cell topLeft() const { return {top, left}; }
  // The row of the rectangle's own width at that row: a divider across the window.
  constexpr RowSpan across(int row) const { return {row, left, right}; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A foreground (0..31, 16 and up blinking on the console) and a background colour (0..7; a
// higher one keeps its low three bits).
struct Colours {
  int fg = 7;
  int bg = 0;
  friend constexpr bool operator==(const Colours&, const Colours&) = default;
};

// The attribute byte of a colour pair in video memory: (bg AND 7) x 16 + fg.
constexpr int Attribute(Colours colours) { return (colours.bg & 7) * 16 + colours.fg; }

// The four frame styles of windows, menu boxes and dividers, named by their lines.
enum class FrameStyle {
  Double = 1,
  DoubleHorizontal = 2,  // double horizontal lines, single vertical ones
  DoubleVertical = 3,    // single horizontal lines, double vertical ones
  Single = 4,
};

}  // namespace drelk::screen
