#pragma once
// The looks the calculators' screens share: labels, typed values, results, the values written
// onto a picture and the data-entry frames. A calculator names a look of its own beside these
// (the AC forms type in yellow: kAcFieldColours).
#include "screen/geometry.h"

namespace drelk::circuits {

// Written straight into video memory.
inline constexpr int kLabelAttribute = 7;    // light grey on black
inline constexpr int kResultAttribute = 12;  // light red on black

// Written through the console, or the colours of a field or frame.
inline constexpr screen::Colours kLabelColours{7, 0};
inline constexpr screen::Colours kResultColours{12, 0};
inline constexpr screen::Colours kFieldColours{15, 0};
inline constexpr screen::Colours kPictureColours{15, 0};  // the values written onto the picture
inline constexpr screen::Colours kFrameColours{10, 0};
// A background of 8 draws as black: the frame keeps its low three bits.
inline constexpr screen::Colours kFrameOnGreyColours{10, 8};

}  // namespace drelk::circuits
