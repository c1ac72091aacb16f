#pragma once
// Terminfo's parameterised strings (cup, initc, Ss...), formatted without the curses library: the
// painter's own copy of what tparm does for numeric parameters (%p, %d and the printf flags, %c,
// %i, constants, arithmetic, variables and %? %t %e %;). Padding ("$<5>") is not its affair: the
// strings it gets have theirs worked out already (CapsFromTerminfo).
#include <array>
#include <string>
#include <string_view>

namespace drelk::pc {

// format with the parameters p1..p9.
std::string FormatParameterised(std::string_view format, const std::array<int, 9>& parameters);

}  // namespace drelk::pc
