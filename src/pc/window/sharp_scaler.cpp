#include "pc/window/sharp_scaler.h"

#include <algorithm>
#include <cmath>

namespace drelk::pc {

SharpScaler::SharpScaler(const Placement& place)
    : place_(place),
      columns_(Taps(place.width, kFrameWidth, place.xFactor)),
      rows_(Taps(place.height, kFrameHeight, place.yFactor)) {}

// Destination pixel centres mapped into the image of whole multiples, then to source pixels.
std::vector<SharpScaler::Tap> SharpScaler::Taps(int size, int sourceSize, int factor) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(size, 0)));
  const int whole = sourceSize * factor;
  for (int d = 0; d < size; ++d) {
    const double u = std::clamp((d + 0.5) * whole / size - 0.5, 0.0, static_cast<double>(whole - 1));
    const int i = static_cast<int>(std::floor(u));
    const int next = std::min(i + 1, whole - 1);
    const int first = i / factor, second = next / factor;
    const int weight = first == second ? 0 : static_cast<int>(std::lround((u - i) * 256));
    taps[static_cast<std::size_t>(d)] = {first, second, weight};
  }
  return taps;
}

void SharpScaler::Reach(const std::vector<Tap>& taps, int begin, int end, int* from, int* to) {
  *from = static_cast<int>(taps.size());
  *to = 0;
  for (int d = 0; d < static_cast<int>(taps.size()); ++d) {
    const Tap& t = taps[static_cast<std::size_t>(d)];
    if ((t.first >= begin && t.first < end) || (t.weight > 0 && t.second >= begin && t.second < end)) {
      *from = std::min(*from, d);
      *to = d + 1;
    }
  }
}

namespace {

// A weighted mean of two pixels, each of their four bytes on its own (weight of b, 1..256).
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t v = 256u - w;
  const std::uint32_t evens = ((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8 & 0x00FF00FFu;
  const std::uint32_t odds = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return evens | odds;
}

// The same with a weight of 0..256.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int weight) {
  return weight == 0 ? a : Mix(a, b, static_cast<std::uint32_t>(weight));
}

}  // namespace

PixelRect SharpScaler::scale(std::span<const RgbaPixel> frame, const PixelRect& source, const PixelLayout& layout,
                             std::uint32_t* out, int pitch) const {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  Reach(columns_, source.x, source.x + source.width, &x0, &x1);
  Reach(rows_, source.y, source.y + source.height, &y0, &y1);
  if (x0 >= x1 || y0 >= y1) return {};
  // Source rows in the destination's layout, converted once for all the pixels that repeat them.
  const int from = columns_[static_cast<std::size_t>(x0)].first;
  const int to =
      std::max(columns_[static_cast<std::size_t>(x1 - 1)].first, columns_[static_cast<std::size_t>(x1 - 1)].second) + 1;
  // Each source row is converted and scaled across once into a wide line; the window's rows are
  // copies of one wide line or blends of two.
  std::uint32_t converted[kFrameWidth];
  const auto width = static_cast<std::size_t>(x1 - x0);
  std::vector<std::uint32_t> upper(width), lower(width);
  auto widen = [&](int row, std::vector<std::uint32_t>& into) {
    const RgbaPixel* in = frame.data() + static_cast<std::size_t>(row) * kFrameWidth;
    for (int x = from; x < to; ++x) {
      const Rgb c = UnpackRgba(in[x]);
      converted[x] = static_cast<std::uint32_t>(c.r) << layout.redShift |
                     static_cast<std::uint32_t>(c.g) << layout.greenShift |
                     static_cast<std::uint32_t>(c.b) << layout.blueShift | layout.opaque;
    }
    for (int x = x0; x < x1; ++x) {
      const Tap& column = columns_[static_cast<std::size_t>(x)];
      into[static_cast<std::size_t>(x - x0)] = Blend(converted[column.first], converted[column.second], column.weight);
    }
  };
  int upperRow = -1, lowerRow = -1;
  for (int y = y0; y < y1; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y)];
    if (row.first != upperRow) {
      if (row.first == lowerRow) {
        std::swap(upper, lower);
        std::swap(upperRow, lowerRow);
      } else {
        widen(upperRow = row.first, upper);
      }
    }
    if (row.weight > 0 && row.second != lowerRow) widen(lowerRow = row.second, lower);
    std::uint32_t* line =
        out + static_cast<std::size_t>(place_.y + y) * static_cast<std::size_t>(pitch) + place_.x + x0;
    if (row.weight == 0) {
      std::copy(upper.begin(), upper.end(), line);
    } else {
      // No test for a weight of 0 inside: the loop is one the compiler can vectorise.
      const auto weight = static_cast<std::uint32_t>(row.weight);
      for (std::size_t i = 0; i < width; ++i) line[i] = Mix(upper[i], lower[i], weight);
    }
  }
  return {place_.x + x0, place_.y + y0, x1 - x0, y1 - y0};
}

}  // namespace drelk::pc
