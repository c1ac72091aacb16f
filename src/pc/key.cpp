/*
 * Translates between keys and their names by linear search of kKeyTable, so the order of its rows
 * decides the results. Lookups by name ignore case, and a lookup by key gives the first matching
 * row. The other functions build on these searches or walk the table themselves.
 */
#include "pc/key.h"

#include <cctype>
#include <string>

namespace drelk::pc {
namespace {

// The casts matter because tolower is undefined for negative char values, which bytes above 127
// can be.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string InBraces(std::string_view name) { return "{" + std::string(name) + "}"; }

}  // namespace

const KeyRow* FindKeyRow(std::string_view name) {
  for (const KeyRow& row : kKeyTable) {
    if (EqualsIgnoringCase(row.name, name)) return &row;
  }
  return nullptr;
}

// Code 8 gives "Bksp", since that row stands before "Backspace" and "Ctrl+H".
const KeyRow* FindKeyRow(Key key) {
  for (const KeyRow& row : kKeyTable) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

// Tries one prefix at a time, never two together: Ctrl+Shift+F5 finds "Ctrl+F5", and
// Alt+Ctrl+Left, with no "Alt+Left" row, falls through to "Ctrl+Left". The last form is always
// tried and is the plain name.
std::optional<Key> KeyWithModifiers(std::string_view plain, KeyModifiers modifiers) {
  const std::pair<bool, std::string_view> forms[] = {
      {modifiers.alt, "Alt+"}, {modifiers.ctrl, "Ctrl+"}, {modifiers.shift, "Shift+"}, {true, ""}};
  for (const auto& [held, prefix] : forms) {
    if (!held) continue;
    if (const KeyRow* row = FindKeyRow(std::string(prefix) + std::string(plain))) return row->key;
  }
  return std::nullopt;
}

std::optional<Key> KeyFromName(std::string_view name) {
  if (const KeyRow* row = FindKeyRow(name)) return row->key;
  return std::nullopt;
}

// The table comes first, so a blank or a brace gets its name instead of appearing as itself.
std::string KeyName(Key key) {
  if (const KeyRow* row = FindKeyRow(key)) return InBraces(row->name);
  if (key.extended()) return "{Ext " + std::to_string(key.scan) + "}";
  if (key.code >= 32 && key.code < 127) return std::string(1, static_cast<char>(key.code));
  return "{Code " + std::to_string(key.code) + "}";
}

std::vector<std::string> ListedKeyNames() {
  std::vector<std::string> names;
  bool inRange = false;  // the last name is the end of a range so far
  for (const KeyRow& row : kKeyTable) {
    if (row.listed == Listed::Range && inRange) {
      // The last "{" starts the range's end, so "{F1}..{F1}" becomes "{F1}..{F2}" and finally
      // "{F1}..{F12}".
      names.back().replace(names.back().rfind("{"), std::string::npos, InBraces(row.name));
      continue;
    }
    inRange = false;
    if (row.listed == Listed::No) continue;
    names.push_back(InBraces(row.name));
    if (row.listed == Listed::Range) {
      names.back() += ".." + InBraces(row.name);
      inRange = true;
    }
  }
  return names;
}

}  // namespace drelk::pc
