#pragma once
// A key as the PC keyboard delivers it: a character code, or an extended key (code 0 + scan code).
// Every fact about a key lives in one row of kKeyTable below: the name key scripts spell it with,
// its PC code or scan code, and the terminfo capability of the sequence a terminal sends for it.
// The hosts map what they receive (terminal bytes, window key events, browser key names) through
// it, the key-script reader reads names with it, and the help lists its names.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drelk::pc {

struct Key {
  std::uint8_t code = 0;  // character code (code page 437); 0 for an extended key
  std::uint8_t scan = 0;  // scan code of an extended key, 0 otherwise

  static constexpr Key Char(std::uint8_t c) { return Key{c, 0}; }
  static constexpr Key Extended(std::uint8_t s) { return Key{0, s}; }
  constexpr bool extended() const { return code == 0; }
  friend constexpr bool operator==(Key, Key) = default;
};

// How a name shows in the help's list of key names: not at all, on its own, or as part of a
// range "{F1}..{F10}" made of the rows marked Range that stand next to each other.
enum class Listed { No, Alone, Range };

struct KeyRow {
  std::string_view name;  // as key scripts spell it (read ignoring case); a modifier comes first:
                          // "Shift+", "Ctrl+" or "Alt+" and then the name of the plain key
  Key key;
  std::string_view terminfo = {};  // the capability of the key's sequence, "" where there is none
  Listed listed = Listed::No;
};

// The first row of a key is its name; later rows with the same key are other names for it.
inline constexpr std::array kKeyTable{
    // Keys that type a character code.
    KeyRow{"Enter", Key::Char(13), {}, Listed::Alone},
    KeyRow{"Esc", Key::Char(27), {}, Listed::Alone},
    KeyRow{"Bksp", Key::Char(8), "kbs", Listed::Alone},
    KeyRow{"Backspace", Key::Char(8)},
    KeyRow{"Tab", Key::Char(9), {}, Listed::Alone},
    // The cursor and editing keys.
    KeyRow{"Left", Key::Extended(75), "kcub1", Listed::Alone},
    KeyRow{"Right", Key::Extended(77), "kcuf1", Listed::Alone},
    KeyRow{"Up", Key::Extended(72), "kcuu1", Listed::Alone},
    KeyRow{"Down", Key::Extended(80), "kcud1", Listed::Alone},
    KeyRow{"Home", Key::Extended(71), "khome", Listed::Alone},
    KeyRow{"End", Key::Extended(79), "kend", Listed::Alone},
    KeyRow{"Ins", Key::Extended(82), "kich1", Listed::Alone},
    KeyRow{"Del", Key::Extended(83), "kdch1", Listed::Alone},
    KeyRow{"PgUp", Key::Extended(73), "kpp", Listed::Alone},
    KeyRow{"PgDn", Key::Extended(81), "knp", Listed::Alone},
    // The function keys.
    KeyRow{"F1", Key::Extended(59), "kf1", Listed::Range},
    KeyRow{"F2", Key::Extended(60), "kf2", Listed::Range},
    KeyRow{"F3", Key::Extended(61), "kf3", Listed::Range},
    KeyRow{"F4", Key::Extended(62), "kf4", Listed::Range},
    KeyRow{"F5", Key::Extended(63), "kf5", Listed::Range},
    KeyRow{"F6", Key::Extended(64), "kf6", Listed::Range},
    KeyRow{"F7", Key::Extended(65), "kf7", Listed::Range},
    KeyRow{"F8", Key::Extended(66), "kf8", Listed::Range},
    KeyRow{"F9", Key::Extended(67), "kf9", Listed::Range},
    KeyRow{"F10", Key::Extended(68), "kf10", Listed::Range},
    KeyRow{"F11", Key::Extended(133), "kf11", Listed::Range},
    KeyRow{"F12", Key::Extended(134), "kf12", Listed::Range},
    // Ctrl with the cursor and editing keys.
    KeyRow{"Ctrl+Left", Key::Extended(115), "kLFT5", Listed::Alone},
    KeyRow{"Ctrl+Right", Key::Extended(116), "kRIT5", Listed::Alone},
    KeyRow{"Ctrl+Home", Key::Extended(119), "kHOM5"},
    KeyRow{"Ctrl+End", Key::Extended(117), "kEND5"},
    KeyRow{"Ctrl+PgUp", Key::Extended(132), "kPRV5"},
    KeyRow{"Ctrl+PgDn", Key::Extended(118), "kNXT5"},
    KeyRow{"Ctrl+Up", Key::Extended(141), "kUP5"},
    KeyRow{"Ctrl+Down", Key::Extended(145), "kDN5"},
    KeyRow{"Ctrl+Ins", Key::Extended(146), "kIC5"},
    KeyRow{"Ctrl+Del", Key::Extended(147), "kDC5"},
    // Ctrl with a letter types the control codes 1..26 (Ctrl+H, Ctrl+I and Ctrl+M are Bksp, Tab
    // and Enter).
    KeyRow{"Ctrl+A", Key::Char(1)},
    KeyRow{"Ctrl+B", Key::Char(2)},
    KeyRow{"Ctrl+C", Key::Char(3)},
    KeyRow{"Ctrl+D", Key::Char(4), {}, Listed::Alone},
    KeyRow{"Ctrl+E", Key::Char(5)},
    KeyRow{"Ctrl+F", Key::Char(6)},
    KeyRow{"Ctrl+G", Key::Char(7)},
    KeyRow{"Ctrl+H", Key::Char(8)},
    KeyRow{"Ctrl+I", Key::Char(9)},
    KeyRow{"Ctrl+J", Key::Char(10)},
    KeyRow{"Ctrl+K", Key::Char(11)},
    KeyRow{"Ctrl+L", Key::Char(12)},
    KeyRow{"Ctrl+M", Key::Char(13)},
    KeyRow{"Ctrl+N", Key::Char(14)},
    KeyRow{"Ctrl+O", Key::Char(15)},
    KeyRow{"Ctrl+P", Key::Char(16)},
    KeyRow{"Ctrl+Q", Key::Char(17)},
    KeyRow{"Ctrl+R", Key::Char(18)},
    KeyRow{"Ctrl+S", Key::Char(19)},
    KeyRow{"Ctrl+T", Key::Char(20), {}, Listed::Alone},
    KeyRow{"Ctrl+U", Key::Char(21)},
    KeyRow{"Ctrl+V", Key::Char(22)},
    KeyRow{"Ctrl+W", Key::Char(23)},
    KeyRow{"Ctrl+X", Key::Char(24)},
    KeyRow{"Ctrl+Y", Key::Char(25)},
    KeyRow{"Ctrl+Z", Key::Char(26)},
    // Characters that a key script cannot write as themselves.
    KeyRow{"Space", Key::Char(' ')},
    KeyRow{"LBrace", Key::Char('{')},
    KeyRow{"RBrace", Key::Char('}')},
    // Other extended keys.
    KeyRow{"Shift+Tab", Key::Extended(15), "kcbt"},
    KeyRow{"Ctrl+@", Key::Extended(3)},
    KeyRow{"Shift+F1", Key::Extended(84)},
    KeyRow{"Shift+F2", Key::Extended(85)},
    KeyRow{"Shift+F3", Key::Extended(86)},
    KeyRow{"Shift+F4", Key::Extended(87)},
    KeyRow{"Shift+F5", Key::Extended(88)},
    KeyRow{"Shift+F6", Key::Extended(89)},
    KeyRow{"Shift+F7", Key::Extended(90)},
    KeyRow{"Shift+F8", Key::Extended(91)},
    KeyRow{"Shift+F9", Key::Extended(92)},
    KeyRow{"Shift+F10", Key::Extended(93)},
    KeyRow{"Shift+F11", Key::Extended(135)},
    KeyRow{"Shift+F12", Key::Extended(136)},
    KeyRow{"Ctrl+F1", Key::Extended(94)},
    KeyRow{"Ctrl+F2", Key::Extended(95)},
    KeyRow{"Ctrl+F3", Key::Extended(96)},
    KeyRow{"Ctrl+F4", Key::Extended(97)},
    KeyRow{"Ctrl+F5", Key::Extended(98)},
    KeyRow{"Ctrl+F6", Key::Extended(99)},
    KeyRow{"Ctrl+F7", Key::Extended(100)},
    KeyRow{"Ctrl+F8", Key::Extended(101)},
    KeyRow{"Ctrl+F9", Key::Extended(102)},
    KeyRow{"Ctrl+F10", Key::Extended(103)},
    KeyRow{"Ctrl+F11", Key::Extended(137)},
    KeyRow{"Ctrl+F12", Key::Extended(138)},
    KeyRow{"Alt+F1", Key::Extended(104)},
    KeyRow{"Alt+F2", Key::Extended(105)},
    KeyRow{"Alt+F3", Key::Extended(106)},
    KeyRow{"Alt+F4", Key::Extended(107)},
    KeyRow{"Alt+F5", Key::Extended(108)},
    KeyRow{"Alt+F6", Key::Extended(109)},
    KeyRow{"Alt+F7", Key::Extended(110)},
    KeyRow{"Alt+F8", Key::Extended(111)},
    KeyRow{"Alt+F9", Key::Extended(112)},
    KeyRow{"Alt+F10", Key::Extended(113)},
    KeyRow{"Alt+F11", Key::Extended(139)},
    KeyRow{"Alt+F12", Key::Extended(140)},
    // Alt with a letter or a digit: the scan code of the key's place on the keyboard.
    KeyRow{"Alt+Q", Key::Extended(16)},
    KeyRow{"Alt+W", Key::Extended(17)},
    KeyRow{"Alt+E", Key::Extended(18)},
    KeyRow{"Alt+R", Key::Extended(19)},
    KeyRow{"Alt+T", Key::Extended(20)},
    KeyRow{"Alt+Y", Key::Extended(21)},
    KeyRow{"Alt+U", Key::Extended(22)},
    KeyRow{"Alt+I", Key::Extended(23)},
    KeyRow{"Alt+O", Key::Extended(24)},
    KeyRow{"Alt+P", Key::Extended(25)},
    KeyRow{"Alt+A", Key::Extended(30)},
    KeyRow{"Alt+S", Key::Extended(31)},
    KeyRow{"Alt+D", Key::Extended(32)},
    KeyRow{"Alt+F", Key::Extended(33)},
    KeyRow{"Alt+G", Key::Extended(34)},
    KeyRow{"Alt+H", Key::Extended(35)},
    KeyRow{"Alt+J", Key::Extended(36)},
    KeyRow{"Alt+K", Key::Extended(37)},
    KeyRow{"Alt+L", Key::Extended(38)},
    KeyRow{"Alt+Z", Key::Extended(44)},
    KeyRow{"Alt+X", Key::Extended(45)},
    KeyRow{"Alt+C", Key::Extended(46)},
    KeyRow{"Alt+V", Key::Extended(47)},
    KeyRow{"Alt+B", Key::Extended(48)},
    KeyRow{"Alt+N", Key::Extended(49)},
    KeyRow{"Alt+M", Key::Extended(50)},
    KeyRow{"Alt+1", Key::Extended(120)},
    KeyRow{"Alt+2", Key::Extended(121)},
    KeyRow{"Alt+3", Key::Extended(122)},
    KeyRow{"Alt+4", Key::Extended(123)},
    KeyRow{"Alt+5", Key::Extended(124)},
    KeyRow{"Alt+6", Key::Extended(125)},
    KeyRow{"Alt+7", Key::Extended(126)},
    KeyRow{"Alt+8", Key::Extended(127)},
    KeyRow{"Alt+9", Key::Extended(128)},
    KeyRow{"Alt+0", Key::Extended(129)},
};

// The key of a row by its exact name; a name that is not in the table does not compile.
consteval Key KeyNamed(std::string_view name) {
  for (const KeyRow& row : kKeyTable) {
    if (row.name == name) return row.key;
  }
  throw "no key of that name";
}

namespace keys {
inline constexpr Key Enter = KeyNamed("Enter");
inline constexpr Key Esc = KeyNamed("Esc");
inline constexpr Key Backspace = KeyNamed("Bksp");
inline constexpr Key Tab = KeyNamed("Tab");
inline constexpr Key CtrlC = KeyNamed("Ctrl+C");
inline constexpr Key CtrlD = KeyNamed("Ctrl+D");
inline constexpr Key CtrlT = KeyNamed("Ctrl+T");
inline constexpr Key Home = KeyNamed("Home");
inline constexpr Key Up = KeyNamed("Up");
inline constexpr Key PgUp = KeyNamed("PgUp");
inline constexpr Key Left = KeyNamed("Left");
inline constexpr Key Right = KeyNamed("Right");
inline constexpr Key End = KeyNamed("End");
inline constexpr Key Down = KeyNamed("Down");
inline constexpr Key PgDn = KeyNamed("PgDn");
inline constexpr Key Ins = KeyNamed("Ins");
inline constexpr Key Del = KeyNamed("Del");
inline constexpr Key CtrlLeft = KeyNamed("Ctrl+Left");
inline constexpr Key CtrlRight = KeyNamed("Ctrl+Right");
inline constexpr Key CtrlEnd = KeyNamed("Ctrl+End");
inline constexpr Key CtrlPgDn = KeyNamed("Ctrl+PgDn");
inline constexpr Key CtrlHome = KeyNamed("Ctrl+Home");
inline constexpr Key CtrlPgUp = KeyNamed("Ctrl+PgUp");
inline constexpr Key F1 = KeyNamed("F1");
}  // namespace keys

// What a typed character outside code page 437 becomes: an extended key with a scan code that no
// PC key has, so every prompt and field of the program refuses it like any other unusable key.
inline constexpr Key kForeignKey = Key::Extended(0xFF);

// The row of a name, ignoring case ("ctrl+left" is "Ctrl+Left"); nullptr when there is none.
const KeyRow* FindKeyRow(std::string_view name);
// The first row of a key: its name; nullptr for a key the table does not name.
const KeyRow* FindKeyRow(Key key);

// The modifiers held with a key, as a terminal, a window or a browser reports them.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};
// The PC key for a plain key's name ("Left", "F5", "Q") with modifiers. The PC keyboard gives a
// combination its own code only for some keys: Alt wins over Ctrl and Ctrl over Shift, and a
// modifier the key has no form for is left out ("Shift+Left" is Left). nullopt when the table
// knows neither the combination nor the plain key (a plain letter is a character, not a row).
std::optional<Key> KeyWithModifiers(std::string_view plain, KeyModifiers modifiers);

// The brace names of the key script ("Enter", "Ctrl+Left", "F5", "Ctrl+D" ...), case-insensitive.
std::optional<Key> KeyFromName(std::string_view name);
// A readable name for a key: "a", "{Enter}", "{Ext 200}".
std::string KeyName(Key key);
// The names the help lists, each in braces, a range as "{F1}..{F10}", in the table's order.
std::vector<std::string> ListedKeyNames();

}  // namespace drelk::pc
