#pragma once
// The program: start-up, the menu tree, the calculators and the navigation prompt, title and
// farewell, as one loop over screens (App; the screens it steps through are in shell/screens.h,
// shell/menus.h, shell/calculators.h and shell/sequences.h).
#include <string>

#include "circuits/context.h"
#include "pc/machine.h"
#include "screen/image.h"
#include "shell/calculators.h"
#include "shell/menus.h"
#include "shell/route.h"

namespace drelk::testing {
struct AppAccess;
}  // namespace drelk::testing

namespace drelk::shell {

// The screen loop: every menu, calculator and prompt is one step that says where control goes
// next, so moving about the menu tree never nests calls.
// The whole program state: the machine, the libraries, the navigation codes and each calculator
// family's values, which live for the run (a Repeat relies on them).
class App {
 public:
  App(pc::Machine& machine, screen::ScreenLibraries libraries, std::string commandTail);

  // Runs one screen and returns where control goes next.
  Route Step(const Route& route);
  // Runs screens from route until the program ends.
  void Run(Route route);

  const screen::ScreenLibraries& libraries() const { return libraries_; }

 private:
  // Shows a menu (painting its picture first unless told not to) and returns where the chosen
  // item leads.
  Route RunMenu(const MenuRow& menu, bool paint);
  // Runs a calculator, then leads to the navigation prompt.
  Route CalculatorStep(circuits::RepeatCode calculator, circuits::Entry entry);
  Route Navigate();
  void Paint(screen::ImageRef image);

  friend struct drelk::testing::AppAccess;  // tests set and read the codes and the states

  pc::Machine& machine_;
  screen::ScreenLibraries libraries_;
  std::string commandTail_;
  circuits::NavigationCodes codes_;
  CalculatorStates states_;
};

// Runs the whole program on the machine with the libraries already read; commandTail is the DOS
// command tail ("/S" is looked for there). Returns the exit status.
int RunProgram(pc::Machine& machine, const std::string& commandTail, screen::ScreenLibraries libraries);

// The same, with the libraries read from the current folder only (a missing one is left zero); one
// that cannot be read ends the run there (pc::ProgramExit with its message and status).
int RunProgram(pc::Machine& machine, const std::string& commandTail);

}  // namespace drelk::shell
