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

// The PC key of a keydown through the key table, or nullopt for a key the PC has no code for or
// that the browser keeps (Meta, Ctrl+Shift with a letter). Characters go by what the layout typed
// (one outside code page 437 is kForeignKey, which the program refuses); Ctrl and Alt with a
// letter or digit go by the key's place, so that they work on every layout. Ctrl+Delete stands in
// for Ctrl+T, which a page never receives.
std::optional<Key> PcKeyFromBrowser(const BrowserKeyEvent& event);

}  // namespace drelk::pc
