#include "shell/working_screen.h"

#include <algorithm>

#include "pc/cp437.h"
#include "screen/video.h"
#include "screen/window.h"

namespace drelk::shell {
namespace {

// The window over the picture and its text area.
constexpr screen::Rect kWindow{2, 2, 23, 79};
constexpr int kTextColumn = kWindow.left + 2;
constexpr int kTextWidth = kWindow.right - kWindow.left - 3;
constexpr int kTextRows = kWindow.bottom - kWindow.top - 1;
// The footer texts: the page keys at the right end of the top and bottom border, the way out at
// the left end of the bottom one.
constexpr screen::Cell kBackKey{kWindow.top, kWindow.right - 16};
constexpr screen::Cell kMoreKey{kWindow.bottom, kWindow.right - 16};
constexpr screen::Cell kCloseKey{kWindow.bottom, kWindow.left + 3};

// The colours: the frame as the data-entry windows have it, the symbols in light grey, the values
// put in yellow as the typed values are echoed, the results light red as the results are printed.
constexpr int kFrame = 10;
constexpr int kSymbols = 7;
constexpr int kValues = 14;
constexpr int kResult = 12;
constexpr int kCase = 11;
constexpr int kFooter = 14;

constexpr int kHintColumn = 64;

// The working's UTF-8 as the screen's CP437: the two signs the code page lacks become their
// nearest look-alikes there.
std::string ScreenCharacters(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const std::optional<char32_t> c = pc::DecodeUtf8(utf8);
    if (!c) continue;
    if (*c == U'×') {
      out += 'x';
    } else if (*c == U'θ') {
      out += static_cast<char>(233);  // Θ
    } else if (const auto code = pc::UnicodeToCp437(*c)) {
      out += static_cast<char>(*code);
    } else {
      out += '?';
    }
  }
  return out;
}

int Width(const WorkingRow& row) {
  int width = 0;
  for (const WorkingRun& run : row) width += static_cast<int>(run.text.size());
  return width;
}

// Where a row of width cells ends: after the last blank within it when there is one, so that a
// word is not cut in two.
int BreakAt(const WorkingRow& row, int width) {
  int column = 0, lastBlank = 0;
  for (const WorkingRun& run : row) {
    for (char c : run.text) {
      if (column >= width) return lastBlank > width / 2 ? lastBlank : width;
      ++column;
      if (c == ' ') lastBlank = column;
    }
  }
  return width;
}

// A row wider than width split into rows of at most width cells, the later ones indented.
void AppendWrapped(std::vector<WorkingRow>& rows, WorkingRow row, int width, int indent) {
  while (Width(row) > width) {
    WorkingRow head, tail;
    int room = BreakAt(row, width);
    for (WorkingRun& run : row) {
      if (room >= static_cast<int>(run.text.size())) {
        room -= static_cast<int>(run.text.size());
        head.push_back(std::move(run));
      } else if (room > 0) {
        head.push_back({run.text.substr(0, static_cast<std::size_t>(room)), run.attribute});
        tail.push_back({run.text.substr(static_cast<std::size_t>(room)), run.attribute});
        room = 0;
      } else {
        tail.push_back(std::move(run));
      }
    }
    rows.push_back(std::move(head));
    tail.insert(tail.begin(), {std::string(static_cast<std::size_t>(indent), ' '), kSymbols});
    row = std::move(tail);
  }
  rows.push_back(std::move(row));
}

void LayOutStep(std::vector<WorkingRow>& rows, const solvers::WorkingLine& line, int width) {
  const std::string symbols = ScreenCharacters(line.symbols);
  WorkingRow whole{{symbols, kSymbols}};
  std::vector<WorkingRow> parts;
  if (!line.values.empty()) parts.push_back({{" = ", kSymbols}, {ScreenCharacters(line.values), kValues}});
  if (!line.result.empty()) parts.push_back({{" = ", kSymbols}, {ScreenCharacters(line.result), kResult}});
  for (const WorkingRow& part : parts) whole.insert(whole.end(), part.begin(), part.end());
  if (Width(whole) <= width) {
    rows.push_back(std::move(whole));
    return;
  }
  // Too long for one row: each "= ..." part on a row of its own, under the formula's "=".
  const std::size_t equals = symbols.find('=');
  const int indent = equals == std::string::npos || equals < 1 ? 2 : static_cast<int>(equals) - 1;
  AppendWrapped(rows, {{symbols, kSymbols}}, width, indent);
  for (WorkingRow& part : parts) {
    part.insert(part.begin(), {std::string(static_cast<std::size_t>(indent), ' '), kSymbols});
    AppendWrapped(rows, std::move(part), width, indent + 3);
  }
}

void DrawPage(pc::Machine& machine, const solvers::Working& working, const std::vector<WorkingRow>& rows, int first) {
  screen::DrawWindow(machine, kWindow, {kFrame, 0}, screen::FrameStyle::DoubleHorizontal,
                     "[ " + ScreenCharacters(working.title) + ": working ]");
  for (int i = 0; i < kTextRows && first + i < static_cast<int>(rows.size()); ++i) {
    int column = kTextColumn;
    for (const WorkingRun& run : rows[static_cast<std::size_t>(first + i)]) {
      screen::PrintAt(machine, {kWindow.top + 1 + i, column}, run.attribute, run.text);
      column += static_cast<int>(run.text.size());
    }
  }
  if (first > 0) screen::PrintAt(machine, kBackKey, kFooter, "[ PgUp: back ]");
  if (first + kTextRows < static_cast<int>(rows.size())) screen::PrintAt(machine, kMoreKey, kFooter, "[ PgDn: more ]");
  screen::PrintAt(machine, kCloseKey, kFrame, "[ any other key closes ]");
}

}  // namespace

std::vector<WorkingRow> LayOutWorking(const solvers::Working& working, int width) {
  std::vector<WorkingRow> rows;
  for (const solvers::WorkingLine& line : working.lines) {
    if (line.kind == solvers::WorkingLine::Kind::Case) {
      AppendWrapped(rows, {{ScreenCharacters(line.symbols), kCase}}, width, 2);
    } else {
      LayOutStep(rows, line, width);
    }
  }
  return rows;
}

void ShowWorking(pc::Machine& machine, const solvers::Working& working) {
  const pc::VideoMemory before = machine.video();
  const pc::Console::Snapshot console = machine.console().snapshot();
  const std::vector<WorkingRow> rows = LayOutWorking(working, kTextWidth);
  const int lastPage = rows.empty() ? 0 : (static_cast<int>(rows.size()) - 1) / kTextRows;

  machine.console().setCursorVisible(false);
  {
    // A click anywhere closes the working, as a key would; the wheel pages as Ctrl+PgUp and
    // Ctrl+PgDn do, which stop at either end without the beep of PgUp and PgDn.
    const pc::ClickScope clicks(
        machine, {pc::ClickTarget{1, 1, pc::kRows, pc::kColumns, pc::keys::Esc},
                  pc::ClickTarget{1, 1, pc::kRows, pc::kColumns, pc::KeyNamed("Ctrl+PgUp"), pc::Button::WheelUp},
                  pc::ClickTarget{1, 1, pc::kRows, pc::kColumns, pc::KeyNamed("Ctrl+PgDn"), pc::Button::WheelDown}});
    int page = 0;
    for (;;) {
      DrawPage(machine, working, rows, page * kTextRows);
      const pc::Key key = machine.waitKey();
      const bool quiet = key == pc::KeyNamed("Ctrl+PgUp") || key == pc::KeyNamed("Ctrl+PgDn");
      const int step = key == pc::KeyNamed("PgDn") || key == pc::KeyNamed("Ctrl+PgDn")   ? 1
                       : key == pc::KeyNamed("PgUp") || key == pc::KeyNamed("Ctrl+PgUp") ? -1
                                                                                         : 0;
      if (step == 0) break;
      if (page + step >= 0 && page + step <= lastPage) {
        page += step;
      } else if (!quiet) {
        screen::ErrorBeep(machine);
      }
    }
  }
  machine.video() = before;
  machine.console().restore(console);
}

WorkingHint::WorkingHint(pc::Machine& machine, int row) : machine_(machine), row_(row) {
  static constexpr std::string_view kHint = "[F1] Working";
  const pc::VideoMemory& video = machine.video();
  for (int i = 0; i < static_cast<int>(kHint.size()); ++i) {
    const std::uint8_t c = video.characterAt(row, kHintColumn + i);
    if (c != ' ' && c != 0 && c != 255) return;
  }
  for (int i = 0; i < static_cast<int>(kHint.size()); ++i) under_.push_back(video.at(row, kHintColumn + i));
  // In the navigation prompt's colours: the key as its letters, the rest as its words.
  screen::PrintAt(machine, {row, kHintColumn}, 6, kHint);
  screen::PrintAt(machine, {row, kHintColumn + 1}, 14, "F1");
  shown_ = true;
}

pc::ClickTarget WorkingHint::target() const {
  return pc::ClickTarget::Row(row_, kHintColumn, kHintColumn + 11, kWorkingKey);
}

void WorkingHint::Erase() {
  if (!shown_) return;
  for (std::size_t i = 0; i < under_.size(); ++i) {
    machine_.video().write(pc::VideoMemory::Offset(row_, kHintColumn + static_cast<int>(i)), under_[i]);
  }
  shown_ = false;
}

}  // namespace drelk::shell
