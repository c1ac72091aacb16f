#include "cli/options.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace drelk::cli {
namespace {

std::optional<long long> ParseClock(const std::string& text) {
  int h = 0, m = 0;
  double s = 0;
  char extra = 0;
  if (std::sscanf(text.c_str(), "%d:%d:%lf%c", &h, &m, &s, &extra) != 3) return std::nullopt;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s >= 60) return std::nullopt;
  return static_cast<long long>(((h * 60LL + m) * 60) * 1'000'000 + static_cast<long long>(s * 1e6 + 0.5));
}

std::optional<DumpFormat> ParseDump(const std::string& text) {
  if (text == "text") return DumpFormat::Text;
  if (text == "cells") return DumpFormat::Cells;
  if (text == "ansi") return DumpFormat::Ansi;
  if (text == "png") return DumpFormat::Png;
  return std::nullopt;
}

}  // namespace

std::string UsageText() {
  return "Usage: drelk [OPTION]... [/S]\n"
         "An electronics calculator for AC and DC circuits, complex numbers and time constants.\n"
         "\n"
         "  /S                 skip the animated title and farewell\n"
         "  --mono             monochrome rendering\n"
         "  --no-sound         no sound output\n"
         "  --no-bell          no terminal bell for refused keys\n"
         "  --wav FILE         write every tone of the run into a WAV file\n"
         "  --window           open a window of its own (the default without a terminal)\n"
         "  --terminal         run in the terminal, never in a window\n"
         "  --aspect ASPECT    the window's pixels: 4:3 as a VGA monitor (default) or square\n"
         "\n"
         "Headless runs (no terminal; keys from a script, a virtual clock):\n"
         "  --keys SCRIPT      keys to type: characters, {Enter} {Esc} {Bksp} {Tab} {Left}\n"
         "                     {Right} {Up} {Down} {Home} {End} {Ins} {Del} {PgUp} {PgDn}\n"
         "                     {F1}..{F10} {Ctrl+Left} {Ctrl+Right} {Ctrl+D} {Ctrl+T},\n"
         "                     {Code N}, {Ext N}, and {Wait N} to let N timer ticks pass\n"
         "  --keys-file FILE   read the key script from a file\n"
         "  --dump FORMAT      when the script runs out, dump the screen: text, cells, ansi, png\n"
         "  --output FILE      write the dump into FILE (png needs one)\n"
         "  --tone-log FILE    write one line per tone of the run\n"
         "  --clock HH:MM:SS   the time of day at which a headless run starts (default 12:00:00)\n"
         "\n"
         "  --help             show this help and exit\n"
         "  --version          show the version and exit\n";
}

ParseResult ParseOptions(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& o = result.options;
  std::vector<std::string> tail;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= arguments.size()) {
        result.error = "option " + arg + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--mono") {
      o.mono = true;
    } else if (arg == "--no-sound") {
      o.noSound = true;
    } else if (arg == "--no-bell") {
      o.noBell = true;
    } else if (arg == "--window" || arg == "--terminal") {
      o.host = arg == "--window" ? HostRequest::Window : HostRequest::Terminal;
    } else if (arg == "--aspect") {
      if (!value(v)) return result;
      if (v != "4:3" && v != "square") {
        result.error = "unknown aspect " + v + " (4:3, square)";
        return result;
      }
      o.squarePixels = v == "square";
    } else if (arg == "--wav") {
      if (!value(o.wavPath)) return result;
    } else if (arg == "--keys") {
      if (!value(v)) return result;
      o.keys += v;
      o.headless = true;
    } else if (arg == "--keys-file") {
      if (!value(v)) return result;
      std::ifstream in(v, std::ios::binary);
      if (!in) {
        result.error = "cannot read key script " + v;
        return result;
      }
      std::stringstream text;
      text << in.rdbuf();
      o.keys = text.str() + o.keys;
      o.headless = true;
    } else if (arg == "--dump") {
      if (!value(v)) return result;
      auto format = ParseDump(v);
      if (!format) {
        result.error = "unknown dump format " + v + " (text, cells, ansi, png)";
        return result;
      }
      o.dump = *format;
      o.headless = true;
    } else if (arg == "--output") {
      if (!value(o.output)) return result;
    } else if (arg == "--tone-log") {
      if (!value(o.toneLog)) return result;
      o.headless = true;
    } else if (arg == "--clock") {
      if (!value(v)) return result;
      o.clockMicros = ParseClock(v);
      if (!o.clockMicros) {
        result.error = "bad time of day " + v + " (HH:MM:SS)";
        return result;
      }
      o.headless = true;
    } else if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
      result.error = "unknown option " + arg;
      return result;
    } else {
      tail.push_back(arg);
    }
  }
  if (o.dump == DumpFormat::Png && o.output.empty()) {
    result.error = "--dump png needs --output FILE";
    return result;
  }
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (i > 0) o.commandTail += ' ';
    o.commandTail += tail[i];
  }
  return result;
}

}  // namespace drelk::cli
