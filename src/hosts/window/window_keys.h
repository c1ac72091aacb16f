#pragma once
// Typed text in the window as the PC's keys: characters of code page 437. (The SDL module names
// the other keys as key scripts do; KeyWithModifiers maps them.)
#include <string_view>
#include <vector>

#include "pc/key.h"

namespace drelk::pc {

// The keys of typed text: one per character, kForeignKey for those the code page lacks.
std::vector<Key> KeysFromText(std::string_view utf8);

}  // namespace drelk::pc
