#pragma once
// The command line of drelk: our own long options, and everything else as the DOS command tail.
#include <optional>
#include <string>
#include <vector>

#include "cli/host_choice.h"

namespace drelk::cli {

enum class DumpFormat { None, Text, Cells, Ansi, Png };

// One piece of a headless run's key script, in command-line order.
struct KeySource {
  enum class Kind { Text, File };
  Kind kind = Kind::Text;
  std::string value;  // the script itself (--keys) or the file that holds it (--keys-file)
  bool operator==(const KeySource&) const = default;
};

struct Options {
  bool help = false;
  bool version = false;
  // Headless run: keys from scripts instead of a terminal, typed in the order given.
  std::vector<KeySource> keys;
  DumpFormat dump = DumpFormat::None;
  std::string output;                    // --output FILE for the dump (standard output when empty)
  std::string toneLog;                   // --tone-log FILE: one line per tone of a headless run
  std::optional<long long> clockMicros;  // --clock HH:MM:SS[.mmm]: time of day of a headless run
  std::string dataFolder;                // --data DIR: looked in first for the screen libraries
  // Terminal and sound.
  bool mono = false;
  bool utf8 = false;  // UTF-8 whatever the locale says
  bool noSound = false;
  bool noBell = false;
  bool noMouse = false;  // --no-mouse: no mouse reporting in the terminal
  std::string wavPath;
  std::string saveFolder;               // --save-dir DIR: where F12 saves the screen (the current folder when empty)
  HostRequest host = HostRequest::Any;  // --window, --terminal
  bool squarePixels = false;            // --aspect square (4:3 by default)
  // The DOS command tail: the words that are not options, joined by blanks (where "/S" is looked
  // for).
  std::string commandTail;

  bool headless() const { return !keys.empty(); }
  bool operator==(const Options&) const = default;
};

struct ParseResult {
  Options options;
  std::string error;                 // not empty when the command line is refused (status 2)
  std::vector<std::string> ignored;  // words that are neither options nor the "/S" switch
};

ParseResult ParseOptions(const std::vector<std::string>& arguments);

// "HH:MM:SS" with up to three decimals, 00:00:00 to 23:59:59.999, as microseconds after midnight.
std::optional<long long> ParseClock(const std::string& text);

std::string UsageText();

// The notice for a word that is ignored: "ignoring 'foo' (not an option; try --help)".
std::string IgnoredWordNotice(const std::string& word);

}  // namespace drelk::cli
