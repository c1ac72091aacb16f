#include "pc/terminal/terminal_host.h"

#include <stdexcept>

namespace drelk::pc {

std::unique_ptr<Host> MakeTerminalHost(const TerminalOptions&) {
  throw std::runtime_error("the terminal host is not built yet; use --keys for a headless run");
}

}  // namespace drelk::pc
