#pragma once
// File access as the program's start-up needs it: open a byte file for reading and writing
// (creating it when missing, falling back to read-only access where writing is refused),
// position it and read blocks into memory.
#include <cstdint>
#include <string>

namespace drelk::pc {

class DosFile {
 public:
  DosFile() = default;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  ~DosFile();

  // Opens name for reading and writing, creating an empty file when it is missing; falls back to
  // read-only access when read and write access is refused. Returns 0 or the system's errno.
  int open(const std::string& name);
  bool isOpen() const { return fd_ >= 0; }
  int handle() const { return fd_; }
  // Positions the file at a byte offset from its start (beyond its end is allowed).
  bool seek(std::int64_t offset);
  // Reads up to count bytes at the current position; returns the number read or -1 on error.
  std::int64_t read(void* buffer, std::size_t count);
  void close();

 private:
  int fd_ = -1;
};

}  // namespace drelk::pc
