#include "circuits/dc/dc_screen.h"

#include "pc/cp437.h"
#include "screen/video.h"
#include "units/entry.h"
#include "units/fields.h"

namespace drelk::circuits::dc_screen {

using namespace drelk::pc::literals;

std::string NumberText(int number) { return (number < 0 ? "" : " ") + std::to_string(number) + " "; }

float ReadVoltage(pc::Machine& machine, int row, int column, std::string& text) {
  const units::EnteredValue voltage = units::PMICROUpTo(machine, row, column, 3, kFieldColour, 0, units::kVoltageLimit);
  text = voltage.text;
  return voltage.value;
}

void PrintRightAlignedLabel(pc::Machine& machine, int row, int omegaColumn, std::string_view text) {
  screen::PrintAt(machine, "    ", row, omegaColumn - 4, kLabelAttribute);
  const int length = static_cast<int>(text.size());
  const int start = (length >= 2 && length <= 4) ? omegaColumn - length : omegaColumn - 1;
  machine.console().locate(row, start);
  machine.console().write(std::string(text) + "Ω"_cp);
}

}  // namespace drelk::circuits::dc_screen
