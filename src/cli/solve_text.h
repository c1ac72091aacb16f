#pragma once
// Small pieces of the texts `drelk solve` writes: numbers in their shortest form, the screen's
// CP437 texts in UTF-8, columns.
#include <string>
#include <string_view>

namespace drelk::cli {

// A value as the shortest decimal text that reads back as it; a value that a single holds exactly
// is written as the single's shortest text (0.01, not 0.009999999776482582). An exponent only
// below 1e-5 and from 1e15 up; inf, -inf, nan for the values that are not finite.
void AppendNumber(std::string& out, double value);
std::string NumberText(double value);
// The same value as a double that a JSON writer prints in that shortest form.
double TidyNumber(double value);

// A screen text (CP437) in UTF-8.
void AppendScreenText(std::string& out, std::string_view cp437);
std::string ScreenText(std::string_view cp437);

// The characters of a UTF-8 text (its code points).
std::size_t Columns(std::string_view utf8);
// text, then blanks up to width columns (at least one).
void AppendPadded(std::string& out, std::string_view utf8, std::size_t width);

// A CSV field: quoted when it holds a comma, a quote or a line end.
bool NeedsCsvQuotes(std::string_view utf8);
void AppendCsvField(std::string& out, std::string_view utf8);

}  // namespace drelk::cli
