#pragma once
// Start-up: the two screen libraries read from the current folder, and the "/S" switch.
#include <string>
#include <string_view>

#include "screen/image.h"

namespace drelk::shell {

inline const std::string kLibraryAName = std::string("LIB1AN") + ".PSL";
inline const std::string kLibraryBName = std::string("LIB1BN") + ".PSL";

// Reads both libraries with one read each from byte 3735 of LIB1AN.PSL and LIB1BN.PSL in the
// current folder. A missing file is created empty and leaves its array zero, as does any part a
// short file lacks; a file that can be neither opened nor created throws StartupError.
screen::ScreenLibraries LoadScreenLibraries();

// True when the command tail, its letters taken in upper case, holds "/S" anywhere.
bool HasQuickSwitch(std::string_view commandTail);

}  // namespace drelk::shell
