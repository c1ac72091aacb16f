#pragma once
// File access as the program's start-up needs it: open a byte file for reading only, position it
// and read blocks into memory.
#include <cstdint>
#include <string>

#include "base/result.h"

namespace drelk::pc {

class DosFile {
 public:
  DosFile() = default;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  ~DosFile();

  // Opens an existing regular file for reading; never creates, truncates or writes it, and never
  // waits on a FIFO or a device in its place. A failure's message is the reason alone ("Is a
  // directory", "not a regular file", or the system's text), for the caller to name the file.
  base::Result<void> open(const std::string& name);
  bool isOpen() const { return fd_ >= 0; }
  int handle() const { return fd_; }
  // Positions the file at a byte offset from its start (beyond its end is allowed).
  bool seek(std::int64_t offset);
  // Reads up to count bytes at the current position; returns the number read or -1 on error (the
  // errno of the failed read is kept in lastError()).
  std::int64_t read(void* buffer, std::size_t count);
  int lastError() const { return lastError_; }
  void close();

 private:
  int fd_ = -1;
  int lastError_ = 0;
};

// Reads up to byteCount bytes from the file's position into buffer; returns the bytes read,
// 0 at end of file, or -1 on an error or for a byte count of 0.
std::int64_t ReadHandle(DosFile& file, void* buffer, std::size_t byteCount);

}  // namespace drelk::pc
