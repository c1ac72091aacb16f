#pragma once
// Where the frame goes in a window: its shown size (720 x 540 at 4:3 as a VGA monitor showed
// 720 x 400, or square pixels), the opening scale, and the centred place with whole-multiple factors.
#include <optional>

#include "pc/input.h"

namespace drelk::pc {

enum class Aspect { FourThree, Square };

struct Size {
  int width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Placement {
  int x = 0, y = 0, width = 0, height = 0;  // the frame's rectangle in the window
  int xFactor = 1, yFactor = 1;             // the whole multiples drawn sharp before the rest is filtered
  friend bool operator==(const Placement&, const Placement&) = default;
};

// The frame's size on screen at 1x.
Size ShownSize(Aspect aspect);
// The largest whole multiple of the shown size that fits the usable area, at least 1.
int OpeningScale(Aspect aspect, Size usable);
// The largest rectangle of the frame's aspect that fits the window, centred.
Placement PlaceFrame(Aspect aspect, Size window);
// The cell of the 80 x 25 screen under a window pixel of the placed frame; nullopt off the frame.
std::optional<Click> CellAt(const Placement& place, int x, int y);

}  // namespace drelk::pc
