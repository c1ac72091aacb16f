/*
 * Turns the command line into an Options record, or into the first error found, and writes the
 * --help text. One table of rows drives both, so an option's parsing and its description cannot
 * drift apart. ParseOptions looks each word up, finds its value and lets the row store it; words
 * that are not options are gathered into a DOS-style command tail. Checks that involve several
 * options wait until all the words are read, so the order of the options does not matter to them.
 */
#include "cli/options.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "pc/key.h"

namespace drelk::cli {
namespace {

// Selects the section of --help, and Headless also marks the options that are refused without a
// key script.
enum class Group { Run, Headless, Information };

// One option: its name, the name of its value (nullptr for a flag), its line of --help, and what
// it does to the options: a flag it sets, a text it stores as given, or a function for anything
// else. Adding an option is one row here.
struct OptionRow {
  // The row's effect is looked for in the order flag, text, apply. A row with neither of the first
  // two must have apply, since it is then called without a test for nullptr.
  const char* name;
  const char* shortName;  // nullptr, or a one-letter spelling such as "-h"
  // Besides naming the value in --help and in errors, this decides whether the parser takes a
  // value at all.
  const char* valueName;
  Group group;
  const char* help;
  // Pointers to members: they name a field of Options without an object, and the parser joins them
  // to the record it is filling.
  bool Options::*flag = nullptr;
  std::string Options::*text = nullptr;
  // Applies the value; returns "" or why the value is refused.
  std::string (*apply)(Options& options, const std::string& value) = nullptr;
};

// Matches whole lower-case names only, so "PNG" gives nullopt and the caller words the error.
std::optional<DumpFormat> ParseDump(const std::string& text) {
  if (text == "text") return DumpFormat::Text;
  if (text == "cells") return DumpFormat::Cells;
  if (text == "ansi") return DumpFormat::Ansi;
  if (text == "png") return DumpFormat::Png;
  return std::nullopt;
}

// --window and --terminal: either may be repeated, but they exclude each other.
std::string RequestHost(Options& o, HostRequest request) {
  // Any means that neither option has been seen yet. Repeating the same request passes; the second
  // of two different ones is refused whichever comes first.
  if (o.host != HostRequest::Any && o.host != request) return "options '--window' and '--terminal' exclude each other";
  o.host = request;
  return "";
}

// Words in lines of at most 80 columns: the first after head, the others under its end.
std::string Wrapped(const std::string& head, const std::vector<std::string>& words) {
  // As wide as head, so the continuation lines start exactly under the first word.
  const std::string indent(head.size(), ' ');
  std::string out = head;
  std::size_t lineLength = head.size();
  bool lineEmpty = true;
  for (const std::string& word : words) {
    // The 1 is the space before the word. A line of 70 columns takes a 9-letter word, reaching
    // exactly 80, but a 10-letter word moves to the next line. The lineEmpty test lets a word too
    // long for any line stand alone instead of leaving a blank line before it.
    if (!lineEmpty && lineLength + 1 + word.size() > 80) {
      out += "\n" + indent;
      // The line break itself is not counted, only the indent after it.
      lineLength = indent.size();
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++lineLength;
    }
    out += word;
    lineLength += word.size();
    lineEmpty = false;
  }
  return out + "\n";
}

// Rows appear in --help in this order within their group.
const OptionRow kOptions[] = {
    {"--mono", nullptr, nullptr, Group::Run, "monochrome rendering (also NO_COLOR)", &Options::mono},
    {"--utf8", nullptr, nullptr, Group::Run, "write UTF-8 whatever the locale's character set", &Options::utf8},
    {"--no-sound", nullptr, nullptr, Group::Run, "no sound output", &Options::noSound},
    {"--no-bell", nullptr, nullptr, Group::Run, "no terminal bell for refused keys", &Options::noBell},
    {"--no-mouse", nullptr, nullptr, Group::Run, "no mouse clicks (the terminal selects text as usual)",
     &Options::noMouse},
    {"--save-dir", nullptr, "DIR", Group::Run, "where F12 saves the screen (default: the current folder)", nullptr,
     &Options::saveFolder},
    {"--window", nullptr, nullptr, Group::Run, "show the screen in a window of its own (SDL2)", nullptr, nullptr,
     [](Options& o, const std::string&) { return RequestHost(o, HostRequest::Window); }},
    {"--terminal", nullptr, nullptr, Group::Run, "run in the terminal, never in a window", nullptr, nullptr,
     [](Options& o, const std::string&) { return RequestHost(o, HostRequest::Terminal); }},
    {"--aspect", nullptr, "4:3|square", Group::Run, "window pixels as on a VGA monitor (default) or square", nullptr,
     nullptr,
     [](Options& o, const std::string& v) {
       if (v != "4:3" && v != "square") return "unknown aspect '" + v + "' (4:3, square)";
       o.squarePixels = v == "square";
       // All returns of a lambda without a stated type must have the same type, so success is an
       // empty std::string here; a bare "" beside the message above would not compile.
       return std::string();
     }},
    {"--wav", nullptr, "FILE", Group::Run, "write every tone of the run into a WAV file", nullptr, &Options::wavPath},
    {"--data", nullptr, "DIR", Group::Run, "look for the screen libraries in DIR first", nullptr, &Options::dataFolder},
    {"--keys", nullptr, "SCRIPT", Group::Headless, "keys to type: characters, {Enter}, {Esc}, {F1}, {Wait N}...",
     nullptr, nullptr,
     [](Options& o, const std::string& v) {
       // Typed keys and key files go into one list, which keeps the order they had on the command
       // line.
       o.keys.push_back({KeySource::Kind::Text, v});
       return std::string();
     }},
    {"--keys-file", nullptr, "FILE", Group::Headless, "read a key script from a file or a pipe (at most 16 MiB)",
     nullptr, nullptr,
     [](Options& o, const std::string& v) {
       // Only the path is noted here; the file is not opened while the options are parsed.
       o.keys.push_back({KeySource::Kind::File, v});
       return std::string();
     }},
    {"--dump", nullptr, "FORMAT", Group::Headless, "at the end, dump the screen as text, cells, ansi or png", nullptr,
     nullptr,
     [](Options& o, const std::string& v) {
       const auto format = ParseDump(v);
       if (!format) return "unknown dump format '" + v + "' (text, cells, ansi, png)";
       o.dump = *format;
       return std::string();
     }},
    {"--output", nullptr, "FILE", Group::Headless, "write the dump into FILE (- for standard output)", nullptr,
     &Options::output},
    {"--tone-log", nullptr, "FILE", Group::Headless, "write one line per tone of the run", nullptr, &Options::toneLog},
    {"--clock", nullptr, "HH:MM:SS", Group::Headless, "the time of day at the start (default 12:00:00)", nullptr,
     nullptr,
     [](Options& o, const std::string& v) {
       o.clockMicros = ParseClock(v);
       if (!o.clockMicros) return "bad time of day '" + v + "' (HH:MM:SS from 00:00:00 to 23:59:59.999)";
       return std::string();
     }},
    {"--help", "-h", nullptr, Group::Information, "show this help and exit", &Options::help},
    {"--version", nullptr, nullptr, Group::Information, "show the version and exit", &Options::version},
};

// Exact names only, with no abbreviations. The result points into the constant table, so it stays
// valid after the call; nullptr means there is no such option.
const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kOptions) {
    if (name == row.name || (row.shortName != nullptr && name == row.shortName)) return &row;
  }
  return nullptr;
}

// Finds "/S" anywhere in the word, so "x/sy" counts too. Comparing i + 1 with the size keeps empty
// and one-letter words out of the loop, where size() - 1 would wrap round on an empty one.
bool HoldsSwitch(const std::string& word) {
  for (std::size_t i = 0; i + 1 < word.size(); ++i) {
    if (word[i] == '/' && (word[i + 1] == 'S' || word[i + 1] == 's')) return true;
  }
  return false;
}

// Reads exactly `digits` decimal digits (at least one and at most `digits` when `upTo`).
std::optional<int> ReadDigits(std::string_view& text, std::size_t digits, bool upTo) {
  std::size_t count = 0;
  int value = 0;
  // Stops at the limit even when more digits follow; those stay in the text for the caller to
  // refuse. With the limits of 2 and 3 used here the int cannot overflow.
  while (count < digits && count < text.size() && text[count] >= '0' && text[count] <= '9') {
    value = value * 10 + (text[count] - '0');
    ++count;
  }
  // On failure the text is left unconsumed.
  if (count == 0 || (!upTo && count != digits)) return std::nullopt;
  text.remove_prefix(count);
  return value;
}

// Consumes the character only when it matches, so it can also test for an optional part such as
// the fraction's point.
bool ReadChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

// Reads from the front of a shrinking view. "9:05:07.5" gives 9, 5 and 7, or 32,707 seconds, plus
// 500 ms: 32,707,500,000 microseconds. The hour may have one digit; minutes and seconds need two.
std::optional<long long> ParseClock(const std::string& text) {
  std::string_view rest = text;
  const auto hours = ReadDigits(rest, 2, true);
  if (!hours || !ReadChar(rest, ':')) return std::nullopt;
  const auto minutes = ReadDigits(rest, 2, false);
  if (!minutes || !ReadChar(rest, ':')) return std::nullopt;
  const auto seconds = ReadDigits(rest, 2, false);
  if (!seconds) return std::nullopt;
  long long millis = 0;
  if (ReadChar(rest, '.')) {
    // The drop in length tells how many digits were read, which the value alone cannot: ".5" is
    // one digit and becomes 500 ms, ".05" is two digits and becomes 50 ms.
    const std::size_t before = rest.size();
    const auto fraction = ReadDigits(rest, 3, true);
    if (!fraction) return std::nullopt;
    millis = *fraction;
    for (std::size_t digits = before - rest.size(); digits < 3; ++digits) millis *= 10;
  }
  // Text left over is refused, which covers a fourth digit of the fraction as well as trailing
  // letters.
  if (!rest.empty() || *hours > 23 || *minutes > 59 || *seconds > 59) return std::nullopt;
  // 60LL moves the arithmetic to long long: a late hour is over 80,000,000,000 microseconds, far
  // more than 32 bits hold.
  return ((*hours * 60LL + *minutes) * 60 + *seconds) * 1'000'000 + millis * 1'000;
}

constexpr std::size_t kHelpColumn = 21;  // where each option's description starts in --help

std::string UsageText() {
  std::string text =
      "Usage: drelk [OPTION]... [/S]\n"
      "   or: drelk solve NAME INPUT=VALUE...   (see 'drelk solve --help')\n"
      "An electronics calculator: AC and DC circuits, complex numbers, time constants.\n"
      "Every value can also be given as --option=VALUE.\n"
      "\n"
      "  /S                 skip the animated title and farewell (either case)\n";
  // Makes one pass over the table for each section, so a row's place in the help depends on its
  // group first and its position second.
  auto addGroup = [&](Group group) {
    for (const OptionRow& row : kOptions) {
      if (row.group != group) continue;
      std::string left = "  ";
      if (row.shortName != nullptr) left += std::string(row.shortName) + ", ";
      left += row.name;
      if (row.valueName != nullptr) left += std::string(" ") + row.valueName;
      // The descriptions start in column 21; a longer option and value put theirs on the next line.
      if (left.size() >= kHelpColumn) left += "\n";
      // Without a line break the text is padded to column 21. With one, the break is its last
      // character, so 21 spaces are added after it. "  --aspect 4:3|square" is exactly 21 long and
      // breaks, as no gap would be left before its description.
      left.resize(left.rfind('\n') == std::string::npos ? kHelpColumn : left.size() + kHelpColumn, ' ');
      text += left + row.help + "\n";
    }
  };
  addGroup(Group::Run);
  text += "\nHeadless runs (no terminal; keys from a script, a virtual clock):\n";
  addGroup(Group::Headless);
  std::vector<std::string> names;
  for (std::string& name : pc::ListedKeyNames()) names.push_back(std::move(name));
  // These forms take numbers, so they are written out here after the names from the key table.
  names.insert(names.end(),
               {"{Code N}", "{Ext N}", "{Click ROW COL}", "{WheelUp ROW COL}", "{WheelDown ROW COL}", "{Wait N}"});
  text += Wrapped("  key names:         ", names);
  text += "\n";
  addGroup(Group::Information);
  text +=
      "\n"
      "Keys: a menu's bracketed key; a value and Enter; R L M E after a result, F1 its\n"
      "working (PgDn/PgUp page, any other key closes); Ctrl+C.\n"
      "Clicks: menu items, R L M E, \"Press any key\". F12 saves the screen (text, PNG).\n"
      "Libraries: --data, $DRELK_DATA, ., the program's folder, ../share/drelk, prefix.\n"
      "Environment: NO_COLOR for monochrome; ESCDELAY, ms to wait after Esc (25).\n"
      "See 'man drelk' for the whole story.\n";
  return text;
}

std::string IgnoredWordNotice(const std::string& word) { return "ignoring '" + word + "' (not an option; try --help)"; }

// Stops at the first error with the message set; the options read up to then remain in the result,
// so a caller has to look at error first.
ParseResult ParseOptions(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& o = result.options;
  std::vector<std::string> tail;
  // Remembers only the first such option, to name it in the message. The check itself comes after
  // the loop because --keys may follow it.
  const char* firstHeadlessOption = nullptr;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // The empty test comes first because front() needs at least one character. A lone "-" is
    // looked up as an option here and is only accepted as another option's value.
    if (word.empty() || word.front() != '-') {
      // Not an option: part of the DOS command tail, where only "/S" means something.
      tail.push_back(word);
      // A word without the switch is reported as ignored but still stays in the tail.
      if (!HoldsSwitch(word)) result.ignored.push_back(word);
      continue;
    }
    // Without an equals sign this is npos, and substr then returns the whole word.
    const auto equals = word.find('=');
    const std::string name = word.substr(0, equals);
    // Only the long spelling may carry "=VALUE": "-h=x" is reported as unknown rather than as a
    // flag given a value.
    const OptionRow* row = word.rfind("--", 0) == 0 || equals == std::string::npos ? FindOption(name) : nullptr;
    if (row == nullptr) {
      result.error = "unknown option '" + word + "'";
      return result;
    }
    std::string value;
    if (row->valueName == nullptr) {
      if (equals != std::string::npos) {
        result.error = "option '" + name + "' takes no value";
        return result;
      }
    } else if (equals != std::string::npos) {
      // Everything after the first equals sign, so the value may hold further ones; "--keys="
      // gives an empty value rather than an error.
      value = word.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // Takes the next word whatever it begins with, which is what lets "--output -" work, and
      // steps over it so that it is not parsed again.
      value = arguments[++i];
    } else {
      result.error = "option '" + name + "' needs a value (" + row->valueName + ")";
      return result;
    }
    if (row->flag != nullptr) {
      o.*(row->flag) = true;
    } else if (row->text != nullptr) {
      // A repeated text option keeps the last value given.
      o.*(row->text) = value;
    } else if (auto refused = row->apply(o, value); !refused.empty()) {
      result.error = refused;
      return result;
    }
    // The two key options belong to the group but are themselves what the others depend on, so
    // they do not count as needing a headless run.
    if (row->group == Group::Headless && firstHeadlessOption == nullptr && name != "--keys" && name != "--keys-file")
      firstHeadlessOption = row->name;
  }
  if (firstHeadlessOption != nullptr && !o.headless()) {
    result.error = std::string("option '") + firstHeadlessOption + "' needs a headless run (--keys or --keys-file)";
    return result;
  }
  // Only a missing file name is refused; "-" counts as a name here.
  if (o.dump == DumpFormat::Png && o.output.empty()) {
    result.error = "--dump png needs --output FILE";
    return result;
  }
  for (std::size_t i = 0; i < tail.size(); ++i) {
    // One space between words rebuilds the tail as a single string, without any spaces before or
    // after it.
    if (i > 0) o.commandTail += ' ';
    o.commandTail += tail[i];
  }
  return result;
}

}  // namespace drelk::cli
