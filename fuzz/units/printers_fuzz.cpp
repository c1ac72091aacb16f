// The seven value printers onto the screen at any place (out-of-range rows and columns are
// clamped), in any colours, with any value: the printer's text stands at that place in the
// colours it set, wrapping at column 80 and scrolling at the bottom; nothing else on the screen
// changes; and the cursor ends at column 1 of the next row.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hosts/headless/headless_host.h"
#include "pc/machine.h"
#include "units/display.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Printer {
  void (*print)(drelk::pc::Machine&, drelk::screen::Cell, drelk::screen::Colours, float);
  std::string (*text)(float);
};
constexpr Printer kPrinters[] = {
    {drelk::units::RESISTOR, drelk::units::ResistorText}, {drelk::units::CURRENT, drelk::units::CurrentText},
    {drelk::units::VOLTAGE, drelk::units::VoltageText},   {drelk::units::WATTS, drelk::units::WattsText},
    {drelk::units::FREQ, drelk::units::FreqText},         {drelk::units::PERCENT, drelk::units::PercentText},
    {drelk::units::ANGLE, drelk::units::AngleText},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using drelk::pc::kColumns;
  using drelk::pc::kRows;
  if (size < 5 + sizeof(float)) return 0;
  const Printer& printer = kPrinters[data[0] % std::size(kPrinters)];
  const int row = static_cast<std::int8_t>(data[1]);
  const int column = static_cast<std::int8_t>(data[2]);
  const int fg = static_cast<std::int8_t>(data[3]);
  const int bg = static_cast<std::int8_t>(data[4]);
  float value;
  std::memcpy(&value, data + 5, sizeof value);

  drelk::pc::HeadlessHost host;
  drelk::pc::Machine machine(host);
  constexpr std::uint16_t kUntouched = 0xABCD;
  machine.video().fill(kUntouched);
  printer.print(machine, drelk::screen::Cell{row, column}, drelk::screen::Colours{fg, bg}, value);
  const std::string text = printer.text(value);
  const std::uint8_t attribute = machine.console().attribute();

  // The text laid out on a screen as tall as it needs, then the rows that scrolled off removed.
  const int start = (std::clamp(row, 1, kRows) - 1) * kColumns + std::clamp(column, 1, kColumns) - 1;
  const int end = start + static_cast<int>(text.size());  // one past the last cell written
  const int lastRow = (end - 1) / kColumns + 1;
  const int scrolled = std::max(0, lastRow - (kRows - 1));
  for (int cell = scrolled * kColumns; cell < (kRows + scrolled) * kColumns; ++cell) {
    const int onScreen = cell - scrolled * kColumns;
    const std::uint16_t got = machine.video().at(onScreen / kColumns + 1, onScreen % kColumns + 1);
    if (cell >= start && cell < end) {
      Check(got == drelk::pc::MakeCell(static_cast<std::uint8_t>(text[cell - start]), attribute));
    } else if (cell < drelk::pc::kCells) {
      Check(got == kUntouched);
    }
  }
  Check(machine.console().column() == 1 && machine.console().row() == std::min(lastRow + 1, kRows));
  return 0;
}
