#pragma once
// The screen loop: every menu, calculator and prompt is one step that says where control goes
// next, so moving about the menu tree never nests calls.
#include <optional>
#include <string>

#include "circuits/context.h"
#include "pc/machine.h"
#include "screen/image.h"
#include "shell/calculators.h"
#include "shell/menus.h"
#include "shell/route.h"

namespace drelk::shell {

// The menu a last-menu code names; none for a code that no menu has (0 before any calculator
// has run).
std::optional<Screen> MenuOfLastMenu(circuits::LastMenu code);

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
  // Shows a menu (painting its picture first unless told not to) and returns where the chosen
  // item leads.
  Route RunMenu(const MenuRow& menu, bool paint);
  Route RunCalculator(circuits::RepeatCode calculator, circuits::Entry entry);
  Route Navigate();
  void Paint(screen::ImageRef image);

  pc::Machine& machine_;
  screen::ScreenLibraries libraries_;
  std::string commandTail_;
  circuits::NavigationCodes codes_;
  CalculatorStates states_;
};

// Draws the navigation prompt on row 21 (through the console) or row 24 (straight into video
// memory) and waits for R, L, M or E in either case, chiming at any other key. Returns the letter
// in upper case. A click on a word ("[ ]epeat" ...) types its letter.
char NavigationPrompt(pc::Machine& machine, circuits::PromptRow row);
void DrawNavigationPrompt(pc::Machine& machine, circuits::PromptRow row);
// R, L, M or E for the key of that letter in either case; 0 for any other key.
char NavigationLetter(pc::Key key);
// Waits for R, L, M or E in either case, chiming at any other key, an extended one included.
char WaitNavigationKey(pc::Machine& machine);

}  // namespace drelk::shell
