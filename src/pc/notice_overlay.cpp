/*
 * Converts a UTF-8 message to code page 437 and writes it over the last rows of the given video
 * memory, padded to whole rows so no old cells show beside it.
 */
#include "pc/notice_overlay.h"

#include <string>

#include "pc/cp437.h"

namespace drelk::pc {
namespace {

constexpr std::uint8_t kNoticeAttribute = 0x70;  // black on light grey; reverse video in monochrome

std::string ToCp437(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const auto cp = DecodeUtf8(text);
    const auto code = cp ? UnicodeToCp437(*cp) : std::nullopt;
    // Codes below 32 become '?' too; each decoded character gives one byte, so line.size() counts
    // cells.
    out += static_cast<char>(code && *code >= 32 ? *code : '?');
  }
  return out;
}

}  // namespace

void DrawNotice(VideoMemory& video, std::string_view text) {
  std::string line = ToCp437(text);
  const std::size_t most = static_cast<std::size_t>(kNoticeRows * kColumns);
  if (line.size() > most) line = line.substr(0, most - 3) + "...";
  // Rounds up: 81 characters take 2 rows, and an empty text still blanks one.
  const int rows = line.empty() ? 1 : static_cast<int>((line.size() + kColumns - 1) / kColumns);
  line.resize(static_cast<std::size_t>(rows * kColumns), ' ');
  const int first = VideoMemory::Offset(kRows - rows + 1, 1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    video.write(first + static_cast<int>(i), MakeCell(static_cast<std::uint8_t>(line[i]), kNoticeAttribute));
  }
}

}  // namespace drelk::pc
