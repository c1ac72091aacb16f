// drelk: the command line, the host, the machine and the program.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "cli/options.h"
#include "pc/headless/dump.h"
#include "pc/headless/headless_host.h"
#include "pc/headless/png_dump.h"
#include "pc/machine.h"
#include "pc/sound/sound.h"
#include "pc/terminal/terminal_host.h"
#include "pc/window/window_host.h"
#include "shell/app.h"

namespace {

using drelk::cli::DumpFormat;
using drelk::cli::Options;

bool WriteOutput(const Options& options, const std::string& text) {
  if (options.output.empty()) {
    std::cout << text << std::flush;
    return true;
  }
  std::ofstream out(options.output, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// Writes the dumps that a headless run asked for; returns an error message or "".
std::string WriteDumps(const Options& options, const drelk::pc::VideoMemory& video, const drelk::pc::HeadlessHost& host,
                       const drelk::pc::ToneRecorder& recorder) {
  bool ok = true;
  switch (options.dump) {
    case DumpFormat::None:
      break;
    case DumpFormat::Text:
      ok = WriteOutput(options, drelk::pc::DumpText(video));
      break;
    case DumpFormat::Cells:
      ok = WriteOutput(options, drelk::pc::DumpCells(video, host.lastCursor()));
      break;
    case DumpFormat::Ansi:
      ok = WriteOutput(options, drelk::pc::DumpAnsi(video));
      break;
    case DumpFormat::Png:
      if (auto error = drelk::pc::WritePng(video, options.output); !error.empty()) return error;
      break;
  }
  if (!ok) return "cannot write " + options.output;
  if (!options.toneLog.empty()) {
    std::ofstream log(options.toneLog, std::ios::binary);
    log << drelk::pc::FormatToneLog(recorder.tones());
    if (!log) return "cannot write " + options.toneLog;
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = drelk::cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "drelk: " << parsed.error << "\nTry 'drelk --help' for more information.\n";
    return 2;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::cout << drelk::cli::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "drelk " DRELK_VERSION "\n";
    return 0;
  }

  std::unique_ptr<drelk::pc::Host> host;
  drelk::pc::HeadlessHost* headless = nullptr;
  try {
    if (options.headless) {
      auto owned =
          std::make_unique<drelk::pc::HeadlessHost>(options.keys, options.clockMicros.value_or(drelk::pc::kNoon));
      headless = owned.get();
      host = std::move(owned);
    } else {
      const bool onTerminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
      const bool haveDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
      switch (drelk::cli::ChooseHost(options.host, onTerminal, haveDisplay)) {
        case drelk::cli::HostKind::Terminal:
          host = drelk::pc::MakeTerminalHost({.mono = options.mono, .bell = !options.noBell});
          break;
        case drelk::cli::HostKind::Window:
          host = drelk::pc::MakeWindowHost(
              {.mono = options.mono,
               .aspect = options.squarePixels ? drelk::pc::Aspect::Square : drelk::pc::Aspect::FourThree});
          break;
        case drelk::cli::HostKind::None:
          std::cerr << "drelk: needs a terminal (or a headless run with --keys)\n";
          return 2;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "drelk: " << e.what() << "\n";
    return 2;
  }

  int status = 0;
  std::string error;
  {
    drelk::pc::Machine machine(*host);
    drelk::pc::ToneRecorder recorder;
    if (headless) machine.tones().addSink(&recorder);
    std::string wavError;
    auto sound = drelk::pc::AttachSound(
        machine.tones(), *host, {.device = !options.noSound && !headless, .wavPath = options.wavPath}, &wavError);
    machine.setBellEnabled(!sound->audible());
    try {
      if (!wavError.empty()) throw drelk::shell::StartupError(wavError);
      status = drelk::shell::RunProgram(machine, options.commandTail);
    } catch (const drelk::pc::ProgramExit& exit) {
      status = exit.status;
    } catch (const drelk::shell::StartupError& startup) {
      error = startup.what();
      status = 1;
    }
    if (headless) {
      if (auto dumpError = WriteDumps(options, machine.video(), *headless, recorder); !dumpError.empty()) {
        if (error.empty()) error = dumpError;
        status = status == 0 ? 1 : status;
      }
    }
    machine.tones().removeSink(&recorder);
  }
  host.reset();  // restores the terminal before anything is printed
  if (!error.empty()) std::cerr << "drelk: " << error << "\n";
  return status;
}
