#pragma once
// The two screens of the terminal benchmarks: a busy one whose colour changes every 3-16 cells,
// and a menu (a shaded picture with a framed box).
#include <cstdint>
#include <random>

#include "pc/video_memory.h"

namespace drelk::bench {

// A screen like the program's pictures: a framed window, runs of text in several colours, shades.
inline pc::VideoMemory BusyScreen() {
  pc::VideoMemory video;
  std::mt19937 random(1);
  for (int row = 1; row <= pc::kRows; ++row) {
    int column = 1;
    while (column <= pc::kColumns) {
      const int run = 3 + static_cast<int>(random() % 14);
      const auto attribute = static_cast<std::uint8_t>(random() % 128);
      const bool art = random() % 2 == 0;
      for (int i = 0; i < run && column <= pc::kColumns; ++i, ++column) {
        const auto c = static_cast<std::uint8_t>(art ? 176 + random() % 48 : 'A' + random() % 26);
        video.write(pc::VideoMemory::Offset(row, column), pc::MakeCell(c, attribute));
      }
    }
  }
  return video;
}

// A screen like a menu of the program: a shaded picture, a framed box, lines of text.
inline pc::VideoMemory MenuScreen() {
  pc::VideoMemory video;
  for (int i = 0; i < pc::kCells; ++i) video.write(i, pc::MakeCell(i % 7 == 0 ? 177 : 176, 0x19));
  for (int row = 5; row <= 16; ++row) {
    for (int column = 26; column <= 54; ++column) {
      const bool edge = row == 5 || row == 16 || column == 26 || column == 54;
      const auto c = static_cast<std::uint8_t>(edge ? (row == 5 || row == 16 ? 205 : 179) : 'a' + (row * column) % 26);
      video.write(pc::VideoMemory::Offset(row, column),
                  pc::MakeCell(column > 28 && column < 50 ? c : (edge ? c : std::uint8_t{' '}),
                               static_cast<std::uint8_t>(edge ? 0x3E : 0x34)));
    }
  }
  return video;
}

}  // namespace drelk::bench
