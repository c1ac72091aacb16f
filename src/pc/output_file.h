#pragma once
// A file drelk writes (a dump, a tone log, a WAV file), with every write, the flush and the close
// checked. A regular file is written to a temporary file beside it and renamed over it only when
// complete, so a failure leaves no partial file and the old one in place; standard output, a
// device or a FIFO is written directly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace drelk::pc {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Without finish(), a temporary file is removed and the target left as it was.
  ~OutputFile();

  // Opens path for writing; returns "" or "cannot write PATH: <reason>".
  std::string open(const std::string& path);
  // Writes to standard output (named "standard output" in messages); it is not closed.
  void openStandardOutput();

  // Buffers the bytes; the first failure is kept and reported by finish().
  void write(std::string_view bytes);
  // True when the bytes already written can be written again (a regular file).
  bool seekable() const { return temporary_; }
  // Writes bytes at a position from the start (only where seekable()).
  void writeAt(std::int64_t offset, std::string_view bytes);
  // Flushes, closes and renames into place; returns "" or "cannot write PATH: <reason>".
  std::string finish();
  bool failed() const { return error_ != 0; }

 private:
  void flush();
  void fail(int error);
  void discard();

  int fd_ = -1;
  bool ownsFd_ = false;
  bool temporary_ = false;
  std::string path_;           // the target, as named in messages
  std::string target_;         // the file a temporary one replaces
  std::string temporaryPath_;  // where a regular file is written until finish()
  std::string buffer_;
  int error_ = 0;
};

}  // namespace drelk::pc
