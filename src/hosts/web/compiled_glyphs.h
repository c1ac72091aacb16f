#pragma once
// The console fonts' glyphs compiled into the program (written at build time by drelk_glyph_table),
// for a host that has no font files to read.
#include "hosts/frame/glyphs.h"

namespace drelk::pc {

extern const GlyphTable kCompiledGlyphs;

}  // namespace drelk::pc
