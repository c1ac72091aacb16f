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

// A weighted mean of two pixels, each of their four bytes on its own (weight of b, 0..256).
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int weight) {
  if (weight == 0) return a;
  const auto w = static_cast<std::uint32_t>(weight), v = 256u - w;
  const std::uint32_t evens = ((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8 & 0x00FF00FFu;
  const std::uint32_t odds = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return evens | odds;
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
  std::uint32_t upper[kFrameWidth], lower[kFrameWidth];
  auto convert = [&](int row, std::uint32_t* into) {
    const RgbaPixel* in = frame.data() + static_cast<std::size_t>(row) * kFrameWidth;
    for (int x = from; x < to; ++x) {
      const Rgb c = UnpackRgba(in[x]);
      into[x] = static_cast<std::uint32_t>(c.r) << layout.redShift |
                static_cast<std::uint32_t>(c.g) << layout.greenShift |
                static_cast<std::uint32_t>(c.b) << layout.blueShift | layout.opaque;
    }
  };
  int upperRow = -1, lowerRow = -1;
  for (int y = y0; y < y1; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y)];
    if (row.first != upperRow) convert(upperRow = row.first, upper);
    if (row.weight > 0 && row.second != lowerRow) convert(lowerRow = row.second, lower);
    std::uint32_t* line = out + static_cast<std::size_t>(place_.y + y) * static_cast<std::size_t>(pitch) + place_.x;
    for (int x = x0; x < x1; ++x) {
      const Tap& column = columns_[static_cast<std::size_t>(x)];
      std::uint32_t value = Blend(upper[column.first], upper[column.second], column.weight);
      if (row.weight > 0)
        value = Blend(value, Blend(lower[column.first], lower[column.second], column.weight), row.weight);
      line[x] = value;
    }
  }
  return {place_.x + x0, place_.y + y0, x1 - x0, y1 - y0};
}

}  // namespace drelk::pc
