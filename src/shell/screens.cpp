#include "shell/screens.h"

#include <utility>

#include "pc/cp437.h"
#include "screen/tunes.h"
#include "screen/video.h"
#include "screen/window.h"
#include "shell/libraries.h"
#include "shell/sequences.h"

namespace drelk::shell {

using namespace pc::literals;
using circuits::Entry;
using Calculator = circuits::RepeatCode;

namespace {

// Every menu box: frame style 2, red text, yellow frame, on cyan.
constexpr int kMenuStyle = 2;
constexpr int kMenuText = 4;
constexpr int kMenuFrame = 14;
constexpr int kMenuBackground = 3;

Route To(Screen screen) { return Route{screen}; }
Route Start(Calculator calculator) { return Route{Screen::Calculator, calculator, Entry::Full}; }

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
    case Screen::MainMenu:
      Paint(kMainMenuImage);
      return MainMenuStep();
    case Screen::MainMenuStep:
      return MainMenuStep();
    case Screen::AcMenu:
      return AcMenu();
    case Screen::ComplexMenu:
      return ComplexMenu();
    case Screen::DcMenu:
      return DcMenu();
    case Screen::NetworkMenu:
      return NetworkMenu();
    case Screen::WyeDeltaWyeMenu:
      return WyeDeltaWyeMenu();
    case Screen::TimeConstantsMenu:
      return TimeConstantsMenu();
    case Screen::Calculator:
      return RunCalculator(route.calculator, route.entry);
    case Screen::NavigationPrompt:
      return Navigate();
    case Screen::Farewell:
      Farewell(machine_, libraries_, HasQuickSwitch(commandTail_));
      return To(Screen::End);
    case Screen::End:
      break;
  }
  return To(Screen::End);
}

void App::Paint(screen::ImageRef image) { screen::ShowScreenImage(machine_, libraries_, image); }

int App::Select(int top, int left, int count, std::string_view hotKeys) {
  return screen::MenuSelect(machine_, top, left, kMenuStyle, kMenuText, kMenuFrame, kMenuBackground, count, items_,
                            hotKeys);
}

Route App::MainMenuStep() {
  items_[0] = "CIRCUITS TO DRELK";
  items_[1] = " [1] - AC Circuits";
  items_[2] = " [2] - Complex Numbers";
  items_[3] = " [3] - DC Circuits";
  items_[4] = " [4] - Time Constants";
  items_[5] = " [5] - Return to SYSTEM";
  items_[6] = " Select Response";
  const int choice = Select(5, 26, 6, "12345");
  // Every choice of the main menu starts in light grey on black.
  machine_.console().setColors(7, 0);
  switch (choice) {
    case 1:
      return To(Screen::AcMenu);
    case 2:
      return To(Screen::ComplexMenu);
    case 3:
      return To(Screen::DcMenu);
    case 4:
      return To(Screen::TimeConstantsMenu);
    default:
      return To(Screen::Farewell);
  }
}

Route App::AcMenu() {
  Paint({'A', 3631});
  circuits::ClearAcMenuQuantities(states_.ac);
  items_[0] = "AC CIRCUITS TO DRELK";
  items_[1] = "[1] - Series RL Circuit  ";
  items_[2] = "[2] - Series RC Circuit  ";
  items_[3] = "[3] - Series LC Circuit  ";
  items_[4] = "[4] - Series RLC Circuit  ";
  items_[5] = "[5] - Parallel RL Circuit  ";
  items_[6] = "[6] - Parallel RC Circuit  ";
  items_[7] = "[7] - Parallel LC Circuit  ";
  items_[8] = "[8] - Parallel RLC Circuit  ";
  items_[9] = "[9] - Return to Main Menu   ";
  items_[10] = " Select Response ";
  const int choice = Select(5, 24, 10, "123456789");
  if (choice == 9) return To(Screen::MainMenu);
  // Cleared in the colours the menu box left behind: the circuit starts on cyan.
  machine_.console().clearScreen();
  static constexpr Calculator kCircuits[] = {
      Calculator::AcSeriesRL,   Calculator::AcSeriesRC,   Calculator::AcSeriesLC,   Calculator::AcSeriesRLC,
      Calculator::AcParallelRL, Calculator::AcParallelRC, Calculator::AcParallelLC, Calculator::AcParallelRLC};
  return Start(kCircuits[choice - 1]);
}

Route App::ComplexMenu() {
  Paint({'A', 6505});
  items_[0] = "  Complex Numbers   ";
  items_[1] = "  [1] Drelk for R --► P  "_cp;
  items_[2] = "  [2] Drelk for P --► R  "_cp;
  items_[3] = "  [3] Go To Main Menu  ";
  items_[4] = "   Select response  ";
  switch (Select(10, 25, 4, "123")) {
    case 1:
      return Start(Calculator::RectangularToPolar);
    case 2:
      return Start(Calculator::PolarToRectangular);
    default:
      return To(Screen::MainMenu);
  }
}

Route App::DcMenu() {
  Paint({'A', 4346});
  items_[0] = " DC CIRCUITS TO DRELK ";
  items_[1] = " [1]  Series Circuits";
  items_[2] = " [2]  Parallel Circuits";
  items_[3] = " [3]  Series-Parallel Circuits ";
  items_[4] = " [4]  Network Analysis";
  items_[5] = " [5]  Return to Main Menu ";
  items_[6] = "  Select Response ";
  const int choice = Select(6, 23, 6, "12345");
  if (choice == 5) return To(Screen::MainMenu);
  machine_.console().setColors(7, 0);
  switch (choice) {
    case 1:
      return Start(Calculator::DcSeries);
    case 2:
      return Start(Calculator::DcParallel);
    case 3:
      return Start(Calculator::DcSeriesParallel);
    default:
      return To(Screen::NetworkMenu);
  }
}

Route App::NetworkMenu() {
  Paint({'A', 1919});
  items_[0] = "   Network Circuits   ";
  items_[1] = "[1] Thevenin-Norton Theorems ";
  items_[2] = "[2] Delta and Wye Circuit ";
  items_[3] = "[3] Bridge Circuits ";
  items_[4] = "[4] Millman's Theorem ";
  items_[5] = "[5] Superposition ";
  items_[6] = "[6] Return to Main Menu ";
  items_[7] = " Select response";
  switch (Select(7, 43, 7, "123456")) {
    case 1:
      return Start(Calculator::TheveninNorton);
    case 2:
      return To(Screen::WyeDeltaWyeMenu);
    case 3:
      return Start(Calculator::Bridge);
    case 4:
      return Start(Calculator::Millman);
    case 5:
      return Start(Calculator::Superposition);
    default:
      return To(Screen::MainMenu);  // the main menu, not the DC menu that led here
  }
}

Route App::WyeDeltaWyeMenu() {
  Paint({'A', 8790});
  items_[0] = " Wye-Delta-Wye Conversion ";
  items_[1] = " [1] Drelk for Delta─► Wye "_cp;
  items_[2] = " [2] Drelk for Wye─► Delta "_cp;
  items_[3] = " [3] Return to Network Menu ";
  items_[4] = " Select response";
  switch (Select(9, 27, 4, "123")) {
    case 1:
      return Start(Calculator::DeltaToWye);
    case 2:
      return Start(Calculator::WyeToDelta);
    default:
      return To(Screen::NetworkMenu);
  }
}

Route App::TimeConstantsMenu() {
  machine_.console().setColors(7, 0);
  Paint({'A', 5062});
  items_[0] = " Time Constants ";
  items_[1] = " [1] RC Time Constants  ";
  items_[2] = " [2] L/R Time Constants ";
  items_[3] = " [3] Return to Main Menu ";
  items_[4] = " Select response ";
  switch (Select(8, 26, 4, "123")) {
    case 1:
      return Start(Calculator::RcTimeConstants);
    case 2:
      return Start(Calculator::LrTimeConstants);
    default:
      return To(Screen::MainMenu);
  }
}

Route App::RunCalculator(Calculator calculator, Entry entry) {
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
