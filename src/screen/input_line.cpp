#include "screen/input_line.h"

#include <algorithm>

#include "screen/window.h"

namespace drelk::screen {
namespace {

// The field's editing state. line[k - 1] stands for screen column k of the field's row; columns
// before the field hold blanks, so the text is line[first..n] and n is the column of its last
// character. An empty line means an empty field.
class Field {
 public:
  Field(pc::Machine& machine, int row, int column, int width)
      : machine_(machine), row_(row), first_(column), last_(column + width - 1), cursor_(column) {}

  void open() {
    auto& console = machine_.console();
    console.locate(row_, first_ - 1);
    console.write(static_cast<char>(16));
    console.write(std::string(static_cast<std::size_t>(last_ - first_ + 1), ' '));
    console.write(static_cast<char>(17));
  }

  // Acts on one key; returns true when the field is finished (Enter).
  bool handle(pc::Key key) {
    if (key == pc::keys::Enter) return true;
    for (const Binding& binding : kBindings) {
      if (binding.key == key) {
        (this->*binding.edit)();
        return false;
      }
    }
    if (!key.extended() && key.code >= 32) {
      type(static_cast<char>(key.code));
    } else {
      beep();
    }
    return false;
  }

  int cursor() const { return cursor_; }
  bool overwrite() const { return overwrite_; }
  std::string text() const {
    return length() < first_ ? std::string() : line_.substr(static_cast<std::size_t>(first_ - 1));
  }

 private:
  int length() const { return static_cast<int>(line_.size()); }
  bool empty() const { return line_.empty(); }
  void advance() { cursor_ = std::min(cursor_ + 1, 80); }
  void beep() { ErrorBeep(machine_); }

  void writeAt(int column, std::string_view text) {
    machine_.console().locate(row_, column);
    machine_.console().write(text);
  }

  // A line whose text has all been deleted is an empty line again, as after Esc.
  void normalize() {
    if (length() < first_) line_.clear();
  }

  void toggleOverwrite() { overwrite_ = !overwrite_; }

  void clear() {
    line_.clear();
    cursor_ = first_;
    writeAt(first_, std::string(static_cast<std::size_t>(last_ - first_ + 1), ' '));
  }

  void redraw() {
    normalize();
    if (empty()) {
      clear();
      return;
    }
    writeAt(first_, text() + std::string(static_cast<std::size_t>(last_ - length()), ' '));
  }

  void type(char ch) {
    const int n = length();
    if (cursor_ < first_ || cursor_ > last_) {
      beep();
    } else if (n < cursor_) {
      line_ += std::string(static_cast<std::size_t>(cursor_ - n - 1), ' ');
      line_ += ch;
      writeAt(cursor_, std::string(1, ch));
      advance();
    } else if (overwrite_) {
      line_[static_cast<std::size_t>(cursor_ - 1)] = ch;
      writeAt(cursor_, std::string(1, ch));
      advance();
    } else if (n >= last_) {
      beep();  // the field is full
    } else {
      line_.insert(static_cast<std::size_t>(cursor_ - 1), 1, ch);
      advance();
      redraw();
    }
  }

  void left() {
    if (cursor_ <= first_) return beep();
    --cursor_;
  }
  void right() {
    if (length() < cursor_) return beep();
    advance();
  }
  void home() {
    if (empty()) return beep();
    cursor_ = first_;
  }
  void end() {
    if (empty()) return beep();
    cursor_ = length() + 1;
  }

  // Positions j below are 1-based within the text t = line[first..n]; t[j] sits at column first + j - 1.
  bool blankInText(int j) const { return line_[static_cast<std::size_t>(first_ + j - 2)] == ' '; }

  // The position of the first blank of t from the character under the cursor up to the
  // second-last character, or 0.
  int nextBlank() const {
    const int textLength = length() - first_ + 1;
    for (int j = cursor_ - first_ + 1; j <= textLength - 1; ++j) {
      if (j >= 1 && blankInText(j)) return j;
    }
    return 0;
  }

  void wordLeft() {
    if (empty() || cursor_ - first_ < 2) return beep();
    int target = first_;
    for (int j = cursor_ - first_ - 1; j >= 1; --j) {
      if (blankInText(j)) {
        target = first_ + j;
        break;
      }
    }
    cursor_ = target;
    redraw();
  }

  void wordRight() {
    if (empty() || length() < cursor_) return beep();
    const int j = nextBlank();
    cursor_ = j > 0 ? first_ + j : length() + 1;
    redraw();
  }

  void backspace() {
    if (cursor_ <= first_) return beep();
    line_.erase(static_cast<std::size_t>(cursor_ - 2), 1);
    --cursor_;
    redraw();
  }

  void deleteUnder() {
    if (cursor_ < first_ || length() < cursor_) return beep();
    line_.erase(static_cast<std::size_t>(cursor_ - 1), 1);
    redraw();
  }

  void deleteToEnd() {
    if (length() >= cursor_) line_.resize(static_cast<std::size_t>(cursor_ - 1));
    redraw();
  }

  void deleteWord() {
    if (empty() || length() < cursor_) return beep();
    const int j = nextBlank();
    if (j == 0) return deleteToEnd();
    line_.erase(static_cast<std::size_t>(cursor_ - 1), static_cast<std::size_t>(first_ + j - cursor_));
    redraw();
  }

  // The editing keys and what each does; any other key that types no character is refused.
  struct Binding {
    pc::Key key;
    void (Field::*edit)();
  };
  static constexpr Binding kBindings[] = {
      {pc::keys::Esc, &Field::clear},           {pc::keys::Backspace, &Field::backspace},
      {pc::keys::CtrlD, &Field::deleteToEnd},   {pc::keys::CtrlT, &Field::deleteWord},
      {pc::keys::Left, &Field::left},           {pc::keys::Right, &Field::right},
      {pc::keys::Ins, &Field::toggleOverwrite}, {pc::keys::Del, &Field::deleteUnder},
      {pc::keys::Home, &Field::home},           {pc::keys::End, &Field::end},
      {pc::keys::CtrlLeft, &Field::wordLeft},   {pc::keys::CtrlRight, &Field::wordRight},
  };

  pc::Machine& machine_;
  int row_;
  int first_;
  int last_;
  int cursor_;
  bool overwrite_ = false;  // Ins toggles; false means typing inside the text inserts
  std::string line_;
};

}  // namespace

std::string InputLine(pc::Machine& machine, Cell at, int width, Colours colours) {
  // Callers keep the field and its markers on the row; the clamps only keep the line's indexes valid.
  const int row = at.row;
  const int column = std::clamp(at.column, 1, 80);
  width = std::clamp(width, 0, 81 - column);
  auto& console = machine.console();
  console.setColors(colours.fg, colours.bg);
  const pc::ClickScope noClicks(machine, {});  // a click never reaches a field, whatever is around it
  Field field(machine, row, column, width);
  field.open();
  for (;;) {
    console.locate(row, field.cursor());
    console.setCursorShape(field.overwrite() ? 1 : 6, 7);
    console.setCursorVisible(true);
    const pc::Key key = machine.waitKey();
    console.setCursorVisible(false);
    console.setCursorShape(6, 7);
    if (field.handle(key)) return field.text();
  }
}

}  // namespace drelk::screen
