// drelk: the command line, the host, the machine and the program.
//
// A run is a few steps (Run, below): read the options, open the key scripts of a headless run and
// choose the host, read the screen libraries, open the host, run the program, say how it ended.
// Each edge a step touches gives back a base::Result; a step that cannot go on throws the one
// exception that ends the run, pc::ProgramExit, whose message main() says and whose status it
// returns. Once the machine runs, what ends the program is collected instead, so that the dumps
// are written and the terminal is restored before anything is said.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "cli/host_choice.h"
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

using drelk::base::Failure;
using drelk::base::Result;
using drelk::cli::DumpFormat;
using drelk::cli::HostKind;
using drelk::cli::Options;
using drelk::pc::HeadlessHost;
using drelk::pc::Host;
using drelk::pc::Machine;
using drelk::pc::ProgramExit;
using drelk::pc::ScreenSaver;

// Messages go out through stdio: <iostream> would set up the C++ streams and their locales at
// every start, which costs start-up time and memory (docs/DEVELOPING.md).
void Print(FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }
// "drelk: " and the text, a line on standard error.
void Complain(std::string_view text) {
  Print(stderr, "drelk: ");
  Print(stderr, text);
  Print(stderr, "\n");
}

// The value of a step that cannot go on without it; its failure ends the run.
template <typename T>
T OrEnd(Result<T> result) {
  if (!result) throw ProgramExit(std::move(result).failure());
  return std::move(result).value();
}

// The options of the command line; a bad one, --help and --version end the run here.
Options ReadOptions(const std::vector<std::string>& words) {
  auto parsed = drelk::cli::ParseOptions(words);
  if (!parsed.error.empty()) throw ProgramExit(2, parsed.error + "\nTry 'drelk --help' for more information.");
  if (parsed.options.help) {
    Print(stdout, drelk::cli::UsageText());
    throw ProgramExit(0);
  }
  if (parsed.options.version) {
    Print(stdout, "drelk " DRELK_VERSION "\n");
    throw ProgramExit(0);
  }
  for (const auto& word : parsed.ignored) Complain(drelk::cli::IgnoredWordNotice(word));
  return std::move(parsed.options);
}

// A headless run's host with every key script added in command-line order: a file that cannot be
// read fails with status 1, a script that cannot be understood with status 2.
Result<std::unique_ptr<HeadlessHost>> OpenKeyScripts(const Options& options) {
  auto host = std::make_unique<HeadlessHost>("", options.clockMicros.value_or(drelk::pc::kNoon));
  for (const auto& source : options.keys) {
    Result<void> added;
    if (source.kind == drelk::cli::KeySource::Kind::File) {
      auto text = drelk::cli::ReadKeyScriptFile(source.value);
      if (!text) return std::move(text).failure();
      added = host->addScript(std::move(text).value(), source.value);
    } else {
      added = host->addScript(source.value, "--keys");
    }
    if (!added) return std::move(added).failure();
  }
  return host;
}

// The host of a run that is not headless. It is chosen before the libraries are read and opened
// after, so that what goes wrong with either is said on a plain terminal.
HostKind ChooseInteractiveHost(const Options& options) {
  const bool onTerminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  const bool haveDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  const HostKind kind = drelk::cli::ChooseHost(options.host, onTerminal, haveDisplay);
  if (kind == HostKind::None) throw ProgramExit(2, "needs a terminal (or a headless run with --keys)");
  return kind;
}

Result<std::unique_ptr<Host>> OpenInteractiveHost(HostKind kind, const Options& options) {
  if (kind == HostKind::Window) {
    return drelk::pc::MakeWindowHost(
        {.mono = options.mono,
         .aspect = options.squarePixels ? drelk::pc::Aspect::Square : drelk::pc::Aspect::FourThree});
  }
  return drelk::pc::MakeTerminalHost(
      {.mono = options.mono, .bell = !options.noBell, .utf8 = options.utf8, .mouse = !options.noMouse});
}

// The screen libraries and what was said of them (a library found nowhere, a --data folder that is
// not there), shown on the screen as it starts and said again at the end.
struct ScreenData {
  drelk::screen::ScreenLibraries libraries;
  std::vector<std::string> notices;
};

// The libraries are looked up and read before the screen starts, so that what goes wrong is said
// on a plain terminal; a headless run says the notices at once.
// The libraries are built in place: a ScreenData made first would zero 38 kB of words only to
// drop them.
ScreenData OpenData(const Options& options) {
  std::vector<std::string> notices;
  auto libraries =
      OrEnd(drelk::shell::LoadScreenLibraries(drelk::shell::DefaultLibrarySearch(options.dataFolder), &notices));
  if (options.headless()) {
    for (const auto& notice : notices) Complain(notice);
  }
  return ScreenData{std::move(libraries), std::move(notices)};
}

// Writes text to the file (standard output when path is empty).
Result<void> WriteOutput(const std::string& path, const std::string& text) {
  drelk::pc::OutputFile out;
  if (path.empty()) {
    out.openStandardOutput();
  } else if (auto opened = out.open(path); !opened) {
    return opened;
  }
  out.write(text);
  return out.finish();
}

Result<void> WriteDump(const Options& options, const drelk::pc::VideoMemory& video, const HeadlessHost& host) {
  switch (options.dump) {
    case DumpFormat::None:
      break;
    case DumpFormat::Text:
      return WriteOutput(options.output, drelk::pc::DumpText(video));
    case DumpFormat::Cells:
      return WriteOutput(options.output, drelk::pc::DumpCells(video, host.lastCursor()));
    case DumpFormat::Ansi:
      return WriteOutput(options.output, drelk::pc::DumpAnsi(video));
    case DumpFormat::Png:
      return drelk::pc::WritePng(video, options.output, options.mono);
  }
  return {};
}

// Writes the dump and the tone log that a headless run asked for, both even when one fails; the
// first failure.
Result<void> WriteDumps(const Options& options, const drelk::pc::VideoMemory& video, const HeadlessHost& host,
                        const drelk::pc::ToneRecorder& recorder) {
  auto dumped = WriteDump(options, video, host);
  if (!options.toneLog.empty()) {
    auto logged = WriteOutput(options.toneLog, drelk::pc::FormatToneLog(recorder.tones()));
    if (dumped) return logged;
  }
  return dumped;
}

// A failure after the program ended: its message is said unless one is already, and a run that
// ended well ends with its status.
void AddFailure(ProgramExit& ending, const Result<void>& result) {
  if (result) return;
  if (ending.message.empty()) ending.message = result.failure().message;
  if (ending.status == 0) ending.status = result.failure().status;
}

// F12 wherever drelk waits: the screen saved, then the chime; the error beep and the reason on
// the screen when it cannot be. The tone queue's mode is left as the program had it.
void SaveScreenOnF12(Machine& machine, ScreenSaver& saver) {
  machine.onSaveKey([&machine, &saver] {
    const auto mode = machine.tones().mode();
    if (const auto saved = saver.save(machine.video(), std::time(nullptr))) {
      drelk::screen::PlayChime(machine);
    } else {
      machine.showNotice("drelk: " + saved.failure().message);
      drelk::screen::ErrorBeep(machine);
    }
    machine.tones().setMode(mode);
  });
}

void ShowNotices(Machine& machine, const std::vector<std::string>& notices) {
  if (notices.empty()) return;
  std::string shown = "drelk:";
  for (const auto& notice : notices) shown += " " + notice;
  machine.showNotice(shown);
}

// The program until it ends: its own end (status 0) or a host's ProgramExit.
ProgramExit RunProgramToItsEnd(Machine& machine, const std::string& commandTail,
                               drelk::screen::ScreenLibraries libraries) {
  try {
    return ProgramExit(drelk::shell::RunProgram(machine, commandTail, std::move(libraries)));
  } catch (const ProgramExit& exit) {
    return exit;
  }
}

// Runs the program on the host (the libraries are handed on to it) and returns how the run ended:
// the program's end, then the failures of the headless run's dumps and of the sound's close. A WAV
// file that cannot be written ends the run before the program starts (with no screen worth
// dumping).
ProgramExit RunOnHost(Host& host, HeadlessHost* headless, const Options& options, ScreenData& data,
                      ScreenSaver& saver) {
  Machine machine(host);
  SaveScreenOnF12(machine, saver);
  if (!headless) ShowNotices(machine, data.notices);
  drelk::pc::ToneRecorder recorder;
  if (headless) machine.tones().addSink(&recorder);
  auto sound = drelk::pc::AttachSound(machine, {.device = !options.noSound && !headless, .wavPath = options.wavPath});
  if (!sound) {
    machine.tones().removeSink(&recorder);
    return ProgramExit(std::move(sound).failure());
  }
  ProgramExit ending = RunProgramToItsEnd(machine, options.commandTail, std::move(data.libraries));
  if (headless) AddFailure(ending, WriteDumps(options, machine.video(), *headless, recorder));
  machine.tones().removeSink(&recorder);
  AddFailure(ending, (*sound)->finish());
  return ending;
}

// Says what there is to say once the host is gone, and returns the exit status.
int EndRun(const ProgramExit& ending, bool headless, const std::vector<std::string>& notices,
           const ScreenSaver& saver) {
  if (!headless) {
    for (const auto& notice : notices) Complain(notice);
  }
  if (!saver.firstError().empty()) Complain(saver.firstError());
  if (!ending.message.empty()) Complain(ending.message);
  return ending.status;
}

int Run(const std::vector<std::string>& words) {
  // `drelk solve ...` solves and writes, before any host, terminal or library is looked for.
  if (!words.empty() && words.front() == "solve")
    return drelk::cli::RunSolve(drelk::solvers::Calculators(), std::vector<std::string>(words.begin() + 1, words.end()),
                                stdout, stderr);
  const Options options = ReadOptions(words);
  std::unique_ptr<HeadlessHost> headless = options.headless() ? OrEnd(OpenKeyScripts(options)) : nullptr;
  const HostKind interactive = headless ? HostKind::None : ChooseInteractiveHost(options);
  ScreenData data = OpenData(options);
  HeadlessHost* const headlessHost = headless.get();
  std::unique_ptr<Host> host = headless ? std::move(headless) : OrEnd(OpenInteractiveHost(interactive, options));

  ScreenSaver saver(options.saveFolder, options.mono);
  const ProgramExit ending = RunOnHost(*host, headlessHost, options, data, saver);
  host.reset();  // restores the terminal before anything is said
  return EndRun(ending, options.headless(), data.notices, saver);
}

}  // namespace

int main(int argc, char** argv) {
  drelk::pc::InstallEndingSignalCleanup();
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const ProgramExit& exit) {
    // A step before the program's run could not go on; nothing of a host is left by now.
    if (!exit.message.empty()) Complain(exit.message);
    return exit.status;
  } catch (const std::bad_alloc&) {
    // Everything Run held, the host with the terminal's restore first, is given back by now.
    Complain("out of memory");
    return 1;
  }
}
