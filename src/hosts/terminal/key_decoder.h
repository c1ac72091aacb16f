#pragma once
// Turns the bytes a terminal sends into PC keys and mouse clicks. Pure: bytes and the time they
// arrived go in, keys and clicks come out; the escape delay is a parameter, so nothing here reads
// a clock or sleeps.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/clock.h"
#include "pc/input.h"
#include "pc/key.h"

namespace drelk::pc {

inline constexpr Micros kDefaultEscapeDelay = 25'000;
// How long the rest of a mouse report is waited for (at least the escape delay): nothing a person
// types starts with its "ESC [ <", and a report cut short must not type its rest as keys.
inline constexpr Micros kMouseReportDelay = 100'000;
// How long after a report cut short its late rest (the numbers and the final "M" or "m", or the
// older form's bytes) is still taken for that rest and dropped, unless it is a key.
inline constexpr Micros kReportTailTime = 500'000;

class KeyDecoder {
 public:
  explicit KeyDecoder(Micros escapeDelay = kDefaultEscapeDelay);

  // Adds a sequence for a key, beside the built-in xterm, rxvt, tmux and linux console forms
  // (a terminal's own terminfo strings go here). A sequence that does not start with Esc, or is
  // longer than the decoder keeps, is ignored. A later definition of the same bytes wins.
  void define(std::string_view sequence, Key key);

  // Bytes that arrived at time now.
  void feed(std::string_view bytes, Micros now);
  // The next key or click that is complete at time now. An Esc, an unfinished escape sequence or
  // an unfinished UTF-8 character waits for the escape delay after its first byte: then a lone Esc
  // is the Esc key and anything else unfinished is dropped (an escape sequence) or refused (UTF-8).
  // Esc and a letter or digit within the delay are Alt with that key; only bytes that came within
  // the delay of a key's first byte are read as part of it, whenever next() is called.
  // Mouse reports (xterm's SGR form "ESC [ < b ; x ; y M", and the older "ESC [ M b x y") give a
  // click on the terminal's cell (1-based) for a left-button press; releases, other buttons, the
  // wheel, motion and broken reports are dropped whole.
  std::optional<Input> next(Micros now);
  // When next() could give a key without more input: the end of the escape delay of what is
  // pending; nullopt when nothing is pending.
  std::optional<Micros> deadline() const;

  // Bytes held back, waiting for the rest of a sequence.
  std::size_t pending() const { return buffer_.size(); }

  // Longest escape sequence kept; a longer one is dropped as broken.
  static constexpr std::size_t kMaxSequence = 32;

 private:
  enum class Scan { Key, Dropped, Overlong, Incomplete, CutReport };
  // What the bytes at the front are after a report was cut short.
  enum class Tail { Dropped, Waiting, NoTail };
  Tail dropReportTail(Micros now);
  Scan scanEscape(std::string_view bytes, bool timedOut, Input& key, std::size_t& used) const;
  Scan scanUtf8(std::string_view bytes, bool timedOut, Input& key, std::size_t& used) const;
  // The older report: "ESC [ M" and three bytes, the buttons and the column and row, each plus 32.
  static Scan scanLegacyMouse(std::string_view bytes, bool timedOut, Input& click, std::size_t& used);
  // How long the bytes at the front may take to complete: the escape delay, longer for a report.
  Micros delayOfFront() const;
  // How many bytes from the front came within that delay of the first.
  std::size_t withinDelay() const;
  void consume(std::size_t count);

  struct Definition {
    std::string sequence;
    Key key;
  };
  // The bytes of buffer_ up to end came at time at (and after the arrival before).
  struct Arrival {
    std::size_t end;
    Micros at;
  };
  Micros escapeDelay_;
  std::string buffer_;
  std::vector<Arrival> arrivals_;
  bool skipping_ = false;  // dropping the rest of an overlong escape sequence
  Micros skipUntil_ = 0;   // bytes that arrive from then on are no longer its rest
  // After a report cut short: the form of the rest that may still come, until when, and for the
  // older form how many of its bytes are missing.
  enum class LateRest { None, Sgr, Legacy };
  LateRest lateRest_ = LateRest::None;
  Micros lateRestUntil_ = 0;
  std::size_t lateBytes_ = 0;
  std::vector<Definition> definitions_;
};

// The escape delay: ESCDELAY (milliseconds) from the environment when it is a sane number,
// otherwise the default.
Micros EscapeDelayFromEnvironment(const char* value);

}  // namespace drelk::pc
