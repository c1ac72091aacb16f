#pragma once
// A key as the PC keyboard delivers it: a character code, or an extended key (code 0 + scan code).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drelk::pc {

struct Key {
  std::uint8_t code = 0;  // character code (code page 437); 0 for an extended key
  std::uint8_t scan = 0;  // scan code of an extended key, 0 otherwise

  static constexpr Key Char(std::uint8_t c) { return Key{c, 0}; }
  static constexpr Key Extended(std::uint8_t s) { return Key{0, s}; }
  constexpr bool extended() const { return code == 0; }
  friend constexpr bool operator==(Key, Key) = default;
};

namespace keys {
inline constexpr Key Enter = Key::Char(13);
inline constexpr Key Esc = Key::Char(27);
inline constexpr Key Backspace = Key::Char(8);
inline constexpr Key Tab = Key::Char(9);
inline constexpr Key CtrlC = Key::Char(3);
inline constexpr Key CtrlD = Key::Char(4);
inline constexpr Key CtrlT = Key::Char(20);
inline constexpr Key F1 = Key::Extended(59);  // F1..F10 are scan codes 59..68
inline constexpr Key Home = Key::Extended(71);
inline constexpr Key Up = Key::Extended(72);
inline constexpr Key PgUp = Key::Extended(73);
inline constexpr Key Left = Key::Extended(75);
inline constexpr Key Right = Key::Extended(77);
inline constexpr Key End = Key::Extended(79);
inline constexpr Key Down = Key::Extended(80);
inline constexpr Key PgDn = Key::Extended(81);
inline constexpr Key Ins = Key::Extended(82);
inline constexpr Key Del = Key::Extended(83);
inline constexpr Key CtrlLeft = Key::Extended(115);
inline constexpr Key CtrlRight = Key::Extended(116);
inline constexpr Key CtrlEnd = Key::Extended(117);
inline constexpr Key CtrlPgDn = Key::Extended(118);
inline constexpr Key CtrlHome = Key::Extended(119);
inline constexpr Key CtrlPgUp = Key::Extended(132);
constexpr Key Function(int n) { return Key::Extended(static_cast<std::uint8_t>(58 + n)); }
}  // namespace keys

// The brace names of the key script ("Enter", "Ctrl+Left", "F5", "Ctrl+D" ...), case-insensitive.
std::optional<Key> KeyFromName(std::string_view name);
// A readable name for a key: "a", "{Enter}", "{Ext 59}".
std::string KeyName(Key key);

}  // namespace drelk::pc
