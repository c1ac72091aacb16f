/*
 * Converts between code page 437 and Unicode, one character or a whole string at a time. One table
 * gives each code's code point; the UTF-8 glyphs and the sorted reverse table are derived from it
 * at compile time, so a change to it reaches both directions. Strings to be converted to the code
 * page are decoded to code points first and then looked up. The directions are not exact inverses:
 * several code points may lead to one code, and codes 0 and 255 both become a space.
 */
#include "pc/cp437.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <stdexcept>

namespace drelk::pc {
namespace {

// code -> code point; 0 and 255 are shown as blanks.
constexpr std::array<char32_t, 256> kCp437 = [] {
  std::array<char32_t, 256> t{};
  constexpr char32_t low[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
                                0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
                                0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
  constexpr char32_t high[128] = {
      0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
      0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
      0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
      0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
      0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
      0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
      0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
      0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
      0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
      0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
      0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
      0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
      0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
      0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
      0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
      0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x0020,  // 248
  };
  for (int i = 0; i < 32; ++i) t[i] = low[i];
  for (int i = 32; i < 127; ++i) t[i] = static_cast<char32_t>(i);
  // Code 127 has a glyph of its own here, a small house, and not the control character DEL that
  // ASCII puts there.
  t[127] = 0x2302;
  for (int i = 0; i < 128; ++i) t[128 + i] = high[i];
  return t;
}();

// A code point's UTF-8: up to four bytes and how many.
struct Utf8Glyph {
  char bytes[4] = {};
  std::uint8_t size = 0;
};
// The leading byte tells the length and the others carry six bits each: 0x2551 takes the
// three-byte branch and becomes E2 95 91. The value is not checked, so surrogates and values above
// 0x10FFFF must be kept out by the caller.
constexpr Utf8Glyph EncodeUtf8(char32_t cp) {
  Utf8Glyph g;
  const auto put = [&g](char32_t byte) { g.bytes[g.size++] = static_cast<char>(byte); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18));
    put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
  return g;
}

// Each code's glyph as UTF-8, worked out by the compiler (the painter sends these bytes).
constexpr std::array<Utf8Glyph, 256> kUtf8Glyphs = [] {
  std::array<Utf8Glyph, 256> t{};
  for (int code = 0; code < 256; ++code) t[code] = EncodeUtf8(kCp437[code]);
  return t;
}();

// Code point -> code, sorted by code point: blank-looking and look-alike code points, then the
// glyphs of 1..254 not among them (where two codes show the same code point, the lower code).
// Built by the compiler, so that a start builds no table.
struct Reverse {
  char32_t codePoint;
  std::uint8_t code;
};
constexpr Reverse kLookAlikes[] = {
    {0x0020, 32}, {0x0000, 0}, {0x00A0, 255}, {0x03BC, 230} /* Greek mu */, {0x2126, 234} /* ohm sign */,
    {0x03B2, 225} /* Greek beta */};
struct ReverseTable {
  // Room for the case that no glyph is a duplicate; size says how many entries are filled, and
  // only those may be searched.
  std::array<Reverse, std::size(kLookAlikes) + 254> entries{};
  std::size_t size = 0;
};
constexpr ReverseTable kReverse = [] {
  ReverseTable t;
  // These go in first so that they win over the main table: 0x0020 is entered with code 32 here,
  // and the loop below then skips code 32 as known.
  for (const auto& r : kLookAlikes) t.entries[t.size++] = r;
  for (int code = 1; code <= 254; ++code) {
    bool known = false;
    for (std::size_t i = 0; i < t.size; ++i) known = known || t.entries[i].codePoint == kCp437[code];
    if (!known) t.entries[t.size++] = {kCp437[code], static_cast<std::uint8_t>(code)};
  }
  // Sorts the filled part only; unused entries hold code point 0 and would otherwise move to the
  // front. The order is what the binary search in UnicodeToCp437 depends on.
  std::sort(t.entries.begin(), t.entries.begin() + static_cast<std::ptrdiff_t>(t.size),
            [](const Reverse& a, const Reverse& b) { return a.codePoint < b.codePoint; });
  return t;
}();

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) { return kCp437[code]; }

// The view points into the static table, so it stays valid for the whole run. Its length is given
// explicitly because the bytes have no terminator of their own to rely on.
std::string_view Cp437GlyphUtf8(std::uint8_t code) {
  return std::string_view(kUtf8Glyphs[code].bytes, kUtf8Glyphs[code].size);
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint) {
  const auto end = kReverse.entries.begin() + static_cast<std::ptrdiff_t>(kReverse.size);
  const auto it = std::lower_bound(kReverse.entries.begin(), end, codePoint,
                                   [](const Reverse& r, char32_t cp) { return r.codePoint < cp; });
  // lower_bound gives the first entry not below the code point, which may be a larger one, so
  // equality still has to be tested.
  if (it == end || it->codePoint != codePoint) return std::nullopt;
  return it->code;
}

// Takes one character off the front of text. A malformed sequence gives nullopt and removes a
// single byte, so a caller's loop always moves on and decoding resumes at the next byte. Empty
// text also gives nullopt but removes nothing, so loops must test for empty themselves.
std::optional<char32_t> DecodeUtf8(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  // Unsigned, because where char is signed a byte of 0x80 or more would be negative and pass for
  // ASCII below.
  const auto b0 = static_cast<unsigned char>(text[0]);
  int length = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    text.remove_prefix(1);
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    cp = b0 & 0x07;
  } else {
    // A continuation byte (0x80..0xBF) or 0xF8 and above cannot start a character.
    text.remove_prefix(1);
    return std::nullopt;
  }
  if (text.size() < static_cast<std::size_t>(length)) {
    text.remove_prefix(1);
    return std::nullopt;
  }
  for (int i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) {
      text.remove_prefix(1);
      return std::nullopt;
    }
    // For E2 95 91 cp goes from 0x02 to 0x95 to 0x2551.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to 0 in
  // two bytes, below 0x80, and is refused as overlong; surrogates and values above 0x10FFFF are
  // refused too.
  constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    text.remove_prefix(1);
    return std::nullopt;
  }
  text.remove_prefix(length);
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  const Utf8Glyph g = EncodeUtf8(cp);
  out.append(g.bytes, g.size);
}

// Strict conversion: the first broken sequence or character without a code throws
// std::invalid_argument, and no partial result is returned. KeysFromText, by contrast, turns both
// cases into kForeignKey.
std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  // Enough for the whole result, since each character takes at least one byte in UTF-8 and exactly
  // one here.
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    // Measured before DecodeUtf8 shortens the view, so the message counts from the start of the
    // broken sequence to the end of the text.
    const std::size_t offset = utf8.size();
    auto cp = DecodeUtf8(utf8);
    if (!cp) throw std::invalid_argument("broken UTF-8 sequence (" + std::to_string(offset) + " bytes from the end)");
    auto code = UnicodeToCp437(*cp);
    if (!code) {
      std::string glyph;
      AppendUtf8(glyph, *cp);
      throw std::invalid_argument("character " + glyph + " is not in code page 437");
    }
    out += static_cast<char>(*code);
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  // Only a first estimate: ASCII takes one byte, box-drawing characters three, and the string
  // grows if needed.
  out.reserve(cp437.size() * 2);
  for (char c : cp437) out += Cp437GlyphUtf8(static_cast<std::uint8_t>(c));
  return out;
}

}  // namespace drelk::pc
