/*
 * Builds a solvers::Working for each network calculator from the typed values kept in
 * NetworkState. Each function passes WorkingFromFields a key for its circuit and a lookup that
 * answers a field name with the matching typed value. The state is only read here.
 */
#include <string>

#include "circuits/workings.h"

namespace drelk::circuits {
namespace {

// "R1".."R5", "V1".."V3": the field of that number among fields.
template <std::size_t N>
TypedValue Numbered(const std::array<units::EnteredValue, N>& fields, std::string_view name) {
  // The second character picks the element: "R3" gives '3' - '1' = 2, the third field. It must be
  // a digit from 1 to N, as the result is used directly as the index.
  return Typed(fields[static_cast<std::size_t>(name[1] - '1')]);
}

}  // namespace

solvers::Working TheveninWorking(const NetworkState& state) {
  const TheveninState& t = state.thevenin;
  return WorkingFromFields("thevenin", [&](std::string_view name) {
    if (name == "selection") {
      // The number is the first character's digit, so "3" gives 3.0; an empty selection gives 0
      // without reading a character.
      return TypedValue{t.selection, t.selection.empty() ? 0.0f : static_cast<float>(t.selection[0] - '0')};
    }
    if (name == "R1") return Typed(t.r1);
    if (name == "R2") return Typed(t.r2);
    if (name == "R3") return Typed(t.r3);
    return Typed(name == "V1" ? t.v1 : t.v2);
  });
}

solvers::Working DeltaToWyeWorking(const NetworkState& state) {
  const auto& inputs = state.deltaWye.inputs;
  return WorkingFromFields("delta-to-wye", [&](std::string_view name) {
    return Typed(name == "R12" ? inputs[0] : name == "R13" ? inputs[1] : inputs[2]);
  });
}

solvers::Working WyeToDeltaWorking(const NetworkState& state) {
  return WorkingFromFields("wye-to-delta",
                           [&](std::string_view name) { return Numbered(state.deltaWye.inputs, name); });
}

solvers::Working BridgeWorking(const NetworkState& state) {
  const BridgeState& b = state.bridge;
  // "V" has no digit, so it must be answered before Numbered looks at a second character.
  return WorkingFromFields("bridge",
                           [&](std::string_view name) { return name == "V" ? Typed(b.v) : Numbered(b.r, name); });
}

solvers::Working MillmanWorking(const NetworkState& state) {
  const MillmanState& m = state.millman;
  return WorkingFromFields(
      "millman", [&](std::string_view name) { return name[0] == 'V' ? Numbered(m.v, name) : Numbered(m.r, name); });
}

solvers::Working SuperpositionWorking(const NetworkState& state) {
  const SuperpositionState& s = state.superposition;
  return WorkingFromFields("superposition", [&](std::string_view name) {
    if (name == "V1") return Typed(s.v1);
    if (name == "V2") return Typed(s.v2);
    return Typed(name == "R1" ? s.r1 : s.r2);
  });
}

}  // namespace drelk::circuits
