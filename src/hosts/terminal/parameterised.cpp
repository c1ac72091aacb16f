#include "hosts/terminal/parameterised.h"

#include <cstdio>
#include <vector>

namespace drelk::pc {
namespace {

// The operand stack of a parameterised string: numbers only (the painter passes no strings); an
// empty stack gives 0.
class Stack {
 public:
  void push(long value) { values_.push_back(value); }
  long pop() {
    if (values_.empty()) return 0;
    const long value = values_.back();
    values_.pop_back();
    return value;
  }

 private:
  std::vector<long> values_;
};

// After a false %t: to the %e or %; of the same level (past it). After a taken then-part's %e:
// to the %; of the same level.
std::size_t SkipTo(std::string_view format, std::size_t i, bool elseCounts) {
  int level = 0;
  while (i + 1 < format.size()) {
    if (format[i] != '%') {
      ++i;
      continue;
    }
    const char c = format[i + 1];
    i += 2;
    if (c == '?') {
      ++level;
    } else if (c == ';') {
      if (level == 0) return i;
      --level;
    } else if (c == 'e' && level == 0 && elseCounts) {
      return i;
    }
  }
  return format.size();
}

// One printf conversion with the flags, width and precision terminfo allows (%[[:]flags][width
// [.precision]][doxXs]); s prints the number, as the painter passes no strings.
void AppendConversion(std::string& out, std::string_view flags, char conversion, long value) {
  std::string printfFormat = "%";
  printfFormat += flags;
  if (conversion == 's') {
    printfFormat += "ld";
  } else {
    printfFormat += 'l';
    printfFormat += conversion;
  }
  char text[64];
  const int n = std::snprintf(text, sizeof text, printfFormat.c_str(), value);
  if (n > 0) out.append(text, static_cast<std::size_t>(std::min<int>(n, sizeof text - 1)));
}

}  // namespace

std::string FormatParameterised(std::string_view format, const std::array<int, 9>& parameters) {
  std::array<long, 9> p{};
  for (std::size_t k = 0; k < p.size(); ++k) p[k] = parameters[k];
  std::array<long, 26> dynamic{};
  std::array<long, 26> fixed{};
  Stack stack;
  // A string that names no parameter (termcap's way) takes them from the stack in order.
  if (format.find("%p") == std::string_view::npos) {
    for (std::size_t k = p.size(); k > 0; --k) stack.push(p[k - 1]);
  }
  std::string out;
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i++];
    if (c != '%' || i >= format.size()) {
      out += c;
      continue;
    }
    const char op = format[i++];
    switch (op) {
      case '%':
        out += '%';
        break;
      case 'c': {
        const long value = stack.pop();
        out += value == 0 ? '\200' : static_cast<char>(value);  // a NUL would end the string
        break;
      }
      case 'p':
        if (i < format.size() && format[i] >= '1' && format[i] <= '9')
          stack.push(p[static_cast<std::size_t>(format[i] - '1')]);
        ++i;
        break;
      case 'P':
      case 'g': {
        if (i >= format.size()) break;
        const char name = format[i++];
        long* slot = name >= 'a' && name <= 'z'   ? &dynamic[static_cast<std::size_t>(name - 'a')]
                     : name >= 'A' && name <= 'Z' ? &fixed[static_cast<std::size_t>(name - 'A')]
                                                  : nullptr;
        if (slot == nullptr) break;
        if (op == 'P') {
          *slot = stack.pop();
        } else {
          stack.push(*slot);
        }
        break;
      }
      case '\'':
        if (i < format.size()) stack.push(static_cast<unsigned char>(format[i]));
        i += 2;  // the character and the closing quote
        break;
      case '{': {
        long value = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') value = value * 10 + (format[i++] - '0');
        if (i < format.size() && format[i] == '}') ++i;
        stack.push(value);
        break;
      }
      case 'l':
        stack.pop();
        stack.push(0);  // no strings: every length is 0
        break;
      case '+':
      case '-':
      case '*':
      case '/':
      case 'm':
      case '&':
      case '|':
      case '^':
      case '=':
      case '>':
      case '<':
      case 'A':
      case 'O': {
        const long y = stack.pop();
        const long x = stack.pop();
        long r = 0;
        switch (op) {
          case '+':
            r = x + y;
            break;
          case '-':
            r = x - y;
            break;
          case '*':
            r = x * y;
            break;
          case '/':
            r = y != 0 ? x / y : 0;
            break;
          case 'm':
            r = y != 0 ? x % y : 0;
            break;
          case '&':
            r = x & y;
            break;
          case '|':
            r = x | y;
            break;
          case '^':
            r = x ^ y;
            break;
          case '=':
            r = x == y;
            break;
          case '>':
            r = x > y;
            break;
          case '<':
            r = x < y;
            break;
          case 'A':
            r = x && y;
            break;
          default:
            r = x || y;
            break;
        }
        stack.push(r);
        break;
      }
      case '!':
        stack.push(!stack.pop());
        break;
      case '~':
        stack.push(~stack.pop());
        break;
      case 'i':
        ++p[0];
        ++p[1];
        break;
      case '?':
        break;
      case 't':
        if (stack.pop() == 0) i = SkipTo(format, i, true);
        break;
      case 'e':
        i = SkipTo(format, i, false);
        break;
      case ';':
        break;
      default: {
        // A conversion: flags (after an optional ':'), width and precision, then d, o, x, X or s.
        std::size_t end = i - 1;
        if (format[end] == ':') ++end;
        const std::size_t flagsStart = end;
        while (end < format.size() && std::string_view("-+# 0123456789.").find(format[end]) != std::string_view::npos)
          ++end;
        if (end >= format.size() || std::string_view("doxXs").find(format[end]) == std::string_view::npos) {
          out += '%';  // not a conversion: kept as it stands
          out += op;
          break;
        }
        AppendConversion(out, format.substr(flagsStart, end - flagsStart), format[end], stack.pop());
        i = end + 1;
        break;
      }
    }
  }
  return out;
}

}  // namespace drelk::pc
