#include "screen/menu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "screen/video.h"
#include "screen/window.h"

namespace drelk::screen {
namespace {

int Length(const std::string& text) { return static_cast<int>(text.size()); }

char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

int RoundHalfEven(double x) {
  // The default rounding mode takes halves to the even neighbour; the clamp keeps the conversion defined.
  const double r = std::nearbyint(x);
  if (!(r > -2147483648.0)) return INT32_MIN;
  if (r > 2147483647.0) return INT32_MAX;
  return static_cast<int>(r);
}

int MenuSelect(pc::Machine& machine, int top, int left, int style, int textColor, int frameColor, int background,
               int count, const MenuItems& items, std::string_view hotKeys) {
  // The prompt is element count; at most the last element of the list.
  count = std::clamp(count, 1, static_cast<int>(items.size()) - 1);
  const std::string& prompt = items[static_cast<std::size_t>(count)];

  int width = Length(prompt) + 7;  // the prompt's " [ ]" adds four
  for (int i = 0; i < count; ++i) width = std::max(width, Length(items[static_cast<std::size_t>(i)]) + 3);
  const int right = left + width + 2;
  const int bottom = top + count + 4;
  const int centre = RoundHalfEven((left + right) / 2.0);
  // Both divider styles draw a double line; they differ in the tees that meet the side borders.
  const int dividerStyle = (style == 1 || style == 3) ? 1 : 2;
  const int textAttribute = Attribute(textColor, background);

  DrawWindow(machine, top, left, bottom, right, style, frameColor, background, "");
  DrawDivider(machine, top + 2, left, top + 2, right, dividerStyle, frameColor, background);
  PrintAt(machine, items[0], top + 1, RoundHalfEven(centre - Length(items[0]) / 2.0), textAttribute);
  DrawDivider(machine, bottom - 2, left, bottom - 2, right, dividerStyle, frameColor, background);
  for (int i = 1; i < count; ++i)
    PrintAt(machine, items[static_cast<std::size_t>(i)], top + 2 + i, left + 3, textAttribute);

  const int promptColumn = RoundHalfEven(centre - (Length(prompt) + 4) / 2.0);
  for (;;) {
    const std::string key = KeyPrompt(machine, bottom - 1, promptColumn, textColor, background, prompt);
    const auto position = hotKeys.find(UpperCase(key[0]));
    if (position != std::string_view::npos) return static_cast<int>(position) + 1;
    ErrorBeep(machine);
  }
}

}  // namespace drelk::screen
