#pragma once
// Encoding pictures into image streams and packing them into the two screen-library files.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "art_source.h"
#include "screen/image.h"

namespace drelk::art {

// Encodes rows x 80 cells in the fewest words: per row, a run (001Ah, count, cell) wherever it
// saves words, never across a row end and never longer than 80 cells; the cell 001Ah always as
// a run, since a literal of that value would read as a run mark. No end mark.
std::vector<std::uint16_t> EncodeCells(std::span<const std::uint16_t> cells, int columns = 80);

// The fixed place of every image: its first word and the words it may use before the next one.
struct ImageSlot {
  char library;
  int word;
  int words;
};
std::span<const ImageSlot> ImageSlots();
std::optional<ImageSlot> FindSlot(char library, int word);

// An image that cannot go into a library; the message names the image, its size and its slot.
class PackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PackedImage {
  const ArtImage* image;
  std::vector<std::uint16_t> words;
};

// The image areas of both libraries (9400 and 9700 words), each image at its word index and zero
// words between. Throws PackError for an image without a slot, one that overruns its slot, two
// sources of one image, or a source whose file name announces another image.
struct PackedLibraries {
  std::vector<std::uint16_t> a = std::vector<std::uint16_t>(screen::kLibraryAWords, 0);
  std::vector<std::uint16_t> b = std::vector<std::uint16_t>(screen::kLibraryBWords, 0);
  std::vector<PackedImage> images;
};
PackedLibraries PackLibraries(const std::vector<ArtImage>& images);

// A whole library file: the 3735-byte header (a line naming the file and its format, then zero
// bytes), then the image area as little-endian words.
std::vector<std::uint8_t> LibraryFileBytes(char library, std::span<const std::uint16_t> words);
// "LIB1AN.PSL" or "LIB1BN.PSL".
std::string LibraryFileName(char library);

// Reads a library file the way start-up does: the words from byte 3735 on into an array of the
// library's size; what the file lacks (all of it, when it is missing) stays zero.
std::vector<std::uint16_t> LoadLibraryFile(const std::string& path, char library);

}  // namespace drelk::art
