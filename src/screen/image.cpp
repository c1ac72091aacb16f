/*
 * Decodes run-length packed screen images from one of two word libraries straight into video
 * memory, row by row, until the area is full or an end mark comes.
 */
#include "screen/image.h"

#include <algorithm>

namespace drelk::screen {

std::span<const std::uint16_t> ScreenLibraries::words(ImageRef image) const {
  const auto& library = image.library == 'B' ? b : a;
  // Image words count from 1; one past the end gives an empty span.
  const std::size_t first =
      static_cast<std::size_t>(std::clamp<int>(image.word, 1, static_cast<int>(library.size()) + 1) - 1);
  return std::span<const std::uint16_t>(library).subspan(first);
}

void ShowScreenImage(pc::Machine& machine, Rect area, std::span<const std::uint16_t> stream) {
  const auto [top, left, bottom, right] = area;
  auto& video = machine.video();
  std::size_t next = 0;
  // A stream that runs out reads as zeros, so the loop still ends.
  auto read = [&]() -> std::uint16_t { return next < stream.size() ? stream[next++] : std::uint16_t{0}; };
  const int width = right - left + 1;
  for (int row = top; row <= bottom; ++row) {
    int column = left;
    int remaining = width;
    while (remaining > 0) {
      std::uint16_t cell = read();
      int count = 1;
      if (cell == kRunMark) {
        const auto n = static_cast<std::int8_t>(read() & 0xFF);
        if (n <= 0 || n > 80) return;  // end mark
        cell = read();
        // A run never wraps: 10 cells with 4 left in the row write 4, and the rest are dropped.
        count = std::min<int>(n, remaining);
      }
      for (int i = 0; i < count; ++i) video.write(pc::VideoMemory::Offset(row, column + i), cell);
      column += count;
      remaining -= count;
    }
  }
}

void ShowScreenImage(pc::Machine& machine, const ScreenLibraries& libraries, ImageRef image) {
  ShowScreenImage(machine, Rect{1, 1, pc::kRows, pc::kColumns}, libraries.words(image));
}

}  // namespace drelk::screen
