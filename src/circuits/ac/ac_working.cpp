/*
 * Builds the solvers::Working of an AC circuit from its typed entries. The circuit's number picks
 * a name, and a lookup answers a field name with the matching entry.
 */
#include <array>

#include "circuits/workings.h"

namespace drelk::circuits {

solvers::Working AcWorking(const AcState& s, AcCircuit circuit) {
  static constexpr std::array<const char*, 8> kNames{"ac-series-rl",   "ac-series-rc",   "ac-series-lc",
                                                     "ac-series-rlc",  "ac-parallel-rl", "ac-parallel-rc",
                                                     "ac-parallel-lc", "ac-parallel-rlc"};
  return WorkingFromFields(kNames[static_cast<std::size_t>(circuit) - 1], [&](std::string_view name) {
    if (name == "R") return Typed(s.r);
    if (name == "L") return Typed(s.l);
    if (name == "C") return Typed(s.c);
    if (name == "V") return Typed(s.v);
    // Reached by every name but R, L, C and V, so an unexpected name also yields the frequency.
    return Typed(s.f);
  });
}

}  // namespace drelk::circuits
