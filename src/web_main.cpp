// drelk in a web browser: the browser host, the machine and the program, run again and again.
// The page fetched the screen libraries before main runs (and said so when one could not be
// fetched); they are copied from the page into the program's memory, without a file system. Its
// ?args= parameter is the command tail, the first argument, and its ?mono parameter the second,
// "--mono". The browser build has no C++ exceptions: a run ends when the program returns (the
// browser host never throws ProgramExit), and anything thrown stops the page, which says so.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hosts/web/web_host.h"
#include "hosts/web/web_tone_sink.h"
#include "pc/machine.h"
#include "screen/image.h"
#include "shell/app.h"

namespace {

// A library's image words, read as a file's are from byte kLibraryImageOffset: words the page's
// copy is too short for, or a library the page has not got, stay zero (black pictures).
void CopyLibraryWords(int index, std::vector<std::uint16_t>& words) {
  drelk::pc::CopyPageLibrary(index, drelk::screen::kLibraryImageOffset, std::as_writable_bytes(std::span(words)));
}

drelk::screen::ScreenLibraries PageLibraries() {
  drelk::screen::ScreenLibraries libraries;
  CopyLibraryWords(0, libraries.a);
  CopyLibraryWords(1, libraries.b);
  return libraries;
}

// One run of the program, until it ends.
void RunOnce(drelk::pc::WebHost& host, const std::string& commandTail,
             const drelk::screen::ScreenLibraries& libraries) {
  drelk::pc::Machine machine(host);
  drelk::pc::WebToneSink sound(host);
  machine.tones().addSink(&sound);
  machine.setBellEnabled(false);  // the error beep's tones are heard
  drelk::shell::RunProgram(machine, commandTail, libraries);
  machine.tones().removeSink(&sound);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string commandTail = argc > 1 ? argv[1] : "";
  const bool mono = argc > 2 && std::string(argv[2]) == "--mono";
  drelk::pc::WebHost host(mono);
  const drelk::screen::ScreenLibraries libraries = PageLibraries();
  for (;;) {
    RunOnce(host, commandTail, libraries);
    host.waitForRestart();
  }
}
