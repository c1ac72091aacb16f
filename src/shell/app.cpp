#include "shell/app.h"

#include "screen/video.h"

namespace drelk::shell {

int RunProgram(pc::Machine& machine, const std::string&) {
  machine.console().clearScreen();
  screen::PrintAt(machine, "drelk: the menus are still being built. Press a key.", 12, 14, 0x0F);
  machine.waitKey();
  machine.console().clearScreen();
  return 0;
}

}  // namespace drelk::shell
