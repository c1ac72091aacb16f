#pragma once
// The program: start-up, the menu tree, the calculators and the navigation prompt, title and
// farewell, as one loop over screens.
#include <stdexcept>
#include <string>

#include "pc/machine.h"
#include "screen/image.h"

namespace drelk::shell {

// A screen library that is there but cannot be read; the message names the path and the reason
// ("cannot read ./LIB1AN.PSL: Is a directory").
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs the whole program on the machine with the libraries already read; commandTail is the DOS
// command tail ("/S" is looked for there). Returns the exit status.
int RunProgram(pc::Machine& machine, const std::string& commandTail, screen::ScreenLibraries libraries);

// The same, with the libraries read from the current folder only (a missing one is left zero).
int RunProgram(pc::Machine& machine, const std::string& commandTail);

}  // namespace drelk::shell
