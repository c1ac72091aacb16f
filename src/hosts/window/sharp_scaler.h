#pragma once
// Scales the frame into the window's pixels sharply: each source pixel repeated up to the whole
// multiples of the placement, then the remaining fraction filtered linearly. At whole multiples
// every pixel is a source pixel; otherwise no pixel column or row is wider than its neighbours.
#include <cstdint>
#include <span>
#include <vector>

#include "hosts/frame/frame_renderer.h"
#include "hosts/window/window_layout.h"

namespace drelk::pc {

// Where the red, green and blue bytes go in a destination pixel, and the bits always set.
struct PixelLayout {
  int redShift = 16, greenShift = 8, blueShift = 0;
  std::uint32_t opaque = 0xFF000000u;
};

class SharpScaler {
 public:
  explicit SharpScaler(const Placement& place);

  // Writes the destination pixels that the source rectangle reaches (the filter's reach included)
  // into out, whose rows are pitch pixels apart and whose origin is the window's; returns them
  // as a window rectangle.
  PixelRect scale(std::span<const RgbaPixel> frame, const PixelRect& source, const PixelLayout& layout,
                  std::uint32_t* out, int pitch) const;

 public:
  struct Tap {
    int first, second;  // source pixels
    int weight;         // of the second, 0..256
  };

 private:
  static std::vector<Tap> Taps(int size, int sourceSize, int factor);
  // The destination span [from, to) whose taps touch source [begin, end).
  static void Reach(const std::vector<Tap>& taps, int begin, int end, int* from, int* to);

  // The rows [y0, y1) and columns [x0, x1) when the columns are whole multiples from the left edge.
  void scaleWhole(std::span<const RgbaPixel> frame, int x0, int x1, int y0, int y1, const PixelLayout& layout,
                  std::uint32_t* out, int pitch) const;

  Placement place_;
  std::vector<Tap> columns_, rows_;
};

}  // namespace drelk::pc
