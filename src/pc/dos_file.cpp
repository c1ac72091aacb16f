/*
 * Wraps one read-only POSIX descriptor that the object owns alone: -1 means closed, a move hands
 * the descriptor over, and destruction releases it. seek and read fail until open has succeeded,
 * and then share the file position the kernel keeps for the descriptor.
 */
#include "pc/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace drelk::pc {

DosFile::DosFile(DosFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DosFile::~DosFile() { close(); }

base::Result<void> DosFile::open(const std::string& name) {
  close();
  // O_NONBLOCK keeps a FIFO without a writer (or a device) from holding the open; such a file is
  // refused right after by its type, so the flag never matters for the reads.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return base::Failure{std::strerror(errno)};
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    // Closing may overwrite errno, so the reason of the failed fstat is kept first.
    const int error = errno;
    ::close(fd);
    return base::Failure{std::strerror(error)};
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return base::Failure{S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file"};
  }
  fd_ = fd;
  lastError_ = 0;
  return {};
}

bool DosFile::seek(std::int64_t offset) { return fd_ >= 0 && ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0; }

std::int64_t DosFile::read(void* buffer, std::size_t count) {
  if (fd_ < 0) return -1;
  auto* bytes = static_cast<char*>(buffer);
  std::size_t total = 0;
  // One read call may deliver less than asked for, so the loop goes on until count bytes, end of
  // file or an error.
  while (total < count) {
    const ssize_t n = ::read(fd_, bytes + total, count - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      lastError_ = errno;
      // Bytes already read win over the error: 512 of 1024 read gives 512, with the failure kept
      // in lastError_.
      return total > 0 ? static_cast<std::int64_t>(total) : -1;
    }
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(total);
}

void DosFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::int64_t ReadHandle(DosFile& file, void* buffer, std::size_t byteCount) {
  // read would return 0 for this, the same as at end of file.
  if (byteCount == 0) return -1;
  return file.read(buffer, byteCount);
}

}  // namespace drelk::pc
