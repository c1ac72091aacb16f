// drelk in a web browser: the browser host, the machine and the program, run again and again.
// The page fetched the screen libraries into the module's current folder before main runs (and
// said so when one could not be fetched); its ?args= parameter is the command tail, the first
// argument, and its ?mono parameter the second, "--mono".
#include <cstdio>
#include <string>
#include <utility>

#include "hosts/web/web_host.h"
#include "hosts/web/web_tone_sink.h"
#include "pc/machine.h"
#include "shell/app.h"
#include "shell/libraries.h"

namespace {

// One run of the program, until it ends (a library that cannot be read ends it before it starts).
void RunOnce(drelk::pc::WebHost& host, const std::string& commandTail) {
  drelk::shell::LibrarySearch currentFolderOnly;
  drelk::pc::Machine machine(host);
  drelk::pc::WebToneSink sound(host);
  machine.tones().addSink(&sound);
  machine.setBellEnabled(false);  // the error beep's tones are heard
  if (auto libraries = drelk::shell::LoadScreenLibraries(currentFolderOnly); !libraries) {
    std::fprintf(stderr, "drelk: %s\n", libraries.failure().message.c_str());
  } else {
    try {
      drelk::shell::RunProgram(machine, commandTail, std::move(libraries).value());
    } catch (const drelk::pc::ProgramExit&) {
    }
  }
  machine.tones().removeSink(&sound);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string commandTail = argc > 1 ? argv[1] : "";
  const bool mono = argc > 2 && std::string(argv[2]) == "--mono";
  drelk::pc::WebHost host(mono);
  for (;;) {
    RunOnce(host, commandTail);
    host.waitForRestart();
  }
}
