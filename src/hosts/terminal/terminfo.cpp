#include "hosts/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>
#include <new>

namespace drelk::pc {

namespace {

// Whether the memory for reading an entry can be had: more than ncurses holds while it reads one
// (its buffer, the entry and its strings). Below malloc's threshold for a mapping of its own, so
// the probe costs no system call at a start, and what it frees stays in the heap for ncurses.
// Stored through a volatile pointer, so that the allocation is made and not optimised away.
bool MemoryForAnEntry() {
  void* volatile probe = std::malloc(96 * 1024);
  const bool had = probe != nullptr;
  std::free(probe);
  return had;
}

}  // namespace

bool SetUpTerminfo(const char* term, int fd) {
  int error = 0;
  // setupterm makes a new entry current each time; the one before is freed here.
  TERMINAL* previous = cur_term;
  // Where an allocation fails part way through reading an entry, ncurses ends the process itself
  // with a message of its own, so the memory for it is made sure of first.
  if (!MemoryForAnEntry()) throw std::bad_alloc();
  const bool ok = setupterm(term, fd, &error) == OK;
  // Elsewhere ncurses fails in the same way when it cannot allocate the entry as when it finds
  // none: where the memory for reading an entry cannot be had either, the failure is memory's.
  if (!ok && !MemoryForAnEntry()) throw std::bad_alloc();
  if (previous != nullptr && previous != cur_term) del_curterm(previous);
  return ok;
}

bool TerminfoCanAddressCursor() {
  const char* cup = tigetstr(const_cast<char*>("cup"));
  return cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup != '\0';
}

namespace {

// tputs writes through a function of one character: the string being built.
std::string* gPadded = nullptr;
int AppendPadded(int c) {
  *gPadded += static_cast<char>(c);
  return c;
}

// A terminfo string with its padding ("$<5>") worked out: tputs leaves it out on terminals that
// need none (xon, or no padding_baud_rate) and sends pad characters on the others.
std::string Padded(const char* text) {
  std::string out;
  if (text == nullptr) return out;
  gPadded = &out;
  tputs(text, 1, AppendPadded);
  gPadded = nullptr;
  return out;
}

bool HasFlag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

// Whether a terminfo string with parameters gives exactly the ECMA-48 form the painter builds.
bool Gives(const std::string& format, std::string_view want, int p1 = 0) {
  return !format.empty() && TerminfoFormat(format, p1) == want;
}

// A template with its padding ("$<5>") worked out as tputs works it out on this terminal (left
// out, or pad characters), so that formatting it needs no curses (FormatParameterised).
std::string PaddedTemplate(const std::string& format) {
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const std::size_t end = format.compare(i, 2, "$<") == 0 ? format.find('>', i) : std::string::npos;
    if (end == std::string::npos) {
      out += format[i++];
      continue;
    }
    for (const char c : Padded(format.substr(i, end + 1 - i).c_str())) {
      out += c;
      if (c == '%') out += '%';
    }
    i = end + 1;
  }
  return out;
}

// The template of a string capability, padding worked out, as the painter formats it.
std::string Template(const char* name) { return PaddedTemplate(TerminfoTemplate(name)); }

}  // namespace

std::string TerminfoTemplate(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

std::string TerminfoString(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return Padded(value);
}

std::string TerminfoFormat(const std::string& format, int p1, int p2, int p3, int p4) {
  if (format.empty()) return {};
  return Padded(tiparm(format.c_str(), p1, p2, p3, p4));
}

TerminalCaps CapsFromTerminfo(bool mono, Charset charset) {
  TerminalCaps caps;
  caps.charset = charset;
  caps.clear = TerminfoString("clear");
  caps.reset = TerminfoString("sgr0");
  caps.cursorAddress = Template("cup");
  caps.showCursor = TerminfoString("cnorm");
  caps.hideCursor = TerminfoString("civis");
  // DECSCUSR only where terminfo offers it (Ss and Se).
  caps.setShape = Template("Ss");
  caps.resetShape = TerminfoString("Se");
  if (caps.resetShape.empty()) caps.setShape.clear();
  caps.initColor = Template("initc");

  caps.ansiCup = TerminfoFormat(caps.cursorAddress, 4, 9) == "\x1b[5;10H";
  caps.cuf = caps.ansiCup && Gives(Template("cuf"), "\x1b[7C", 7);
  caps.hpa = caps.ansiCup && Gives(Template("hpa"), "\x1b[7G", 6);
  caps.lineFeed = TerminfoString("cud1") == "\n";
  caps.vpa = caps.ansiCup && Gives(Template("vpa"), "\x1b[7d", 6);
  caps.cuu = caps.ansiCup && Gives(Template("cuu"), "\x1b[7A", 7);
  caps.cud = caps.ansiCup && Gives(Template("cud"), "\x1b[7B", 7);
  caps.cub = caps.ansiCup && Gives(Template("cub"), "\x1b[7D", 7);
  caps.backspace = TerminfoString("cub1") == "\b";
  caps.reverseIndex = caps.ansiCup && TerminfoString("ri") == "\x1bM";
  caps.eraseLine = TerminfoString("el");
  caps.bce = HasFlag("bce") && caps.eraseLine == "\x1b[K";
  caps.ech = caps.cuf && Gives(Template("ech"), "\x1b[7X", 7);

  // SGR as the painter combines it: a reset that is SGR 0, and each attribute's own SGR.
  caps.ansiSgr = caps.reset.find("\x1b[m") != std::string::npos || caps.reset.find("\x1b[0m") != std::string::npos ||
                 caps.reset.find("\x1b[0;") != std::string::npos;
  if (caps.ansiSgr) {
    // Of an sgr0 that also resets the character set ("\E(B\E[m", "\E[m\017") the SGR part is
    // enough: the painter sends rmacs itself where it uses the alternate set.
    for (const char* sgr : {"\x1b[m", "\x1b[0m"}) {
      if (caps.reset.find(sgr) != std::string::npos) {
        caps.reset = sgr;
        break;
      }
    }
    caps.bold = TerminfoString("bold") == "\x1b[1m";
    caps.dim = TerminfoString("dim") == "\x1b[2m";
    caps.underline = TerminfoString("smul") == "\x1b[4m";
    caps.blink = TerminfoString("blink") == "\x1b[5m";
    caps.reverse = TerminfoString("rev") == "\x1b[7m";
    caps.sgrDelta = TerminfoString("rmul") == "\x1b[24m";  // a terminal that knows ECMA-48's resets
  }
  const std::string setaf = Template("setaf");
  const std::string setab = Template("setab");
  const bool ansi8 = caps.ansiSgr && Gives(setaf, "\x1b[31m", 1) && Gives(setab, "\x1b[41m", 1);
  const bool ansi16 = ansi8 && Gives(setaf, "\x1b[91m", 9) && Gives(setab, "\x1b[101m", 9);
  const bool xterm256 = caps.ansiSgr && Gives(setaf, "\x1b[38;5;200m", 200) && Gives(setab, "\x1b[48;5;200m", 200);
  const char* noColor = std::getenv("NO_COLOR");
  const int colors = tigetnum(const_cast<char*>("colors"));
  if (mono || (noColor != nullptr && *noColor != '\0') || colors < 8 || !ansi8) {
    caps.mode = ColorMode::Mono;
  } else if (colors >= 256 && xterm256) {
    const bool canChange = HasFlag("ccc") && !caps.initColor.empty() && ansi16;
    caps.mode = canChange ? ColorMode::Custom : ColorMode::Xterm256;
  } else {
    caps.mode = colors >= 16 && ansi16 ? ColorMode::Ansi16 : ColorMode::Ansi8;
  }

  caps.lastCellScrolls = HasFlag("am") && !HasFlag("xenl");
  caps.wrapsAtMargin = HasFlag("am") && HasFlag("xenl");
  if (caps.lastCellScrolls) {
    caps.insertOn = TerminfoString("smir");
    caps.insertOff = TerminfoString("rmir");
    if (caps.insertOn.empty() || caps.insertOff.empty()) {
      caps.insertOn = TerminfoString("ich1");
      caps.insertOff.clear();
    }
  }
  if (charset == Charset::Ascii) {
    caps.enterAcs = TerminfoString("smacs");
    caps.exitAcs = TerminfoString("rmacs");
    caps.enableAcs = TerminfoString("enacs");
    caps.acsMap = TerminfoString("acsc");
    if (caps.enterAcs.empty() || caps.exitAcs.empty()) caps.acsMap.clear();
  }
  return caps;
}

}  // namespace drelk::pc
