/*
 * Turns one browser keydown into at most one PC key, keeping nothing between calls. Meta
 * combinations are refused first, then named keys are looked up by event.key, and what is left
 * must be a single typed character. For that character, Ctrl or Alt alone selects by physical key,
 * and otherwise the layout's character counts.
 */
#include "hosts/web/browser_keys.h"

#include <array>

#include "pc/cp437.h"

namespace drelk::pc {
namespace {

struct BrowserName {
  std::string_view browser;  // KeyboardEvent.key
  std::string_view table;    // the plain key's name in the key table
};

// A name missing here, such as "F11", is later decoded as text and refused.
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

std::optional<std::string_view> TableName(std::string_view browserKey) {
  for (const auto& named : kNamedKeys)
    if (named.browser == browserKey) return named.table;
  return std::nullopt;
}

// "KeyA".."KeyZ" -> "A".."Z", "Digit0".."Digit9" -> "0".."9": the key's place on the keyboard,
// whatever the layout types there.
std::optional<std::string_view> PhysicalLetterOrDigit(std::string_view code) {
  // The size test comes first so that code[3] exists; the result is a view into the event's own
  // string.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') return code.substr(3);
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') return code.substr(5);
  return std::nullopt;
}

std::optional<Key> CharacterKey(const BrowserKeyEvent& event, char32_t typed) {
  // Ctrl+Alt with a character is AltGr on many layouts: the character counts.
  const bool altGr = event.ctrl && event.alt;
  if ((event.ctrl || event.alt) && !altGr) {
    // Ctrl+Shift with a letter is the browser's (its tools, its tabs).
    const auto physical = PhysicalLetterOrDigit(event.code);
    // Shift is refused only together with Ctrl; Alt+Shift+A passes as Alt+A, the shift being
    // dropped below.
    if (!physical || (event.ctrl && event.shift)) return std::nullopt;
    return KeyWithModifiers(*physical, {.ctrl = event.ctrl, .alt = event.alt});
  }
  if (typed < 0x20 || typed == 0x7F) return std::nullopt;
  if (const auto code = UnicodeToCp437(typed)) return Key::Char(*code);
  // Still a key, not nullopt, so WebHost::keyDown queues it.
  return kForeignKey;
}

}  // namespace

std::optional<Key> PcKeyFromBrowser(const BrowserKeyEvent& event) {
  if (event.meta) return std::nullopt;
  // Must precede the table lookup, which would match "Delete" as Del with Ctrl.
  if (event.ctrl && !event.alt && !event.shift && event.key == "Delete") return keys::CtrlT;
  if (const auto name = TableName(event.key))
    return KeyWithModifiers(*name, {.shift = event.shift, .ctrl = event.ctrl, .alt = event.alt});
  std::string_view rest = event.key;
  const auto typed = DecodeUtf8(rest);
  // Decoding takes one character off rest: "a" leaves nothing, while "Shift" leaves "hift" and is
  // refused.
  if (!typed || !rest.empty()) return std::nullopt;  // "Shift", "Dead", "Unidentified", ...
  return CharacterKey(event, *typed);
}

}  // namespace drelk::pc
