#pragma once
// Text effects: sliding, converging and rotating texts.
#include <string_view>

#include "pc/machine.h"

namespace drelk::screen {

// The left text slides out leftwards to end at column, the right text rightwards from column + 1,
// one character per step, with a click of frequency (unless silent == 1) and WaitTicks(ticks).
void SpreadText(pc::Machine& machine, int row, int column, int fg, int bg, std::string_view left,
                std::string_view right, int ticks, int frequency, int silent);

// The left text grows rightwards to end at column, the right text leftwards to start at column + 1.
void ConvergeText(pc::Machine& machine, int row, int column, int fg, int bg, std::string_view left,
                  std::string_view right, int loops, int frequency, int silent);

// The text, centred on column, rotates one character left every tenth of a second until a key is
// pressed; the key is consumed.
void RotateBanner(pc::Machine& machine, int row, int column, int fg, int bg, std::string_view text);
// The first column of the text that RotateBanner centres on column.
int BannerColumn(int column, std::string_view text);

}  // namespace drelk::screen
