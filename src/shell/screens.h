#pragma once
// The screen loop: every menu, calculator and prompt is one step that says where control goes
// next, so moving about the menu tree never nests calls.
#include <optional>
#include <string>

#include "circuits/context.h"
#include "pc/machine.h"
#include "screen/image.h"
#include "screen/menu.h"
#include "shell/calculators.h"

namespace drelk::shell {

enum class Screen {
  MainMenu,      // paints the main-menu picture, then shows the menu
  MainMenuStep,  // shows the main menu over whatever is on screen
  AcMenu,
  ComplexMenu,
  DcMenu,
  NetworkMenu,
  WyeDeltaWyeMenu,
  TimeConstantsMenu,
  Calculator,
  NavigationPrompt,
  Farewell,
  End,
};

// The menu a last-menu code names; none for a code that no menu has (0 before any calculator
// has run).
std::optional<Screen> MenuOfLastMenu(circuits::LastMenu code);

struct Route {
  Screen screen = Screen::MainMenu;
  circuits::RepeatCode calculator = circuits::RepeatCode::RcTimeConstants;  // with Screen::Calculator
  circuits::Entry entry = circuits::Entry::Full;
  friend bool operator==(const Route&, const Route&) = default;
};

// The whole program state: the machine, the libraries, the navigation codes and each calculator
// family's values, which live for the run (a Repeat relies on them).
class App {
 public:
  App(pc::Machine& machine, screen::ScreenLibraries libraries, std::string commandTail);

  // Runs one screen and returns where control goes next.
  Route Step(const Route& route);
  // Runs screens from route until the program ends.
  void Run(Route route);

  circuits::NavigationCodes& codes() { return codes_; }
  circuits::AcState& ac() { return states_.ac; }
  const screen::ScreenLibraries& libraries() const { return libraries_; }

 private:
  Route MainMenuStep();
  Route AcMenu();
  Route ComplexMenu();
  Route DcMenu();
  Route NetworkMenu();
  Route WyeDeltaWyeMenu();
  Route TimeConstantsMenu();
  Route RunCalculator(circuits::RepeatCode calculator, circuits::Entry entry);
  Route Navigate();
  void Paint(screen::ImageRef image);
  // Shows the menu box with the items already in items_ and returns the chosen position.
  int Select(int top, int left, int count, std::string_view hotKeys);

  pc::Machine& machine_;
  screen::ScreenLibraries libraries_;
  std::string commandTail_;
  circuits::NavigationCodes codes_;
  screen::MenuItems items_;
  CalculatorStates states_;
};

// Draws the navigation prompt on row 21 (through the console) or row 24 (straight into video
// memory) and waits for R, L, M or E in either case, chiming at any other key. Returns the letter
// in upper case.
char NavigationPrompt(pc::Machine& machine, circuits::PromptRow row);
void DrawNavigationPrompt(pc::Machine& machine, circuits::PromptRow row);
// Waits for R, L, M or E in either case, chiming at any other key, an extended one included.
char WaitNavigationKey(pc::Machine& machine);

}  // namespace drelk::shell
