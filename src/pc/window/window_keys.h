#pragma once
// The window's keys as the PC's: characters come from SDL's text input (whatever the keyboard
// layout types), everything else from key events mapped to the PC's codes and scan codes.
#include <SDL_keyboard.h>

#include <optional>
#include <string_view>
#include <vector>

#include "pc/key.h"

namespace drelk::pc {

// A typed character outside code page 437 (or a control glyph): the program refuses it.
inline constexpr Key kRefusedKey = Key::Extended(0xFF);

// The PC key of a key event, or nullopt for a key that types text (or none the PC had).
std::optional<Key> KeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode, std::uint16_t modifiers);

// The keys of a text-input event: one per character, kRefusedKey for those the code page lacks.
std::vector<Key> KeysFromText(std::string_view utf8);

}  // namespace drelk::pc
