#pragma once
// The command line of drelk: our own long options, and everything else as the DOS command tail.
#include <optional>
#include <string>
#include <vector>

#include "cli/host_choice.h"

namespace drelk::cli {

enum class DumpFormat { None, Text, Cells, Ansi, Png };

struct Options {
  bool help = false;
  bool version = false;
  // Headless run: keys from a script instead of a terminal.
  bool headless = false;
  std::string keys;  // --keys SCRIPT (appended to the contents of --keys-file)
  DumpFormat dump = DumpFormat::None;
  std::string output;                    // --output FILE for the dump (standard output when empty)
  std::string toneLog;                   // --tone-log FILE: one line per tone of a headless run
  std::optional<long long> clockMicros;  // --clock HH:MM:SS[.mmm]: time of day of a headless run
  // Terminal and sound.
  bool mono = false;
  bool noSound = false;
  bool noBell = false;
  std::string wavPath;
  HostRequest host = HostRequest::Any;  // --window, --terminal
  bool squarePixels = false;            // --aspect square (4:3 by default)
  // The DOS command tail: the remaining arguments joined by blanks (where "/S" is looked for).
  std::string commandTail;
};

struct ParseResult {
  Options options;
  std::string error;  // not empty when the command line could not be read
};

ParseResult ParseOptions(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace drelk::cli
