#pragma once
// The title sequence, the farewell and the waving figure that ends it.
#include <string_view>

#include "pc/machine.h"
#include "screen/geometry.h"
#include "screen/image.h"

namespace drelk::shell {

// The maker's name and postal address. The title centres each line in 26 characters and cuts it
// into halves of 13; the farewell figure takes lines of 26, 27 and 26 characters.
inline constexpr std::string_view kMakerName = " Kelbrin-Dorst Associates ";
inline constexpr std::string_view kTitleAddress1 = "  1207 Inductor Lane, #9  ";
inline constexpr std::string_view kTitleAddress2 = "    Ohmsford, VT 05999    ";
inline constexpr std::string_view kByeAddress1 = " 1207 Inductor Lane, #9    ";
inline constexpr std::string_view kByeAddress2 = " Ohmsford, VT 05999       ";

// From the title picture to the main-menu picture; takes two keys (the rotating banner's and the
// bottom-line prompt's) and leaves the colours at 7 on 0.
void TitleSequence(pc::Machine& machine, const screen::ScreenLibraries& libraries);

// The closing boxes, the farewell picture and its key, and the waving figure; with quick set
// only clears the screen. The caller ends the program afterwards.
void Farewell(pc::Machine& machine, const screen::ScreenLibraries& libraries, bool quick);

// The farewell figure in a window at rows at.row-3..at.row+6, columns at.column..at.column+29;
// waves three times with a rising scale each and leaves the screen cleared in 7 on 0.
void BYE(pc::Machine& machine, screen::Cell at, std::string_view line1, std::string_view line2, std::string_view line3);

}  // namespace drelk::shell
