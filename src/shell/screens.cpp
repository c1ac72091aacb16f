#include "shell/screens.h"

#include <cassert>
#include <string>
#include <utility>
#include <vector>

#include "screen/tunes.h"
#include "screen/video.h"
#include "screen/window.h"
#include "shell/app.h"
#include "shell/libraries.h"
#include "shell/sequences.h"
#include "shell/working_screen.h"

namespace drelk::shell {

using circuits::Entry;

namespace {

Route To(Place place) { return Route{place}; }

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
constexpr std::string_view kNavigationLine = "[ ]epeat  [ ]ast menu  [ ]ain menu  [ ]xit";
constexpr int kNavigationColumn = 20;
constexpr screen::Colours kNavigationWordColours{6, 0};
constexpr screen::Colours kNavigationLetterColours{14, 0};

// A click on a word of the navigation prompt or on its bracket types its letter.
std::vector<pc::ClickTarget> NavigationTargets(circuits::PromptRow row) {
  std::vector<pc::ClickTarget> targets;
  for (const auto& word : kNavigationWords) {
    targets.push_back(pc::ClickTarget::Row(static_cast<int>(row), word.column - 1, word.lastColumn,
                                           pc::Key::Char(static_cast<std::uint8_t>(word.letter))));
  }
  return targets;
}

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

App::App(pc::Machine& machine, screen::ScreenLibraries libraries, std::string commandTail)
    : machine_(machine), libraries_(std::move(libraries)), commandTail_(std::move(commandTail)) {}

void App::Run(Route route) {
  while (route.place != Place::End) route = Step(route);
}

Route App::Step(const Route& route) {
  switch (route.place) {
    case Place::MainMenuStep:
      return RunMenu(*FindMenu(Place::MainMenu), false);
    case Place::Calculator:
      return CalculatorStep(route.calculator, route.entry);
    case Place::NavigationPrompt:
      return Navigate();
    case Place::Farewell:
      Farewell(machine_, libraries_, HasQuickSwitch(commandTail_));
      return To(Place::End);
    case Place::End:
      return To(Place::End);
    default:
      if (const MenuRow* menu = FindMenu(route.place)) return RunMenu(*menu, true);
      return To(Place::End);
  }
}

void App::Paint(screen::ImageRef image) { screen::ShowScreenImage(machine_, libraries_, image); }

Route App::RunMenu(const MenuRow& menu, bool paint) {
  if (paint) {
    if (menu.start == MenuStart::GreyThenPaint) machine_.console().setColors(7, 0);
    Paint(menu.image);
    if (menu.start == MenuStart::PaintThenClearAcQuantities) circuits::ClearAcMenuQuantities(states_.ac);
  }
  const int choice = screen::MenuSelect(machine_, MenuBoxOf(menu));
  assert(choice >= 1 && static_cast<std::size_t>(choice) <= menu.items.size());  // MenuSelect's line
  const MenuItem& item = menu.items[static_cast<std::size_t>(choice - 1)];
  if (item.start == ItemStart::Grey) machine_.console().setColors(7, 0);
  if (item.start == ItemStart::ClearScreen) machine_.console().clearScreen();
  return item.leadsTo;
}

Route App::CalculatorStep(circuits::RepeatCode calculator, Entry entry) {
  circuits::CalcContext context{machine_, libraries_, codes_};
  RunCalculator(calculator, context, states_, entry);
  return To(Place::NavigationPrompt);
}

Route App::Navigate() {
  DrawNavigationPrompt(machine_, codes_.promptRow);
  WorkingHint hint(machine_, static_cast<int>(codes_.promptRow));
  std::vector<pc::ClickTarget> targets = NavigationTargets(codes_.promptRow);
  if (hint.shown()) targets.push_back(hint.target());
  const pc::ClickScope clicks(machine_, std::move(targets));
  for (;;) {
    const pc::Key key = machine_.waitKey();
    if (key == kWorkingKey) {
      if (auto working = WorkingOf(codes_.repeatCode, states_)) {
        ShowWorking(machine_, *working);
        continue;
      }
    }
    switch (NavigationLetter(key)) {
      case 'R':
        if (HasCalculator(codes_.repeatCode)) {
          hint.Erase();
          return Route{Place::Calculator, codes_.repeatCode, Entry::Repeat};
        }
        break;
      case 'L':
        if (auto menu = MenuOfLastMenu(codes_.lastMenu)) return To(*menu);
        break;
      case 'M':
        return To(Place::MainMenu);
      case 'E':
        machine_.console().clearScreen();
        return To(Place::End);
      default:
        break;
    }
    // Every calculator sets both codes before it hands over; should one not have, the letter
    // cannot act and is answered like any other refused key.
    screen::PlayChime(machine_);
  }
}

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
  if (!key.extended() && (c == 'R' || c == 'L' || c == 'M' || c == 'E')) return c;
  return 0;
}

char WaitNavigationKey(pc::Machine& machine) {
  for (;;) {
    if (const char c = NavigationLetter(machine.waitKey())) return c;
    screen::PlayChime(machine);
  }
}

char NavigationPrompt(pc::Machine& machine, circuits::PromptRow row) {
  DrawNavigationPrompt(machine, row);
  const pc::ClickScope clicks(machine, NavigationTargets(row));
  return WaitNavigationKey(machine);
}

}  // namespace drelk::shell
