#pragma once
// A browser's keydown event as the PC keyboard would have delivered it.
#include <optional>
#include <string_view>

#include "pc/key.h"

namespace drelk::pc {

// The parts of a KeyboardEvent that decide the key: `key` (the character typed, or the key's
// name such as "ArrowLeft"), `code` (the physical key, such as "KeyA") and the modifiers.
struct BrowserKeyEvent {
  std::string_view key;
  std::string_view code;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool meta = false;
};

// The PC key of a keydown, or nullopt for a key the program has no use for (the browser keeps it).
// Characters go by what the layout typed; Ctrl and Alt with a letter or digit go by the physical
// key, so that they work on every layout. Ctrl+Delete stands in for Ctrl+T, which a page never
// receives.
std::optional<Key> PcKeyFromBrowser(const BrowserKeyEvent& event);

}  // namespace drelk::pc
