// drelk_icon FILE [SIZE]: writes the program's icon as a PNG, 48 x 48 with a transparent margin
// (installed beside the desktop file), or with SIZE as a SIZE x SIZE opaque tile (the page's icons).
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "hosts/fonts/console_fonts.h"
#include "hosts/window/window_icon.h"

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[2]) : drelk::pc::kIconSize;
  if ((argc != 2 && argc != 3) || size < drelk::pc::kIconSize) {
    std::fprintf(stderr, "usage: drelk_icon FILE.png [SIZE, at least %d]\n", drelk::pc::kIconSize);
    return 2;
  }
  const auto glyphs = drelk::pc::ConsoleGlyphs();
  if (!glyphs) {
    std::fprintf(stderr, "drelk_icon: %s\n", glyphs.failure().message.c_str());
    return 1;
  }
  auto pixels = drelk::pc::IconPixels(**glyphs);
  if (argc == 3) pixels = drelk::pc::IconTile(pixels, size);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, argv[1], 0, pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "drelk_icon: cannot write %s: %s\n", argv[1], image.message);
    return 1;
  }
  return 0;
}
