#pragma once
// The program: start-up, the menu tree, the calculators and the navigation prompt, title and
// farewell, as one loop over screens.
#include <stdexcept>
#include <string>

#include "pc/machine.h"

namespace drelk::shell {

// A screen library that can be neither opened nor created; the message names the file and the
// system's reason ("cannot open LIB1AN.PSL: Is a directory").
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs the whole program on the machine; commandTail is the DOS command tail ("/S" is looked for
// there). Returns the exit status. Libraries are read from the current folder.
int RunProgram(pc::Machine& machine, const std::string& commandTail);

}  // namespace drelk::shell
