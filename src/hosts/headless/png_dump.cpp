/*
 * Renders the screen to pixels, encodes them as a PNG in memory and, for WritePng, puts the bytes
 * in a file. The libpng functions are looked up at run time and called through one shared table,
 * so a library that cannot be used is reported as a failure of the dump. libpng reports its errors
 * by longjmp, which fixes the order of work in EncodePng: the C++ objects it needs are built
 * before setjmp.
 */
#include "hosts/headless/png_dump.h"

#include <png.h>

#include <csetjmp>
#include <string>
#include <utility>
#include <vector>

#include "hosts/common/lazy_library.h"
#include "hosts/common/output_file.h"
#include "hosts/fonts/console_fonts.h"
#include "hosts/frame/frame_renderer.h"

namespace drelk::pc {
namespace {

// The functions of libpng that a dump uses, found when the first dump is made.
struct PngFunctions {
  // Each pointer takes its type from the declaration in png.h, so calls through it are checked
  // like direct ones.
  decltype(png_create_write_struct)* createWriteStruct;
  decltype(png_create_info_struct)* createInfoStruct;
  decltype(png_destroy_write_struct)* destroyWriteStruct;
  decltype(png_set_longjmp_fn)* setLongjmpFn;
  decltype(png_set_write_fn)* setWriteFn;
  decltype(png_get_io_ptr)* getIoPtr;
  decltype(png_set_IHDR)* setIhdr;
  decltype(png_write_info)* writeInfo;
  decltype(png_set_filler)* setFiller;
  decltype(png_write_image)* writeImage;
  decltype(png_write_end)* writeEnd;
  std::string error;  // why libpng cannot be used, or ""
};

#define DRELK_STRING(x) #x
// With n as 16 this gives "libpng16.so.16". The argument is expanded before DRELK_STRING quotes
// it, so a macro may be passed.
#define DRELK_SONAME(n) "libpng" DRELK_STRING(n) ".so." DRELK_STRING(n)

const PngFunctions& Png() {
  // Filled once, on the first call; a failure is kept too, so later dumps do not try the library
  // again.
  static const PngFunctions functions = [] {
    static LazyLibrary library(DRELK_SONAME(PNG_LIBPNG_VER_SONUM));
    PngFunctions f{};
    f.createWriteStruct = library.function<decltype(png_create_write_struct)>("png_create_write_struct");
    f.createInfoStruct = library.function<decltype(png_create_info_struct)>("png_create_info_struct");
    f.destroyWriteStruct = library.function<decltype(png_destroy_write_struct)>("png_destroy_write_struct");
    f.setLongjmpFn = library.function<decltype(png_set_longjmp_fn)>("png_set_longjmp_fn");
    f.setWriteFn = library.function<decltype(png_set_write_fn)>("png_set_write_fn");
    f.getIoPtr = library.function<decltype(png_get_io_ptr)>("png_get_io_ptr");
    f.setIhdr = library.function<decltype(png_set_IHDR)>("png_set_IHDR");
    f.writeInfo = library.function<decltype(png_write_info)>("png_write_info");
    f.setFiller = library.function<decltype(png_set_filler)>("png_set_filler");
    f.writeImage = library.function<decltype(png_write_image)>("png_write_image");
    f.writeEnd = library.function<decltype(png_write_end)>("png_write_end");
    const bool all = f.createWriteStruct && f.createInfoStruct && f.destroyWriteStruct && f.setLongjmpFn &&
                     f.setWriteFn && f.getIoPtr && f.setIhdr && f.writeInfo && f.setFiller && f.writeImage &&
                     f.writeEnd;
    // A single missing function rules out the whole library, so EncodePng need not test the
    // pointers one by one.
    if (!all) f.error = library.error();
    return f;
  }();
  return functions;
}

#undef DRELK_SONAME
#undef DRELK_STRING

// The one function the write callback needs, where a lambda without captures can reach it.
decltype(png_get_io_ptr)* gGetIoPtr = nullptr;

}  // namespace

base::Result<void> WritePng(const VideoMemory& video, const std::string& path, bool mono) {
  // Encoding comes before opening, so a failure there leaves the file at path untouched.
  const auto png = EncodePng(video, mono);
  if (!png) return png.failure();
  OutputFile out;
  if (auto opened = out.open(path); !opened) return opened;
  out.write(*png);
  return out.finish();
}

base::Result<std::string> EncodePng(const VideoMemory& video, bool mono) {
  const auto glyphs = ConsoleGlyphs();
  if (!glyphs) return glyphs.failure();
  FrameRenderer renderer(**glyphs);
  // No cursor, blinking cells in their visible phase.
  renderer.render(video, CursorState{}, FrameLook{.mono = mono});
  // A view into the renderer's own pixels. The row pointers below lead there too, so renderer must
  // live until the image is written.
  const std::span<const RgbaPixel> pixels = renderer.pixels();

  const PngFunctions& lib = Png();
  if (!lib.error.empty()) return base::Failure{lib.error};
  gGetIoPtr = lib.getIoPtr;
  std::string bytes;
  // The version string is that of the png.h compiled against; libpng returns null if it is not
  // compatible with it.
  png_structp png = lib.createWriteStruct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? lib.createInfoStruct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    // Also frees png when only the info structure could not be made.
    lib.destroyWriteStruct(&png, &info);
    return base::Failure{"libpng could not start"};
  }
  std::vector<png_bytep> rows(kFrameHeight);
  for (int y = 0; y < kFrameHeight; ++y)
    rows[static_cast<std::size_t>(y)] =
        reinterpret_cast<png_bytep>(const_cast<RgbaPixel*>(&pixels[static_cast<std::size_t>(y) * kFrameWidth]));
  // What png_jmpbuf does, through the library found at run time.
  if (setjmp(*lib.setLongjmpFn(png, std::longjmp, sizeof(std::jmp_buf)))) {
    // Reached by longjmp when a libpng call below fails. Locals changed after setjmp could hold
    // indeterminate values here, so png and info are set before it and left alone. An object with
    // a destructor made further down would be skipped by the jump.
    lib.destroyWriteStruct(&png, &info);
    return base::Failure{"libpng failed encoding the screen"};
  }
  // The picture is made in memory and written by OutputFile, which checks every write.
  lib.setWriteFn(
      png, &bytes,
      [](png_structp p, png_bytep data, png_size_t length) {
        static_cast<std::string*>(gGetIoPtr(p))->append(reinterpret_cast<const char*>(data), length);
      },
      nullptr);
  lib.setIhdr(png, info, kFrameWidth, kFrameHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
              PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  lib.writeInfo(png, info);
  // The header promises three bytes a pixel while the rows hold four; without this call libpng
  // would step through them three at a time and the colours would drift.
  lib.setFiller(png, 0, PNG_FILLER_AFTER);  // the renderer's alpha byte is left out of the file
  lib.writeImage(png, rows.data());
  lib.writeEnd(png, nullptr);
  lib.destroyWriteStruct(&png, &info);
  return bytes;
}

}  // namespace drelk::pc
