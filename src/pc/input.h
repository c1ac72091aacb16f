#pragma once
// What a host delivers while the program waits: a key, or a click on a cell of the screen. A
// click only counts where the waiting routine has declared a target; there it stands for a key.
#include <variant>

#include "pc/key.h"

namespace drelk::pc {

// What a click is: a left-button press, or a notch of the wheel up or down.
enum class Button { Left, WheelUp, WheelDown };

// A left-button press or a wheel notch on a cell of the 80 x 25 screen (row 1..25, column 1..80).
struct Click {
  int row = 0;
  int column = 0;
  Button button = Button::Left;
  friend constexpr bool operator==(Click, Click) = default;
};

// A key or a click; compares equal to a key or a click of the same value.
struct Input : std::variant<Key, Click> {
  using variant::variant;
  friend constexpr bool operator==(const Input&, const Input&) = default;
};

// A rectangle of cells (rows and columns 1-based, inclusive) and the key a click of its button
// inside it types (a target of the left button takes no wheel notch, and one of the wheel no press).
struct ClickTarget {
  int top = 0, left = 0, bottom = 0, right = 0;
  Key key;
  Button button = Button::Left;

  constexpr bool contains(Click click) const {
    return click.button == button && click.row >= top && click.row <= bottom && click.column >= left &&
           click.column <= right;
  }
  // A target of one row: columns left..right of row.
  static constexpr ClickTarget Row(int row, int left, int right, Key key) { return {row, left, row, right, key}; }
};

}  // namespace drelk::pc
