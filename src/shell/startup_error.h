#pragma once
// The one failure that ends the program before its first screen.
#include <stdexcept>

namespace drelk::shell {

// A screen library that is there but cannot be read; the message names the path and the reason
// ("cannot read ./LIB1AN.PSL: Is a directory").
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace drelk::shell
