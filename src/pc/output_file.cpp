#include "pc/output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace drelk::pc {
namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

// Writes all of bytes to fd; returns 0 or the errno of the failed write.
int WriteAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
  return 0;
}

mode_t DefaultMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

std::string OutputFile::open(const std::string& path) {
  discard();
  path_ = path;
  error_ = 0;
  // A link to a regular file is followed, so that the file it names is the one replaced.
  std::string target = path;
  if (char resolved[PATH_MAX]; ::realpath(path.c_str(), resolved) != nullptr) target = resolved;
  struct stat info {};
  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    // A device, a FIFO or a terminal: written directly.
    fd_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) return "cannot write " + path + ": " + std::strerror(errno);
    ownsFd_ = true;
    return {};
  }
  temporaryPath_ = target + ".XXXXXX";
  fd_ = ::mkostemp(temporaryPath_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    temporaryPath_.clear();
    return "cannot write " + path + ": " + std::strerror(error);
  }
  ::fchmod(fd_, exists ? (info.st_mode & 07777) : DefaultMode());
  ownsFd_ = true;
  temporary_ = true;
  target_ = target;
  return {};
}

void OutputFile::openStandardOutput() {
  discard();
  path_ = "standard output";
  error_ = 0;
  fd_ = STDOUT_FILENO;
  ownsFd_ = false;
}

void OutputFile::fail(int error) {
  if (error_ == 0) error_ = error;
}

void OutputFile::flush() {
  if (fd_ < 0 || buffer_.empty()) return;
  if (error_ == 0) fail(WriteAll(fd_, buffer_.data(), buffer_.size()));
  buffer_.clear();
}

void OutputFile::write(std::string_view bytes) {
  if (fd_ < 0 || error_ != 0) return;
  buffer_ += bytes;
  if (buffer_.size() >= kBufferBytes) flush();
}

void OutputFile::writeAt(std::int64_t offset, std::string_view bytes) {
  if (!temporary_ || error_ != 0) return;
  flush();
  while (!bytes.empty() && error_ == 0) {
    const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0) {
      if (errno != EINTR) fail(errno);
      continue;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
}

std::string OutputFile::finish() {
  if (fd_ < 0) return {};
  flush();
  if (ownsFd_) {
    if (::close(fd_) != 0) fail(errno);
  } else if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
    // Standard output: fsync reports a delayed write error where the target keeps one (EINVAL
    // says it is a pipe or a terminal, where nothing is pending).
    fail(errno);
  }
  fd_ = -1;
  if (temporary_ && error_ == 0 && ::rename(temporaryPath_.c_str(), target_.c_str()) != 0) fail(errno);
  if (error_ != 0) {
    discard();
    return "cannot write " + path_ + ": " + std::strerror(error_);
  }
  temporary_ = false;
  temporaryPath_.clear();
  return {};
}

void OutputFile::discard() {
  if (fd_ >= 0 && ownsFd_) ::close(fd_);
  fd_ = -1;
  if (temporary_ && !temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
  temporary_ = false;
  temporaryPath_.clear();
  buffer_.clear();
}

}  // namespace drelk::pc
