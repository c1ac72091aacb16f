#include "hosts/window/window_keys.h"

#include "pc/cp437.h"

namespace drelk::pc {

std::vector<Key> KeysFromText(std::string_view utf8) {
  std::vector<Key> keys;
  while (!utf8.empty()) {
    const auto cp = DecodeUtf8(utf8);
    const auto code = cp ? UnicodeToCp437(*cp) : std::nullopt;
    // The glyphs of the control codes (☺, ♪ ...) are not typed as Ctrl keys.
    keys.push_back(code && *code >= 32 ? Key::Char(*code) : kForeignKey);
  }
  return keys;
}

}  // namespace drelk::pc
