#pragma once
// What every calculator receives: the machine, the screen libraries and the navigation codes.
#include "pc/machine.h"
#include "screen/image.h"

namespace drelk::circuits {

// Set by every calculator before it hands over to the navigation prompt.
struct NavigationCodes {
  int repeatCode = 0;    // 1..22: the calculator that Repeat runs again
  int lastMenuCode = 0;  // 1..6: the menu that Last menu goes to
  int promptRow = 21;    // 21: the prompt through the console; 24: through PrintAt
};

// A calculator runs from its full entry (chosen in a menu) or from its repeat entry (R at the
// navigation prompt, where its screen is still up).
enum class Entry { Full, Repeat };

struct CalcContext {
  pc::Machine& machine;
  const screen::ScreenLibraries& libraries;
  NavigationCodes& codes;
};

}  // namespace drelk::circuits
