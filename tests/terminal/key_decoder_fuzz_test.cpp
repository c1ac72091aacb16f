// Random input for the key decoder, a bounded number of rounds from fixed seeds: it never holds
// more than one sequence, never jams, and a complete escape sequence never types characters.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "hosts/terminal/key_decoder.h"

namespace drelk::pc {
namespace {

constexpr Micros kDelay = 25'000;

TEST(KeyDecoderFuzz, RandomBytesNeverJamTheDecoder) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> chunk(1, 12);
  std::uniform_int_distribution<int> gap(0, 40'000);
  // Bytes that make up sequences (mouse reports too) come often, so that deep states are reached.
  const std::string favourites = "\x1b[O;1~5Dc\xce\xe2\x82<M";
  for (int run = 0; run < 2000; ++run) {
    KeyDecoder decoder(kDelay);
    Micros now = 0;
    for (int step = 0; step < 20; ++step) {
      std::string bytes;
      for (int i = chunk(random); i > 0; --i) {
        const int b = byte(random);
        bytes += b < 96 ? favourites[static_cast<std::size_t>(b) % favourites.size()] : static_cast<char>(b);
      }
      decoder.feed(bytes, now);
      while (decoder.next(now)) {
      }
      ASSERT_LE(decoder.pending(), KeyDecoder::kMaxSequence) << "run " << run;
      if (auto deadline = decoder.deadline()) {
        ASSERT_LE(*deadline, now + kMouseReportDelay);
      }
      now += gap(random);
    }
    // Once the delay (a mouse report's, the longest) has passed, nothing is held back and the
    // next key decodes cleanly.
    now += kMouseReportDelay;
    while (decoder.next(now)) {
    }
    ASSERT_EQ(decoder.pending(), 0u) << "run " << run;
    decoder.feed("\x1b[1;5C", now);
    ASSERT_EQ(decoder.next(now), keys::CtrlRight) << "run " << run;
  }
}

TEST(KeyDecoderFuzz, CompleteEscapeSequencesNeverTypeCharacters) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> parameter(0x30, 0x3F);
  std::uniform_int_distribution<int> final(0x40, 0x7E);
  std::uniform_int_distribution<int> length(0, 40);
  std::bernoulli_distribution ss3(0.3);
  for (int run = 0; run < 20000; ++run) {
    std::string sequence = ss3(random) ? "\x1bO" : "\x1b[";
    for (int i = length(random); i > 0; --i) sequence += static_cast<char>(parameter(random));
    char f = static_cast<char>(final(random));
    if (sequence.size() == 2 && f == '[') f = '~';  // "ESC [ [" opens the linux console's F keys
    sequence += f;
    KeyDecoder decoder(kDelay);
    decoder.feed(sequence, 0);
    // "ESC [ M" may be the start of a mouse report of the older form, which waits longer.
    while (auto key = decoder.next(kMouseReportDelay)) {
      // The keypad's application mode types digits and signs on purpose ("ESC O p" is 0).
      const bool keypad = sequence.size() == 3 && sequence[1] == 'O';
      const Key* typed = std::get_if<Key>(&*key);  // "ESC [ < 0;1;1 M" is a click
      if (!keypad && typed != nullptr) {
        ASSERT_TRUE(typed->extended()) << KeyName(*typed) << " from " << sequence.substr(1);
      }
    }
    ASSERT_EQ(decoder.pending(), 0u) << sequence.substr(1);
  }
}

}  // namespace
}  // namespace drelk::pc
