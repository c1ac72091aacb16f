/*
 * Works out in whole pixels how large the frame appears in a window and where, and maps a window
 * pixel back to a text cell. CellAt reads the Placement that PlaceFrame fills, so both must refer
 * to the same window size.
 */
#include "hosts/window/window_layout.h"

#include <algorithm>

#include "hosts/frame/frame_renderer.h"
#include "pc/video_memory.h"

namespace drelk::pc {

Size ShownSize(Aspect aspect) {
  return aspect == Aspect::Square ? Size{kFrameWidth, kFrameHeight} : Size{kFrameWidth, kFrameWidth * 3 / 4};
}

int OpeningScale(Aspect aspect, Size usable) {
  const Size shown = ShownSize(aspect);
  // Integer division drops the part multiple: 1920 x 1080 at 4:3 gives min(2, 2) = 2. An area
  // smaller than the frame gives 0, raised to 1.
  return std::max(1, std::min(usable.width / shown.width, usable.height / shown.height));
}

Placement PlaceFrame(Aspect aspect, Size window) {
  const Size shown = ShownSize(aspect);
  Placement place;
  // Width-limited or height-limited, in whole pixels, never wider or taller than the window.
  if (static_cast<long long>(window.width) * shown.height <= static_cast<long long>(window.height) * shown.width) {
    place.width = window.width;
    place.height = static_cast<int>(static_cast<long long>(window.width) * shown.height / shown.width);
  } else {
    // A 1000 x 600 window at 4:3 comes here: width 600 * 720 / 540 = 800, so x is 100 and y is 0.
    place.height = window.height;
    place.width = static_cast<int>(static_cast<long long>(window.height) * shown.width / shown.height);
  }
  // Keeps the sides above zero for a window of no size, since CellAt divides by them.
  place.width = std::max(place.width, 1);
  place.height = std::max(place.height, 1);
  place.x = (window.width - place.width) / 2;
  place.y = (window.height - place.height) / 2;
  place.xFactor = std::max(1, place.width / kFrameWidth);
  place.yFactor = std::max(1, place.height / kFrameHeight);
  return place;
}

std::optional<Click> CellAt(const Placement& place, int x, int y) {
  const int across = x - place.x, down = y - place.y;
  if (across < 0 || down < 0 || across >= place.width || down >= place.height) return std::nullopt;
  return Click{down * kRows / place.height + 1, across * kColumns / place.width + 1};
}

}  // namespace drelk::pc
