#pragma once
// What every calculator receives: the machine, the screen libraries and the navigation codes.
#include "pc/machine.h"
#include "screen/image.h"

namespace drelk::circuits {

// The calculator that Repeat runs again; each value is that calculator's repeat code (14 is not
// used). Zero until the first calculator has run.
enum class RepeatCode {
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

// The menu that Last menu goes to; each value is that menu's last-menu code. Zero until the
// first calculator has run.
enum class LastMenu {
  TimeConstants = 1,
  Network = 2,
  Dc = 3,
  Complex = 4,
  Ac = 5,
  WyeDeltaWye = 6,
};

// The row of the navigation prompt: row 21 is written through the console (in its colours),
// row 24 straight into video memory.
enum class PromptRow { Console = 21, Video = 24 };

// Set by every calculator before it hands over to the navigation prompt.
struct NavigationCodes {
  RepeatCode repeatCode{};
  LastMenu lastMenu{};
  PromptRow promptRow = PromptRow::Console;
  friend bool operator==(const NavigationCodes&, const NavigationCodes&) = default;
};

// A calculator runs from its full entry (chosen in a menu) or from its repeat entry (R at the
// navigation prompt, where its screen is still up).
enum class Entry { Full, Repeat };

struct CalcContext {
  pc::Machine& machine;
  const screen::ScreenLibraries& libraries;
  NavigationCodes& codes;
};

// The last step of every calculator: what Repeat and Last menu mean, and where the prompt goes.
inline void HandOver(CalcContext& context, RepeatCode repeat, LastMenu lastMenu, PromptRow row) {
  context.codes = NavigationCodes{repeat, lastMenu, row};
}

}  // namespace drelk::circuits
