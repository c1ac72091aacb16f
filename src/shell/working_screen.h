#pragma once
// The worked solution over the result screen: a framed window in the program's colours that
// pages with PgDn and PgUp, closes on any other key or a click, and puts back the screen exactly
// as it was (video memory, cursor, colours).
#include <string>
#include <vector>

#include "pc/machine.h"
#include "solvers/working.h"

namespace drelk::shell {

// The key that opens the working at the navigation prompt.
inline constexpr pc::Key kWorkingKey = pc::KeyNamed("F1");

// One row of the window's text: runs of CP437 text, each in its attribute.
struct WorkingRun {
  std::string text;
  int attribute = 7;
};
using WorkingRow = std::vector<WorkingRun>;

// The working laid out in rows of at most width cells: a step that does not fit on one row goes
// on with its "= values" and "= result" parts on the rows below, under its first "=".
std::vector<WorkingRow> LayOutWorking(const solvers::Working& working, int width);

// Shows the working and waits; the key or click that closes it is not carried out.
void ShowWorking(pc::Machine& machine, const solvers::Working& working);

// The hint "[F1] Working" on the prompt's row, where the cells it takes are blank. Draws it and
// returns true, or leaves the screen alone and returns false.
class WorkingHint {
 public:
  WorkingHint(pc::Machine& machine, int row);
  bool shown() const { return shown_; }
  // A click on the hint types F1.
  pc::ClickTarget target() const;
  // Puts back the cells the hint covered.
  void Erase();

 private:
  pc::Machine& machine_;
  int row_;
  bool shown_ = false;
  std::vector<std::uint16_t> under_;
};

}  // namespace drelk::shell
