#pragma once
// Start-up: where the two screen libraries are looked up and how they are read, and the "/S"
// switch.
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "screen/image.h"

namespace drelk::shell {

inline const std::string kLibraryAName = std::string("LIB1AN") + ".PSL";
inline const std::string kLibraryBName = std::string("LIB1BN") + ".PSL";

// The folders a library is looked for in, in order; the first that holds it wins. Empty entries
// are left out.
struct LibrarySearch {
  std::string dataFolder;       // --data DIR, else DRELK_DATA
  bool currentFolder = true;    // "."
  std::string programFolder;    // the running program's folder
  std::string installedFolder;  // the data folder compiled in from the install prefix

  // The folders in lookup order: the program folder, <program folder>/../share/drelk after it,
  // and the installed folder last. candidates() may name a folder twice (it makes no system
  // call); folders() names each once, for the notice of a library found nowhere.
  std::vector<std::string> candidates() const;
  std::vector<std::string> folders() const;
};

// The search drelk itself uses: --data (or DRELK_DATA when dataFolder is empty), the current
// folder, the program's folder and its ../share/drelk, and the installed data folder.
LibrarySearch DefaultLibrarySearch(const std::string& dataFolder);

// Where one library was found. A path that exists but is not a regular file, or cannot be read,
// counts as found (reading it then fails); a missing path or a file of 0 bytes does not.
struct LibraryLocation {
  std::string path;                     // "" when found nowhere
  std::vector<std::string> emptyFiles;  // 0-byte files passed over on the way
};
LibraryLocation LocateLibrary(const std::string& name, const std::vector<std::string>& folders);

// Reads both libraries, each found on its own, with one read each from byte 3735, opened
// read-only; nothing is ever created or written. A library found nowhere leaves its array zero
// (black pictures) and adds a notice naming it and the folders looked in; so does any part a
// short file lacks. A library that is found but cannot be read fails the whole ("cannot read
// PATH: <reason>", status 1): the program cannot start with it.
base::Result<screen::ScreenLibraries> LoadScreenLibraries(const LibrarySearch& search,
                                                          std::vector<std::string>* notices = nullptr);

// True when the command tail, its letters taken in upper case, holds "/S" anywhere.
bool HasQuickSwitch(std::string_view commandTail);

}  // namespace drelk::shell
