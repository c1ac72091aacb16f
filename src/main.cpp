// drelk: the command line, the host, the machine and the program.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <string_view>

#include "cli/key_files.h"
#include "cli/options.h"
#include "cli/solve_command.h"
#include "hosts/common/ending_signals.h"
#include "hosts/common/output_file.h"
#include "hosts/headless/dump.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/png_dump.h"
#include "hosts/headless/screen_save.h"
#include "hosts/sound/sound.h"
#include "hosts/terminal/terminal_host.h"
#include "hosts/window/window_host.h"
#include "pc/machine.h"
#include "screen/tunes.h"
#include "screen/window.h"
#include "shell/app.h"
#include "shell/libraries.h"
#include "solvers/calculator_table.h"

namespace {

using drelk::cli::DumpFormat;
using drelk::cli::Options;

// Messages go out through stdio: <iostream> would set up the C++ streams and their locales at
// every start, which costs start-up time and memory (docs/DEVELOPING.md).
void Print(FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }
// "drelk: " and the text, a line on standard error.
void Complain(std::string_view text) {
  Print(stderr, "drelk: ");
  Print(stderr, text);
  Print(stderr, "\n");
}

// Writes text to the file (standard output when path is empty); returns "" or the error.
std::string WriteOutput(const std::string& path, const std::string& text) {
  drelk::pc::OutputFile out;
  if (path.empty()) {
    out.openStandardOutput();
  } else if (auto error = out.open(path); !error.empty()) {
    return error;
  }
  out.write(text);
  return out.finish();
}

// Writes the dump and the tone log that a headless run asked for; returns the first error or "".
std::string WriteDumps(const Options& options, const drelk::pc::VideoMemory& video, const drelk::pc::HeadlessHost& host,
                       const drelk::pc::ToneRecorder& recorder) {
  std::string error;
  switch (options.dump) {
    case DumpFormat::None:
      break;
    case DumpFormat::Text:
      error = WriteOutput(options.output, drelk::pc::DumpText(video));
      break;
    case DumpFormat::Cells:
      error = WriteOutput(options.output, drelk::pc::DumpCells(video, host.lastCursor()));
      break;
    case DumpFormat::Ansi:
      error = WriteOutput(options.output, drelk::pc::DumpAnsi(video));
      break;
    case DumpFormat::Png:
      error = drelk::pc::WritePng(video, options.output, options.mono);
      break;
  }
  if (!options.toneLog.empty()) {
    auto logError = WriteOutput(options.toneLog, drelk::pc::FormatToneLog(recorder.tones()));
    if (error.empty()) error = logError;
  }
  return error;
}

// The headless host with every key script added in command-line order; sets *status and prints
// the reason when a script cannot be read (1) or understood (2).
std::unique_ptr<drelk::pc::HeadlessHost> MakeHeadlessHost(const Options& options, int* status) {
  auto host = std::make_unique<drelk::pc::HeadlessHost>("", options.clockMicros.value_or(drelk::pc::kNoon));
  for (const auto& source : options.keys) {
    std::string text;
    std::string where = "--keys";
    if (source.kind == drelk::cli::KeySource::Kind::File) {
      where = source.value;
      if (auto error = drelk::cli::ReadKeyScriptFile(source.value, text); !error.empty()) {
        Complain(error);
        *status = 1;
        return nullptr;
      }
    }
    try {
      if (source.kind == drelk::cli::KeySource::Kind::File) {
        host->takeKeys(std::move(text));
      } else {
        host->addKeys(source.value);
      }
    } catch (const drelk::pc::KeyScriptError& e) {
      Complain(where + ": " + e.what());
      *status = 2;
      return nullptr;
    }
  }
  return host;
}

// F12 wherever drelk waits: the screen saved, then the chime; the error beep and the reason on
// the screen when it cannot be. The tone queue's mode is left as the program had it.
void SaveScreenOnF12(drelk::pc::Machine& machine, drelk::pc::ScreenSaver& saver) {
  machine.onSaveKey([&machine, &saver] {
    const auto mode = machine.tones().mode();
    if (saver.save(machine.video(), std::time(nullptr))) {
      drelk::screen::PlayChime(machine);
    } else {
      machine.showNotice("drelk: " + saver.lastError());
      drelk::screen::ErrorBeep(machine);
    }
    machine.tones().setMode(mode);
  });
}

}  // namespace

int Run(int argc, char** argv) {
  // `drelk solve ...` solves and writes, before any host, terminal or library is looked for.
  if (argc > 1 && std::string_view(argv[1]) == "solve")
    return drelk::cli::RunSolve(drelk::solvers::Calculators(), std::vector<std::string>(argv + 2, argv + argc), stdout,
                                stderr);
  const auto parsed = drelk::cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    Complain(parsed.error);
    Print(stderr, "Try 'drelk --help' for more information.\n");
    return 2;
  }
  const Options& options = parsed.options;
  if (options.help) {
    Print(stdout, drelk::cli::UsageText());
    return 0;
  }
  if (options.version) {
    Print(stdout, "drelk " DRELK_VERSION "\n");
    return 0;
  }
  for (const auto& word : parsed.ignored) Complain(drelk::cli::IgnoredWordNotice(word));

  std::unique_ptr<drelk::pc::Host> host;
  drelk::pc::HeadlessHost* headless = nullptr;
  if (options.headless()) {
    int status = 0;
    auto owned = MakeHeadlessHost(options, &status);
    if (!owned) return status;
    headless = owned.get();
    host = std::move(owned);
  }
  // The host is chosen before the libraries are read and opened after, so that what goes wrong
  // with either is said on a plain terminal.
  auto hostKind = drelk::cli::HostKind::None;
  if (!headless) {
    const bool onTerminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    const bool haveDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    hostKind = drelk::cli::ChooseHost(options.host, onTerminal, haveDisplay);
    if (hostKind == drelk::cli::HostKind::None) {
      Complain("needs a terminal (or a headless run with --keys)");
      return 2;
    }
  }

  // The libraries are looked up and read before the screen starts, so that what goes wrong is
  // said on a plain terminal.
  drelk::screen::ScreenLibraries libraries;
  std::vector<std::string> notices;  // shown on the screen as it starts, and said again at the end
  try {
    libraries = drelk::shell::LoadScreenLibraries(drelk::shell::DefaultLibrarySearch(options.dataFolder), &notices);
    if (headless) {
      for (const auto& notice : notices) Complain(notice);
    }
  } catch (const drelk::shell::StartupError& startup) {
    Complain(startup.what());
    return 1;
  }

  if (!headless) {
    try {
      if (hostKind == drelk::cli::HostKind::Window) {
        host = drelk::pc::MakeWindowHost(
            {.mono = options.mono,
             .aspect = options.squarePixels ? drelk::pc::Aspect::Square : drelk::pc::Aspect::FourThree});
      } else {
        host = drelk::pc::MakeTerminalHost(
            {.mono = options.mono, .bell = !options.noBell, .utf8 = options.utf8, .mouse = !options.noMouse});
      }
    } catch (const std::exception& e) {
      Complain(e.what());
      return 2;
    }
  }

  int status = 0;
  std::string error;
  drelk::pc::ScreenSaver saver(options.saveFolder, options.mono);
  {
    drelk::pc::Machine machine(*host);
    SaveScreenOnF12(machine, saver);
    if (!notices.empty() && !headless) {
      std::string shown = "drelk:";
      for (const auto& notice : notices) shown += " " + notice;
      machine.showNotice(shown);
    }
    drelk::pc::ToneRecorder recorder;
    if (headless) machine.tones().addSink(&recorder);
    std::string wavError;
    auto sound = drelk::pc::AttachSound(machine, {.device = !options.noSound && !headless, .wavPath = options.wavPath},
                                        &wavError);
    bool started = false;
    try {
      if (!wavError.empty()) throw drelk::shell::StartupError(wavError);
      started = true;
      status = drelk::shell::RunProgram(machine, options.commandTail, std::move(libraries));
    } catch (const drelk::pc::ProgramExit& exit) {
      status = exit.status;
      error = exit.message;
    } catch (const drelk::shell::StartupError& startup) {
      error = startup.what();
      status = 1;
    }
    // A run whose start-up failed has no screen worth dumping.
    if (headless && started) {
      if (auto dumpError = WriteDumps(options, machine.video(), *headless, recorder); !dumpError.empty()) {
        if (error.empty()) error = dumpError;
        status = status == 0 ? 1 : status;
      }
    }
    machine.tones().removeSink(&recorder);
    if (auto closeError = sound->finish(); !closeError.empty() && error.empty()) {
      error = closeError;
      if (status == 0) status = 1;
    }
  }
  host.reset();  // restores the terminal before anything is printed
  if (!headless) {
    for (const auto& notice : notices) Complain(notice);
  }
  if (!saver.firstError().empty()) Complain(saver.firstError());
  if (!error.empty()) Complain(error);
  return status;
}

int main(int argc, char** argv) {
  drelk::pc::InstallEndingSignalCleanup();
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Everything Run held, the host with the terminal's restore first, is given back by now.
    Complain("out of memory");
    return 1;
  }
}
