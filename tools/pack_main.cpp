// drelk_pack: packs picture sources into LIB1AN.PSL and LIB1BN.PSL.
//
//   drelk_pack --output DIR SOURCE...   writes DIR/LIB1AN.PSL and DIR/LIB1BN.PSL
//   drelk_pack --catalogue FILE SOURCE...  writes the image catalogue, a header of one named
//                                       screen::ImageRef per source (image_catalogue.h); with
//                                       --output, both
//   drelk_pack --check SOURCE...        reads the sources and reports each image's size and slot,
//                                       every write or cover the picture gets in the way of or
//                                       crowds, text drawn in dark grey, and marks drawn like
//                                       the ones the program writes
//
// Exits with status 1 (and a message naming the file) when a source is broken or an image does
// not fit its slot; --check also fails on the problems it reports.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "art_source.h"
#include "image_catalogue.h"
#include "screen_library.h"

namespace {

int Usage() {
  std::cerr << "usage: drelk_pack [--output DIR] [--catalogue FILE] SOURCE...\n       drelk_pack --check SOURCE...\n";
  return 2;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace drelk::art;
  std::string output;
  std::string catalogue;
  bool check = false;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--output" && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "--catalogue" && i + 1 < argc) {
      catalogue = argv[++i];
    } else if (arg == "--check") {
      check = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      paths.push_back(arg);
    }
  }
  const bool writes = !output.empty() || !catalogue.empty();
  if (check == writes) return Usage();

  std::vector<ArtImage> images;
  images.reserve(paths.size());
  try {
    for (const auto& path : paths) images.push_back(ReadArtSource(path));
    const PackedLibraries packed = PackLibraries(images);
    if (check) {
      int problems = 0;
      for (const auto& entry : packed.images) {
        const auto slot = FindSlot(entry.image->library, entry.image->word);
        std::cout << entry.image->name() << "  " << entry.words.size() << " of " << slot->words << " words  "
                  << entry.image->path << '\n';
        std::vector<std::string> found = FindAreaProblems(*entry.image);
        for (auto& problem : FindDarkText(*entry.image)) found.push_back(std::move(problem));
        for (auto& problem : FindMarkLookalikes(*entry.image)) found.push_back(std::move(problem));
        for (const auto& problem : found) {
          std::cout << "  " << problem << '\n';
          ++problems;
        }
      }
      return problems == 0 ? 0 : 1;
    }
    if (!catalogue.empty() && !WriteFile(catalogue, ImageCatalogueHeader(images))) {
      std::cerr << "drelk_pack: cannot write " << catalogue << '\n';
      return 1;
    }
    for (const char library : {'A', 'B'}) {
      if (output.empty()) continue;
      const std::string path = output + '/' + LibraryFileName(library);
      const auto bytes = LibraryFileBytes(library, library == 'A' ? packed.a : packed.b);
      if (!WriteFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
        std::cerr << "drelk_pack: cannot write " << path << '\n';
        return 1;
      }
    }
  } catch (const std::exception& error) {
    std::cerr << "drelk_pack: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
