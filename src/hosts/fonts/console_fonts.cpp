#include "hosts/fonts/console_fonts.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hosts/common/lazy_library.h"
#include "pc/cp437.h"

namespace drelk::pc {
namespace {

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

// Why the last load of ConsoleGlyphs() gave nothing.

// zlib, loaded when a font is first read (a screen dump or the window), not at every start. A load
// that failed (no descriptor left, say) is tried again by the next call.
struct GzipFunctions {
  decltype(gzopen)* open = nullptr;
  decltype(gzread)* read = nullptr;
  decltype(gzclose)* close = nullptr;
};

const GzipFunctions* Gzip() {
  static LazyLibrary library("libz.so.1");
  static GzipFunctions functions;
  if (!functions.open || !functions.read || !functions.close)
    functions =
        GzipFunctions{library.function<decltype(gzopen)>("gzopen"), library.function<decltype(gzread)>("gzread"),
                      library.function<decltype(gzclose)>("gzclose")};
  return functions.open && functions.read && functions.close ? &functions : nullptr;
}

// The file's bytes; nullopt with *error set to the errno of a failed open (0 when it is no gzip
// file or breaks off).
std::optional<std::vector<std::uint8_t>> ReadGzip(const char* path, int* error) {
  errno = 0;
  *error = 0;
  const GzipFunctions* z = Gzip();
  if (z == nullptr) {
    *error = errno != 0 ? errno : ELIBACC;  // zlib itself could not be loaded
    return std::nullopt;
  }
  gzFile file = z->open(path, "rb");
  if (file == nullptr) {
    *error = errno;
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[8192];
  int got = 0;
  while ((got = z->read(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  const bool ok = got == 0;
  z->close(file);
  if (!ok) return std::nullopt;
  return bytes;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Reads a PSF1 or PSF2 font of 8 x 16 glyphs and its Unicode table into code point -> glyph
// rows. Only single code points count; composed sequences are skipped.
std::optional<std::unordered_map<char32_t, GlyphRows>> ReadPsf(const std::vector<std::uint8_t>& b) {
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

  std::unordered_map<char32_t, GlyphRows> byCodePoint;
  auto add = [&](std::size_t glyph, char32_t cp) {
    GlyphRows rows{};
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

}  // namespace

std::span<const char* const> ConsoleFontPaths() { return kFontPaths; }

base::Result<const GlyphTable*> ConsoleGlyphs() {
  // Loaded until a load succeeds: a font that could not be opened for the moment (no descriptor
  // left) may be read by a later call.
  static std::unique_ptr<GlyphTable> font;
  if (!font) {
    auto loaded = LoadConsoleGlyphs(kFontPaths);
    if (!loaded) return std::move(loaded).failure();
    font = std::move(loaded).value();
  }
  return font.get();
}

base::Result<std::unique_ptr<GlyphTable>> LoadConsoleGlyphs(std::span<const char* const> paths) {
  std::vector<std::unordered_map<char32_t, GlyphRows>> tables;
  for (const char* path : paths) {
    int error = 0;
    const auto bytes = ReadGzip(path, &error);
    // A font that is there but cannot be read would leave glyphs missing: no table then.
    if (!bytes && error != 0 && error != ENOENT) {
      return base::Failure{std::string("cannot read ") + path + ": " + std::strerror(error)};
    }
    if (!bytes) continue;
    if (auto table = ReadPsf(*bytes)) tables.push_back(std::move(*table));
  }
  if (tables.empty()) {
    return base::Failure{"no console font found (install console-setup-linux for " +
                         std::string(paths.empty() ? "" : paths[0]) + ")"};
  }
  auto find = [&](char32_t cp) -> const GlyphRows* {
    for (const auto& table : tables)
      if (auto it = table.find(cp); it != table.end()) return &it->second;
    for (const auto& [wanted, stand] : kLookAlikes)
      if (wanted == cp)
        for (const auto& table : tables)
          if (auto it = table.find(stand); it != table.end()) return &it->second;
    return nullptr;
  };
  auto loaded = std::make_unique<GlyphTable>();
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
}

}  // namespace drelk::pc
