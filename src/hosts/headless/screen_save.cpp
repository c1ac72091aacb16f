#include "hosts/headless/screen_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "hosts/common/output_file.h"
#include "hosts/headless/dump.h"
#include "hosts/headless/png_dump.h"

namespace drelk::pc {
namespace {

// A cell that shows nothing: NUL, blank and the code page's non-breaking blank.
bool Blank(std::uint8_t character) { return character == 0 || character == ' ' || character == 255; }

// The folder as a full path, for messages; as given where it cannot be resolved.
std::string FullFolder(const std::string& folder) {
  char resolved[PATH_MAX];
  if (::realpath(folder.empty() ? "." : folder.c_str(), resolved) != nullptr) return resolved;
  if (!folder.empty() && folder[0] == '/') return folder;
  if (::getcwd(resolved, sizeof resolved) == nullptr) return folder;
  return folder.empty() ? std::string(resolved) : std::string(resolved) + "/" + folder;
}

// Names tried for one second's saves before the save gives up; a folder where this many are taken
// (or keep being taken by someone racing drelk) gets no file rather than one of theirs.
constexpr int kMostNames = 10'000;

base::Failure CannotWrite(const std::string& path, const std::string& reason) {
  return {.message = "cannot write " + path + ": " + reason};
}

// The open folder, closed with the object.
class Folder {
 public:
  explicit Folder(const std::string& path)
      : fd_(::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~Folder() {
    if (fd_ >= 0) ::close(fd_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string SavedText(const VideoMemory& video) {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    int last = kColumns;
    while (last > 0 && Blank(video.characterAt(row, last))) --last;
    out += RowText(video, row, last);
    out += '\n';
  }
  return out;
}

std::string SaveBaseName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char name[32];
  std::strftime(name, sizeof name, "drelk-%Y%m%d-%H%M%S", &local);
  return name;
}

base::Result<void> ScreenSaver::write(const VideoMemory& video, std::time_t when) {
  const std::string base = SaveBaseName(when);
  const std::string shownFolder = FullFolder(folder_);
  const std::string shown = shownFolder + "/" + base;
  const auto png = EncodePng(video, mono_);
  if (!png) return png.failure();
  const Folder folder(folder_);
  if (folder.fd() < 0) return CannotWrite(shown + ".txt", std::strerror(errno));
  // Both files are written complete under names of their own, then named: a name that is there
  // (a file, a link, one made meanwhile) is never written through nor replaced, the next is tried.
  OutputFile text;
  OutputFile picture;
  if (auto opened = text.openTemporaryIn(folder.fd(), folder_, shown + ".txt"); !opened) return opened;
  if (auto opened = picture.openTemporaryIn(folder.fd(), folder_, shown + ".png"); !opened) return opened;
  text.write(SavedText(video));
  picture.write(*png);
  if (auto finished = text.finish(); !finished) return finished;
  if (auto finished = picture.finish(); !finished) return finished;
  for (int n = 1; n <= kMostNames; ++n) {
    // Two saves within a second keep both: "-2", "-3" ...
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    std::string failed = name + ".txt";
    int error = text.nameAs(failed);
    if (error == EEXIST) continue;
    if (error == 0) {
      failed = name + ".png";
      error = picture.nameAs(failed);
      if (error == 0) return {};
      text.unname(name + ".txt");  // the pair goes under a later name
      if (error == EEXIST) continue;
    }
    return CannotWrite(shownFolder + "/" + failed, std::strerror(error));
  }
  return CannotWrite(shown + ".txt", std::to_string(kMostNames) + " names of that second are taken");
}

base::Result<void> ScreenSaver::save(const VideoMemory& video, std::time_t when) {
  const auto written = write(video, when);
  if (written) return {};
  base::Failure failure{.message = "F12 could not save the screen: " + written.failure().message};
  if (firstError_.empty()) firstError_ = failure.message;
  return failure;
}

}  // namespace drelk::pc
