#include "hosts/common/output_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include "hosts/common/temporary_files.h"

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

// The open descriptor that a name stands for: "-" for standard output, and the names that the
// system gives a process's own descriptors. Resolved to the file behind them, these would make
// drelk replace that file instead of writing where the shell pointed the descriptor.
std::optional<int> DescriptorNamed(const std::string& path) {
  if (path == "-" || path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!path.starts_with(prefix) || path.size() == prefix.size() || path.size() > prefix.size() + 9) continue;
    int fd = 0;
    for (const char c : std::string_view(path).substr(prefix.size())) {
      if (c < '0' || c > '9') return std::nullopt;
      fd = fd * 10 + (c - '0');
    }
    return fd;
  }
  return std::nullopt;
}

// A name no one would choose: ".drelk-" and twelve random hexadecimal digits.
std::string TemporaryName() {
  std::uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != sizeof bits) {
    static std::uint64_t counter = 0;
    bits = (static_cast<std::uint64_t>(getpid()) << 32) ^ static_cast<std::uint64_t>(time(nullptr)) ^ ++counter;
  }
  char name[32];
  std::snprintf(name, sizeof name, ".drelk-%012llx", static_cast<unsigned long long>(bits & 0xFFFFFFFFFFFFull));
  return name;
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

void OutputFile::useDescriptor(int fd, std::string name) {
  path_ = std::move(name);
  fd_ = fd;
  ownsFd_ = false;
}

base::Failure OutputFile::cannotWrite(int error) const {
  return {.message = "cannot write " + path_ + ": " + std::strerror(error), .status = 1};
}

base::Result<void> OutputFile::open(const std::string& path) {
  discard();
  path_ = path;
  error_ = 0;
  if (const auto fd = DescriptorNamed(path)) {
    const int flags = ::fcntl(*fd, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
      return cannotWrite(flags < 0 ? errno : EBADF);
    }
    useDescriptor(*fd, path == "-" ? "standard output" : path);
    return {};
  }
  // A link to a regular file is followed, so that the file it names is the one replaced.
  std::string target = path;
  if (char resolved[PATH_MAX]; ::realpath(path.c_str(), resolved) != nullptr) target = resolved;
  struct stat info {};
  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    // A device, a FIFO or a terminal: written directly.
    fd_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) return cannotWrite(errno);
    ownsFd_ = true;
    return {};
  }
  temporaryPath_ = target + ".XXXXXX";
  fd_ = ::mkostemp(temporaryPath_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    temporaryPath_.clear();
    return cannotWrite(error);
  }
  signalSlot_ = RememberTemporaryFile(temporaryPath_);
  ::fchmod(fd_, exists ? (info.st_mode & 07777) : DefaultMode());
  ownsFd_ = true;
  temporary_ = true;
  target_ = target;
  return {};
}

base::Result<void> OutputFile::openTemporaryIn(int folderFd, const std::string& folder, const std::string& shownAs) {
  discard();
  path_ = shownAs;
  error_ = 0;
  // O_EXCL refuses any name that is there, a link included; another random name is tried then.
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    temporaryName_ = TemporaryName();
    fd_ = ::openat(folderFd, temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    error = fd_ < 0 ? errno : 0;
  }
  if (fd_ < 0) {
    temporaryName_.clear();
    return cannotWrite(error);
  }
  temporaryPath_ = (folder.empty() ? "" : folder + "/") + temporaryName_;
  signalSlot_ = RememberTemporaryFile(temporaryPath_);
  folderFd_ = folderFd;
  ownsFd_ = true;
  temporary_ = true;
  keepTemporary_ = true;
  return {};
}

int OutputFile::nameAs(const std::string& name) {
  if (folderFd_ < 0 || temporaryName_.empty() || fd_ >= 0 || renamed_) return EINVAL;
  // A second name, never replacing one that is there; the temporary name goes with the object.
  if (::linkat(folderFd_, temporaryName_.c_str(), folderFd_, name.c_str(), 0) == 0) return 0;
  const int error = errno;
  if (error != EPERM && error != EOPNOTSUPP && error != EMLINK) return error;
#ifdef RENAME_NOREPLACE
  // A file system without hard links can still rename without replacing.
  if (::renameat2(folderFd_, temporaryName_.c_str(), folderFd_, name.c_str(), RENAME_NOREPLACE) != 0) return errno;
  renamed_ = true;
  return 0;
#else
  return error;
#endif
}

void OutputFile::unname(const std::string& name) {
  if (folderFd_ < 0) return;
  if (!renamed_) {
    ::unlinkat(folderFd_, name.c_str(), 0);
  } else {
#ifdef RENAME_NOREPLACE
    if (::renameat2(folderFd_, name.c_str(), folderFd_, temporaryName_.c_str(), RENAME_NOREPLACE) == 0)
      renamed_ = false;
#endif
  }
}

void OutputFile::openStandardOutput() {
  discard();
  error_ = 0;
  useDescriptor(STDOUT_FILENO, "standard output");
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

base::Result<void> OutputFile::finish() {
  if (fd_ < 0) return {};
  flush();
  if (ownsFd_) {
    if (::close(fd_) != 0) fail(errno);
  } else if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
    // An inherited descriptor: fsync reports a delayed write error where the target keeps one
    // (EINVAL says it is a pipe or a terminal, where nothing is pending).
    fail(errno);
  }
  fd_ = -1;
  if (temporary_ && !keepTemporary_ && error_ == 0 && ::rename(temporaryPath_.c_str(), target_.c_str()) != 0) {
    fail(errno);
  }
  if (error_ != 0) {
    discard();
    return cannotWrite(error_);
  }
  if (keepTemporary_) return {};
  ForgetTemporaryFile(signalSlot_);
  signalSlot_ = -1;
  temporary_ = false;
  temporaryPath_.clear();
  return {};
}

void OutputFile::discard() {
  if (fd_ >= 0 && ownsFd_) ::close(fd_);
  fd_ = -1;
  if (keepTemporary_ && !temporaryName_.empty()) {
    if (!renamed_) ::unlinkat(folderFd_, temporaryName_.c_str(), 0);
  } else if (temporary_ && !temporaryPath_.empty()) {
    ::unlink(temporaryPath_.c_str());
  }
  ForgetTemporaryFile(signalSlot_);
  signalSlot_ = -1;
  temporary_ = false;
  keepTemporary_ = false;
  renamed_ = false;
  temporaryPath_.clear();
  temporaryName_.clear();
  folderFd_ = -1;
  buffer_.clear();
}

}  // namespace drelk::pc
