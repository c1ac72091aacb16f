#pragma once
// Time constants: the RC and L/R tables.
#include <array>
#include <string>

namespace drelk::solvers {

inline constexpr int kMaxTimeConstants = 10;

// The count of time constants a text gives, or -1 when the text is refused. The RC table needs
// at least one row; the L/R table accepts "00" as an empty table.
enum class TableKind { Rc, Lr };
int CountFromText(const std::string& text, TableKind kind);

// The time of a row in the table's unit ladder ("  1.000 mS"); empty when the RC ladder prints
// nothing for it.
std::string RcTimeText(float t);
std::string LrTimeText(float t);

// The values of row k.
float RcTime(int k, float r, float c);
float RcVoltage(float vs, float t, float r, float c);
float LrTime(int k, float l, float r);
float LrCurrent(float vs, float t, float r, float l);

// A table of count rows (0..10): row k (index k - 1) at t = k time constants, with Vc or IL.
struct TimeConstantTable {
  int count = 0;
  std::array<float, kMaxTimeConstants> times{}, values{};
  float imax = 0;  // the L/R table only: Vs / R, the current it rises towards
};
TimeConstantTable SolveRcTable(float vs, float r, float c, int count);
TimeConstantTable SolveLrTable(float vs, float r, float l, int count);

}  // namespace drelk::solvers
