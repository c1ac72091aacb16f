/*
 * Turns the text of a key script into steps, each a key and the ticks to wait before it. Braces
 * hold a wait, a numeric code or a key name; other characters are decoded from UTF-8 and typed in
 * code page 437. Malformed text throws KeyScriptError, so a partial list is not returned.
 */
#include "pc/headless/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "pc/cp437.h"

namespace drelk::pc {
namespace {

bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // casts.
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(word[i])))
      return false;
  }
  return true;
}

int ParseNumber(std::string_view text, std::string_view what, int low, int high) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int value = 0;
  // The number must reach the end of the text: "5x", "5 " and an empty text are all refused, as is
  // a value too large for int.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    throw KeyScriptError("key script: bad number in {" + std::string(what) + "}");
  return value;
}

}  // namespace

std::vector<ScriptStep> ParseKeyScript(std::string_view script) {
  std::vector<ScriptStep> steps;
  int pendingWait = 0;
  // The next key uses up the gathered wait: "{Wait 5}{Wait 3}ab" gives a with 8 ticks before it
  // and b with 0.
  auto push = [&](Key key) {
    steps.push_back(ScriptStep{key, pendingWait, true});
    pendingWait = 0;
  };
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
        push(Key::Char(static_cast<std::uint8_t>(ParseNumber(name.substr(5), name, 1, 255))));
      } else if (StartsWithWord(name, "Ext ")) {
        push(Key::Extended(static_cast<std::uint8_t>(ParseNumber(name.substr(4), name, 1, 255))));
      } else if (auto key = KeyFromName(name)) {
        push(*key);
      } else {
        throw KeyScriptError("key script: unknown key {" + std::string(name) + "}");
      }
      continue;
    }
    auto cp = DecodeUtf8(script);
    if (!cp) throw KeyScriptError("key script: broken UTF-8");
    if (*cp == '\n') {
      push(keys::Enter);
      continue;
    }
    auto code = UnicodeToCp437(*cp);
    // Code 0 would make the key an extended one, so it cannot be typed as a character.
    if (!code || *code == 0) {
      std::string glyph;
      AppendUtf8(glyph, *cp);
      throw KeyScriptError("key script: " + glyph + " is not in code page 437");
    }
    push(Key::Char(*code));
  }
  // A wait with no key after it is kept as a step without a key.
  if (pendingWait > 0) steps.push_back(ScriptStep{Key{}, pendingWait, false});
  return steps;
}

}  // namespace drelk::pc
