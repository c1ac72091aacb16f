// Any bytes into the key decoder, arriving in pieces at increasing times: no fault, it never holds
// more than one sequence, and once the escape delay has passed it holds nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hosts/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  drelk::pc::KeyDecoder decoder;
  drelk::pc::Micros now = 0;
  std::size_t at = 0;
  while (at < size) {
    // The first byte of each piece says how long it is and how much time passes before it: up to
    // 30 ms, or at the top value a quarter of a second (past a mouse report's time).
    const std::size_t length = 1 + data[at] % 8;
    now += (data[at] >> 3) == 31 ? 250'000 : (data[at] >> 3) * 1000;
    ++at;
    const std::size_t take = length < size - at ? length : size - at;
    decoder.feed(std::string_view(reinterpret_cast<const char*>(data) + at, take), now);
    at += take;
    while (decoder.next(now)) {
    }
    if (decoder.pending() > drelk::pc::KeyDecoder::kMaxSequence) std::abort();
  }
  now += 10 * drelk::pc::kDefaultEscapeDelay;
  while (decoder.next(now)) {
  }
  if (decoder.pending() != 0) std::abort();
  return 0;
}
