#include "hosts/sdl/sdl_window_keys.h"

#include <array>

namespace drelk::sdl {
namespace {

struct KeyRow {
  SDL_Keycode sym;
  std::string_view plain;
};

// Keys that type no text. Enter, Esc, Tab and Backspace type control codes, which SDL's text
// input leaves out, so they come from here.
constexpr std::array kKeyRows{
    KeyRow{SDLK_RETURN, "Enter"},   KeyRow{SDLK_KP_ENTER, "Enter"}, KeyRow{SDLK_ESCAPE, "Esc"},
    KeyRow{SDLK_BACKSPACE, "Bksp"}, KeyRow{SDLK_TAB, "Tab"},        KeyRow{SDLK_UP, "Up"},
    KeyRow{SDLK_DOWN, "Down"},      KeyRow{SDLK_LEFT, "Left"},      KeyRow{SDLK_RIGHT, "Right"},
    KeyRow{SDLK_HOME, "Home"},      KeyRow{SDLK_END, "End"},        KeyRow{SDLK_INSERT, "Ins"},
    KeyRow{SDLK_DELETE, "Del"},     KeyRow{SDLK_PAGEUP, "PgUp"},    KeyRow{SDLK_PAGEDOWN, "PgDn"},
    KeyRow{SDLK_F1, "F1"},          KeyRow{SDLK_F2, "F2"},          KeyRow{SDLK_F3, "F3"},
    KeyRow{SDLK_F4, "F4"},          KeyRow{SDLK_F5, "F5"},          KeyRow{SDLK_F6, "F6"},
    KeyRow{SDLK_F7, "F7"},          KeyRow{SDLK_F8, "F8"},          KeyRow{SDLK_F9, "F9"},
    KeyRow{SDLK_F10, "F10"},        KeyRow{SDLK_F11, "F11"},        KeyRow{SDLK_F12, "F12"},
};

// The keypad without Num Lock: its cursor keys. With Num Lock its keys type digits as text.
constexpr std::array kKeypadRows{
    KeyRow{SDLK_KP_8, "Up"},   KeyRow{SDLK_KP_2, "Down"},     KeyRow{SDLK_KP_4, "Left"}, KeyRow{SDLK_KP_6, "Right"},
    KeyRow{SDLK_KP_7, "Home"}, KeyRow{SDLK_KP_1, "End"},      KeyRow{SDLK_KP_9, "PgUp"}, KeyRow{SDLK_KP_3, "PgDn"},
    KeyRow{SDLK_KP_0, "Ins"},  KeyRow{SDLK_KP_PERIOD, "Del"},
};

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "1234567890";  // in the order of SDL's scan codes

std::optional<std::string_view> FromRows(const auto& rows, SDL_Keycode sym) {
  for (const KeyRow& row : rows)
    if (row.sym == sym) return row.plain;
  return std::nullopt;
}

}  // namespace

std::optional<NamedKey> KeyOfSdlEvent(SDL_Keycode sym, SDL_Scancode scancode, std::uint16_t modifiers) {
  const bool shift = (modifiers & KMOD_SHIFT) != 0, ctrl = (modifiers & KMOD_CTRL) != 0;
  // AltGr (right Alt on many layouts) types characters: only the left Alt makes Alt with a letter
  // or a digit, which is named by the key's place on the keyboard.
  const bool leftAlt = (modifiers & KMOD_LALT) != 0 && (modifiers & KMOD_MODE) == 0;
  if (leftAlt && !ctrl) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
      return NamedKey{kLetters.substr(static_cast<std::size_t>(scancode - SDL_SCANCODE_A), 1), false, false, true};
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
      return NamedKey{kDigits.substr(static_cast<std::size_t>(scancode - SDL_SCANCODE_1), 1), false, false, true};
  }
  if (ctrl && !leftAlt && sym >= SDLK_a && sym <= SDLK_z)
    return NamedKey{kLetters.substr(static_cast<std::size_t>(sym - SDLK_a), 1), false, true, false};
  // Keys that type no text take any Alt.
  const bool alt = (modifiers & KMOD_ALT) != 0;
  std::optional<std::string_view> plain;
  if ((modifiers & KMOD_NUM) == 0) plain = FromRows(kKeypadRows, sym);
  if (!plain) plain = FromRows(kKeyRows, sym);
  if (!plain) return std::nullopt;
  return NamedKey{*plain, shift, ctrl, alt};
}

}  // namespace drelk::sdl
