#pragma once
// Pieces the network screens share: their looks, the opening of a data entry window on the
// picture, the typed values written onto the picture and the marks of a source's terminals.
#include <algorithm>
#include <string>

#include "circuits/context.h"
#include "circuits/looks.h"
#include "circuits/value_fields.h"
#include "screen/geometry.h"
#include "screen/image.h"

namespace drelk::circuits::network_screen {

inline constexpr int kMarkAttribute = 15;  // a terminal's + or - on the picture
inline constexpr screen::FrameStyle kFrameStyle = screen::FrameStyle::DoubleHorizontal;

// A full entry paints the calculator's picture and its data entry window over it; a repeat keeps
// both as they are.
void OpenDataEntry(CalcContext& context, Entry entry, screen::ImageRef picture, screen::Rect window,
                   screen::Colours colours);

// The typed text, its unit and the blanks after it, widened with blanks to what a full field of
// four characters takes, so that a shorter text at a Repeat leaves nothing of a longer one.
inline std::string TypedTextOnPicture(const std::string& text, const std::string& unitAndBlanks) {
  constexpr std::size_t kFieldWidth = 4;
  std::string shown = text + unitAndBlanks;
  shown.resize(std::max(shown.size(), kFieldWidth + unitAndBlanks.size()), ' ');
  return shown;
}

// The marks of a source's two terminals: "+" over "-", or "-" over "+" when negative.
void PrintTerminalMarks(pc::Machine& machine, screen::Cell upper, screen::Cell lower, bool negative,
                        int attribute = kMarkAttribute);

}  // namespace drelk::circuits::network_screen
