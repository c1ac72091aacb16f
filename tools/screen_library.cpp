/*
 * Turns pictures into compact word streams, places them in two fixed-size libraries, and converts
 * those libraries to and from file bytes. A table of first words and lengths decides where an
 * image may go. Packing checks each image against that table, encodes it, and copies the stream
 * into its library; the first image that breaks a rule ends the whole pack with an exception.
 * Writing and loading share one header offset and low-byte-first order, so they must change
 * together.
 */
#include "screen_library.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <map>

namespace drelk::art {
namespace {

constexpr int kMaxRun = 80;
// A run costs the mark, the count and the cell, whatever its length.
constexpr int kRunWords = 3;

// Word counts between consecutive images (the last one reaches the library's end).
constexpr std::array<ImageSlot, 24> kSlots{{
    {'A', 2, 571},    {'A', 573, 739},   {'A', 1312, 607}, {'A', 1919, 727},  {'A', 2646, 985},  {'A', 3631, 715},
    {'A', 4346, 716}, {'A', 5062, 1443}, {'A', 6505, 814}, {'A', 7319, 672},  {'A', 7991, 799},  {'A', 8790, 611},
    {'B', 2, 457},    {'B', 459, 458},   {'B', 917, 657},  {'B', 1574, 1900}, {'B', 3474, 1064}, {'B', 4538, 554},
    {'B', 5092, 537}, {'B', 5629, 814},  {'B', 6443, 724}, {'B', 7167, 725},  {'B', 7892, 574},  {'B', 8466, 1235},
}};

}  // namespace

// Works row by row in two passes: the first finds the cheapest cost from the right, the second
// emits words from the left. columns must be above zero, since start advances by it; the last row
// may be shorter.
std::vector<std::uint16_t> EncodeCells(std::span<const std::uint16_t> cells, int columns) {
  std::vector<std::uint16_t> out;
  const std::size_t width = static_cast<std::size_t>(columns);
  // cost[i] is the price of cells i to the row's end. The extra entry lets the last cell look one
  // past itself.
  std::vector<int> cost(width + 1);
  std::vector<int> take(width);  // cells taken at each position: 0 for a literal, n for a run of n
  for (std::size_t start = 0; start < cells.size(); start += width) {
    const auto row = cells.subspan(start, std::min(width, cells.size() - start));
    const std::size_t n = row.size();
    // Fewest words for row[i..n), from the right.
    cost[n] = 0;
    for (std::size_t i = n; i-- > 0;) {
      std::size_t same = 1;
      while (i + same < n && row[i + same] == row[i] && same < kMaxRun) ++same;
      // Ties go to the literal: three equal cells at a row's end cost 3 either way and stay
      // literals, while four cost 3 as a run against 4.
      int best = kRunWords + cost[i + same];
      int bestTake = static_cast<int>(same);
      // A shorter run is never better than the longest one here, but a literal may be.
      if (row[i] != screen::kRunMark && 1 + cost[i + 1] <= best) {
        best = 1 + cost[i + 1];
        bestTake = 0;
      }
      cost[i] = best;
      take[i] = bestTake;
    }
    // Follows the choices from the left; entries inside a chosen run are skipped.
    for (std::size_t i = 0; i < n;) {
      if (take[i] == 0) {
        out.push_back(row[i]);
        ++i;
      } else {
        out.push_back(screen::kRunMark);
        out.push_back(static_cast<std::uint16_t>(take[i]));
        out.push_back(row[i]);
        i += static_cast<std::size_t>(take[i]);
      }
    }
  }
  return out;
}

std::span<const ImageSlot> ImageSlots() { return kSlots; }

// Matches only an image's exact first word; a word inside a slot finds nothing.
std::optional<ImageSlot> FindSlot(char library, int word) {
  for (const auto& slot : kSlots)
    if (slot.library == library && slot.word == word) return slot;
  return std::nullopt;
}

PackedLibraries PackLibraries(const std::vector<ArtImage>& images) {
  PackedLibraries packed;
  // Keyed by library and word, because both libraries have an image at word 2. The path is kept
  // for the duplicate message.
  std::map<std::pair<char, int>, std::string> seen;
  for (const ArtImage& image : images) {
    // A name that yields word 0 announces nothing and is not compared.
    const auto named = RefFromFileName(image.path);
    if (named.word != 0 && (named.library != image.library || named.word != image.word))
      throw PackError(image.path + ": the file name announces " + std::string(1, named.library) + ' ' +
                      std::to_string(named.word) + " but the source says image: " + image.name());
    const auto slot = FindSlot(image.library, image.word);
    if (!slot) throw PackError(image.path + ": image " + image.name() + " has no place in the libraries");
    auto [it, fresh] = seen.emplace(std::make_pair(image.library, image.word), image.path);
    if (!fresh) throw PackError(image.path + ": image " + image.name() + " is already drawn in " + it->second);
    auto words = EncodeCells(image.cells);
    if (static_cast<int>(words.size()) > slot->words)
      throw PackError(image.path + ": image " + image.name() + " takes " + std::to_string(words.size()) +
                      " words, its slot only " + std::to_string(slot->words) + " (words " + std::to_string(slot->word) +
                      ".." + std::to_string(slot->word + slot->words - 1) + ")");
    auto& library = image.library == 'A' ? packed.a : packed.b;
    // Words are numbered from 1, the vector from 0. The length check above keeps this copy from
    // running into the next image.
    std::copy(words.begin(), words.end(), library.begin() + (image.word - 1));
    // Keeps a pointer into the caller's vector, which must outlive the result and not reallocate.
    // Entries get here only with a known slot, so callers can look it up again.
    packed.images.push_back({&image, std::move(words)});
  }
  return packed;
}

std::string LibraryFileName(char library) { return library == 'B' ? "LIB1BN.PSL" : "LIB1AN.PSL"; }

std::vector<std::uint8_t> LibraryFileBytes(char library, std::span<const std::uint16_t> words) {
  // The zero fill also supplies the padding between the header text and the first word.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(screen::kLibraryImageOffset) + 2 * words.size(), 0);
  const std::string header = LibraryFileName(library) + " - drelk screen library " + std::string(1, library) +
                             ".\r\nFrom byte 3735 on: " + std::to_string(words.size()) +
                             " little-endian 16-bit words, numbered from 1; each image starts at its word and holds "
                             "80 x 25 cells, row by row: a literal cell (character | attribute << 8) or a run "
                             "001Ah, count 1..80, cell.\r\n\x1A";
  std::memcpy(bytes.data(), header.data(), header.size());
  std::size_t at = static_cast<std::size_t>(screen::kLibraryImageOffset);
  for (const std::uint16_t word : words) {
    // Low byte first: 0741h is stored as 41h, 07h.
    bytes[at++] = static_cast<std::uint8_t>(word & 0xFF);
    bytes[at++] = static_cast<std::uint8_t>(word >> 8);
  }
  return bytes;
}

std::vector<std::uint16_t> LoadLibraryFile(const std::string& path, char library) {
  std::vector<std::uint16_t> words(library == 'B' ? screen::kLibraryBWords : screen::kLibraryAWords, 0);
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened is no error here: the caller gets a full-size array of zeros.
  if (!in) return words;
  in.seekg(screen::kLibraryImageOffset);
  std::vector<char> bytes(2 * words.size(), 0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A short file makes the read fail, yet the bytes it did deliver count. With 5 bytes, the loop
  // fills words 0 and 1, and the last byte goes into word 2.
  const auto got = static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0));
  for (std::size_t k = 0; k + 1 < got; k += 2)
    words[k / 2] =
        static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[k]) | static_cast<std::uint8_t>(bytes[k + 1]) << 8);
  // An odd byte at the very end fills the low half of its word.
  if (got % 2 == 1) words[got / 2] = static_cast<std::uint8_t>(bytes[got - 1]);
  return words;
}

}  // namespace drelk::art
