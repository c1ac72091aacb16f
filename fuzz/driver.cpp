// Runs a fuzz target without a fuzzing engine: on the files named on the command line (a folder
// stands for every file in it, a corpus), or on a bounded number of random inputs from a fixed seed
// (--runs N, --seed S). Built for every target so that the targets run as ordinary tests; a
// coverage-guided fuzzer links the same target.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Random inputs lean towards the bytes that matter to the readers: digits, signs, points,
// exponent and suffix letters, escape-sequence bytes and 001Ah.
std::vector<std::uint8_t> RandomInput(std::mt19937& rng) {
  static const char kInteresting[] = "0123456789+-.eEdD&hHoOkKmMunpU \t\r\n\x1b[~;O1A5~#,%\x1a";
  std::uniform_int_distribution<int> length(0, 96);
  std::uniform_int_distribution<int> pick(0, 3);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> special(0, static_cast<int>(sizeof kInteresting) - 2);
  std::vector<std::uint8_t> input(static_cast<std::size_t>(length(rng)));
  for (auto& b : input) {
    b = static_cast<std::uint8_t>(pick(rng) == 0 ? byte(rng) : kInteresting[special(rng)]);
  }
  return input;
}

// The files a path names: itself, or the regular files in a folder, in name order.
std::vector<std::filesystem::path> InputFiles(const std::filesystem::path& path) {
  if (!std::filesystem::is_directory(path)) return {path};
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 10000;
  unsigned seed = 1;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::strtol(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      files.emplace_back(argv[i]);
    }
  }
  std::size_t replayed = 0;
  for (const std::string& named : files) {
    const auto inputs = InputFiles(named);
    if (inputs.empty()) {
      std::fprintf(stderr, "%s: no inputs\n", named.c_str());
      return 1;
    }
    for (const auto& path : inputs) {
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", path.c_str());
        return 1;
      }
      const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      LLVMFuzzerTestOneInput(data.data(), data.size());
      ++replayed;
    }
  }
  if (!files.empty()) std::printf("%zu inputs replayed: no fault\n", replayed);
  if (files.empty()) {
    std::mt19937 rng(seed);
    for (long i = 0; i < runs; ++i) {
      const auto input = RandomInput(rng);
      LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld random inputs, seed %u: no fault\n", runs, seed);
  }
  return 0;
}
