/*
 * Builds the text of a C++ header in memory from parsed pictures. The file name alone decides a
 * constant's identifier, while its value and the comment above it come from the parsed image. A
 * missing or repeated name throws, so the caller gets a whole header or none.
 */
#include "image_catalogue.h"

#include <set>

namespace drelk::art {

namespace {

bool IsAsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// "A2646-main-menu.txt" -> "main-menu"; empty when the name has nothing after the reference.
std::string_view WordsOfFileName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.ends_with(".txt")) name.remove_suffix(4);
  // Searched after the directories are cut off, so a dash in a folder name does not count.
  const auto dash = name.find('-');
  return dash == std::string_view::npos ? std::string_view{} : name.substr(dash + 1);
}

}  // namespace

std::string ConstantNameFromFileName(std::string_view path) {
  std::string name = "k";
  bool start_of_word = true;
  for (const char c : WordsOfFileName(path)) {
    // Other characters, bytes of UTF-8 letters included, are dropped and start a new word, which
    // keeps the result a valid identifier.
    if (!IsAsciiLetterOrDigit(c)) {
      start_of_word = true;
      continue;
    }
    name += start_of_word ? Upper(c) : c;
    start_of_word = false;
  }
  // Only the "k" is left, as for "A2646.txt" or "A2646--.txt".
  if (name.size() == 1)
    throw SourceError(std::string(path) +
                      ": the file name gives the picture no name (A2646-main-menu.txt gives kMainMenu)");
  return name;
}

std::string ImageCatalogueHeader(const std::vector<ArtImage>& images) {
  std::string text =
      "#pragma once\n"
      "// Written by drelk_pack from the picture sources in art/: edit those, not this file.\n"
      "#include \"screen/image.h\"\n"
      "\n"
      "namespace drelk::images {\n"
      "\n";
  std::set<std::string> names;
  for (const ArtImage& image : images) {
    const std::string name = ConstantNameFromFileName(image.path);
    // Different files can collide: "A1-main-menu.txt" and "B2-main_menu.txt" both give kMainMenu.
    if (!names.insert(name).second)
      throw SourceError(image.path + ": another picture's file already gives the name " + name);
    // A line break would end the // comment and leave the rest of the title as code.
    std::string title = image.title;
    for (char& c : title)
      if (c == '\n') c = ' ';
    text += "// " + title + "\n";
    text += "inline constexpr screen::ImageRef " + name + "{'" + image.library + "', " + std::to_string(image.word) +
            "};\n";
  }
  text += "\n}  // namespace drelk::images\n";
  return text;
}

}  // namespace drelk::art
