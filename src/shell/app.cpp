#include "shell/app.h"

#include <utility>

#include "art/images.h"
#include "screen/image.h"
#include "screen/video.h"
#include "shell/libraries.h"
#include "shell/screens.h"
#include "shell/sequences.h"

namespace drelk::shell {

int RunProgram(pc::Machine& machine, const std::string& commandTail, screen::ScreenLibraries libraries) {
  machine.console().clearScreen();
  App app(machine, std::move(libraries), commandTail);
  if (HasQuickSwitch(commandTail)) {
    screen::ShowScreenImage(machine, app.libraries(), images::kMainMenu);
    screen::WaitSeconds(machine, 2);
  } else {
    TitleSequence(machine, app.libraries());
  }
  app.Run(Route{Place::MainMenuStep});
  return 0;
}

int RunProgram(pc::Machine& machine, const std::string& commandTail) {
  machine.console().clearScreen();
  auto libraries = LoadScreenLibraries(LibrarySearch{});
  if (!libraries) throw pc::ProgramExit(std::move(libraries).failure());
  return RunProgram(machine, commandTail, std::move(libraries).value());
}

}  // namespace drelk::shell
