/*
 * Turns key script text into steps. ReadScriptStep does the parsing: it eats the front of the
 * view, adds up waits and returns at the first key or click. ParseKeyScript and CheckKeyScript
 * just call it until it reports the end, so a script that passes the check can later be read step
 * by step without a throw.
 */
#include "hosts/headless/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "pc/cp437.h"
#include "pc/video_memory.h"

namespace drelk::pc {
namespace {

// Ignores case. The words passed in end with a blank, so "Waiting" is not taken for a wait. The
// casts are needed because tolower is undefined for negative char values.
bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(word[i])))
      return false;
  }
  return true;
}

std::string Printable(std::string_view text);

// The whole text must be one number within low and high. Leading blanks are skipped but trailing
// ones are not: " 12" is read, while "12 ", an empty text or a number too large for int is
// refused.
int ParseNumber(std::string_view text, std::string_view what, int low, int high) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    throw KeyScriptError("key script: bad number in {" + Printable(what) + "}");
  return value;
}

// The text as it may stand in a message: a NUL or another control character is written as U+00XX,
// so that the message is neither cut short nor garbled.
std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      // Byte 0x1F gives "U+001F": the high four bits pick the 1, the low four the F.
      out += "U+00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// "Click ROW COL", "WheelUp ROW COL", "WheelDown ROW COL": a cell of the screen.
Click ParseClick(std::string_view name, Button button) {
  // The caller matched a word ending in a blank, so find succeeds here. For "Click 5 10" the
  // numbers are "5 10", split at their first blank into row 5 and column 10.
  std::string_view numbers = name.substr(name.find(' '));
  while (!numbers.empty() && numbers.front() == ' ') numbers.remove_prefix(1);
  const auto blank = numbers.find(' ');
  if (blank == std::string_view::npos)
    throw KeyScriptError("key script: a click needs a row and a column: {" + Printable(name) + "}");
  return Click{ParseNumber(numbers.substr(0, blank), name, 1, kRows),
               ParseNumber(numbers.substr(blank + 1), name, 1, kColumns), button};
}

}  // namespace

std::optional<ScriptStep> ReadScriptStep(std::string_view& script) {
  int pendingWait = 0;
  // Captures by reference, so each step gets the waits summed up to the moment it is made.
  auto step = [&](Key key) { return ScriptStep{key, pendingWait, true, std::nullopt}; };
  while (!script.empty()) {
    if (script.front() == '{') {
      const auto close = script.find('}');
      if (close == std::string_view::npos) throw KeyScriptError("key script: '{' without '}'");
      const std::string_view name = script.substr(1, close - 1);
      script.remove_prefix(close + 1);
      if (StartsWithWord(name, "Wait ")) {
        // Waits add up (far past any run's time limit, the sum is held at the largest wait).
        pendingWait = std::min(pendingWait + ParseNumber(name.substr(5), name, 0, kMaxWaitTicks), kMaxWaitTicks);
      } else if (StartsWithWord(name, "Code ")) {
        return step(Key::Char(static_cast<std::uint8_t>(ParseNumber(name.substr(5), name, 1, 255))));
      } else if (StartsWithWord(name, "Click ") || StartsWithWord(name, "WheelUp ") ||
                 StartsWithWord(name, "WheelDown ")) {
        // hasKey stays true although the key is empty, so waitInput does not end the run here; it
        // looks at click before key.
        ScriptStep click = step(Key{});
        const Button button = StartsWithWord(name, "Click ")     ? Button::Left
                              : StartsWithWord(name, "WheelUp ") ? Button::WheelUp
                                                                 : Button::WheelDown;
        click.click = ParseClick(name, button);
        return click;
      } else if (StartsWithWord(name, "Ext ")) {
        return step(Key::Extended(static_cast<std::uint8_t>(ParseNumber(name.substr(4), name, 1, 255))));
      } else if (auto key = KeyFromName(name)) {
        return step(*key);
      } else {
        throw KeyScriptError("key script: unknown key {" + Printable(name) + "}");
      }
      continue;
    }
    auto cp = DecodeUtf8(script);
    if (!cp) throw KeyScriptError("key script: broken UTF-8");
    if (*cp == '\n') return step(keys::Enter);
    auto code = UnicodeToCp437(*cp);
    // Code 0 is refused here just as {Code 0} is above.
    if (!code || *code == 0) {
      std::string glyph;
      AppendUtf8(glyph, *cp);
      throw KeyScriptError("key script: " + Printable(glyph) + " is not in code page 437");
    }
    return step(Key::Char(*code));
  }
  // "a{Wait 3}" gives the key, then this step without one; the call after that finds nothing left
  // and returns nullopt. A trailing {Wait 0} makes no step.
  if (pendingWait > 0) return ScriptStep{Key{}, pendingWait, false, std::nullopt};
  return std::nullopt;
}

std::vector<ScriptStep> ParseKeyScript(std::string_view script) {
  std::vector<ScriptStep> steps;
  while (auto step = ReadScriptStep(script)) steps.push_back(*step);
  return steps;
}

void CheckKeyScript(std::string_view script) {
  while (ReadScriptStep(script)) {
  }
}

}  // namespace drelk::pc
