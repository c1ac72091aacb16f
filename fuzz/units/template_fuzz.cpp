// Any template and any double into the template engine, and any float into every printer: no
// fault; output as wide as the template, or wider with the overflow "%".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "units/display.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return 0;
  double value;
  std::memcpy(&value, data, sizeof value);
  const std::string_view templ(reinterpret_cast<const char*>(data) + sizeof value, size - sizeof value);

  const std::string out = drelk::units::FormatTemplate(templ, value);
  Check(out.size() >= templ.size());
  if (out.size() > templ.size()) Check(out.find('%') != std::string::npos);

  float single;
  std::memcpy(&single, data, sizeof single);
  struct Printer {
    std::string (*text)(float);
    std::size_t width;
  };
  const Printer printers[] = {
      {drelk::units::ResistorText, 7}, {drelk::units::CurrentText, 7}, {drelk::units::VoltageText, 7},
      {drelk::units::WattsText, 7},    {drelk::units::FreqText, 8},    {drelk::units::PercentText, 7},
      {drelk::units::AngleText, 7},
  };
  for (const Printer& printer : printers) {
    const std::string written = printer.text(single);
    Check(written.size() >= printer.width);
    if (written.size() > printer.width) {
      const std::size_t percent = written.find('%');
      Check(percent <= 3 && written.find_first_not_of(' ') == percent);
    }
  }
  return 0;
}
