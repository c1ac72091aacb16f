/*
 * Turns a browser's keydown into a PC key in two steps. Keys that the browser reports by name are
 * looked up in a table and combined with their modifier; whatever else decodes as exactly one
 * character goes to CharacterKey. Both build names such as "Ctrl+Left" and let KeyFromName decide
 * whether the key exists.
 */
#include "pc/web/browser_keys.h"

#include <array>
#include <string>

#include "pc/cp437.h"

namespace drelk::pc {
namespace {

struct BrowserName {
  std::string_view browser;  // KeyboardEvent.key
  std::string_view script;   // the key's name in the key table
};

constexpr std::array kNamedKeys{
    BrowserName{"ArrowLeft", "Left"}, BrowserName{"ArrowRight", "Right"},
    BrowserName{"ArrowUp", "Up"},     BrowserName{"ArrowDown", "Down"},
    BrowserName{"Home", "Home"},      BrowserName{"End", "End"},
    BrowserName{"Insert", "Ins"},     BrowserName{"Delete", "Del"},
    BrowserName{"PageUp", "PgUp"},    BrowserName{"PageDown", "PgDn"},
    BrowserName{"Enter", "Enter"},    BrowserName{"Escape", "Esc"},
    BrowserName{"Backspace", "Bksp"}, BrowserName{"Tab", "Tab"},
    BrowserName{"F1", "F1"},          BrowserName{"F2", "F2"},
    BrowserName{"F3", "F3"},          BrowserName{"F4", "F4"},
    BrowserName{"F5", "F5"},          BrowserName{"F6", "F6"},
    BrowserName{"F7", "F7"},          BrowserName{"F8", "F8"},
    BrowserName{"F9", "F9"},          BrowserName{"F10", "F10"},
};

std::optional<std::string_view> ScriptName(std::string_view browserKey) {
  for (const auto& named : kNamedKeys)
    if (named.browser == browserKey) return named.script;
  return std::nullopt;
}

std::optional<Key> Named(std::string_view prefix, std::string_view name) {
  return KeyFromName(std::string(prefix) + std::string(name));
}

// "KeyA".."KeyZ" -> 'A'..'Z', "Digit0".."Digit9" -> '0'..'9' (the physical key, whatever the layout).
std::optional<char> PhysicalLetterOrDigit(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') return code[3];
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') return code[5];
  return std::nullopt;
}

// Ctrl wins over Shift, so Ctrl+Shift+ArrowLeft becomes "Ctrl+Left". Only Shift falls back on the
// plain key when the combination has no name.
std::optional<Key> NamedKey(const BrowserKeyEvent& event, std::string_view name) {
  if (event.ctrl && event.alt) return std::nullopt;
  if (event.ctrl) return Named("Ctrl+", name);
  if (event.alt) return Named("Alt+", name);
  if (event.shift)
    if (auto shifted = Named("Shift+", name)) return shifted;
  return KeyFromName(name);
}

std::optional<Key> CharacterKey(const BrowserKeyEvent& event, char32_t typed) {
  // Ctrl+Alt with a character is AltGr on many layouts: the character counts.
  const bool altGr = event.ctrl && event.alt;
  if (event.ctrl && !altGr) {
    const auto physical = PhysicalLetterOrDigit(event.code);
    // Digits sort below 'A' ('1' is 0x31, 'A' is 0x41), so this refuses Ctrl with a digit, while
    // Alt below accepts one.
    if (event.shift || !physical || *physical < 'A') return std::nullopt;
    return Named("Ctrl+", std::string_view(&*physical, 1));
  }
  if (event.alt && !altGr) {
    const auto physical = PhysicalLetterOrDigit(event.code);
    if (!physical) return std::nullopt;
    return Named("Alt+", std::string_view(&*physical, 1));
  }
  // Control characters and DEL are not typed text.
  if (typed < 0x20 || typed == 0x7F) return std::nullopt;
  if (const auto code = UnicodeToCp437(typed)) return Key::Char(*code);
  return std::nullopt;
}

}  // namespace

std::optional<Key> PcKeyFromBrowser(const BrowserKeyEvent& event) {
  if (event.meta) return std::nullopt;
  // Must come before the table, which would turn this into "Ctrl+Del".
  if (event.ctrl && !event.alt && event.key == "Delete") return keys::CtrlT;
  if (const auto name = ScriptName(event.key)) return NamedKey(event, *name);
  std::string_view rest = event.key;
  // DecodeUtf8 takes one character off the front of rest. "é" leaves nothing although it is two
  // bytes; "Shift" leaves "hift" and is refused.
  const auto typed = DecodeUtf8(rest);
  if (!typed || !rest.empty()) return std::nullopt;  // "Shift", "Dead", "Unidentified", ...
  return CharacterKey(event, *typed);
}

}  // namespace drelk::pc
