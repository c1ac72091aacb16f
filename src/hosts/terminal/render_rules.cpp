#include "hosts/terminal/render_rules.h"

#include <array>
#include <cstddef>

#include "pc/cp437.h"
#include "pc/mono_attribute.h"

namespace drelk::pc {
namespace {

// The six levels of each axis of xterm's colour cube (colours 16..231).
constexpr int kCubeLevels[6] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

constexpr int DistanceSquared(Rgb a, int r, int g, int b) {
  const int dr = a.r - r;
  const int dg = a.g - g;
  const int db = a.b - b;
  return dr * dr + dg * dg + db * db;
}

constexpr int NearestFixedColor(Rgb rgb) {
  int best = 16;
  int bestDistance = 1 << 30;
  for (int i = 0; i < 216; ++i) {
    const int r = kCubeLevels[i / 36];
    const int g = kCubeLevels[(i / 6) % 6];
    const int b = kCubeLevels[i % 6];
    const int d = DistanceSquared(rgb, r, g, b);
    if (d < bestDistance) {
      bestDistance = d;
      best = 16 + i;
    }
  }
  for (int i = 0; i < 24; ++i) {  // the grey ramp 232..255: 8, 18, ... 238
    const int level = 8 + 10 * i;
    const int d = DistanceSquared(rgb, level, level, level);
    if (d < bestDistance) {
      bestDistance = d;
      best = 232 + i;
    }
  }
  return best;
}

// The 16 PC colours' nearest fixed colours, worked out by the compiler: a search per colour at
// every start costs more than the rest of the terminal's set-up together.
constexpr std::array<int, 16> kXterm256OfPcColor = [] {
  std::array<int, 16> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = NearestFixedColor(kCgaPalette[i]);
  return table;
}();

}  // namespace

int NearestXterm256(Rgb rgb) { return NearestFixedColor(rgb); }

int TerminalColor(int pcColor, ColorMode mode) {
  pcColor &= 15;
  switch (mode) {
    case ColorMode::Xterm256:
      return kXterm256OfPcColor[static_cast<std::size_t>(pcColor)];
    case ColorMode::Custom:
    case ColorMode::Ansi16:
      return AnsiColor(pcColor);
    case ColorMode::Ansi8:
      return AnsiColor(pcColor & 7);
    case ColorMode::Mono:
      return 0;
  }
  return 0;
}

CellStyle StyleOf(std::uint8_t attribute, ColorMode mode) {
  const int fg = attribute & 15;
  const int bg = (attribute >> 4) & 7;
  CellStyle style;
  style.blink = (attribute & 0x80) != 0;
  if (mode == ColorMode::Mono) {
    const MonoAttribute mono = MonoAttributeOf(attribute);
    style.fg = 7;
    style.bg = 0;
    style.bold = mono.bright;
    style.underline = mono.underline;
    style.reverse = mono.reverse;
    style.blank = mono.blank;
    if (fg == 8 && bg == 0) {
      // Dark grey on black: on a terminal the captions and formulas drawn in it stay readable,
      // half-bright, rather than invisible.
      style.blank = false;
      style.dim = true;
    }
    return style;
  }
  style.fg = TerminalColor(fg, mode);
  style.bg = TerminalColor(bg, mode);
  style.bold = mode == ColorMode::Ansi8 && (fg & 8) != 0;
  return style;
}

char32_t GlyphOf(std::uint8_t character) { return Cp437ToUnicode(character); }

namespace {

// The stand-ins of 0..31 and 128..255, sixteen a line, in the order of the code page.
constexpr char kControlStandIns[] =
    " oo*****#o#mfdd*"   // NUL ☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    "><|!PS-|^v><L-^v";  // ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼
static_assert(sizeof kControlStandIns == 33);
constexpr char kHighStandIns[] =
    "CueaaaaceeeiiiAA"   // Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    "EaAooouuyOUcLYPf"   // É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "aiounNao?--24!<>"   // á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »
    ":%#|++++++|+++++"   // ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    "++++-++++++++=++"   // └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    "+++++++++++#####"   // ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    "aBGpSsutFTOd8fen"   // α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩
    "=+><()/~o..vn2# ";  // ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■ NBSP
static_assert(sizeof kHighStandIns == 129);

// The line-drawing letters of 179..218 (│ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐ └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧ ╨ ╤
// ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌).
constexpr char kLineLetters[] = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
static_assert(sizeof kLineLetters == 41);

}  // namespace

char AsciiStandIn(std::uint8_t character) {
  if (character < 32) return kControlStandIns[character];
  if (character == 127) return '^';  // ⌂
  if (character < 127) return static_cast<char>(character);
  return kHighStandIns[character - 128];
}

char LineDrawingOf(std::uint8_t character) {
  return character >= 179 && character <= 218 ? kLineLetters[character - 179] : '\0';
}

}  // namespace drelk::pc
