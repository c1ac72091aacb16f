#pragma once
// Where control goes next: a menu, a calculator, the navigation prompt, the farewell or the end.
#include "circuits/context.h"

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

struct Route {
  Screen screen = Screen::MainMenu;
  circuits::RepeatCode calculator = circuits::RepeatCode::RcTimeConstants;  // with Screen::Calculator
  circuits::Entry entry = circuits::Entry::Full;
  friend bool operator==(const Route&, const Route&) = default;
};

}  // namespace drelk::shell
