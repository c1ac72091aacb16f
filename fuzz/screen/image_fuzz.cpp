// Any word stream into the image decoder, into any rectangle of the screen: no fault, no cell
// written outside the rectangle, and never a word read past the stream. The same words as a
// screen library, shown from any word number: the picture of the words from that word on (from
// the first for a number below 1, none past the end).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "pc/machine.h"
#include "screen/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const int top = 1 + data[0] % 25;
  const int left = 1 + data[1] % 80;
  const int bottom = top + data[2] % (26 - top);
  const int right = left + data[3] % (81 - left);
  std::vector<std::uint16_t> words;
  for (std::size_t i = 4; i + 1 < size; i += 2) words.push_back(static_cast<std::uint16_t>(data[i] | data[i + 1] << 8));

  drelk::pc::HeadlessHost host;
  drelk::pc::Machine machine(host);
  constexpr std::uint16_t kUntouched = 0xABCD;
  machine.video().fill(kUntouched);
  drelk::screen::ShowScreenImage(machine, {top, left, bottom, right}, words);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const bool inside = row >= top && row <= bottom && column >= left && column <= right;
      if (!inside && machine.video().at(row, column) != kUntouched) std::abort();
    }
  }

  drelk::screen::ScreenLibraries libraries;
  libraries.a = words;
  libraries.b = words;
  const drelk::screen::ImageRef image{(data[2] & 1) != 0 ? 'B' : 'A',
                                      static_cast<std::int16_t>(data[0] | data[1] << 8)};
  const std::size_t first = image.word < 1 ? 0 : std::min<std::size_t>(image.word - 1, words.size());
  drelk::pc::HeadlessHost libraryHost;
  drelk::pc::HeadlessHost wordsHost;
  drelk::pc::Machine fromLibrary(libraryHost);
  drelk::pc::Machine fromWords(wordsHost);
  drelk::screen::ShowScreenImage(fromLibrary, libraries, image);
  drelk::screen::ShowScreenImage(fromWords, {1, 1, 25, 80}, std::span<const std::uint16_t>(words).subspan(first));
  if (fromLibrary.video().cells() != fromWords.video().cells()) std::abort();
  return 0;
}
