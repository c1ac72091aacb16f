#pragma once
// Screen cases: a key script and the screen it must leave, written as text a reader takes in at a
// glance. One file per case:
//
//   # what the case shows (comment lines start with '#')
//   keys 31{Enter}2{Enter}12{Enter}   the key script from the main menu (the rest of the line)
//   palette r 0C                      an attribute key: the letter used in attribute lines
//   01|...80 glyphs...|               a checked row: its text between the bars
//     :  rrrr                         under a row: the attribute of each cell by its key,
//                                     a blank where the attribute is not checked
//   02~                               a row that is not checked
//
// The 25 rows come in order after the header lines; a file without rows is filled in by the
// writing mode of the case runner.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/video_memory.h"

namespace drelk::testing {

class CaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CaseRow {
  bool checked = true;
  std::vector<std::string> glyphs;        // 80 UTF-8 glyphs when checked
  std::optional<std::string> attributes;  // palette keys, one a column; blank: not checked
};

struct ScreenCase {
  std::vector<std::string> comments;  // without their '#'
  std::string keys;
  std::map<char, int> palette;
  std::vector<CaseRow> rows;  // none or 25
};

// Reads a case; throws CaseError naming the line that is wrong.
ScreenCase ParseScreenCase(std::string_view text);
// Writes a case back in the same form.
std::string FormatScreenCase(const ScreenCase& screenCase);

// Every difference between the case's checked rows and attributes and the screen, one block per
// row with a caret under each differing column; empty when they agree.
std::string CompareScreen(const ScreenCase& screenCase, const pc::VideoMemory& video);

// The case with its rows taken from the screen: checked rows and attribute lines stay where they
// were (all 25 rows checked when it had none), new attributes get palette keys of their own.
ScreenCase WithScreen(ScreenCase screenCase, const pc::VideoMemory& video);

}  // namespace drelk::testing
