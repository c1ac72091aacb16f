#pragma once
// Pieces the three DC screens share: their looks, the data entry of the series and parallel
// screens, and the labels written onto the pictures.
#include <string>
#include <string_view>

#include "circuits/looks.h"
#include "circuits/value_fields.h"
#include "pc/machine.h"
#include "screen/geometry.h"

namespace drelk::circuits::dc_screen {

inline constexpr int kFrameAttribute = 10;     // frame lines written cell by cell
inline constexpr int kHeadingAttribute = 112;  // black on grey: "S O L U T I O N S"
inline constexpr screen::FrameStyle kFrameStyle = screen::FrameStyle::DoubleHorizontal;

// The data entry of the series and parallel screens: the window, its first row (the count, then
// the voltage) and the fields of that row.
struct CountAndVoltageLayout {
  screen::Rect window;
  screen::Cell firstLabel;
  Field count;
  Field voltage;
};
inline constexpr CountAndVoltageLayout kCountAndVoltage{
    .window = {4, 36, 20, 78},
    .firstLabel = {5, 38},
    .count = {{5, 74}, 1},
    .voltage = {{5, 72}, 3},
};

// Where the source's typed voltage goes on every DC picture ("###V").
inline constexpr screen::Cell kSourceVoltageOnPicture{9, 7};

// A whole number as the console prints it: a sign position (blank when positive), the digits
// and a trailing blank.
std::string NumberText(int number);

// The typed text of a resistor drawn upright on the right of a picture, followed by "Ω" in the
// cell omega: the four cells before it are blanked first. A text of two to four characters ends
// just before the sign; any other text starts in the cell before it (so an empty one puts its sign
// there).
void PrintRightAlignedLabel(pc::Machine& machine, screen::Cell omega, std::string_view text);

}  // namespace drelk::circuits::dc_screen
