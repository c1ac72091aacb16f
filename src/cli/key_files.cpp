#include "cli/key_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace drelk::cli {
namespace {

bool Readable(const struct stat& info) { return S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode); }

base::Failure Refusal(const std::string& path, const std::string& reason) {
  return {.message = "cannot read " + path + ": " + reason, .status = 1};
}

}  // namespace

base::Result<std::string> ReadKeyScriptFile(const std::string& path) {
  // The type is looked at before the open, so that a device is never opened at all.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return Refusal(path, std::strerror(errno));
  if (!Readable(info)) return Refusal(path, "not a regular file or a pipe");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Refusal(path, std::strerror(errno));
  // The path may have been replaced between the two looks.
  if (::fstat(fd, &info) != 0 || !Readable(info)) {
    ::close(fd);
    return Refusal(path, "not a regular file or a pipe");
  }
  std::string text;
  // A regular file's size is known: one allocation of that size (a pipe's text grows as it comes).
  if (S_ISREG(info.st_mode) && info.st_size > 0)
    text.reserve(std::min(static_cast<std::size_t>(info.st_size), kMaxKeyScriptBytes) + 1);
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Refusal(path, std::strerror(error));
    }
    if (n == 0) break;
    if (text.size() + static_cast<std::size_t>(n) > kMaxKeyScriptBytes) {
      ::close(fd);
      return Refusal(path, "a key script holds at most 16 MiB");
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

}  // namespace drelk::cli
