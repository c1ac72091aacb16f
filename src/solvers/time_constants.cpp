/*
 * Reads a row count from text, fills the RC and L/R tables and writes their times with a unit.
 * Each table solver limits the count, then works out a row's time and feeds that stored single
 * into the exponential, so the value belongs to the time beside it. The text functions take a
 * finished time, pick a starting unit and leave the writing to units::FormatInLadder.
 */
#include "solvers/time_constants.h"

#include <algorithm>
#include <cmath>

#include "pc/cp437.h"
#include "units/display.h"
#include "units/entry.h"

namespace drelk::solvers {

using namespace pc::literals;

// The first character must be a digit, so " 5", "-3" and ".5" are refused. An L/R "0" is refused
// as text, an RC "0" only after rounding.
int CountFromText(const std::string& text, TableKind kind) {
  if (text.empty() || (kind == TableKind::Lr && text == "0")) return -1;
  if (text[0] < '0' || text[0] > '9') return -1;
  // Rounded as BASIC does (a half to even) and compared as a real before it becomes an integer.
  const double n = std::nearbyint(units::LeadingNumber(text));
  // 10.5 rounds to 10 and passes; 10.6 becomes 11 and is refused. Written as !(n <= 10.0), the
  // test also refuses a NaN before the cast.
  if (!(n <= 10.0) || (kind == TableKind::Rc && n == 0.0)) return -1;
  return static_cast<int>(n);
}

// Each formula is worked out in double and its result stored in single precision.
float RcTime(int k, float r, float c) { return units::ToSingle(k * static_cast<double>(c) * r); }

float RcVoltage(float vs, float t, float r, float c) {
  return units::ToSingle(vs * (1.0 - std::exp(-static_cast<double>(t) / (static_cast<double>(r) * c))));
}

float LrTime(int k, float l, float r) { return units::ToSingle(k * static_cast<double>(l) / r); }

namespace {
float LrMaximum(float vs, float r) { return units::ToSingle(static_cast<double>(vs) / r); }
}  // namespace

// For 12 V, 4 Ω and t = L / R, imax is 3 A and the result 3 x (1 - 1/e), about 1.896 A.
float LrCurrent(float vs, float t, float r, float l) {
  const float imax = LrMaximum(vs, r);
  return units::ToSingle(imax * (1.0 - std::exp(-static_cast<double>(t) * r / l)));
}

TimeConstantTable SolveRcTable(float vs, float r, float c, int count) {
  TimeConstantTable table;
  // The clamp keeps index k - 1 inside the arrays; rows past the count stay 0.
  table.count = std::clamp(count, 0, kMaxTimeConstants);
  for (int k = 1; k <= table.count; ++k) {
    const float t = RcTime(k, r, c);
    table.times[k - 1] = t;
    table.values[k - 1] = RcVoltage(vs, t, r, c);
  }
  return table;
}

TimeConstantTable SolveLrTable(float vs, float r, float l, int count) {
  TimeConstantTable table;
  table.count = std::clamp(count, 0, kMaxTimeConstants);
  table.imax = LrMaximum(vs, r);
  for (int k = 1; k <= table.count; ++k) {
    const float t = LrTime(k, l, r);
    table.times[k - 1] = t;
    table.values[k - 1] = LrCurrent(vs, t, r, l);
  }
  return table;
}

const std::string kMicroseconds = "###.### µS"_cp;

// The time ladders from picoseconds up; a time that rounds out of its unit's field is written in
// the next unit up.
std::string RcTimeText(float t) {
  // Each test below asks whether the time is too big for the next smaller unit: 0.5 s is 500 mS,
  // not above 999, but is 500000 µS, so mS is chosen. Above 100 s it is written in minutes; at
  // about 0.999 pS or less the text is empty.
  const double td = t;
  const units::UnitStep ladder[] = {{"###.### pS", t * 1e12f},   {"###.### nS", t * 1e9f}, {kMicroseconds, td * 1e6},
                                    {"###.### mS", t * 1000.0f}, {"###.### S", t},         {"###.### M", t / 60.0f}};
  std::size_t chosen;
  if (t > 100.0f)
    chosen = 5;
  else if (t * 1000.0f > 999.0f)
    chosen = 4;
  else if (td * 1e6 > 999.0)
    chosen = 3;
  else if (td * 1e9 > 999.0)
    chosen = 2;
  else if (td * 1e12 > 999.0)
    chosen = 1;
  else if (t * 1e15f > 999.0f)
    chosen = 0;
  else
    return "";
  return units::FormatInLadder(ladder, chosen);
}

std::string LrTimeText(float t) {
  const units::UnitStep ladder[] = {{"###.### pS", t * 1e12f},
                                    {"###.### nS", t * 1e9f},
                                    {kMicroseconds, t * 1e6f},
                                    {"###.### mS", t * 1000.0f},
                                    {"###.### S", t}};
  // Unlike the RC ladder, this one has no blank and no minutes: 0 is written in pS and 150 s stays
  // in S.
  const std::size_t chosen = t < 1e-9f ? 0 : t < 1e-6f ? 1 : t < 1e-3f ? 2 : t < 1.0f ? 3 : 4;
  return units::FormatInLadder(ladder, chosen);
}

}  // namespace drelk::solvers
