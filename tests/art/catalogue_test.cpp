// The image catalogue the packer writes: the constant each source file's name gives, and the
// header that names every picture once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art_source.h"
#include "image_catalogue.h"

namespace drelk::art {
namespace {

struct NameCase {
  const char* path;
  const char* constant;
};

TEST(ConstantNameFromFileName, JoinsTheWordsAfterTheReference) {
  const NameCase cases[] = {
      {"art/A2646-main-menu.txt", "kMainMenu"}, {"B2-rc-table.txt", "kRcTable"},
      {"art/A2-dc-series-5.txt", "kDcSeries5"}, {"/x/y/B5629-polar-to-rect.txt", "kPolarToRect"},
      {"art/A7319-delta_wye.txt", "kDeltaWye"},  // any other character parts words too
      {"art/A3631-AC-menu.txt", "kACMenu"},      // capitals stay
      {"art/B917-bridge", "kBridge"},            // no .txt
  };
  for (const auto& c : cases) EXPECT_EQ(ConstantNameFromFileName(c.path), c.constant) << c.path;
}

TEST(ConstantNameFromFileName, RefusesANameWithoutWords) {
  for (const char* path : {"art/A2646.txt", "art/A2646-.txt", "art/A2646--_.txt"}) {
    try {
      ConstantNameFromFileName(path);
      ADD_FAILURE() << path << " gave a name";
    } catch (const SourceError& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
}

ArtImage Image(char library, int word, const std::string& path, const std::string& title) {
  ArtImage image;
  image.library = library;
  image.word = word;
  image.path = path;
  image.title = title;
  return image;
}

TEST(ImageCatalogueHeader, NamesEachPictureWithItsTitleInTheImagesOrder) {
  const std::string header =
      ImageCatalogueHeader({Image('B', 8466, "art/B8466-farewell.txt", "Farewell picture"),
                            Image('A', 2, "art/A2-dc-series-5.txt", "DC series circuit,\n5 resistors")});
  const auto farewell = header.find("// Farewell picture\ninline constexpr screen::ImageRef kFarewell{'B', 8466};\n");
  const auto series =
      header.find("// DC series circuit, 5 resistors\ninline constexpr screen::ImageRef kDcSeries5{'A', 2};\n");
  ASSERT_NE(farewell, std::string::npos) << header;
  ASSERT_NE(series, std::string::npos) << header;
  EXPECT_LT(farewell, series);
  EXPECT_EQ(header.rfind("#pragma once\n", 0), 0u);
  EXPECT_NE(header.find("#include \"screen/image.h\"\n"), std::string::npos);
  EXPECT_LT(header.find("namespace drelk::images {"), farewell);
}

TEST(ImageCatalogueHeader, RefusesTwoFilesThatGiveOneName) {
  try {
    ImageCatalogueHeader({Image('A', 2, "art/A2-table.txt", "one"), Image('B', 2, "art/B2-table.txt", "two")});
    ADD_FAILURE() << "two pictures named kTable";
  } catch (const SourceError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("art/B2-table.txt"), std::string::npos) << message;
    EXPECT_NE(message.find("kTable"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace drelk::art
