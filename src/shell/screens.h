#pragma once
// The screen loop: every menu, calculator and prompt is one step that says where control goes
// next, so moving about the menu tree never nests calls.
#include <optional>
#include <string>

#include "circuits/ac/ac_circuits.h"
#include "circuits/complex/complex_numbers.h"
#include "circuits/context.h"
#include "circuits/dc/dc_circuits.h"
#include "circuits/network/network_circuits.h"
#include "circuits/timeconst/time_constants.h"
#include "pc/machine.h"
#include "screen/image.h"
#include "screen/menu.h"

namespace drelk::shell {

// Every calculator, numbered by its repeat code (14 is not used).
enum class Calculator {
  RcTimeConstants = 1,
  LrTimeConstants = 2,
  Superposition = 3,
  Millman = 4,
  Bridge = 5,
  WyeToDelta = 6,
  DeltaToWye = 7,
  DcSeries = 8,
  DcParallel = 9,
  DcSeriesParallel = 10,
  TheveninNorton = 11,
  RectangularToPolar = 12,
  PolarToRectangular = 13,
  AcSeriesRL = 15,
  AcSeriesRC = 16,
  AcSeriesLC = 17,
  AcSeriesRLC = 18,
  AcParallelRL = 19,
  AcParallelRC = 20,
  AcParallelLC = 21,
  AcParallelRLC = 22,
};

// The calculator a repeat code names, if any.
std::optional<Calculator> CalculatorOfRepeatCode(int code);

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

// The menu a last-menu code names (1 time constants .. 6 wye-delta-wye), if any.
std::optional<Screen> MenuOfLastMenuCode(int code);

struct Route {
  Screen screen = Screen::MainMenu;
  Calculator calculator = Calculator::RcTimeConstants;  // with Screen::Calculator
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
  circuits::AcState& ac() { return ac_; }
  const screen::ScreenLibraries& libraries() const { return libraries_; }

 private:
  Route MainMenuStep();
  Route AcMenu();
  Route ComplexMenu();
  Route DcMenu();
  Route NetworkMenu();
  Route WyeDeltaWyeMenu();
  Route TimeConstantsMenu();
  Route RunCalculator(Calculator calculator, circuits::Entry entry);
  Route Navigate();
  void Paint(screen::ImageRef image);
  // Shows the menu box with the items already in items_ and returns the chosen position.
  int Select(int top, int left, int count, std::string_view hotKeys);

  pc::Machine& machine_;
  screen::ScreenLibraries libraries_;
  std::string commandTail_;
  circuits::NavigationCodes codes_;
  screen::MenuItems items_;
  circuits::AcState ac_;
  circuits::ComplexState complex_;
  circuits::DcState dc_;
  circuits::NetworkState network_;
  circuits::TimeConstState timeConstants_;
};

// Draws the navigation prompt on row 21 (through the console) or row 24 (straight into video
// memory) and waits for R, L, M or E in either case, chiming at any other key. Returns the letter
// in upper case.
char NavigationPrompt(pc::Machine& machine, int row);
void DrawNavigationPrompt(pc::Machine& machine, int row);
// Waits for R, L, M or E in either case, chiming at any other key, an extended one included.
char WaitNavigationKey(pc::Machine& machine);

}  // namespace drelk::shell
