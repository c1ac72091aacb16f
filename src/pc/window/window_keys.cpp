#include "pc/window/window_keys.h"

#include <array>
#include <string>

#include "pc/cp437.h"

namespace drelk::pc {
namespace {

enum class Held { None, Ctrl, Alt };

struct KeyRow {
  SDL_Keycode sym;
  Held held;
  std::string_view name;  // the key's name in key scripts
};

// Keys that type no text. Enter, Esc, Tab and Backspace type control codes, which SDL's text
// input leaves out, so they come from here.
constexpr std::array kKeyRows{
    KeyRow{SDLK_RETURN, Held::None, "Enter"},
    KeyRow{SDLK_KP_ENTER, Held::None, "Enter"},
    KeyRow{SDLK_ESCAPE, Held::None, "Esc"},
    KeyRow{SDLK_BACKSPACE, Held::None, "Bksp"},
    KeyRow{SDLK_TAB, Held::None, "Tab"},
    KeyRow{SDLK_UP, Held::None, "Up"},
    KeyRow{SDLK_DOWN, Held::None, "Down"},
    KeyRow{SDLK_LEFT, Held::None, "Left"},
    KeyRow{SDLK_RIGHT, Held::None, "Right"},
    KeyRow{SDLK_HOME, Held::None, "Home"},
    KeyRow{SDLK_END, Held::None, "End"},
    KeyRow{SDLK_INSERT, Held::None, "Ins"},
    KeyRow{SDLK_DELETE, Held::None, "Del"},
    KeyRow{SDLK_PAGEUP, Held::None, "PgUp"},
    KeyRow{SDLK_PAGEDOWN, Held::None, "PgDn"},
    KeyRow{SDLK_F1, Held::None, "F1"},
    KeyRow{SDLK_F2, Held::None, "F2"},
    KeyRow{SDLK_F3, Held::None, "F3"},
    KeyRow{SDLK_F4, Held::None, "F4"},
    KeyRow{SDLK_F5, Held::None, "F5"},
    KeyRow{SDLK_F6, Held::None, "F6"},
    KeyRow{SDLK_F7, Held::None, "F7"},
    KeyRow{SDLK_F8, Held::None, "F8"},
    KeyRow{SDLK_F9, Held::None, "F9"},
    KeyRow{SDLK_F10, Held::None, "F10"},
    KeyRow{SDLK_F11, Held::None, "F11"},
    KeyRow{SDLK_F12, Held::None, "F12"},
    KeyRow{SDLK_LEFT, Held::Ctrl, "Ctrl+Left"},
    KeyRow{SDLK_RIGHT, Held::Ctrl, "Ctrl+Right"},
    KeyRow{SDLK_HOME, Held::Ctrl, "Ctrl+Home"},
    KeyRow{SDLK_END, Held::Ctrl, "Ctrl+End"},
    KeyRow{SDLK_PAGEUP, Held::Ctrl, "Ctrl+PgUp"},
    KeyRow{SDLK_PAGEDOWN, Held::Ctrl, "Ctrl+PgDn"},
};

// The keypad without Num Lock: its cursor keys. With Num Lock its keys type digits as text.
constexpr std::array kKeypadRows{
    KeyRow{SDLK_KP_8, Held::None, "Up"},        KeyRow{SDLK_KP_2, Held::None, "Down"},
    KeyRow{SDLK_KP_4, Held::None, "Left"},      KeyRow{SDLK_KP_6, Held::None, "Right"},
    KeyRow{SDLK_KP_7, Held::None, "Home"},      KeyRow{SDLK_KP_1, Held::None, "End"},
    KeyRow{SDLK_KP_9, Held::None, "PgUp"},      KeyRow{SDLK_KP_3, Held::None, "PgDn"},
    KeyRow{SDLK_KP_0, Held::None, "Ins"},       KeyRow{SDLK_KP_PERIOD, Held::None, "Del"},
    KeyRow{SDLK_KP_4, Held::Ctrl, "Ctrl+Left"}, KeyRow{SDLK_KP_6, Held::Ctrl, "Ctrl+Right"},
    KeyRow{SDLK_KP_7, Held::Ctrl, "Ctrl+Home"}, KeyRow{SDLK_KP_1, Held::Ctrl, "Ctrl+End"},
    KeyRow{SDLK_KP_9, Held::Ctrl, "Ctrl+PgUp"}, KeyRow{SDLK_KP_3, Held::Ctrl, "Ctrl+PgDn"},
};

// The PC's scan codes of the keys that key-script names do not reach yet: Alt with a letter or a
// digit (by the key's place on the keyboard), F11 and F12.
constexpr std::string_view kLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr int kLetterRowScans[] = {16, 30, 44};

std::optional<Key> ExtraKey(std::string_view name) {
  if (name == "F11") return Key::Extended(133);
  if (name == "F12") return Key::Extended(134);
  if (name.size() == 5 && name.substr(0, 4) == "Alt+") {
    const char c = name[4];
    if (c >= '1' && c <= '9') return Key::Extended(static_cast<std::uint8_t>(120 + (c - '1')));
    if (c == '0') return Key::Extended(129);
    for (int row = 0; row < 3; ++row)
      if (const auto at = kLetterRows[row].find(c); at != std::string_view::npos)
        return Key::Extended(static_cast<std::uint8_t>(kLetterRowScans[row] + static_cast<int>(at)));
  }
  return std::nullopt;
}

std::optional<Key> Named(std::string_view name) {
  if (auto key = KeyFromName(name)) return key;
  return ExtraKey(name);
}

std::optional<Key> FromRows(const auto& rows, SDL_Keycode sym, Held held) {
  for (const KeyRow& row : rows)
    if (row.sym == sym && row.held == held) return Named(row.name);
  return std::nullopt;
}

}  // namespace

std::optional<Key> KeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode, std::uint16_t modifiers) {
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  // AltGr (right Alt on many layouts) types characters; only the left Alt makes Alt keys.
  const bool alt = (modifiers & KMOD_LALT) != 0 && (modifiers & KMOD_MODE) == 0;
  if (alt && !ctrl) {
    std::string name = "Alt+";
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
      return Named(name + static_cast<char>('A' + (scancode - SDL_SCANCODE_A)));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
      return Named(name + static_cast<char>('1' + (scancode - SDL_SCANCODE_1)));
    if (scancode == SDL_SCANCODE_0) return Named(name + '0');
  }
  const Held held = ctrl ? Held::Ctrl : alt ? Held::Alt : Held::None;
  if (held == Held::Ctrl && sym >= SDLK_a && sym <= SDLK_z)
    return Named(std::string("Ctrl+") + static_cast<char>('A' + (sym - SDLK_a)));
  if ((modifiers & KMOD_NUM) == 0)
    if (auto key = FromRows(kKeypadRows, sym, held)) return key;
  return FromRows(kKeyRows, sym, held);
}

std::vector<Key> KeysFromText(std::string_view utf8) {
  std::vector<Key> keys;
  while (!utf8.empty()) {
    const auto cp = DecodeUtf8(utf8);
    const auto code = cp ? UnicodeToCp437(*cp) : std::nullopt;
    // The glyphs of the control codes (☺, ♪ ...) are not typed as Ctrl keys.
    keys.push_back(code && *code >= 32 ? Key::Char(*code) : kRefusedKey);
  }
  return keys;
}

}  // namespace drelk::pc
