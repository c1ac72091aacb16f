#pragma once
// Text effects: sliding, converging and rotating texts.
#include <string_view>

#include "pc/machine.h"
#include "screen/geometry.h"

namespace drelk::screen {

// On the row of centre, the left text slides out leftwards to end at its column, the right text
// rightwards from the column after it, one character per step, with a click of frequency (unless
// silent == 1) and WaitTicks(ticks).
void SpreadText(pc::Machine& machine, Cell centre, Colours colours, std::string_view left, std::string_view right,
                int ticks, int frequency, int silent);

// The left text grows rightwards to end at centre's column, the right text leftwards to start in
// the column after it.
void ConvergeText(pc::Machine& machine, Cell centre, Colours colours, std::string_view left, std::string_view right,
                  int loops, int frequency, int silent);

// The text, centred on centre's column, rotates one character left every tenth of a second until
// a key is pressed; the key is consumed.
void RotateBanner(pc::Machine& machine, Cell centre, Colours colours, std::string_view text);
// The first column of the text that RotateBanner centres on column.
int BannerColumn(int column, std::string_view text);

}  // namespace drelk::screen
