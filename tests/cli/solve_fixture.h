/*
 * Supplies calculators with results simple enough to check by hand, so the command can be tested
 * apart from the real table. A reader turns an input's text into a value with a refusal or a
 * warning, and the solve function then gets the values by position and fills the outputs by
 * position. The order of each spec array therefore has to match the indexes in its solve function.
 * Everything is inline, so several sources can include the header.
 */
#pragma once
// A calculator table of two small calculators for the tests of `drelk solve`: a voltage divider
// whose readers refuse, warn and limit as the fields do, and a calculator with one input.
#include <cmath>
#include <span>
#include <string>

#include "solvers/calculator_table.h"
#include "units/display.h"
#include "units/entry.h"

namespace drelk::testing {

using solvers::Calculator;
using solvers::InputSpec;
using solvers::Output;
using solvers::OutputSpec;
using solvers::Printer;
using solvers::Reading;
using solvers::Role;

// 600 itself is accepted. Above it the value is still returned beside the refusal.
inline Reading ReadVolts(std::string_view text) {
  const auto value = units::PmicroValue(text);
  if (!value) return {0, "not a number", ""};
  if (*value > 600) return {*value, "more than 600", ""};
  return {*value, "", ""};
}

// Never refuses: "abc" gets a warning and keeps the value the parser made of it. An empty text
// gets no warning.
inline Reading ReadOhms(std::string_view text) {
  Reading reading{units::MkohmsValue(text), "", ""};
  if (!text.empty() && !(text[0] >= '0' && text[0] <= '9') && text[0] != '.') reading.warning = "read as 0";
  return reading;
}

// The exact comparison comes first, so subtracting '0' can only give 1 or 2.
inline Reading ReadLoads(std::string_view text) {
  if (text != "1" && text != "2") return {0, "not 1 or 2", ""};
  return {static_cast<float>(text[0] - '0'), "", ""};
}

// The number after the unit is the field's length in characters, and loads alone has a default,
// "1".
inline constexpr InputSpec kDividerInputs[] = {
    {"V", "Voltage in Volts (600 max)", "V", 3, ReadVolts, "", "", 0},
    {"R1", "Resistance R1", "\xCE\xA9", 4, ReadOhms, "", "", 0},
    {"R2", "Resistance R2", "\xCE\xA9", 4, ReadOhms, "", "", 0},
    {"loads", "Loads", "", 1, ReadLoads, "1", "", 0},
};
inline constexpr OutputSpec kDividerOutputs[] = {
    {"I", "Current", "A", Printer::Current, Role::Shown},
    {"VR2", "Voltage across R2", "V", Printer::Voltage, Role::Shown},
    {"G", "Conductance", "S", Printer::Number, Role::Step},
    {"P2", "Power of the second load", "W", Printer::Watts, Role::Shown},
};

// With 12 V, 1k and 2k this gives 4 mA, 8 V and 0.032 W.
inline void SolveDivider(std::span<const float> in, std::span<Output> out) {
  const float current = in[0] / (in[1] + in[2]);
  const float drop = current * in[2];
  out[0] = {current, units::CurrentText(current), true};
  out[1] = {drop, units::VoltageText(drop), true};
  const double conductance = 1.0 / (static_cast<double>(in[1]) + in[2]);
  out[2] = {conductance, solvers::PrinterText(Printer::Number, static_cast<float>(conductance)), true};
  const float power = drop * current;
  // The power is stored even with one load; only its text and its shown flag depend on loads.
  out[3] = {power, in[3] == 2 ? units::WattsText(power) : "", in[3] == 2};
  // Removes the leading spaces of the printed texts; a text of spaces only becomes empty.
  for (auto& output : out) {
    const auto first = output.text.find_first_not_of(' ');
    output.text.erase(0, first == std::string::npos ? output.text.size() : first);
  }
}

inline constexpr InputSpec kSquareInputs[] = {{"f", "Frequency", "Hz", 4, ReadOhms, "", "", 0}};
inline constexpr OutputSpec kSquareOutputs[] = {{"f2", "Square", "", Printer::Own, Role::Shown}};
// The value is squared in double, the text in float.
inline void SolveSquare(std::span<const float> in, std::span<Output> out) {
  out[0] = {static_cast<double>(in[0]) * in[0], std::to_string(in[0] * in[0]), true};
}

inline const Calculator kFixtureTable[] = {
    {"divider", "DC circuits > Divider", "A voltage divider", kDividerInputs, kDividerOutputs, SolveDivider, "31"},
    {"square", "Tests > Square", "A number squared", kSquareInputs, kSquareOutputs, SolveSquare, "99"},
};

}  // namespace drelk::testing
