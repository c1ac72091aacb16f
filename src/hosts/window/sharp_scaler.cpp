#include "hosts/window/sharp_scaler.h"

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

// A weighted mean of two pixels, each of their four bytes on its own (weight of b, 1..256). The sum
// of a byte's two products stays below 2^16, so the mean of each byte is that of the whole words
// masked; byte by byte, the loop is one the compiler vectorises in 16-bit lanes.
[[gnu::target_clones("avx2", "default")]] void MixRows(const std::uint32_t* a, const std::uint32_t* b,
                                                       std::uint32_t* out, std::size_t pixels, std::uint32_t weight) {
  const auto w = static_cast<std::uint16_t>(weight);
  const auto v = static_cast<std::uint16_t>(256u - weight);
  const auto* x = reinterpret_cast<const std::uint8_t*>(a);
  const auto* y = reinterpret_cast<const std::uint8_t*>(b);
  auto* z = reinterpret_cast<std::uint8_t*>(out);
  for (std::size_t i = 0; i < 4 * pixels; ++i)
    z[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(x[i] * v + y[i] * w) >> 8);
}

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  std::uint32_t out = 0;
  MixRows(&a, &b, &out, 1, w);
  return out;
}

// The same with a weight of 0..256.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int weight) {
  return weight == 0 ? a : Mix(a, b, static_cast<std::uint32_t>(weight));
}

// Frame pixels (bytes R, G, B, A in memory order) in the window's layout.
[[gnu::target_clones("avx2", "default")]] void ConvertPixels(const RgbaPixel* in, int count, const PixelLayout& layout,
                                                             std::uint32_t* out) {
  const int r = layout.redShift, g = layout.greenShift, b = layout.blueShift;
  const std::uint32_t opaque = layout.opaque;
  for (int x = 0; x < count; ++x) {
    const RgbaPixel p = in[x];
    out[x] = (p & 0xFFu) << r | ((p >> 8) & 0xFFu) << g | ((p >> 16) & 0xFFu) << b | opaque;
  }
}

// Columns [x0, x1) of a row widened by a whole factor: column d is pixel d / factor of the row
// (whose first pixel is source column from). The common factors have loops of their own, which the
// compiler unrolls.
template <int kFactor>
[[gnu::always_inline]] inline void RepeatBy(const std::uint32_t* in, int x0, int x1, int from, std::uint32_t* out) {
  int d = x0;
  for (; d < x1 && d % kFactor != 0; ++d) *out++ = in[d / kFactor - from];
  for (; d + kFactor <= x1; d += kFactor) {
    const std::uint32_t pixel = in[d / kFactor - from];
    for (int k = 0; k < kFactor; ++k) *out++ = pixel;
  }
  for (; d < x1; ++d) *out++ = in[d / kFactor - from];
}

[[gnu::target_clones("avx2", "default")]] void RepeatPixels(const std::uint32_t* in, int x0, int x1, int factor,
                                                            int from, std::uint32_t* out) {
  switch (factor) {
    case 1:
      std::copy(in + (x0 - from), in + (x1 - from), out);
      return;
    case 2:
      return RepeatBy<2>(in, x0, x1, from, out);
    case 3:
      return RepeatBy<3>(in, x0, x1, from, out);
    case 4:
      return RepeatBy<4>(in, x0, x1, from, out);
    default:
      for (int d = x0; d < x1; ++d) *out++ = in[d / factor - from];
  }
}

// Frame pixels converted and doubled across into two window rows at once (the rows that repeat
// one source row at a whole factor of 2): every window pixel written once, nothing read back.
[[gnu::target_clones("avx2", "default")]] void ConvertDoubled(const RgbaPixel* __restrict in, int count,
                                                              const PixelLayout& layout, std::uint32_t* __restrict a,
                                                              std::uint32_t* __restrict b) {
  const int r = layout.redShift, g = layout.greenShift, bl = layout.blueShift;
  const std::uint32_t opaque = layout.opaque;
  for (int x = 0; x < count; ++x) {
    const RgbaPixel p = in[x];
    const std::uint32_t pixel = (p & 0xFFu) << r | ((p >> 8) & 0xFFu) << g | ((p >> 16) & 0xFFu) << bl | opaque;
    a[2 * x] = pixel;
    a[2 * x + 1] = pixel;
    b[2 * x] = pixel;
    b[2 * x + 1] = pixel;
  }
}

// The same into one window row.
[[gnu::target_clones("avx2", "default")]] void ConvertWidened(const RgbaPixel* __restrict in, int count,
                                                              const PixelLayout& layout, std::uint32_t* __restrict a) {
  const int r = layout.redShift, g = layout.greenShift, bl = layout.blueShift;
  const std::uint32_t opaque = layout.opaque;
  for (int x = 0; x < count; ++x) {
    const RgbaPixel p = in[x];
    const std::uint32_t pixel = (p & 0xFFu) << r | ((p >> 8) & 0xFFu) << g | ((p >> 16) & 0xFFu) << bl | opaque;
    a[2 * x] = pixel;
    a[2 * x + 1] = pixel;
  }
}

// Two frame rows blended (weight of b, 1..256), converted and doubled across into one window
// row. Each word holds a pixel's bytes as two pairs of 16-bit lanes; a lane's sum of products stays
// below 2^16, so this is MixRows' arithmetic, byte for byte.
[[gnu::target_clones("avx2", "default")]] void MixWidened(const RgbaPixel* __restrict a, const RgbaPixel* __restrict b,
                                                          int count, std::uint32_t weight, const PixelLayout& layout,
                                                          std::uint32_t* __restrict out) {
  const int r = layout.redShift, g = layout.greenShift, bl = layout.blueShift;
  const std::uint32_t opaque = layout.opaque, v = 256u - weight;
  for (int x = 0; x < count; ++x) {
    const RgbaPixel p = a[x], q = b[x];
    const std::uint32_t even = ((p & 0x00FF00FFu) * v + (q & 0x00FF00FFu) * weight) >> 8 & 0x00FF00FFu;
    const std::uint32_t odd = (((p >> 8) & 0x00FF00FFu) * v + ((q >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
    const std::uint32_t m = even | odd;
    const std::uint32_t pixel = (m & 0xFFu) << r | ((m >> 8) & 0xFFu) << g | ((m >> 16) & 0xFFu) << bl | opaque;
    out[2 * x] = pixel;
    out[2 * x + 1] = pixel;
  }
}

}  // namespace

PixelRect SharpScaler::scale(std::span<const RgbaPixel> frame, const PixelRect& source, const PixelLayout& layout,
                             std::uint32_t* out, int pitch) const {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  Reach(columns_, source.x, source.x + source.width, &x0, &x1);
  Reach(rows_, source.y, source.y + source.height, &y0, &y1);
  if (x0 >= x1 || y0 >= y1) return {};
  const int from = columns_[static_cast<std::size_t>(x0)].first;
  const int to =
      std::max(columns_[static_cast<std::size_t>(x1 - 1)].first, columns_[static_cast<std::size_t>(x1 - 1)].second) + 1;
  const auto width = static_cast<std::size_t>(x1 - x0);
  // Across, a whole multiple repeats each source pixel: then a source row is widened by writing
  // each converted pixel as often as its columns take it, with no arithmetic of the filter.
  const bool repeatsOnly =
      std::all_of(columns_.begin() + x0, columns_.begin() + x1, [](const Tap& t) { return t.weight == 0; });
  // Whole multiples from the window's left edge: column d repeats source column d / factor.
  const bool exact = repeatsOnly && place_.width == kFrameWidth * place_.xFactor;
  if (exact) {
    scaleWhole(frame, x0, x1, y0, y1, layout, out, pitch);
    return {place_.x + x0, place_.y + y0, x1 - x0, y1 - y0};
  }
  std::uint32_t converted[kFrameWidth];
  auto widen = [&](int row, std::uint32_t* into) {
    const RgbaPixel* in = frame.data() + static_cast<std::size_t>(row) * kFrameWidth;
    ConvertPixels(in + from, to - from, layout, converted);
    const Tap* column = columns_.data() + x0;
    if (repeatsOnly) {
      for (std::size_t i = 0; i < width; ++i) into[i] = converted[column[i].first - from];
      return;
    }
    for (std::size_t i = 0; i < width; ++i)
      into[i] = Blend(converted[column[i].first - from], converted[column[i].second - from], column[i].weight);
  };
  // A window row of weight 0 is one source row widened: written once, the rows after it that repeat
  // it are copies of it. The rows between two source rows blend the two widened rows, taken from
  // the window where they stand there already.
  std::vector<std::uint32_t> spare[2] = {std::vector<std::uint32_t>(width), std::vector<std::uint32_t>(width)};
  struct Widened {
    int row = -1;
    const std::uint32_t* pixels = nullptr;
  };
  // The last two source rows widened and where they stand, the latest first.
  Widened known[2];
  auto remember = [&known](int row, const std::uint32_t* pixels) {
    known[1] = known[0];
    known[0] = {row, pixels};
  };
  // A widened source row, made the latest; one widened anew goes into the spare line that the
  // latest does not occupy.
  auto widened = [&](int row) {
    if (known[0].row == row) return known[0].pixels;
    if (known[1].row == row) {
      std::swap(known[0], known[1]);
      return known[0].pixels;
    }
    std::uint32_t* into = spare[known[0].pixels == spare[0].data() ? 1 : 0].data();
    widen(row, into);
    remember(row, into);
    return static_cast<const std::uint32_t*>(into);
  };
  for (int y = y0; y < y1; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* line =
        out + static_cast<std::size_t>(place_.y + y) * static_cast<std::size_t>(pitch) + place_.x + x0;
    if (row.weight == 0) {
      if (known[0].row == row.first || known[1].row == row.first) {
        const std::uint32_t* same = widened(row.first);
        std::copy(same, same + width, line);
        known[0].pixels = line;  // the copy is the one in the cache now
      } else {
        widen(row.first, line);
        remember(row.first, line);  // rows of the window above are not written again
      }
      continue;
    }
    const std::uint32_t* upper = widened(row.first);
    const std::uint32_t* lower = widened(row.second);  // leaves the line of upper alone
    MixRows(upper, lower, line, width, static_cast<std::uint32_t>(row.weight));
  }
  return {place_.x + x0, place_.y + y0, x1 - x0, y1 - y0};
}

// Across, each column repeats its source column d / factor, so a window row is one row at the
// frame's width widened by repeats: a row of weight 0 is a source row, and a row between two
// source rows is their blend taken at the frame's width before it is widened (the same bytes as
// blending the widened rows, at 1 / factor of the work). Converting the layout moves bytes and
// sets bytes that both rows share, so it commutes with the blend.
void SharpScaler::scaleWhole(std::span<const RgbaPixel> frame, int x0, int x1, int y0, int y1,
                             const PixelLayout& layout, std::uint32_t* out, int pitch) const {
  const int factor = place_.xFactor;
  const int from = x0 / factor, to = (x1 - 1) / factor + 1;
  const auto width = static_cast<std::size_t>(x1 - x0);
  const auto sourceRow = [&](int row) { return frame.data() + static_cast<std::size_t>(row) * kFrameWidth; };
  RgbaPixel mixed[kFrameWidth];
  std::uint32_t converted[kFrameWidth];
  for (int y = y0; y < y1; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* line =
        out + static_cast<std::size_t>(place_.y + y) * static_cast<std::size_t>(pitch) + place_.x + x0;
    if (row.weight == 0 && factor == 2 && x0 % 2 == 0 && width % 2 == 0 && y + 1 < y1 &&
        rows_[static_cast<std::size_t>(y + 1)].weight == 0 &&
        rows_[static_cast<std::size_t>(y + 1)].first == row.first) {
      // This row and the next, which repeats the same source row, written together.
      ConvertDoubled(sourceRow(row.first) + from, to - from, layout, line, line + pitch);
      ++y;
      continue;
    }
    const RgbaPixel* pixels = sourceRow(row.first) + from;
    const bool doubled = factor == 2 && x0 % 2 == 0 && width % 2 == 0;
    if (doubled) {
      if (row.weight == 0)
        ConvertWidened(pixels, to - from, layout, line);
      else
        MixWidened(pixels, sourceRow(row.second) + from, to - from, static_cast<std::uint32_t>(row.weight), layout,
                   line);
      continue;
    }
    if (row.weight != 0) {
      MixRows(pixels, sourceRow(row.second) + from, mixed, static_cast<std::size_t>(to - from),
              static_cast<std::uint32_t>(row.weight));
      pixels = mixed;
    }
    ConvertPixels(pixels, to - from, layout, converted);
    RepeatPixels(converted, x0, x1, factor, from, line);
  }
}

}  // namespace drelk::pc
