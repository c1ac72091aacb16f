#pragma once
// The window's key events as the PC keyboard's keys, by name: characters come from SDL's text
// input (whatever the keyboard layout types), everything else from key events, named here as key
// scripts name the plain key, with the modifiers held.
#include <SDL_keyboard.h>

#include <optional>
#include <string_view>

namespace drelk::sdl {

struct NamedKey {
  std::string_view plain;  // "Left", "F5", "Enter", "Q" (the letter in that place of a PC keyboard)
  bool shift = false, ctrl = false, alt = false;
  friend bool operator==(const NamedKey&, const NamedKey&) = default;
};

// The key of a key event; nullopt for a key that types text (or none the PC had).
std::optional<NamedKey> KeyOfSdlEvent(SDL_Keycode sym, SDL_Scancode scancode, std::uint16_t modifiers);

}  // namespace drelk::sdl
