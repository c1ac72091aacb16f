#pragma once
// The glyph table from Debian's VGA console fonts (console-setup-linux), read once at run time.
#include <memory>
#include <span>
#include <string>

#include "base/result.h"
#include "hosts/frame/glyphs.h"

namespace drelk::pc {

// The fonts looked for, in order: each code takes its glyph from the first font that has it.
std::span<const char* const> ConsoleFontPaths();

// The table for all 256 codes, loaded on the first call that succeeds (never null); it fails as
// LoadConsoleGlyphs does when no font file is found or one that is there cannot be read.
// A code that no font has shows as a hollow box, so that a gap is seen rather than hidden.
base::Result<const GlyphTable*> ConsoleGlyphs();

// Reads the fonts at paths into a table; fails with the font that could not be read and why
// ("cannot read PATH: <reason>"), or else the package and the first font to install.
base::Result<std::unique_ptr<GlyphTable>> LoadConsoleGlyphs(std::span<const char* const> paths);

}  // namespace drelk::pc
