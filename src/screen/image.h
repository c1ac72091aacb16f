#pragma once
// Compressed screen images and the two screen libraries that hold them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "screen/geometry.h"

namespace drelk::screen {

inline constexpr std::uint16_t kRunMark = 0x001A;
inline constexpr int kLibraryAWords = 9400;
inline constexpr int kLibraryBWords = 9700;
inline constexpr std::int64_t kLibraryImageOffset = 3735;  // bytes before word 1 in a library file

// An image: its library ('A' or 'B') and the 1-based index of its first word, as in A 2646.
struct ImageRef {
  char library = 'A';
  int word = 1;
  friend bool operator==(const ImageRef&, const ImageRef&) = default;
};

struct ScreenLibraries {
  std::vector<std::uint16_t> a = std::vector<std::uint16_t>(kLibraryAWords, 0);  // ScreenLibraryA, word k at [k-1]
  std::vector<std::uint16_t> b = std::vector<std::uint16_t>(kLibraryBWords, 0);  // ScreenLibraryB

  // The words of an image's library from its first word to the library's end.
  std::span<const std::uint16_t> words(ImageRef image) const;
};

// Decodes an image stream into the rectangle of video memory: literal cells,
// runs (001Ah, count 1..80, cell) clipped at the rectangle's row edge, and end marks (001Ah with a
// count byte of 0 or 81..255). Words past the end of the stream read as zero.
void ShowScreenImage(pc::Machine& machine, Rect area, std::span<const std::uint16_t> stream);
// Paints a library image over the whole screen.
void ShowScreenImage(pc::Machine& machine, const ScreenLibraries& libraries, ImageRef image);

}  // namespace drelk::screen
