#pragma once
// The texts of `drelk solve` made from the calculator table: its usage, the list of calculators,
// one calculator's inputs and outputs, and the names closest to a mistyped one.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "solvers/calculator_table.h"

namespace drelk::cli {

std::string SolveUsageText();
// One line per calculator: its name and its description.
std::string CalculatorListText(std::span<const solvers::Calculator> table);
// A calculator's inputs (name, unit, what the screen asks, field width, default) and outputs.
std::string CalculatorHelpText(const solvers::Calculator& calculator);
// Up to three names of the table closest to a mistyped one, the closest first.
std::vector<std::string_view> ClosestNames(std::span<const solvers::Calculator> table, std::string_view name);

}  // namespace drelk::cli
