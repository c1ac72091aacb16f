#include <string>

#include "circuits/workings.h"

namespace drelk::circuits {
namespace {

// The count, the voltage and the resistors R1..R5 (those past the count empty, as never asked for).
TypedValue DcField(const DcState& s, std::string_view name, bool counted) {
  if (name == "count") return {std::to_string(s.count), static_cast<float>(s.count)};
  if (name == "V") return Typed(s.voltage);
  const int i = name[1] - '1';
  if (counted && i >= s.count) return {};
  return Typed(s.resistors[static_cast<std::size_t>(i)]);
}

}  // namespace

solvers::Working DcSeriesWorking(const DcState& s) {
  return WorkingFromFields("dc-series", [&](std::string_view name) { return DcField(s, name, true); });
}

solvers::Working DcParallelWorking(const DcState& s) {
  return WorkingFromFields("dc-parallel", [&](std::string_view name) { return DcField(s, name, true); });
}

solvers::Working DcSeriesParallelWorking(const DcState& s) {
  return WorkingFromFields("dc-series-parallel", [&](std::string_view name) { return DcField(s, name, false); });
}

}  // namespace drelk::circuits
