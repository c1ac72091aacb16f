#pragma once
// The glyph table from Debian's VGA console fonts (console-setup-linux), read once at run time.
#include <span>
#include <string>

#include "pc/glyphs.h"

namespace drelk::pc {

// The fonts looked for, in order: each code takes its glyph from the first font that has it.
std::span<const char* const> ConsoleFontPaths();

// The table for all 256 codes, loaded on the first call; nullptr when no font file is found.
// A code that no font has shows as a hollow box, so that a gap is seen rather than hidden.
const GlyphTable* ConsoleGlyphs();

// The reason ConsoleGlyphs() found nothing, naming the package and the first font.
std::string MissingConsoleFontMessage();

}  // namespace drelk::pc
