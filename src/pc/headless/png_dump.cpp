#include "pc/headless/png_dump.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pc/cp437.h"
#include "pc/output_file.h"
#include "pc/palette.h"

namespace drelk::pc {
namespace {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;

// Debian's VGA console fonts (console-setup-linux) with their Unicode tables. No single one holds
// all of code page 437, so each code takes its glyph from the first font that has it. FullGreek
// comes first: Uni2's table maps the double box-drawing lines onto its single-line glyphs (and
// lacks the half blocks and the dark shade); FullGreek lacks only å, ì, Å and ò, which Uni2 has.
constexpr const char* kFontPaths[] = {
    "/usr/share/consolefonts/FullGreek-VGA16.psf.gz",
    "/usr/share/consolefonts/Uni2-VGA16.psf.gz",
    "/usr/share/consolefonts/FullCyrSlav-VGA16.psf.gz",
};

// Stand-ins the fonts have for code points they lack: ► and ◄ as ▶ and ◀.
constexpr std::pair<char32_t, char32_t> kLookAlikes[] = {{0x25BA, 0x25B6}, {0x25C4, 0x25C0}};

// 256 glyphs of 16 rows, bit 7 of each row byte the leftmost pixel, in CP437 order.
struct Font {
  std::array<std::array<std::uint8_t, kCellHeight>, 256> glyphs{};
};

std::optional<std::vector<std::uint8_t>> ReadGzip(const char* path) {
  gzFile file = gzopen(path, "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[8192];
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  const bool ok = got == 0;
  gzclose(file);
  if (!ok) return std::nullopt;
  return bytes;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Reads a PSF1 or PSF2 font of 8 x 16 glyphs and its Unicode table into code point -> glyph
// rows. Only single code points count; composed sequences are skipped.
std::optional<std::unordered_map<char32_t, std::array<std::uint8_t, kCellHeight>>> ReadPsf(
    const std::vector<std::uint8_t>& b) {
  std::size_t glyphsAt = 0, count = 0, bytesPerGlyph = 0, tableAt = 0;
  bool psf2 = false;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    if (b[3] != kCellHeight || (b[2] & 0x02) == 0) return std::nullopt;  // needs 16 rows and a table
    glyphsAt = 4;
    count = (b[2] & 0x01) ? 512 : 256;
    bytesPerGlyph = kCellHeight;
  } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572u) {
    psf2 = true;
    glyphsAt = Le32(b, 8);
    if ((Le32(b, 12) & 1) == 0 || Le32(b, 24) != kCellHeight || Le32(b, 28) != 8) return std::nullopt;
    count = Le32(b, 16);
    bytesPerGlyph = Le32(b, 20);
    if (bytesPerGlyph != kCellHeight) return std::nullopt;
  } else {
    return std::nullopt;
  }
  tableAt = glyphsAt + count * bytesPerGlyph;
  if (tableAt > b.size()) return std::nullopt;

  std::unordered_map<char32_t, std::array<std::uint8_t, kCellHeight>> byCodePoint;
  auto add = [&](std::size_t glyph, char32_t cp) {
    std::array<std::uint8_t, kCellHeight> rows{};
    std::memcpy(rows.data(), b.data() + glyphsAt + glyph * bytesPerGlyph, kCellHeight);
    byCodePoint.emplace(cp, rows);
  };
  std::size_t at = tableAt;
  for (std::size_t glyph = 0; glyph < count && at < b.size(); ++glyph) {
    bool inSequence = false;
    if (!psf2) {
      while (at + 1 < b.size()) {
        const char32_t value = b[at] | b[at + 1] << 8;
        at += 2;
        if (value == 0xFFFF) break;
        if (value == 0xFFFE)
          inSequence = true;
        else if (!inSequence)
          add(glyph, value);
      }
    } else {
      while (at < b.size()) {
        if (b[at] == 0xFF) {
          ++at;
          break;
        }
        if (b[at] == 0xFE) {
          inSequence = true;
          ++at;
          continue;
        }
        std::string_view rest(reinterpret_cast<const char*>(b.data()) + at, b.size() - at);
        const std::size_t before = rest.size();
        const auto cp = DecodeUtf8(rest);
        at += before - rest.size();
        if (cp && !inSequence) add(glyph, *cp);
      }
    }
  }
  return byCodePoint;
}

// The font for all 256 codes, or nullptr when no font file is found. A code that no font has
// shows as a hollow box, so that a gap is seen rather than hidden.
const Font* LoadFont() {
  static const std::unique_ptr<Font> font = []() -> std::unique_ptr<Font> {
    std::vector<std::unordered_map<char32_t, std::array<std::uint8_t, kCellHeight>>> tables;
    for (const char* path : kFontPaths) {
      const auto bytes = ReadGzip(path);
      if (!bytes) continue;
      if (auto table = ReadPsf(*bytes)) tables.push_back(std::move(*table));
    }
    if (tables.empty()) return nullptr;
    auto find = [&](char32_t cp) -> const std::array<std::uint8_t, kCellHeight>* {
      for (const auto& table : tables)
        if (auto it = table.find(cp); it != table.end()) return &it->second;
      for (const auto& [wanted, stand] : kLookAlikes)
        if (wanted == cp)
          for (const auto& table : tables)
            if (auto it = table.find(stand); it != table.end()) return &it->second;
      return nullptr;
    };
    auto loaded = std::make_unique<Font>();
    for (int code = 0; code < 256; ++code) {
      auto& rows = loaded->glyphs[static_cast<std::size_t>(code)];
      if (const auto* glyph = find(Cp437ToUnicode(static_cast<std::uint8_t>(code)))) {
        rows = *glyph;
      } else {
        rows.fill(0x81);
        rows[0] = rows[1] = rows[14] = rows[15] = 0;
        rows[2] = rows[13] = 0xFF;
      }
    }
    return loaded;
  }();
  return font.get();
}

}  // namespace

std::string WritePng(const VideoMemory& video, const std::string& path) {
  const Font* font = LoadFont();
  if (font == nullptr)
    return std::string("no console font found (install console-setup-linux for ") + kFontPaths[0] + ")";

  constexpr int kWidth = kColumns * kCellWidth;
  constexpr int kHeight = kRows * kCellHeight;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const std::uint8_t code = video.characterAt(row, column);
      const std::uint8_t attribute = video.attributeAt(row, column);
      const Rgb fg = kCgaPalette[attribute & 15];
      const Rgb bg = kCgaPalette[(attribute >> 4) & 7];     // blink is shown steady
      const bool lineGraphic = code >= 192 && code <= 223;  // the VGA repeats column 8 into column 9
      const auto& glyph = font->glyphs[code];
      for (int y = 0; y < kCellHeight; ++y) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        std::uint8_t* out =
            &pixels[((static_cast<std::size_t>(row - 1) * kCellHeight + static_cast<std::size_t>(y)) * kWidth +
                     static_cast<std::size_t>(column - 1) * kCellWidth) *
                    3];
        for (int x = 0; x < kCellWidth; ++x) {
          const bool on = x < 8 ? (bits & (0x80 >> x)) != 0 : (lineGraphic && (bits & 0x01) != 0);
          const Rgb& c = on ? fg : bg;
          *out++ = c.r;
          *out++ = c.g;
          *out++ = c.b;
        }
      }
    }
  }

  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    return "libpng could not start";
  }
  std::vector<png_bytep> rows(kHeight);
  for (int y = 0; y < kHeight; ++y)
    rows[static_cast<std::size_t>(y)] = &pixels[static_cast<std::size_t>(y) * kWidth * 3];
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "libpng failed encoding " + path;
  }
  // The picture is made in memory and written by OutputFile, which checks every write.
  png_set_write_fn(
      png, &bytes,
      [](png_structp p, png_bytep data, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
      },
      nullptr);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);

  OutputFile out;
  if (auto error = out.open(path); !error.empty()) return error;
  out.write(bytes);
  return out.finish();
}

}  // namespace drelk::pc
