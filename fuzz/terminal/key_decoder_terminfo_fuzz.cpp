// The key decoder with a terminal's own sequences (as terminfo gives them) and any escape delay,
// then any bytes arriving in pieces: no fault; a defined sequence that arrives whole is its key;
// what waits has a deadline after the present, and at that deadline the decoder moves on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "hosts/terminal/key_decoder.h"
#include "pc/key.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Reads input from the front: one byte, or 0 at the end.
std::uint8_t Take(const std::uint8_t*& data, std::size_t& size) {
  if (size == 0) return 0;
  --size;
  return *data++;
}

// Takes every key that is complete at time now.
void Drain(drelk::pc::KeyDecoder& decoder, drelk::pc::Micros now) {
  while (decoder.next(now)) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using drelk::pc::Micros;
  // The header: the escape delay in milliseconds and up to seven definitions. A definition is a
  // length (its top bit keeps the first byte as given, otherwise it is Esc), the bytes and a row
  // of the key table.
  const Micros delay = Take(data, size) * Micros{1000};
  drelk::pc::KeyDecoder decoder(delay);
  std::map<std::string, drelk::pc::Key> defined;  // the sequences the decoder keeps
  const int definitions = Take(data, size) % 8;
  for (int i = 0; i < definitions; ++i) {
    const std::uint8_t lengthByte = Take(data, size);
    std::string sequence;
    for (std::size_t n = 1 + (lengthByte & 0x3F) % 40; n > 0 && size > 0; --n) {
      sequence += static_cast<char>(Take(data, size));
    }
    if (sequence.empty()) break;
    if ((lengthByte & 0x80) == 0) sequence[0] = '\x1b';
    const drelk::pc::Key key = drelk::pc::kKeyTable[Take(data, size) % drelk::pc::kKeyTable.size()].key;
    decoder.define(sequence, key);
    if (sequence.size() >= 2 && sequence[0] == '\x1b' && sequence.size() <= drelk::pc::KeyDecoder::kMaxSequence) {
      defined[sequence] = key;
    }
  }

  // Each defined sequence on its own, in one piece: its key, at once, or at its deadline where it
  // is the start of a longer one (the escape delay, or longer where it starts a mouse report).
  Micros now = 0;
  for (const auto& [sequence, key] : defined) {
    decoder.feed(sequence, now);
    auto got = decoder.next(now);
    if (!got) {
      const auto deadline = decoder.deadline();
      Check(deadline && *deadline >= now + delay && *deadline > now);
      now = *deadline;
      got = decoder.next(now);
    }
    Check(got && *got == key && decoder.pending() == 0);
    now += 1;
  }

  // Then the rest of the input in pieces, as in the plain decoder's target.
  while (size > 0) {
    const std::uint8_t head = Take(data, size);
    now += (head >> 3) * Micros{1000};
    const std::size_t take = std::min<std::size_t>(1 + head % 8, size);
    decoder.feed(std::string_view(reinterpret_cast<const char*>(data), take), now);
    data += take;
    size -= take;
    Drain(decoder, now);
    Check(decoder.pending() <= drelk::pc::KeyDecoder::kMaxSequence);
    // What still waits is waiting for something that has not come yet.
    Check(decoder.deadline().has_value() == (decoder.pending() > 0));
    if (const auto deadline = decoder.deadline()) Check(*deadline > now);
  }
  // With no more input, each deadline resolves some of what waits.
  while (const auto deadline = decoder.deadline()) {
    const std::size_t before = decoder.pending();
    Drain(decoder, *deadline);
    Check(decoder.pending() < before);
  }
  return 0;
}
