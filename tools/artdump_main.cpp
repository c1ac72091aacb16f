// drelk_artdump: shows one image of a screen library.
//
//   drelk_artdump LIBRARY-FILE IMAGE [--png FILE] [--cells]
//
// IMAGE is a word index ("2646") or a reference ("A 2646", "A2646"; the letter must match the
// file). Prints the picture as 25 lines of UTF-8 (or, with --cells, every attribute and
// character in hex) and, with --png, writes it as a PNG picture.
#include <cctype>
#include <iostream>
#include <string>

#include "hosts/headless/dump.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/png_dump.h"
#include "pc/machine.h"
#include "screen/image.h"
#include "screen_library.h"

namespace {

int Usage() {
  std::cerr << "usage: drelk_artdump LIBRARY-FILE IMAGE [--png FILE] [--cells]\n"
               "  IMAGE: a word index or a reference such as \"A 2646\"\n";
  return 2;
}

// The library a file name stands for: LIB1BN.PSL is B, anything else A.
char LibraryOfFile(const std::string& path) {
  const auto slash = path.find_last_of('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name.rfind("LIB1BN", 0) == 0 ? 'B' : 'A';
}

}  // namespace

int main(int argc, char** argv) {
  using namespace drelk;
  std::string libraryPath, reference, pngPath;
  bool cells = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--png" && i + 1 < argc) {
      pngPath = argv[++i];
    } else if (arg == "--cells") {
      cells = true;
    } else if (libraryPath.empty()) {
      libraryPath = arg;
    } else if (reference.empty()) {
      reference = arg;
    } else if (!arg.empty() && std::isdigit(static_cast<unsigned char>(arg[0])) &&
               reference.find_first_of("0123456789") == std::string::npos) {
      reference += arg;  // "A" "2646" given as two arguments
    } else {
      return Usage();
    }
  }
  if (libraryPath.empty() || reference.empty()) return Usage();

  const char library = LibraryOfFile(libraryPath);
  std::string digits = reference;
  const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(reference[0])));
  if (first == 'A' || first == 'B') {
    if (first != library) {
      std::cerr << "drelk_artdump: " << libraryPath << " is library " << library << ", not " << first << '\n';
      return 2;
    }
    digits = reference.substr(1);
  }
  while (!digits.empty() && digits.front() == ' ') digits.erase(0, 1);
  int word = 0;
  try {
    std::size_t used = 0;
    word = std::stoi(digits, &used);
    if (used != digits.size()) return Usage();
  } catch (const std::exception&) {
    return Usage();
  }
  const int size = library == 'A' ? screen::kLibraryAWords : screen::kLibraryBWords;
  if (word < 1 || word > size) {
    std::cerr << "drelk_artdump: word " << word << " is outside library " << library << " (1.." << size << ")\n";
    return 2;
  }

  screen::ScreenLibraries libraries;
  (library == 'A' ? libraries.a : libraries.b) = art::LoadLibraryFile(libraryPath, library);
  pc::HeadlessHost host("");
  pc::Machine machine(host);
  screen::ShowScreenImage(machine, libraries, screen::ImageRef{library, word});

  std::cout << (cells ? pc::DumpCells(machine.video(), machine.console().cursor()) : pc::DumpText(machine.video()));
  if (!pngPath.empty()) {
    if (const auto written = pc::WritePng(machine.video(), pngPath); !written) {
      std::cerr << "drelk_artdump: " << written.failure().message << '\n';
      return 1;
    }
  }
  return 0;
}
