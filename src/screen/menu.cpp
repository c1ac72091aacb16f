/*
 * Turns a table of menu texts into a drawn box and an answered choice. LayOutMenu works out every
 * position from text lengths alone, without touching the machine. MenuSelect draws from that
 * layout in back-to-front order and takes its click rows from the same layout, so the clickable
 * rows match the drawn ones. A click then arrives as an ordinary key, and one loop handles both
 * mouse and keyboard until a hot key matches.
 */
#include "screen/menu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "screen/video.h"
#include "screen/window.h"

namespace drelk::screen {
namespace {

int Length(std::string_view text) { return static_cast<int>(text.size()); }

char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

int RoundHalfEven(double x) {
  // The default rounding mode takes halves to the even neighbour; the clamp keeps the conversion defined.
  const double r = std::nearbyint(x);
  // The negated test also catches NaN, which fails every comparison; NaN therefore gives INT32_MIN
  // instead of reaching the cast.
  if (!(r > -2147483648.0)) return INT32_MIN;
  if (r > 2147483647.0) return INT32_MAX;
  return static_cast<int>(r);
}

MenuLayout LayOutMenu(const Menu& menu) {
  int width = Length(menu.prompt) + 7;  // the prompt's " [ ]" adds four
  width = std::max(width, Length(menu.title) + 3);
  for (const std::string& line : menu.lines) width = std::max(width, Length(line) + 3);
  MenuLayout layout;
  Rect& frame = layout.frame;
  frame.top = menu.at.row;
  frame.left = menu.at.column;
  // Both borders are inside the frame, so width + 1 cells lie between them. A six-letter prompt
  // gives width 13; with left at 10, right is 25, the centre 17.5 rounds to 18, and the ten
  // characters of prompt and brackets start at column 13.
  frame.right = frame.left + width + 2;
  // Five rows besides the lines and the top border: title, two dividers, prompt and bottom border.
  // Four lines fill top + 3 to top + 6, with the divider at top + 7 and the prompt at top + 8.
  frame.bottom = frame.top + static_cast<int>(menu.lines.size()) + 5;
  const int centre = RoundHalfEven((frame.left + frame.right) / 2.0);
  layout.title = {frame.top + 1, RoundHalfEven(centre - Length(menu.title) / 2.0)};
  layout.firstLine = {frame.top + 3, frame.left + 3};
  layout.prompt = {frame.bottom - 1, RoundHalfEven(centre - (Length(menu.prompt) + 4) / 2.0)};
  return layout;
}

int MenuSelect(pc::Machine& machine, const Menu& menu) {
  const MenuLayout layout = LayOutMenu(menu);
  // Both divider styles draw a double line; they differ in the tees that meet the side borders.
  const bool doubleSides = menu.style == FrameStyle::Double || menu.style == FrameStyle::DoubleVertical;
  const FrameStyle dividerStyle = doubleSides ? FrameStyle::Double : FrameStyle::DoubleHorizontal;
  const Colours frameColours{menu.frameColor, menu.background};
  const Colours textColours{menu.textColor, menu.background};
  const int textAttribute = Attribute(textColours);
  const Rect frame = layout.frame;

  // The window comes first because it blanks its inside; the dividers then replace side-border
  // cells with tees. Its own title stays empty since the menu title has a row to itself.
  DrawWindow(machine, frame, frameColours, menu.style, "");
  DrawDivider(machine, frame.across(frame.top + 2), frameColours, dividerStyle);
  PrintAt(machine, layout.title, textAttribute, menu.title);
  DrawDivider(machine, frame.across(frame.bottom - 2), frameColours, dividerStyle);
  for (int line = 1; line <= static_cast<int>(menu.lines.size()); ++line)
    PrintAt(machine, layout.line(line), textAttribute, menu.lines[static_cast<std::size_t>(line - 1)]);

  // A click on an item's line, anywhere inside the box, types the item's hot key.
  std::vector<pc::ClickTarget> targets;
  // A line without a hot key is shown but not clickable; a hot key without a line still answers
  // from the keyboard.
  const std::size_t items = std::min(menu.lines.size(), menu.hotKeys.size());
  for (int line = 1; line <= static_cast<int>(items); ++line) {
    const char hotKey = menu.hotKeys[static_cast<std::size_t>(line - 1)];
    targets.push_back(pc::ClickTarget::Row(layout.lineRow(line), frame.left + 1, frame.right - 1,
                                           pc::Key::Char(static_cast<std::uint8_t>(hotKey))));
  }
  const pc::ClickScope clicks(machine, std::move(targets));
  for (;;) {
    const std::string key = KeyPrompt(machine, layout.prompt, textColours, menu.prompt);
    // Only the typed key is folded, so hotKeys must hold capitals. KeyPrompt returns exactly one
    // character, which makes key[0] valid, and a repeated hot key answers with its first position.
    const auto position = menu.hotKeys.find(UpperCase(key[0]));
    if (position != std::string::npos) return static_cast<int>(position) + 1;
    ErrorBeep(machine);
  }
}

}  // namespace drelk::screen
