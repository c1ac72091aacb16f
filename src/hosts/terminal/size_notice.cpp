#include "hosts/terminal/size_notice.h"

#include <algorithm>

namespace drelk::pc {
namespace {

// Appends the words to lines of at most width characters; a size such as "80 x 25" is one word.
void Wrap(const std::vector<std::string>& words, std::size_t width, std::vector<std::string>& lines) {
  std::string line;
  for (std::string word : words) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    while (line.size() + word.size() > width) {  // only a word longer than a whole line
      const std::size_t room = width - line.size();
      lines.push_back(line + word.substr(0, room));
      line.clear();
      word.erase(0, room);
    }
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
}

}  // namespace

std::vector<std::string> SizeNotice(int height, int width, bool inXterm) {
  const auto lineWidth = static_cast<std::size_t>(std::max(1, width - 1));
  std::vector<std::string> lines;
  Wrap({"drelk", "needs", "a", "terminal", "of", "at", "least", "80 x 25."}, lineWidth, lines);
  Wrap({"This", "one", "is", std::to_string(width) + " x " + std::to_string(height) + ":", "please", "make", "it",
        "larger."},
       lineWidth, lines);
  Wrap({"Ctrl+C", "ends", "drelk."}, lineWidth, lines);
  // xterm's allowWindowOps is false unless set; its Ctrl+right-click menu switches it on.
  if (inXterm)
    Wrap({"To", "let", "drelk", "resize", "xterm:", "Ctrl+right-click,", "Allow Window Ops,", "then", "start", "drelk",
          "again", "(or", "set", "XTerm*allowWindowOps: true)."},
         lineWidth, lines);
  return lines;
}

}  // namespace drelk::pc
