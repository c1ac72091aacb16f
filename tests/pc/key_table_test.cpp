#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "hosts/headless/key_script.h"
#include "pc/key.h"

namespace drelk::pc {
namespace {

std::string Lower(std::string_view text) {
  std::string out;
  for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

TEST(KeyTable, NamesAreUniqueIgnoringCase) {
  std::set<std::string> seen;
  for (const KeyRow& row : kKeyTable) EXPECT_TRUE(seen.insert(Lower(row.name)).second) << row.name;
}

// The hosts build a combination's name from a modifier and the plain key's name, so a row with a
// modifier must name a plain key the table has, or a character.
TEST(KeyTable, AModifiedKeyNamesItsPlainKey) {
  for (const KeyRow& row : kKeyTable) {
    const std::string_view name = row.name;
    const auto plus = name.find('+');
    if (plus == std::string_view::npos) continue;
    const std::string_view modifier = name.substr(0, plus);
    const std::string_view plain = name.substr(plus + 1);
    EXPECT_TRUE(modifier == "Shift" || modifier == "Ctrl" || modifier == "Alt") << name;
    const bool character = plain.size() == 1 && std::isgraph(static_cast<unsigned char>(plain[0]));
    EXPECT_TRUE(character || FindKeyRow(plain) != nullptr) << name;
  }
}

// Every key the table names reads back from its name, in a script as in any case, and the name a
// key is shown with reads back to the key; so do the keys the table does not name.
TEST(KeyTable, NamesAndKeysReadBack) {
  for (const KeyRow& row : kKeyTable) {
    EXPECT_EQ(KeyFromName(Lower(row.name)), row.key) << row.name;
    const auto steps = ParseKeyScript("{" + std::string(row.name) + "}" + KeyName(row.key));
    ASSERT_EQ(steps.size(), 2u) << row.name;
    EXPECT_EQ(steps[0].key, row.key) << row.name;
    EXPECT_EQ(steps[1].key, row.key) << KeyName(row.key);
  }
  for (Key key : {Key::Extended(200), Key::Char(200), Key::Char('a'), Key::Char(127), kForeignKey}) {
    const auto steps = ParseKeyScript(KeyName(key));
    ASSERT_EQ(steps.size(), 1u) << KeyName(key);
    EXPECT_EQ(steps[0].key, key) << KeyName(key);
  }
}

// Alt with a letter gives the scan code of the letter's place: the keyboard's rows start at 16,
// 30 and 44; the digits row gives 120 for Alt+1 up to 129 for Alt+0.
TEST(KeyTable, AltKeysFollowTheKeyboardRows) {
  const struct {
    std::string_view keys;
    int firstScan;
  } rows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}, {"1234567890", 120}};
  for (const auto& keyboardRow : rows) {
    for (std::size_t i = 0; i < keyboardRow.keys.size(); ++i) {
      const std::string name = std::string("Alt+") + keyboardRow.keys[i];
      EXPECT_EQ(KeyFromName(name),
                Key::Extended(static_cast<std::uint8_t>(keyboardRow.firstScan + static_cast<int>(i))))
          << name;
    }
  }
}

TEST(KeyTable, KeyWithModifiersTakesThePcsStrongestForm) {
  const struct {
    std::string_view plain;
    KeyModifiers modifiers;
    std::optional<Key> key;
  } cases[] = {
      {"Left", {}, keys::Left},
      {"Left", {.ctrl = true}, keys::CtrlLeft},
      {"left", {.shift = true}, keys::Left},  // no Shift form: the plain key
      {"Left", {.ctrl = true, .alt = true}, keys::CtrlLeft},
      {"F1", {.shift = true, .ctrl = true, .alt = true}, KeyNamed("Alt+F1")},
      {"F11", {.shift = true}, Key::Extended(135)},
      {"F12", {.ctrl = true, .alt = false}, Key::Extended(138)},
      {"Q", {.alt = true}, Key::Extended(16)},
      {"q", {.alt = true}, Key::Extended(16)},
      {"Q", {.ctrl = true}, Key::Char(17)},
      {"Q", {}, std::nullopt},  // a plain letter is a character, not a row
      {"Nope", {.ctrl = true}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyWithModifiers(c.plain, c.modifiers), c.key) << c.plain;
}

}  // namespace
}  // namespace drelk::pc
