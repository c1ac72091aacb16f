/*
 * Draws a text screen with the console fonts and encodes its pixels as a PNG in memory through
 * libpng. WritePng encodes before it opens the output, so a failed encoding does not touch the
 * path. Both functions return an empty string on success and the reason otherwise.
 */
#include "pc/headless/png_dump.h"

#include <png.h>

#include <string>
#include <utility>
#include <vector>

#include "pc/fonts/console_fonts.h"
#include "pc/frame_renderer.h"
#include "pc/output_file.h"

namespace drelk::pc {

std::string WritePng(const VideoMemory& video, const std::string& path, bool mono) {
  std::string bytes;
  if (auto error = EncodePng(video, &bytes, mono); !error.empty()) return error;
  OutputFile out;
  if (auto error = out.open(path); !error.empty()) return error;
  out.write(bytes);
  return out.finish();
}

std::string EncodePng(const VideoMemory& video, std::string* out, bool mono) {
  const GlyphTable* glyphs = ConsoleGlyphs();
  if (glyphs == nullptr) return MissingConsoleFontMessage();
  FrameRenderer renderer(*glyphs);
  // No cursor, blinking cells in their visible phase.
  renderer.render(video, CursorState{}, FrameLook{.mono = mono});
  const std::span<const RgbaPixel> pixels = renderer.pixels();

  // The data gathers in a local string, so *out stays unchanged when encoding fails.
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    return "libpng could not start";
  }
  // The row pointers lead straight into the renderer's pixels, so renderer must live until the
  // image is written. The vector is built before setjmp because a longjmp runs no destructors.
  std::vector<png_bytep> rows(kFrameHeight);
  for (int y = 0; y < kFrameHeight; ++y)
    rows[static_cast<std::size_t>(y)] =
        reinterpret_cast<png_bytep>(const_cast<RgbaPixel*>(&pixels[static_cast<std::size_t>(y) * kFrameWidth]));
  // An error in the libpng calls below jumps back here, with setjmp then returning nonzero.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "libpng failed encoding the screen";
  }
  // The picture is made in memory and written by OutputFile, which checks every write.
  png_set_write_fn(
      png, &bytes,
      [](png_structp p, png_bytep data, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
      },
      nullptr);
  png_set_IHDR(png, info, kFrameWidth, kFrameHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The rows hold four bytes a pixel while the header declares three; without the filler setting
  // libpng would step through them wrongly.
  png_set_filler(png, 0, PNG_FILLER_AFTER);  // the renderer's alpha byte is left out of the file
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  *out = std::move(bytes);
  return "";
}

}  // namespace drelk::pc
