/*
 * Handles the prompt that offers a repeat, the last menu, the main menu or the exit, and maps a
 * last-menu code to its place. NavigationPrompt draws the line, sets up the click targets and then
 * waits for a key. Drawing and clicking read the same word table, so what is seen and what can be
 * clicked stay together.
 */
#include "shell/screens.h"

#include <string>
#include <vector>

#include "screen/tunes.h"
#include "screen/video.h"
#include "screen/window.h"

namespace drelk::shell {

namespace {

struct LastMenuRow {
  circuits::LastMenu code;
  Place menu;
};
// The navigation prompt's four words: the column of each letter (between the brackets a column
// to its left and right) and the last column of its word.
constexpr struct {
  int column;
  char letter;
  int lastColumn;
} kNavigationWords[] = {{21, 'R', 27}, {31, 'L', 40}, {44, 'M', 53}, {57, 'E', 61}};
// The blanks between the brackets are filled by the letters of kNavigationWords. With the line
// starting at column 20, the first blank falls on column 21, where R goes; a change to this text
// or its column means new columns in that table.
constexpr std::string_view kNavigationLine = "[ ]epeat  [ ]ast menu  [ ]ain menu  [ ]xit";
constexpr int kNavigationColumn = 20;
constexpr screen::Colours kNavigationWordColours{6, 0};
constexpr screen::Colours kNavigationLetterColours{14, 0};

}  // namespace

std::vector<pc::ClickTarget> NavigationTargets(circuits::PromptRow row) {
  std::vector<pc::ClickTarget> targets;
  for (const auto& word : kNavigationWords) {
    // The target starts one column before the letter, on the left bracket: R covers columns 20 to
    // 27, and the two blanks after it belong to no word.
    targets.push_back(pc::ClickTarget::Row(static_cast<int>(row), word.column - 1, word.lastColumn,
                                           pc::Key::Char(static_cast<std::uint8_t>(word.letter))));
  }
  return targets;
}

namespace {

constexpr LastMenuRow kLastMenus[] = {
    {circuits::LastMenu::TimeConstants, Place::TimeConstantsMenu},
    {circuits::LastMenu::Network, Place::NetworkMenu},
    {circuits::LastMenu::Dc, Place::DcMenu},
    {circuits::LastMenu::Complex, Place::ComplexMenu},
    {circuits::LastMenu::Ac, Place::AcMenu},
    {circuits::LastMenu::WyeDeltaWye, Place::WyeDeltaWyeMenu},
};

}  // namespace

std::optional<Place> MenuOfLastMenu(circuits::LastMenu code) {
  for (const LastMenuRow& row : kLastMenus) {
    if (row.code == code) return row.menu;
  }
  return std::nullopt;
}

// The value of the prompt row is itself the screen row. On both paths the line goes first and the
// letters over it, since the line's blanks would otherwise wipe them out.
void DrawNavigationPrompt(pc::Machine& machine, circuits::PromptRow row) {
  const int line = static_cast<int>(row);
  if (row == circuits::PromptRow::Video) {
    screen::PrintAt(machine, {line, kNavigationColumn}, screen::Attribute(kNavigationWordColours), kNavigationLine);
    for (const auto& w : kNavigationWords) {
      screen::PrintAt(machine, {line, w.column}, screen::Attribute(kNavigationLetterColours), std::string(1, w.letter));
    }
  } else {
    screen::ColorPrint(machine, {line, kNavigationColumn}, kNavigationWordColours, kNavigationLine);
    for (const auto& w : kNavigationWords)
      screen::ColorPrint(machine, {line, w.column}, kNavigationLetterColours, std::string(1, w.letter));
  }
}

char NavigationLetter(pc::Key key) {
  char c = static_cast<char>(key.code);
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // An extended key is refused even if its code equals that of a letter.
  if (!key.extended() && (c == 'R' || c == 'L' || c == 'M' || c == 'E')) return c;
  return 0;
}

char WaitNavigationKey(pc::Machine& machine) {
  for (;;) {
    // The 0 for any other key counts as false, so the loop ends only on one of the four letters.
    if (const char c = NavigationLetter(machine.waitKey())) return c;
    screen::PlayChime(machine);
  }
}

char NavigationPrompt(pc::Machine& machine, circuits::PromptRow row) {
  DrawNavigationPrompt(machine, row);
  // The scope is a named local so that it lasts until the wait returns; an unnamed one would end
  // before the wait began.
  const pc::ClickScope clicks(machine, NavigationTargets(row));
  return WaitNavigationKey(machine);
}

}  // namespace drelk::shell
