#pragma once
// Shared pieces of the shell tests: screen libraries whose pictures are told apart by one marker
// cell at the top left, and a fresh current folder for tests that run the whole program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/images.h"
#include "screen/image.h"
#include "support/session.h"

namespace drelk::shell::testing {

struct MarkedImage {
  screen::ImageRef image;
  char marker;
};

// Each picture the shell paints, with the letter its marked stand-in shows at row 1, column 1.
inline const std::vector<MarkedImage> kMarkedImages = {
    {images::kMainMenu, 'M'},          {images::kAcMenu, 'A'},
    {images::kComplexMenu, 'C'},       {images::kDcMenu, 'D'},
    {images::kNetworkMenu, 'N'},       {images::kWyeDeltaMenu, 'W'},
    {images::kTimeConstantsMenu, 'T'}, {images::kTitle, 'S'},
    {images::kFarewell, 'F'},
};
inline constexpr std::uint8_t kMarkerAttribute = 0x1F;

// Libraries in which every picture is a single marker cell followed by an end mark, so painting
// one changes only the top-left cell.
inline screen::ScreenLibraries MarkedLibraries() {
  screen::ScreenLibraries libraries;
  for (const auto& [image, marker] : kMarkedImages) {
    auto& words = image.library == 'B' ? libraries.b : libraries.a;
    const auto first = static_cast<std::size_t>(image.word - 1);
    words[first] = static_cast<std::uint16_t>(kMarkerAttribute << 8 | static_cast<std::uint8_t>(marker));
    words[first + 1] = screen::kRunMark;
    words[first + 2] = 0;  // count byte 0: end of the picture
  }
  return libraries;
}

// A library file: a header of filler bytes up to the first picture word, then the words.
inline void WriteLibraryFile(const std::string& name, const std::vector<std::uint16_t>& words,
                             std::size_t header = 3735) {
  std::ofstream out(name, std::ios::binary);
  out << std::string(header, '\xEE');
  for (std::uint16_t w : words) out << static_cast<char>(w & 0xFF) << static_cast<char>(w >> 8);
}

inline std::string ReadWholeFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs each test in a fresh, empty current folder and goes back afterwards.
class InFreshFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "drelk-shell-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(original_);
    chmod(folder_.c_str(), 0700);
    std::filesystem::remove_all(folder_);
  }
  void WriteMarkedLibraries() {
    const auto libraries = MarkedLibraries();
    WriteLibraryFile("LIB1AN.PSL", libraries.a);
    WriteLibraryFile("LIB1BN.PSL", libraries.b);
  }

  std::filesystem::path original_;
  std::filesystem::path folder_;
};

}  // namespace drelk::shell::testing
