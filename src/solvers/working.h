#pragma once
// The worked solution of a result: each formula the calculator evaluates, in the order it
// evaluates them, written once in symbols ("XL = 2πfL"), then with the values put in as the
// screen echoes them ("= 2π × 1kHz × 10mH"), then its result as the screen writes it ("= 63Ω");
// and a line for each case the calculator picks, saying which and why. Texts are UTF-8.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "solvers/calculator_table.h"

namespace drelk::solvers {

// A quantity the working names: an input, with its text as the screen echoes it ("1kHz"), or a
// computed value, with its text through the printer of its unit as the screen writes it, trimmed
// ("63Ω"); a value the screen never prints goes through the printer of its unit all the same.
struct Quantity {
  std::string name;  // "R", "XL", "a1"
  double value = 0;
  std::string text;
};

// The quantities of one result, looked up by name.
class Quantities {
 public:
  void Add(std::string name, double value, std::string text);
  const Quantity* Find(std::string_view name) const;
  // The quantity of that name; throws std::out_of_range naming it when there is none.
  const Quantity& At(std::string_view name) const;
  double Value(std::string_view name) const { return At(name).value; }
  std::span<const Quantity> all() const { return quantities_; }

 private:
  std::vector<Quantity> quantities_;
};

struct WorkingLine {
  enum class Kind { Step, Case };
  Kind kind = Kind::Step;
  std::string name;     // the quantity a step gives ("XL"); empty for a case line
  std::string symbols;  // "XL = 2πfL"; the whole text of a case line
  std::string values;   // "2π × 1kHz × 10mH"; empty when there is nothing to put in
  std::string result;   // "63Ω"
};

struct Working {
  std::string title;  // the calculator's name, as its screen or menu calls it
  std::vector<WorkingLine> lines;
};

// A line as one text: "XL = 2πfL = 2π × 1kHz × 10mH = 63Ω".
std::string LineText(const WorkingLine& line);
// The title and every line, one a line, each ended by a line break.
std::string WorkingText(const Working& working);

// A step as the writer takes it: the quantity it gives, its formula in symbols, and the same
// formula with the values put in, where "{X}" stands for the text of quantity X ("2π × {f} × {L}";
// empty when there is nothing to put in).
struct StepFormula {
  std::string_view name;
  std::string_view symbols;
  std::string_view values;
};

// The pattern with every '#' replaced by the number ("VR# = R# × IT" and 2 give "VR2 = R2 × IT").
std::string Numbered(std::string_view pattern, int number);

// Builds a working line by line from the quantities of a result.
class WorkingWriter {
 public:
  WorkingWriter(std::string title, const Quantities& known) : known_(known) { working_.title = std::move(title); }

  // A step that gives quantity name: its formula in symbols, and the same formula with the
  // values put in, where "{X}" stands for the text of quantity X ("2π × {f} × {L}"). The result
  // is the text of quantity name.
  void Step(std::string_view name, std::string_view symbols, std::string_view values);
  void Step(const StepFormula& step) { Step(step.name, step.symbols, step.values); }
  // The steps one after another.
  void Steps(std::initializer_list<StepFormula> steps);
  // A step of one numbered part (a resistor, a row of a table), every '#' of its name and
  // formulas replaced by the number.
  void NumberedStep(const StepFormula& step, int number);
  void NumberedSteps(std::initializer_list<StepFormula> steps, int number);
  // A case the calculator picks and why, in one line.
  void Case(std::string text);
  // "{X}" replaced by the text of quantity X throughout.
  std::string Fill(std::string_view pattern) const;

  const Quantities& known() const { return known_; }
  Working Take() { return std::move(working_); }

 private:
  const Quantities& known_;
  Working working_;
};

// A printer's CP437 text as the working writes it: UTF-8, without the blanks around it.
std::string ScreenText(std::string_view cp437);
// A typed CP437 text with its unit, as the screens echo it ("1k" and "Hz" give "1kHz"); an empty
// text, which the resistance and frequency fields read as 0, gives "0" and the unit.
std::string EchoText(std::string_view typed, std::string_view unit);
// A conductance in siemens, in the style of the value printers: nano, micro and milli below
// their thresholds ("1.5mS"), UTF-8 and trimmed.
std::string SiemensText(float siemens);

// The working of a calculator named as on the command line ("ac-series-rl", "thevenin") from
// the quantities of its result; throws std::out_of_range for a name that has none or a
// quantity its steps need that is missing.
Working BuildWorking(std::string_view calculator, const Quantities& known);
// The working of a calculator of the table: its inputs as the fields read them and their texts as
// typed (CP437, as the fields hold them; one of each per input, in order), solved by the table's
// solver. Inputs are named as in the table and echoed with their units, outputs named as in the
// table with the texts the screen writes; a step the screen never prints has the text of its
// unit's printer (siemens with an SI prefix, square ohms with the ohm printer's).
Working WorkingOf(const Calculator& calculator, std::span<const std::string> typed, std::span<const float> inputs);

// Every calculator that has a working, in menu order.
std::span<const std::string_view> WorkingCalculators();

}  // namespace drelk::solvers
