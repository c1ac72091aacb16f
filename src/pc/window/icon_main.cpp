// drelk_icon FILE: writes the program's icon as a PNG (installed beside the desktop file).
#include <png.h>

#include <cstdio>

#include "pc/fonts/console_fonts.h"
#include "pc/window/window_icon.h"

// Draws the icon with the console font's glyphs and writes it to the path given as the one
// argument. The exit status is 2 for a wrong argument count and 1 when the font is missing or the
// file cannot be written, with the reason on stderr.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: drelk_icon FILE.png\n");
    return 2;
  }
  const drelk::pc::GlyphTable* glyphs = drelk::pc::ConsoleGlyphs();
  if (glyphs == nullptr) {
    std::fprintf(stderr, "drelk_icon: %s\n", drelk::pc::MissingConsoleFontMessage().c_str());
    return 1;
  }
  const auto pixels = drelk::pc::IconPixels(*glyphs);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = drelk::pc::kIconSize;
  image.height = drelk::pc::kIconSize;
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, argv[1], 0, pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "drelk_icon: cannot write %s: %s\n", argv[1], image.message);
    return 1;
  }
  return 0;
}
