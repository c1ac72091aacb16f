/*
 * Builds the worked solutions of both time constant tables by answering each input name of the
 * calculator's table with the text and number held in the state.
 */
#include <string>

#include "circuits/workings.h"

namespace drelk::circuits {
namespace {

TypedValue TableField(const TimeConstState& s, std::string_view name) {
  if (name == "Vs") return Typed(s.vs);
  if (name == "R") return Typed(s.r);
  if (name == "C") return Typed(s.c);
  if (name == "L") return Typed(s.l);
  // Any name not matched above gets the count.
  return {std::to_string(s.count), static_cast<float>(s.count)};
}

}  // namespace

solvers::Working RcTimeWorking(const TimeConstState& s) {
  return WorkingFromFields("rc-time", [&](std::string_view name) { return TableField(s, name); });
}

solvers::Working LrTimeWorking(const TimeConstState& s) {
  return WorkingFromFields("lr-time", [&](std::string_view name) { return TableField(s, name); });
}

}  // namespace drelk::circuits
