#include "shell/screens.h"

#include <utility>

#include "screen/tunes.h"
#include "screen/video.h"
#include "screen/window.h"
#include "shell/libraries.h"
#include "shell/sequences.h"

namespace drelk::shell {

using circuits::Entry;

namespace {

Route To(Screen screen) { return Route{screen}; }

struct LastMenuRow {
  circuits::LastMenu code;
  Screen menu;
};
constexpr LastMenuRow kLastMenus[] = {
    {circuits::LastMenu::TimeConstants, Screen::TimeConstantsMenu},
    {circuits::LastMenu::Network, Screen::NetworkMenu},
    {circuits::LastMenu::Dc, Screen::DcMenu},
    {circuits::LastMenu::Complex, Screen::ComplexMenu},
    {circuits::LastMenu::Ac, Screen::AcMenu},
    {circuits::LastMenu::WyeDeltaWye, Screen::WyeDeltaWyeMenu},
};

}  // namespace

std::optional<Screen> MenuOfLastMenu(circuits::LastMenu code) {
  for (const LastMenuRow& row : kLastMenus) {
    if (row.code == code) return row.menu;
  }
  return std::nullopt;
}

App::App(pc::Machine& machine, screen::ScreenLibraries libraries, std::string commandTail)
    : machine_(machine), libraries_(std::move(libraries)), commandTail_(std::move(commandTail)) {}

void App::Run(Route route) {
  while (route.screen != Screen::End) route = Step(route);
}

Route App::Step(const Route& route) {
  switch (route.screen) {
    case Screen::MainMenuStep:
      return RunMenu(*FindMenu(Screen::MainMenu), false);
    case Screen::Calculator:
      return RunCalculator(route.calculator, route.entry);
    case Screen::NavigationPrompt:
      return Navigate();
    case Screen::Farewell:
      Farewell(machine_, libraries_, HasQuickSwitch(commandTail_));
      return To(Screen::End);
    case Screen::End:
      return To(Screen::End);
    default:
      if (const MenuRow* menu = FindMenu(route.screen)) return RunMenu(*menu, true);
      return To(Screen::End);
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
  const MenuItem& item = menu.items[static_cast<std::size_t>(choice - 1)];
  if (item.start == ItemStart::Grey) machine_.console().setColors(7, 0);
  if (item.start == ItemStart::ClearScreen) machine_.console().clearScreen();
  return item.leadsTo;
}

Route App::RunCalculator(circuits::RepeatCode calculator, Entry entry) {
  circuits::CalcContext context{machine_, libraries_, codes_};
  shell::RunCalculator(calculator, context, states_, entry);
  return To(Screen::NavigationPrompt);
}

Route App::Navigate() {
  DrawNavigationPrompt(machine_, codes_.promptRow);
  for (;;) {
    switch (WaitNavigationKey(machine_)) {
      case 'R':
        if (auto calculator = CalculatorOfRepeatCode(codes_.repeatCode)) {
          return Route{Screen::Calculator, *calculator, Entry::Repeat};
        }
        break;
      case 'L':
        if (auto menu = MenuOfLastMenu(codes_.lastMenu)) return To(*menu);
        break;
      case 'M':
        return To(Screen::MainMenu);
      default:
        machine_.console().clearScreen();
        return To(Screen::End);
    }
    // Every calculator sets both codes before it hands over; should one not have, the letter
    // cannot act and is answered like any other refused key.
    screen::PlayChime(machine_);
  }
}

void DrawNavigationPrompt(pc::Machine& machine, circuits::PromptRow row) {
  static constexpr std::string_view kLine = "[ ]epeat  [ ]ast menu  [ ]ain menu  [ ]xit";
  static constexpr struct {
    int column;
    std::string_view letter;
  } kLetters[] = {{21, "R"}, {31, "L"}, {44, "M"}, {57, "E"}};
  if (row == circuits::PromptRow::Video) {
    screen::PrintAt(machine, kLine, 24, 20, 6);
    for (const auto& l : kLetters) screen::PrintAt(machine, l.letter, 24, l.column, 14);
  } else {
    screen::ColorPrint(machine, 21, 20, 6, 0, kLine);
    for (const auto& l : kLetters) screen::ColorPrint(machine, 21, l.column, 14, 0, l.letter);
  }
}

char WaitNavigationKey(pc::Machine& machine) {
  for (;;) {
    const pc::Key key = machine.waitKey();
    char c = static_cast<char>(key.code);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!key.extended() && (c == 'R' || c == 'L' || c == 'M' || c == 'E')) return c;
    screen::PlayChime(machine);
  }
}

char NavigationPrompt(pc::Machine& machine, circuits::PromptRow row) {
  DrawNavigationPrompt(machine, row);
  return WaitNavigationKey(machine);
}

}  // namespace drelk::shell
