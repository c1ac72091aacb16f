/*
 * Opens a network calculator's screen on a full entry and writes the pair of opposite polarity
 * marks for a source or a voltage.
 */
#include "circuits/network/network_screen.h"

#include "screen/video.h"
#include "screen/window.h"

namespace drelk::circuits::network_screen {

void OpenDataEntry(CalcContext& context, Entry entry, screen::ImageRef picture, screen::Rect window,
                   screen::Colours colours) {
  if (entry != Entry::Full) return;
  // The picture has to come first: the window lies over it and would otherwise be covered.
  screen::ShowScreenImage(context.machine, context.libraries, picture);
  screen::DrawWindow(context.machine, window, colours, kFrameStyle, "[ Data Entry ]");
}

void PrintTerminalMarks(pc::Machine& machine, screen::Cell upper, screen::Cell lower, bool negative, int attribute) {
  screen::PrintAt(machine, upper, attribute, negative ? "-" : "+");
  screen::PrintAt(machine, lower, attribute, negative ? "+" : "-");
}

}  // namespace drelk::circuits::network_screen
