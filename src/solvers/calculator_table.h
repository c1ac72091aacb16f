#pragma once
// The table of the 21 calculators: for each, its command-line name, where it stands in the menus,
// what its fields read, what its screen writes, and its pure solver. The screens, `drelk solve`,
// its help, the completion, the man page and the worked solutions are all made from this table.
#include <span>
#include <string>
#include <string_view>

namespace drelk::solvers {

// What a field makes of a text: the number it reads, or why it refuses the text (the screen
// refuses in silence, the command line says why), and a warning where it takes a text that a user
// is likely to misread ("abc" read as 0, "2k2" read as 2, "M" read as milli).
struct Reading {
  float value = 0;
  std::string error;    // "more than 600", "not a number"; empty when the field takes the text
  std::string warning;  // empty when there is nothing to warn of
};
using ReadFunction = Reading (*)(std::string_view text);

// One field of a calculator's data entry, in the order the screen asks for them.
struct InputSpec {
  std::string_view name;         // on the command line: "R", "V1", "count"
  std::string_view label;        // as the screen labels it
  std::string_view unit;         // SI symbol ("Ω", "H", "F", "V", "Hz", "°"); empty for a count
  int width = 4;                 // characters the field holds; a longer text is refused
  ReadFunction read = nullptr;   // the field's reader with its limits
  std::string_view defaultText;  // the text taken when none is given; empty when required
  // An input used only up to a count (R4 and R5 of a circuit of three resistors): the name of the
  // count input, and this input's place among the counted ones (1 for R1). Empty and 0 for an
  // input that is always used. An input beyond the count may be left out; its value is then 0.
  std::string_view countedBy;
  int position = 0;
};

// How an output is written: one of the value printers, a time ladder, or a calculator's own
// printer (Thevenin-Norton's current, the table rows).
// Number: the shortest decimal text of the value, for a step the screen never writes (Millman's
// G in siemens, the wye's product sum in square ohms).
enum class Printer { Resistor, Current, Voltage, Watts, Freq, Percent, Angle, RcTime, LrTime, Own, Number };

// Whether the screen writes an output or it is a step of the working the screen never prints
// (Thevenin's a1 and Vth1, Millman's G, the Norton current).
enum class Role { Shown, Step };

struct OutputSpec {
  std::string_view name;   // "XL", "I", "VR1"
  std::string_view label;  // as the screen labels it
  std::string_view unit;   // SI symbol; empty for a ratio
  Printer printer = Printer::Own;
  Role role = Role::Shown;
};

// One solved quantity: its value in SI units and the text the screen writes for it, trimmed, in
// code page 437 as the screen's cells hold it ("1.0k\xEA"; pc::Cp437ToUtf8 makes it UTF-8).
// An output the screen leaves blank (the AC results show only non-zero results, a DC circuit of
// three resistors has no fourth) has shown == false and an empty text. A Step has the text its
// printer writes and shown == true, unless the step does not apply (a row beyond the count).
struct Output {
  double value = 0;
  std::string text;
  bool shown = false;
};

struct Calculator {
  std::string_view name;         // "ac-series-rlc", "thevenin", "rc-time"
  std::string_view menuPath;     // "AC circuits > Series RLC"
  std::string_view description;  // one line
  std::span<const InputSpec> inputs;
  std::span<const OutputSpec> outputs;
  // From the values as the fields read them (one per input, in order) to every output (one per
  // OutputSpec, in order). Pure: no machine, no screen, no state kept between calls; the outputs'
  // strings are reused, so a sweep allocates nothing once they have grown.
  void (*solve)(std::span<const float> inputs, std::span<Output> outputs) = nullptr;
  std::string_view menuKeys;  // the keys that reach it from the main menu: "11", "3421"
};

// All 21, in menu order.
std::span<const Calculator> Calculators();
// The calculator of that command-line name, or nullptr.
const Calculator* FindCalculator(std::string_view name);

// The text a printer writes for a value, untrimmed, in code page 437; empty for Printer::Own,
// whose texts only the calculator's solve writes.
std::string PrinterText(Printer printer, float value);

}  // namespace drelk::solvers
