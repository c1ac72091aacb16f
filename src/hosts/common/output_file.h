#pragma once
// A file drelk writes (a dump, a tone log, a WAV file), with every write, the flush and the close
// checked. A regular file is written to a temporary file beside it and renamed over it only when
// complete, so a failure leaves no partial file and the old one in place; a device or a FIFO is
// written directly; "-" (standard output), /dev/stdout, /dev/stderr and /dev/fd/N are written
// through that open descriptor, in place (after what a shell wrote before, appended where it was
// opened for appending).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace drelk::pc {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Without finish(), a temporary file is removed and the target left as it was.
  ~OutputFile();

  // Opens path for writing; fails with "cannot write PATH: <reason>".
  base::Result<void> open(const std::string& path);
  // Opens a new file under a name of its own in folder (open as folderFd), never following a
  // link nor replacing a file; messages call it shownAs. After finish() it stays there until
  // nameAs() names it, or is removed with the object.
  base::Result<void> openTemporaryIn(int folderFd, const std::string& folder, const std::string& shownAs);
  // Gives the file that finish() completed the name in the folder, where no file (nor link) of
  // that name is; returns 0, EEXIST when the name is taken, or another errno.
  int nameAs(const std::string& name);
  // Takes back the name that nameAs() gave, so that another can be tried.
  void unname(const std::string& name);
  // Writes to standard output (named "standard output" in messages); it is not closed.
  void openStandardOutput();

  // Buffers the bytes; the first failure is kept and reported by finish().
  void write(std::string_view bytes);
  // True when the bytes already written can be written again (a regular file).
  bool seekable() const { return temporary_; }
  // Writes bytes at a position from the start (only where seekable()).
  void writeAt(std::int64_t offset, std::string_view bytes);
  // Flushes, closes and renames into place; fails with "cannot write PATH: <reason>".
  base::Result<void> finish();
  bool failed() const { return error_ != 0; }

 private:
  void flush();
  void fail(int error);
  void discard();
  void useDescriptor(int fd, std::string name);
  base::Failure cannotWrite(int error) const;

  int fd_ = -1;
  bool ownsFd_ = false;
  bool temporary_ = false;
  bool keepTemporary_ = false;  // finish() leaves the temporary file where it is
  int signalSlot_ = -1;         // where a signal that ends drelk finds the temporary file
  std::string path_;            // the target, as named in messages
  std::string target_;          // the file a temporary one replaces
  std::string temporaryPath_;   // where a regular file is written until finish()
  int folderFd_ = -1;           // the folder of openTemporaryIn(), not owned
  std::string temporaryName_;   // the temporary file's name in that folder
  bool renamed_ = false;        // nameAs() moved the file instead of giving it a second name
  std::string buffer_;
  int error_ = 0;
};

}  // namespace drelk::pc
