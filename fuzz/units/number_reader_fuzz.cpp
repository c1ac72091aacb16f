// Any text into the value readers: no fault, no NaN, and PMICRO refuses only its unusable texts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "units/entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (std::isnan(drelk::units::LeadingNumber(text))) std::abort();
  if (std::isnan(drelk::units::MkohmsValue(text))) std::abort();
  const bool accepted = drelk::units::PmicroValue(text).has_value();
  const bool usable =
      !text.empty() && text != "0" && (text[0] == '.' || text[0] == '-' || (text[0] >= '0' && text[0] <= '9'));
  if (accepted != usable) std::abort();
  return 0;
}
