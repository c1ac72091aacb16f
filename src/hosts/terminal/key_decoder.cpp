#include "hosts/terminal/key_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "pc/cp437.h"

namespace drelk::pc {
namespace {

constexpr char kEsc = '\x1b';

// xterm's modifier parameter: 1 + (shift 1, alt 2, ctrl 4).
KeyModifiers DecodeModifier(int parameter) {
  if (parameter < 2) return {};
  const int bits = parameter - 1;
  return {.shift = (bits & 1) != 0, .ctrl = (bits & 4) != 0, .alt = (bits & 2) != 0};
}

// The PC key of a plain key's name with modifiers (where the PC has no form for a modifier, the
// key without it); every name passed here is in the key table.
Key Modified(std::string_view plain, KeyModifiers modifiers) { return *KeyWithModifiers(plain, modifiers); }

// Final letters of CSI and SS3 cursor keys: A B C D H F.
std::optional<std::string_view> CursorLetter(char final) {
  switch (final) {
    case 'A':
      return "Up";
    case 'B':
      return "Down";
    case 'C':
      return "Right";
    case 'D':
      return "Left";
    case 'H':
      return "Home";
    case 'F':
      return "End";
    default:
      return std::nullopt;
  }
}

// The numbers of "CSI n ~" (vt220, xterm, rxvt, linux, tmux).
std::optional<std::string_view> TildeNumber(int n) {
  switch (n) {
    case 1:
    case 7:
      return "Home";
    case 2:
      return "Ins";
    case 3:
      return "Del";
    case 4:
    case 8:
      return "End";
    case 5:
      return "PgUp";
    case 6:
      return "PgDn";
    default:
      return std::nullopt;
  }
}

// Function key number 1..12 of "CSI n ~".
int TildeFunctionKey(int n) {
  if (n >= 11 && n <= 15) return n - 10;
  if (n >= 17 && n <= 21) return n - 11;
  if (n == 23 || n == 24) return n - 12;
  return 0;
}

// F1..F12 with the PC's shift, ctrl and alt forms.
Key FunctionKey(int n, KeyModifiers m) { return Modified("F" + std::to_string(n), m); }

// Parameters of a CSI or SS3 sequence: up to two numbers separated by ';'. Returns false for
// anything else (private markers such as '<' and '?', more numbers), which no key sends.
bool ParseParameters(std::string_view text, int& first, int& second) {
  first = 0;
  second = 0;
  int* target = &first;
  int fields = 1;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (*target > 1000) return false;
      *target = *target * 10 + (c - '0');
    } else if (c == ';' && fields == 1) {
      target = &second;
      ++fields;
    } else {
      return false;
    }
  }
  return true;
}

// The key of a complete CSI sequence (parameters and intermediates, then the final byte).
std::optional<Key> CsiKey(std::string_view parameters, char final) {
  int first = 0;
  int second = 0;
  if (!ParseParameters(parameters, first, second)) return std::nullopt;
  if (auto cursor = CursorLetter(final)) {
    // "CSI A" or "CSI 1;5 D"; a lone first number other than 1 is not a key.
    if (first > 1 || (first == 0 && second != 0)) return std::nullopt;
    return Modified(*cursor, DecodeModifier(second));
  }
  switch (final) {
    case '~':
    case '^':    // rxvt's Ctrl forms
    case '$': {  // rxvt's Shift forms
      KeyModifiers m = DecodeModifier(second);
      if (final == '^') m.ctrl = true;
      if (final == '$') m.shift = true;
      if (int f = TildeFunctionKey(first)) return FunctionKey(f, m);
      if (auto cursor = TildeNumber(first)) return Modified(*cursor, m);
      return std::nullopt;
    }
    case 'Z':
      return parameters.empty() ? std::optional<Key>(KeyNamed("Shift+Tab")) : std::nullopt;
    case 'a':
    case 'b':
    case 'c':
    case 'd': {  // rxvt's Shift+arrows
      if (!parameters.empty()) return std::nullopt;
      return Modified(*CursorLetter(static_cast<char>(final - 'a' + 'A')), {.shift = true});
    }
    case 'P':
    case 'Q':
    case 'R':
    case 'S':  // "CSI 1;2 P": F1..F4 with modifiers
      if (first != 1 || second == 0) return std::nullopt;
      return FunctionKey(final - 'P' + 1, DecodeModifier(second));
    default:
      return std::nullopt;
  }
}

// The key of a complete SS3 sequence ("ESC O" + optional modifier digits + one final byte).
std::optional<Key> Ss3Key(std::string_view parameters, char final) {
  int first = 0;
  int second = 0;
  if (!ParseParameters(parameters, first, second)) return std::nullopt;
  // Some terminals put the modifier alone: "ESC O 5 D".
  const KeyModifiers m = DecodeModifier(second != 0 ? second : first);
  if (auto cursor = CursorLetter(final)) return Modified(*cursor, m);
  if (final >= 'P' && final <= 'S') return FunctionKey(final - 'P' + 1, m);
  if (!parameters.empty()) return std::nullopt;
  if (final >= 'a' && final <= 'd')  // rxvt's Ctrl+arrows
    return Modified(*CursorLetter(static_cast<char>(final - 'a' + 'A')), {.ctrl = true});
  if (final == 'M') return keys::Enter;  // the keypad in application mode
  // The keypad's other keys in application mode: the final byte of each, and what the key types.
  constexpr std::string_view kKeypadFinals = "jklmnoXpqrstuvwxy";
  constexpr std::string_view kKeypadTyped = "*+,-./=0123456789";
  static_assert(kKeypadFinals.size() == kKeypadTyped.size());
  if (const auto at = kKeypadFinals.find(final); at != std::string_view::npos)
    return Key::Char(static_cast<std::uint8_t>(kKeypadTyped[at]));
  return std::nullopt;
}

// The PC's Alt form of a printable character, if it has one.
std::optional<Key> AltKey(unsigned char c) {
  if (c <= ' ' || c >= 0x7F) return std::nullopt;
  const auto key = KeyWithModifiers(std::string(1, static_cast<char>(c)), {.alt = true});
  if (key && key->extended()) return key;
  return std::nullopt;
}

bool IsParameterByte(unsigned char b) { return b >= 0x20 && b <= 0x3F; }
bool IsFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

constexpr std::string_view kSgrMouse = "\x1b[<";
constexpr std::string_view kLegacyMouse = "\x1b[M";

// The button byte of a mouse report (less its offset of 32 in the older form): the low two bits
// the button (0 the left one), 4, 8 and 16 the modifiers, 32 motion, 64 and 128 the wheel and the
// further buttons.
bool IsLeftPress(int buttons) { return (buttons & (3 | 32 | 64 | 128)) == 0; }

// The click a press of these buttons makes: the left button, or a wheel notch (64 with 0 up, 1
// down); none for the other buttons, releases and motion.
std::optional<Button> ButtonOf(int buttons) {
  if (IsLeftPress(buttons)) return Button::Left;
  if ((buttons & (3 | 32 | 64 | 128)) == 64) return Button::WheelUp;
  if ((buttons & (3 | 32 | 64 | 128)) == 65) return Button::WheelDown;
  return std::nullopt;
}

struct MouseReport {
  int buttons = 0;
  int column = 0;
  int row = 0;
};

// "b;x;y" of an SGR report: exactly three numbers, the cell's 1-based.
std::optional<MouseReport> ParseSgrReport(std::string_view parameters) {
  int numbers[3] = {0, 0, 0};
  int field = 0;
  bool digits = false;
  for (const char c : parameters) {
    if (c >= '0' && c <= '9') {
      if (numbers[field] > 100'000) return std::nullopt;
      numbers[field] = numbers[field] * 10 + (c - '0');
      digits = true;
    } else if (c == ';' && digits && field < 2) {
      ++field;
      digits = false;
    } else {
      return std::nullopt;
    }
  }
  if (field != 2 || !digits || numbers[1] < 1 || numbers[2] < 1) return std::nullopt;
  return MouseReport{numbers[0], numbers[1], numbers[2]};
}

// The click of an SGR report "< b;x;y" with its final byte: a left press ('M'), nothing else.
std::optional<Click> SgrClick(std::string_view parameters, char final) {
  const auto report = ParseSgrReport(parameters);
  if (final != 'M' || !report) return std::nullopt;
  const auto button = ButtonOf(report->buttons);
  if (!button) return std::nullopt;
  return Click{report->row, report->column, *button};
}

}  // namespace

Micros EscapeDelayFromEnvironment(const char* value) {
  if (value == nullptr || *value == '\0') return kDefaultEscapeDelay;
  char* end = nullptr;
  const long ms = std::strtol(value, &end, 10);
  if (*end != '\0' || ms < 0 || ms > 10'000) return kDefaultEscapeDelay;
  return static_cast<Micros>(ms) * 1000;
}

KeyDecoder::KeyDecoder(Micros escapeDelay) : escapeDelay_(escapeDelay < 0 ? 0 : escapeDelay) {}

void KeyDecoder::define(std::string_view sequence, Key key) {
  if (sequence.size() < 2 || sequence[0] != kEsc || sequence.size() > kMaxSequence) return;
  for (auto& definition : definitions_) {
    if (definition.sequence == sequence) {
      definition.key = key;
      return;
    }
  }
  definitions_.push_back({std::string(sequence), key});
}

void KeyDecoder::feed(std::string_view bytes, Micros now) {
  if (bytes.empty()) return;
  buffer_.append(bytes);
  if (!arrivals_.empty() && now <= arrivals_.back().at) {
    arrivals_.back().end = buffer_.size();  // the same moment (a clock never runs back)
  } else {
    arrivals_.push_back({buffer_.size(), now});
  }
}

std::optional<Micros> KeyDecoder::deadline() const {
  if (buffer_.empty()) return std::nullopt;
  return arrivals_.front().at + delayOfFront();
}

Micros KeyDecoder::delayOfFront() const {
  // Every start that can still become a report gets a report's time: "ESC [" alone too, since a
  // terminal may send a report in more than one piece.
  const bool report = buffer_.starts_with(kSgrMouse) || buffer_.starts_with(kLegacyMouse) || buffer_ == "\x1b[";
  return report && !skipping_ ? std::max(escapeDelay_, kMouseReportDelay) : escapeDelay_;
}

std::size_t KeyDecoder::withinDelay() const {
  const Micros first = arrivals_.front().at;
  const Micros delay = delayOfFront();
  std::size_t end = arrivals_.front().end;
  for (const Arrival& arrival : arrivals_) {
    if (arrival.at - first >= delay) break;
    end = arrival.end;
  }
  return end;
}

void KeyDecoder::consume(std::size_t count) {
  buffer_.erase(0, count);
  while (!arrivals_.empty() && arrivals_.front().end <= count) arrivals_.erase(arrivals_.begin());
  for (Arrival& arrival : arrivals_) arrival.end -= count;
}

KeyDecoder::Scan KeyDecoder::scanEscape(std::string_view b, bool timedOut, Input& key, std::size_t& used) const {
  // The terminal's own sequences first, the longest that the bytes start with; bytes that are the
  // start of a longer one wait for the rest, so that the order of the definitions does not matter.
  const Definition* match = nullptr;
  bool prefixOfDefinition = false;
  for (const auto& definition : definitions_) {
    if (b.starts_with(definition.sequence)) {
      if (match == nullptr || definition.sequence.size() > match->sequence.size()) match = &definition;
    } else if (std::string_view(definition.sequence).starts_with(b)) {
      prefixOfDefinition = true;
    }
  }
  if (prefixOfDefinition && !timedOut) return Scan::Incomplete;
  if (match != nullptr) {
    key = match->key;
    used = match->sequence.size();
    return Scan::Key;
  }
  if (b.size() == 1) {
    if (!timedOut) return Scan::Incomplete;
    key = keys::Esc;
    used = 1;
    return Scan::Key;
  }
  if (b.starts_with(kLegacyMouse)) return scanLegacyMouse(b, timedOut, key, used);
  const auto introducer = static_cast<unsigned char>(b[1]);
  if (introducer != '[' && introducer != 'O') {
    // Esc and a printable character within the delay: the terminal's form of Alt with that key,
    // where the PC has an Alt key for it (letters and digits). Esc followed by anything else is
    // the Esc key; the next byte is decoded on its own.
    if (auto alt = AltKey(introducer)) {
      key = *alt;
      used = 2;
      return Scan::Key;
    }
    key = keys::Esc;
    used = 1;
    return Scan::Key;
  }
  // "ESC [ [ A" .. "ESC [ [ E": the linux console's F1..F5.
  if (introducer == '[' && b.size() >= 3 && b[2] == '[') {
    if (b.size() == 3) {
      used = 3;
      return timedOut ? Scan::Dropped : Scan::Incomplete;
    }
    const char f = b[3];
    used = 4;
    if (f >= 'A' && f <= 'E') {
      key = FunctionKey(f - 'A' + 1, {});
      return Scan::Key;
    }
    if (static_cast<unsigned char>(f) < 0x20 || static_cast<unsigned char>(f) >= 0x7F) used = 3;
    return Scan::Dropped;
  }
  for (std::size_t i = 2; i < b.size(); ++i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (IsFinalByte(c) && !(introducer == '[' && i == 2 && c == '[')) {
      used = i + 1;
      const std::string_view parameters = b.substr(2, i - 2);
      if (introducer == '[' && parameters.starts_with('<')) {
        const auto click = SgrClick(parameters.substr(1), static_cast<char>(c));
        if (!click) return Scan::Dropped;
        key = *click;
        return Scan::Key;
      }
      const auto found =
          introducer == '[' ? CsiKey(parameters, static_cast<char>(c)) : Ss3Key(parameters, static_cast<char>(c));
      if (!found) return Scan::Dropped;
      key = *found;
      return Scan::Key;
    }
    if (!IsParameterByte(c)) {
      // A byte that cannot belong to a sequence breaks it: drop what came before, keep the byte.
      used = i;
      return Scan::Dropped;
    }
    if (i + 1 >= kMaxSequence) {
      used = i + 1;
      return Scan::Overlong;
    }
  }
  if (!timedOut) return Scan::Incomplete;
  used = b.size();
  return b.starts_with(kSgrMouse) || b == "\x1b[" ? Scan::CutReport : Scan::Dropped;
}

KeyDecoder::Scan KeyDecoder::scanUtf8(std::string_view b, bool timedOut, Input& key, std::size_t& used) const {
  const auto lead = static_cast<unsigned char>(b[0]);
  std::size_t length = 0;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    key = kForeignKey;  // a stray continuation byte or a byte UTF-8 never uses
    used = 1;
    return Scan::Key;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= b.size()) {
      if (!timedOut) return Scan::Incomplete;
      key = kForeignKey;
      used = b.size();
      return Scan::Key;
    }
    const auto c = static_cast<unsigned char>(b[i]);
    if ((c & 0xC0) != 0x80) {
      key = kForeignKey;  // broken: the byte that broke it is decoded on its own
      used = i;
      return Scan::Key;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  used = length;
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  const bool invalid = overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF;
  const auto code = invalid ? std::nullopt : UnicodeToCp437(cp);
  // The glyphs of the control codes (☺, ♪ ...) are not typed as Ctrl keys.
  key = (code && *code >= 32) ? Key::Char(*code) : kForeignKey;
  return Scan::Key;
}

KeyDecoder::Scan KeyDecoder::scanLegacyMouse(std::string_view b, bool timedOut, Input& input, std::size_t& used) {
  constexpr std::size_t kLength = kLegacyMouse.size() + 3;
  if (b.size() < kLength) {
    if (!timedOut) return Scan::Incomplete;
    used = b.size();
    return Scan::CutReport;
  }
  used = kLength;
  const int buttons = static_cast<unsigned char>(b[3]) - 32;
  const int column = static_cast<unsigned char>(b[4]) - 32;
  const int row = static_cast<unsigned char>(b[5]) - 32;
  const auto button = buttons < 0 ? std::nullopt : ButtonOf(buttons);
  if (!button || column < 1 || row < 1) return Scan::Dropped;
  input = Click{row, column, *button};
  return Scan::Key;
}

KeyDecoder::Tail KeyDecoder::dropReportTail(Micros now) {
  if (lateRest_ == LateRest::None || arrivals_.front().at > lateRestUntil_) {
    lateRest_ = LateRest::None;
    return Tail::NoTail;
  }
  if (lateRest_ == LateRest::Legacy) {
    // The older form's missing bytes are 32 and up; anything else is a key.
    if (static_cast<unsigned char>(buffer_[0]) < 0x20 || buffer_[0] == 0x7F) {
      lateRest_ = LateRest::None;
      return Tail::NoTail;
    }
    consume(1);
    if (--lateBytes_ == 0) lateRest_ = LateRest::None;
    return Tail::Dropped;
  }
  // Numbers and ';' (after the '<' where the report was cut before it), then 'M' or 'm': the rest
  // of the report. Digits typed as keys do not end so.
  std::size_t i = buffer_[0] == '<' ? 1 : 0;
  while (i < buffer_.size() && i < kMaxSequence && ((buffer_[i] >= '0' && buffer_[i] <= '9') || buffer_[i] == ';')) ++i;
  if (i < buffer_.size() && (buffer_[i] == 'M' || buffer_[i] == 'm')) {
    consume(i + 1);
    lateRest_ = LateRest::None;
    return Tail::Dropped;
  }
  if (i == buffer_.size() && i < kMaxSequence && now - arrivals_.front().at < escapeDelay_) return Tail::Waiting;
  lateRest_ = LateRest::None;
  return Tail::NoTail;
}

std::optional<Input> KeyDecoder::next(Micros now) {
  while (!buffer_.empty()) {
    // The rest of an overlong sequence, as far as it came within its delay: its parameter bytes
    // and its final byte go too.
    if (skipping_ && arrivals_.front().at >= skipUntil_) skipping_ = false;
    if (skipping_) {
      const auto c = static_cast<unsigned char>(buffer_[0]);
      if (IsParameterByte(c) || IsFinalByte(c)) {
        consume(1);
        skipping_ = !IsFinalByte(c);
        continue;
      }
      skipping_ = false;
    }
    if (lateRest_ != LateRest::None) {
      const Tail tail = dropReportTail(now);
      if (tail == Tail::Waiting) return std::nullopt;
      if (tail == Tail::Dropped) continue;
    }
    // Only the bytes that came within the delay of the first can belong to its key; bytes that
    // came later also say that the delay is over.
    const std::string_view b = std::string_view(buffer_).substr(0, withinDelay());
    const bool timedOut = now - arrivals_.front().at >= delayOfFront() || b.size() < buffer_.size();
    const auto b0 = static_cast<unsigned char>(b[0]);
    Input key;
    std::size_t used = 1;
    Scan scan = Scan::Key;
    if (b0 == 0x1B) {
      scan = scanEscape(b, timedOut, key, used);
    } else if (b0 >= 0x80) {
      scan = scanUtf8(b, timedOut, key, used);
    } else if (b0 == 0x7F) {
      key = keys::Backspace;
    } else if (b0 == 0) {
      key = KeyNamed("Ctrl+@");
    } else {
      key = Key::Char(b0);
    }
    if (scan == Scan::Incomplete) return std::nullopt;
    if (scan == Scan::Overlong) {
      skipUntil_ = arrivals_.front().at + delayOfFront();
      skipping_ = true;
    }
    if (scan == Scan::CutReport) {
      lateRest_ = b.starts_with(kLegacyMouse) ? LateRest::Legacy : LateRest::Sgr;
      lateRestUntil_ = arrivals_.front().at + kReportTailTime;
      lateBytes_ = kLegacyMouse.size() + 3 - used;
    }
    if (used == 0) used = 1;
    consume(used);
    if (scan == Scan::Key) return key;
  }
  return std::nullopt;
}

}  // namespace drelk::pc
