#include "shell/libraries.h"

#include <bit>
#include <cstring>
#include <vector>

#include "pc/dos_file.h"
#include "screen/video.h"
#include "shell/app.h"

namespace drelk::shell {
namespace {

// The files hold little-endian 16-bit words, read straight into the arrays without conversion.
static_assert(std::endian::native == std::endian::little, "the screen libraries are read as little-endian words");

void LoadLibrary(const std::string& name, std::vector<std::uint16_t>& words) {
  pc::DosFile file;
  if (const int error = file.open(name); error != 0) {
    throw StartupError("cannot open " + name + ": " + std::strerror(error));
  }
  // A position beyond the end of a short or empty file is allowed; the read then transfers
  // nothing and the words stay zero. The count of bytes read is not needed.
  file.seek(screen::kLibraryImageOffset);
  screen::ReadHandle(file, words.data(), words.size() * sizeof(std::uint16_t));
  file.close();
}

}  // namespace

screen::ScreenLibraries LoadScreenLibraries() {
  screen::ScreenLibraries libraries;
  LoadLibrary(kLibraryAName, libraries.a);
  LoadLibrary(kLibraryBName, libraries.b);
  return libraries;
}

bool HasQuickSwitch(std::string_view commandTail) {
  const auto start = commandTail.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  std::string tail(commandTail.substr(start));
  for (char& c : tail) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return tail.find("/S") != std::string::npos;
}

}  // namespace drelk::shell
