#pragma once
// Pieces the three DC screens share.
#include <string>
#include <string_view>

#include "pc/machine.h"

namespace drelk::circuits::dc_screen {

inline constexpr int kLabelAttribute = 7;
inline constexpr int kResultColour = 12;
inline constexpr int kFieldColour = 15;
inline constexpr int kFrameColour = 10;
inline constexpr int kFrameStyle = 2;

// A whole number as the console prints it: a sign position (blank when positive), the digits
// and a trailing blank.
std::string NumberText(int number);

// Reads the source voltage with PMICRO until it is at most 600 volts.
float ReadVoltage(pc::Machine& machine, int row, int column, std::string& text);

// The typed text of a resistor drawn upright on the right of a picture, followed by "Ω" in
// omegaColumn: the four cells before it are blanked first. A text of two to four characters ends
// just before the sign; any other text starts in the cell before omegaColumn (so an empty one puts
// its sign there).
void PrintRightAlignedLabel(pc::Machine& machine, int row, int omegaColumn, std::string_view text);

}  // namespace drelk::circuits::dc_screen
