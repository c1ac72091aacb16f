#pragma once
// The image catalogue: one named constant of type screen::ImageRef per picture source, written as
// a header into the build folder, so that code and tests name a picture ("images::kMainMenu")
// rather than spell its library and word.
#include <string>
#include <string_view>
#include <vector>

#include "art_source.h"

namespace drelk::art {

// The constant a source file's name gives: the words after the image's reference, capitalised and
// joined ("art/A2646-main-menu.txt" -> "kMainMenu", "B2-rc-table.txt" -> "kRcTable"). Throws
// SourceError when the name has no such words.
std::string ConstantNameFromFileName(std::string_view path);

// The header's text, the constants in the order of the images. Throws SourceError when two
// files give the same name.
std::string ImageCatalogueHeader(const std::vector<ArtImage>& images);

}  // namespace drelk::art
