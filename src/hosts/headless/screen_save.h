#pragma once
// Saving the screen for a report (F12): drelk-YYYYMMDD-HHMMSS.txt, the 25 rows as UTF-8 with
// trailing blanks trimmed, and .png, the picture the PNG dump makes, side by side in one folder.
#include <ctime>
#include <string>

#include "base/result.h"
#include "pc/video_memory.h"

namespace drelk::pc {

// The 25 rows as UTF-8, each without its trailing blanks and ended by a line feed.
std::string SavedText(const VideoMemory& video);
// "drelk-20261224-093005" for that local time.
std::string SaveBaseName(std::time_t when);

class ScreenSaver {
 public:
  // folder: where the files go; "" for the current folder. mono: the picture in the
  // monochrome adapter's look.
  explicit ScreenSaver(std::string folder, bool mono = false) : folder_(std::move(folder)), mono_(mono) {}

  // Writes both files of the screen, named for the local time when (with "-2", "-3" ... added
  // when a file or link of that name is there already: none is written through or replaced). A
  // failure ("F12 could not save the screen: <reason>") leaves neither file and is kept to be said
  // later.
  base::Result<void> save(const VideoMemory& video, std::time_t when);
  // The message of the first save that failed, "" when none failed.
  const std::string& firstError() const { return firstError_; }

 private:
  // Fails with the reason, naming the file's full path.
  base::Result<void> write(const VideoMemory& video, std::time_t when);

  std::string folder_;
  bool mono_ = false;
  std::string firstError_;
};

}  // namespace drelk::pc
