/*
 * Saves a text screen as two files of one base name, a .txt with its characters and a .png with
 * its picture. save has freeBase choose a name from the time and write make both files; of several
 * failures, the message of the first is kept.
 */
#include "pc/headless/screen_save.h"

#include <unistd.h>

#include <utility>

#include "pc/headless/dump.h"
#include "pc/headless/png_dump.h"
#include "pc/output_file.h"

namespace drelk::pc {
namespace {

// A cell that shows nothing: NUL, blank and the code page's non-breaking blank.
bool Blank(std::uint8_t character) { return character == 0 || character == ' ' || character == 255; }

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

}  // namespace

std::string SavedText(const VideoMemory& video) {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    // Columns count from 1, so last is also the number of characters kept. Only blanks at the end
    // of a row are dropped, and a row of nothing but blanks comes to 0.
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
  // The name takes 21 characters and a closing NUL, which fit in 32.
  char name[32];
  std::strftime(name, sizeof name, "drelk-%Y%m%d-%H%M%S", &local);
  return name;
}

std::string ScreenSaver::freeBase(std::time_t when) const {
  // Without a folder the name is relative to the current directory.
  const std::string prefix = (folder_.empty() ? std::string() : folder_ + "/") + SaveBaseName(when);
  std::string base = prefix;
  // Two saves within a second keep both.
  for (int n = 2; n < 1000 && (Exists(base + ".txt") || Exists(base + ".png")); ++n) {
    // Either file makes a name taken; the second save of a second gets "-2", the third "-3".
    base = prefix + "-" + std::to_string(n);
  }
  return base;
}

std::string ScreenSaver::write(const VideoMemory& video, const std::string& base) {
  std::string png;
  // Encoding comes first, so a missing font is reported before either file is opened.
  if (auto error = EncodePng(video, &png, mono_); !error.empty()) return error;
  OutputFile text;
  OutputFile picture;
  if (auto error = text.open(base + ".txt"); !error.empty()) return error;
  if (auto error = picture.open(base + ".png"); !error.empty()) return error;
  text.write(SavedText(video));
  picture.write(png);
  if (auto error = text.finish(); !error.empty()) return error;
  if (auto error = picture.finish(); !error.empty()) {
    ::unlink((base + ".txt").c_str());  // the text alone would be half a save
    return error;
  }
  return "";
}

bool ScreenSaver::save(const VideoMemory& video, std::time_t when) {
  const std::string error = write(video, freeBase(when));
  if (error.empty()) return true;
  if (firstError_.empty()) firstError_ = "F12 could not save the screen: " + error;
  return false;
}

}  // namespace drelk::pc
