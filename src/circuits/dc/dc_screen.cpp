/*
 * Formats whole numbers and writes upright resistor labels for the DC screens, placing each label
 * by its length.
 */
#include "circuits/dc/dc_screen.h"

#include "pc/cp437.h"
#include "screen/video.h"

namespace drelk::circuits::dc_screen {

using namespace drelk::pc::literals;

std::string NumberText(int number) { return (number < 0 ? "" : " ") + std::to_string(number) + " "; }

void PrintRightAlignedLabel(pc::Machine& machine, screen::Cell omega, std::string_view text) {
  screen::PrintAt(machine, omega.right(-4), kLabelAttribute, "    ");
  const int length = static_cast<int>(text.size());
  // With the sign's cell in column 32, "470" starts in column 29 and puts "Ω" in 32.
  const screen::Cell start = omega.right((length >= 2 && length <= 4) ? -length : -1);
  machine.console().locate(start.row, start.column);
  machine.console().write(std::string(text) + "Ω"_cp);
}

}  // namespace drelk::circuits::dc_screen
