#pragma once
// Time constants: the RC and L/R tables.
#include <string>

#include "circuits/context.h"
#include "units/entry.h"

namespace drelk::circuits {

// The values of the two calculators, kept for the whole run.
struct TimeConstState {
  units::EnteredValue vs, r, c, l;
  int count = 0;  // time constants in the table, 0..10
};

void RcTimeConstant(CalcContext& context, TimeConstState& state, Entry entry);
void LrTimeConstant(CalcContext& context, TimeConstState& state, Entry entry);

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

}  // namespace drelk::circuits
