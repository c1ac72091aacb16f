#include "shell/libraries.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/modules.h"
#include "pc/dos_file.h"

namespace drelk::shell {
namespace {

namespace fs = std::filesystem;

// The files hold little-endian 16-bit words, read straight into the arrays without conversion.
static_assert(std::endian::native == std::endian::little, "the screen libraries are read as little-endian words");

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder == ".") return "./" + name;
  return (fs::path(folder) / name).string();
}

base::Failure CannotRead(const std::string& path, const std::string& reason) {
  return {.message = "cannot read " + path + ": " + reason, .status = 1};
}

base::Result<void> LoadLibrary(const std::string& path, std::vector<std::uint16_t>& words) {
  pc::DosFile file;
  if (auto opened = file.open(path); !opened) return CannotRead(path, opened.failure().message);
  // A position beyond the end of a short file is allowed; the read then transfers nothing and the
  // words stay zero. How many bytes came is not needed, only whether the read failed.
  file.seek(screen::kLibraryImageOffset);
  if (pc::ReadHandle(file, words.data(), words.size() * sizeof(std::uint16_t)) < 0) {
    return CannotRead(path, std::strerror(file.lastError()));
  }
  file.close();
  return {};
}

std::string NotFoundNotice(const std::string& name, const std::vector<std::string>& folders,
                           const LibraryLocation& location) {
  std::string notice = name + " not found (looked in ";
  for (std::size_t i = 0; i < folders.size(); ++i) notice += (i > 0 ? ", " : "") + folders[i];
  for (const auto& empty : location.emptyFiles) notice += "; " + empty + " is empty";
  return notice + "); pictures will be blank";
}

std::string DataFolderNotice(const std::string& folder) {
  if (folder.empty()) return "";
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (status.type() == fs::file_type::not_found) return "the data folder " + folder + " does not exist";
  if (!error && !fs::is_directory(status)) return "the data folder " + folder + " is not a folder";
  return "";
}

}  // namespace

std::vector<std::string> LibrarySearch::candidates() const {
  std::vector<std::string> candidates;
  if (!dataFolder.empty()) candidates.push_back(dataFolder);
  if (currentFolder) candidates.emplace_back(".");
  if (!programFolder.empty()) {
    candidates.push_back(programFolder);
    candidates.push_back((fs::path(programFolder).parent_path() / "share" / "drelk").lexically_normal().string());
  }
  if (!installedFolder.empty()) candidates.push_back(installedFolder);
  return candidates;
}

std::vector<std::string> LibrarySearch::folders() const {
  // The same folder reached twice (drelk started in its own folder) is named once.
  std::vector<std::string> folders;
  std::vector<fs::path> seen;
  for (const auto& folder : candidates()) {
    std::error_code error;
    fs::path key = fs::weakly_canonical(folder, error);
    if (error) key = fs::path(folder).lexically_normal();
    bool repeated = false;
    for (const auto& s : seen) repeated = repeated || s == key;
    if (repeated) continue;
    seen.push_back(key);
    folders.push_back(folder);
  }
  return folders;
}

LibrarySearch DefaultLibrarySearch(const std::string& dataFolder) {
  LibrarySearch search;
  search.dataFolder = dataFolder;
  if (search.dataFolder.empty()) {
    if (const char* fromEnvironment = std::getenv("DRELK_DATA")) search.dataFolder = fromEnvironment;
  }
  search.programFolder = base::ExecutableFolder();
#ifdef DRELK_DATADIR
  search.installedFolder = DRELK_DATADIR;
#endif
  return search;
}

LibraryLocation LocateLibrary(const std::string& name, const std::vector<std::string>& folders) {
  LibraryLocation location;
  for (const auto& folder : folders) {
    const std::string path = JoinPath(folder, name);
    // One stat a place: what stands there and its size.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) continue;
    // Anything else that stands there (a folder, a FIFO, a file that cannot be looked at) is
    // the library; reading it reports what is wrong.
    if (S_ISREG(status.st_mode) && status.st_size == 0) {
      // A folder looked in twice names its empty file once.
      if (std::find(location.emptyFiles.begin(), location.emptyFiles.end(), path) == location.emptyFiles.end())
        location.emptyFiles.push_back(path);
      continue;
    }
    location.path = path;
    return location;
  }
  return location;
}

base::Result<screen::ScreenLibraries> LoadScreenLibraries(const LibrarySearch& search,
                                                          std::vector<std::string>* notices) {
  screen::ScreenLibraries libraries;
  // A data folder given by hand that is not there is most likely a typing error: said, not fatal.
  if (const auto missing = DataFolderNotice(search.dataFolder); notices && !missing.empty())
    notices->push_back(missing);
  // The lookup goes through the places as they come; only a library found nowhere needs the
  // folders told apart (some 25 system calls), for its notice.
  const auto candidates = search.candidates();
  for (auto [name, words] : {std::pair{&kLibraryAName, &libraries.a}, std::pair{&kLibraryBName, &libraries.b}}) {
    LibraryLocation location = LocateLibrary(*name, candidates);
    if (location.path.empty()) {
      const auto folders = search.folders();
      location = LocateLibrary(*name, folders);  // the empty files by the names of the notice
      if (notices) notices->push_back(NotFoundNotice(*name, folders, location));
      continue;
    }
    if (auto loaded = LoadLibrary(location.path, *words); !loaded) return std::move(loaded).failure();
  }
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
