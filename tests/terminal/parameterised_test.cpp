// The painter's formatting of terminfo's parameterised strings, against the strings' meaning and
// against ncurses' tparm on every terminfo entry of the machine.
#include "hosts/terminal/parameterised.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "hosts/terminal/terminfo.h"

namespace drelk::pc {
namespace {

// The strings are postfix programs for a stack: %p1 pushes a parameter, %{n} and %'c' push
// constants, an operator pops its operands and pushes the result, and %d or %c pops and prints. In
// the arithmetic case 667 * 255 / 1000 gives 170, 11 mod 3 gives 2 and 11 - 2 gives 9.
TEST(Parameterised, TheLanguageOfTerminfosStrings) {
  const struct {
    const char* what;
    // A condition that fails has to count the inner %? and %; it skips: in the nested case the
    // first %e and %; belong to the inner level, and stopping there would print B or nothing
    // instead of C.
    const char* format;
    // Parameters a case leaves out are 0, as aggregate initialisation fills the rest of the array.
    std::array<int, 9> p;
    std::string expected;
  } cases[] = {
      {"ECMA-48 cup, 1-based", "\x1b[%i%p1%d;%p2%dH", {4, 9}, "\x1b[5;10H"},
      {"vt52's cup: characters offset by a blank", "\x1bY%p1%' '%+%c%p2%' '%+%c", {2, 3}, "\x1bY\"#"},
      {"a NUL character goes out as 0200", "%p1%c", {0}, "\200"},
      {"zero-padded width, and a minus flag after a colon (without, %- subtracts)",
       "%p1%03d|%p2%2d|%p3%:-3d|",
       {7, 5, 4},
       "007| 5|4  |"},
      {"hex with precision and a colon before a flag", "%p1%2.2X/%p2%x/%p3%:-4o|", {10, 255, 8}, "0A/ff/10  |"},
      {"arithmetic on constants", "%p1%{255}%*%{1000}%/%d %p2%{3}%m%d %p2%{2}%-%d", {667, 11}, "170 2 9"},
      {"division by zero gives 0", "%p1%{0}%/%d", {5}, "0"},
      {"comparisons and logic", "%p1%{8}%<%d%p1%{8}%>%d%p1%{8}%=%d%p1%p2%A%d%p1%p2%O%d%p2%!%d", {3, 0}, "100011"},
      {"bitwise", "%p1%p2%&%d %p1%p2%|%d %p1%p2%^%d %p1%~%d", {12, 10}, "8 14 6 -13"},
      {"variables", "%p1%Pa%p2%PZ%gZ%d%ga%d", {4, 6}, "64"},
      {"xterm's setaf: three ways by the colour",
       "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",
       {12},
       "\x1b[94m"},
      {"setaf, the first branch", "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m", {1}, "\x1b[31m"},
      {"setaf, the last branch",
       "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",
       {200},
       "\x1b[38;5;200m"},
      {"nested conditions skip whole levels", "%?%p1%t%?%p2%tA%eB%;%eC%;|", {0, 1}, "C|"},
      {"a condition without else", "x%?%p1%ty%;z", {0}, "xz"},
      {"termcap's way: the parameters from the stack", "\x1b[%d;%dH", {3, 4}, "\x1b[3;4H"},
      {"%% and text around", "100%% %p1%d", {5}, "100% 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatParameterised(c.format, c.p), c.expected) << c.what;
}

// Every terminfo entry on the machine (the database's folders, one letter a folder).
std::set<std::string> TerminfoEntries() {
  std::set<std::string> names;
  for (const char* root : {"/lib/terminfo", "/usr/share/terminfo", "/etc/terminfo"}) {
    // With the error code, a root that does not exist gives an empty range instead of an
    // exception, so a machine may lack some of the three.
    std::error_code error;
    for (const auto& letter : std::filesystem::directory_iterator(root, error)) {
      if (!letter.is_directory()) continue;
      for (const auto& entry : std::filesystem::directory_iterator(letter.path(), error))
        names.insert(entry.path().filename().string());
    }
  }
  return names;
}

// text without its "$<...>" padding, which tputs (in TerminfoFormat) leaves out on /dev/null.
std::string WithoutPadding(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A "$<" with no '>' after it gives npos and is copied like other text.
    const std::size_t end = text.compare(i, 2, "$<") == 0 ? text.find('>', i) : std::string::npos;
    if (end != std::string::npos) {
      // Stands on the '>', which the loop's ++i then passes: in "a$<5>b" i goes from 1 to 4 to 5,
      // and the result is "ab".
      i = end;
      continue;
    }
    out += text[i];
  }
  return out;
}

// The strings the painter formats and those the caps are checked with, with parameters that take
// each branch: the same bytes as tparm (padding aside, which tputs works out apart).
TEST(Parameterised, AsTparmOnEveryTerminfoEntry) {
  const std::set<std::string> entries = TerminfoEntries();
  // A missing database would otherwise leave the loops below with nothing to compare.
  ASSERT_GE(entries.size(), 10u) << "the terminfo database (ncurses-base)";
  const int fd = open("/dev/null", O_WRONLY);
  int compared = 0;
  for (const std::string& term : entries) {
    if (!SetUpTerminfo(term.c_str(), fd)) continue;
    for (const char* name : {"cup", "hpa", "vpa", "cuf", "cub", "cud", "ech", "setaf", "setab", "setf", "setb", "initc",
                             "Ss", "csr", "ich", "dch", "il", "dl"}) {
      const std::string format = TerminfoTemplate(name);
      if (format.empty()) continue;
      // For a setaf that branches at 8 and 16, the first values 0, 4 and 7 take the lowest branch,
      // 12 the middle one and 24 the last. The values up to 1000 suit initc, whose colour
      // components run from 0 to 1000.
      for (const std::array<int, 4> p : {std::array{0, 0, 0, 0}, std::array{4, 9, 0, 0}, std::array{24, 79, 500, 1000},
                                         std::array{7, 15, 333, 667}, std::array{12, 200, 1000, 0}}) {
        const std::string ours = WithoutPadding(FormatParameterised(format, {p[0], p[1], p[2], p[3]}));
        ASSERT_EQ(ours, TerminfoFormat(format, p[0], p[1], p[2], p[3]))
            << term << " " << name << " with " << p[0] << ", " << p[1] << ", " << p[2] << ", " << p[3];
        ++compared;
      }
    }
  }
  close(fd);
  // Catches a run in which the two continues skip nearly everything: a string that is found adds
  // five comparisons, so at least 101 strings are needed.
  EXPECT_GT(compared, 500);
}

}  // namespace
}  // namespace drelk::pc
