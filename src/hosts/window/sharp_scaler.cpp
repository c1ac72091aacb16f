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

// The same for one pixel, weight 0..256 (0 gives a): each word holds the pixel's bytes as two pairs
// of 16-bit lanes, and a lane's sum of products stays below 2^16, so this is MixRows' arithmetic,
// byte for byte, in a few word operations that inline.
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t v = 256u - weight;
  const std::uint32_t even = ((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * weight) >> 8 & 0x00FF00FFu;
  const std::uint32_t odd = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
  return even | odd;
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

// Frame pixels converted and widened by a whole factor into one window row; with a second row,
// the two blended first (weight of b, 1..256).
inline std::uint32_t Converted(RgbaPixel p, const PixelLayout& layout) {
  return (p & 0xFFu) << layout.redShift | ((p >> 8) & 0xFFu) << layout.greenShift |
         ((p >> 16) & 0xFFu) << layout.blueShift | layout.opaque;
}

template <int kFactor>
[[gnu::always_inline]] inline void WidenBy(const RgbaPixel* __restrict a, const RgbaPixel* __restrict b, int count,
                                           std::uint32_t weight, const PixelLayout& layout,
                                           std::uint32_t* __restrict out) {
  const PixelLayout local = layout;  // in registers, not read through the reference at each store
  for (int x = 0; x < count; ++x) {
    const std::uint32_t pixel = Converted(b == nullptr ? a[x] : Blend(a[x], b[x], weight), local);
    for (int k = 0; k < kFactor; ++k) out[kFactor * x + k] = pixel;
  }
}

template <int kFactor>
[[gnu::target_clones("avx2", "default")]] void ConvertWidened(const RgbaPixel* in, int count, const PixelLayout& layout,
                                                              std::uint32_t* out) {
  WidenBy<kFactor>(in, nullptr, count, 0, layout, out);
}

template <int kFactor>
[[gnu::target_clones("avx2", "default")]] void MixWidened(const RgbaPixel* a, const RgbaPixel* b, int count,
                                                          std::uint32_t weight, const PixelLayout& layout,
                                                          std::uint32_t* out) {
  WidenBy<kFactor>(a, b, count, weight, layout, out);
}

// Frame pixels (with a second row: the two blended, weight of lower 1..256) converted and widened
// by a whole factor of 1 to 4 into one window row.
void WidenRow(int factor, const RgbaPixel* upper, const RgbaPixel* lower, int count, std::uint32_t weight,
              const PixelLayout& layout, std::uint32_t* out) {
  using Widen = void (*)(const RgbaPixel*, int, const PixelLayout&, std::uint32_t*);
  using MixWiden = void (*)(const RgbaPixel*, const RgbaPixel*, int, std::uint32_t, const PixelLayout&, std::uint32_t*);
  static constexpr Widen kWiden[] = {ConvertWidened<1>, ConvertWidened<2>, ConvertWidened<3>, ConvertWidened<4>};
  static constexpr MixWiden kMixWiden[] = {MixWidened<1>, MixWidened<2>, MixWidened<3>, MixWidened<4>};
  const auto k = static_cast<std::size_t>(factor - 1);
  if (lower == nullptr)
    kWiden[k](upper, count, layout, out);
  else
    kMixWiden[k](upper, lower, count, weight, layout, out);
}

// A row blended across by the column taps; pixels holds each source column at its index.
[[gnu::target_clones("avx2", "default")]] void BlendColumns(const std::uint32_t* pixels, const SharpScaler::Tap* taps,
                                                            std::size_t count, std::uint32_t* __restrict out) {
  for (std::size_t i = 0; i < count; ++i)
    out[i] = Blend(pixels[taps[i].first], pixels[taps[i].second], static_cast<std::uint32_t>(taps[i].weight));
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
  std::uint32_t converted[kFrameWidth];  // source columns [from, to) of a row, each at its index
  auto widen = [&](int row, std::uint32_t* into) {
    const RgbaPixel* in = frame.data() + static_cast<std::size_t>(row) * kFrameWidth;
    ConvertPixels(in + from, to - from, layout, converted + from);
    const Tap* column = columns_.data() + x0;
    if (repeatsOnly) {
      for (std::size_t i = 0; i < width; ++i) into[i] = converted[column[i].first];
      return;
    }
    BlendColumns(converted, column, width, into);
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
  const int from = x0 / factor, to = (x1 - 1) / factor + 1, count = to - from;
  const auto width = static_cast<std::size_t>(x1 - x0);
  // Whole source pixels across: the common factors have widening loops of their own.
  const bool whole = x0 % factor == 0 && width % static_cast<std::size_t>(factor) == 0 && factor <= 4;
  const auto sourceRow = [&](int row) { return frame.data() + static_cast<std::size_t>(row) * kFrameWidth + from; };
  const auto lineAt = [&](int y) {
    return out + static_cast<std::size_t>(place_.y + y) * static_cast<std::size_t>(pitch) + place_.x + x0;
  };
  RgbaPixel mixed[kFrameWidth];
  std::uint32_t converted[kFrameWidth];
  for (int y = y0; y < y1; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* line = lineAt(y);
    if (y > y0 && row.weight == 0 && rows_[static_cast<std::size_t>(y - 1)].weight == 0 &&
        rows_[static_cast<std::size_t>(y - 1)].first == row.first) {
      // The source row repeated down: a copy of the window row above.
      const std::uint32_t* above = lineAt(y - 1);
      std::copy(above, above + width, line);
      continue;
    }
    if (factor == 2 && whole && row.weight == 0 && y + 1 < y1 && rows_[static_cast<std::size_t>(y + 1)].weight == 0 &&
        rows_[static_cast<std::size_t>(y + 1)].first == row.first) {
      // This row and the next, which repeats the same source row, written together.
      ConvertDoubled(sourceRow(row.first), count, layout, line, line + pitch);
      ++y;
      continue;
    }
    const RgbaPixel* upper = sourceRow(row.first);
    const RgbaPixel* lower = row.weight != 0 ? sourceRow(row.second) : nullptr;
    if (whole) {
      WidenRow(factor, upper, lower, count, static_cast<std::uint32_t>(row.weight), layout, line);
      continue;
    }
    if (lower != nullptr) {
      MixRows(upper, lower, mixed, static_cast<std::size_t>(count), static_cast<std::uint32_t>(row.weight));
      upper = mixed;
    }
    ConvertPixels(upper, count, layout, converted);
    RepeatPixels(converted, x0, x1, factor, from, line);
  }
}

}  // namespace drelk::pc
