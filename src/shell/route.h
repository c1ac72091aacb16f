#pragma once
// Where control goes next: a menu, a calculator, the navigation prompt, the farewell or the end.
#include "circuits/context.h"

namespace drelk::shell {

// The places control can go to (the screens of the program, not the toolkit that draws them).
enum class Place {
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

struct Route {
  Place place = Place::MainMenu;
  circuits::RepeatCode calculator = circuits::RepeatCode::RcTimeConstants;  // with Place::Calculator
  circuits::Entry entry = circuits::Entry::Full;
  friend bool operator==(const Route&, const Route&) = default;
};

}  // namespace drelk::shell
