#include "hosts/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/decoder_cases.h"

namespace drelk::pc {
namespace {

using decoder_cases::Describe;

constexpr Micros kDelay = 25'000;

// Feeds bytes at time 0 and collects every key and click available by time `at`.
std::vector<Input> Decode(std::string_view bytes, Micros at) {
  KeyDecoder decoder(kDelay);
  decoder.feed(bytes, 0);
  std::vector<Input> inputs;
  while (auto input = decoder.next(at)) inputs.push_back(*input);
  return inputs;
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<Input> keys;  // after the escape delay has passed
};

// A case prints as its name, in test listings and failures alike.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Key kCtrlUp = KeyNamed("Ctrl+Up");
const Key kAltX = Key::Extended(45);
const Key kAltR = Key::Extended(19);

class SequenceTable : public ::testing::TestWithParam<Case> {};

TEST_P(SequenceTable, GivesThePcKeys) {
  const Case& c = GetParam();
  const auto keys = Decode(c.bytes, kDelay);
  EXPECT_EQ(Describe(keys), Describe(c.keys)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SequenceTable,
    ::testing::Values(
        // Plain characters and control codes.
        Case{"letters", "aZ7 ", {Key::Char('a'), Key::Char('Z'), Key::Char('7'), Key::Char(' ')}},
        Case{"enter is CR", "\r", {keys::Enter}},
        Case{"backspace as DEL and ^H", "\x7f\x08", {keys::Backspace, keys::Backspace}}, Case{"tab", "\t", {keys::Tab}},
        Case{"ctrl letters", "\x04\x14\x01", {keys::CtrlD, keys::CtrlT, Key::Char(1)}},
        // Cursor keys in normal and application mode, with xterm's Ctrl modifier.
        Case{"arrows CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {keys::Up, keys::Down, keys::Right, keys::Left}},
        Case{"arrows SS3", "\x1bOA\x1bOB\x1bOC\x1bOD", {keys::Up, keys::Down, keys::Right, keys::Left}},
        Case{"ctrl arrows xterm/tmux", "\x1b[1;5D\x1b[1;5C", {keys::CtrlLeft, keys::CtrlRight}},
        Case{"ctrl arrows rxvt", "\x1bOd\x1bOc\x1bOa", {keys::CtrlLeft, keys::CtrlRight, kCtrlUp}},
        Case{"ctrl arrows SS3 modifier", "\x1bO5D", {keys::CtrlLeft}},
        Case{"shift arrows are plain arrows", "\x1b[1;2D\x1b[d", {keys::Left, keys::Left}},
        // The keypad in application mode: Enter, the operators, "=" and the digits.
        Case{"keypad application mode",
             "\x1bOM\x1bOj\x1bOk\x1bOl\x1bOm\x1bOn\x1bOo\x1bOX\x1bOp\x1bOt\x1bOy",
             {keys::Enter, Key::Char('*'), Key::Char('+'), Key::Char(','), Key::Char('-'), Key::Char('.'),
              Key::Char('/'), Key::Char('='), Key::Char('0'), Key::Char('4'), Key::Char('9')}},
        Case{"no keypad key beyond the table", "\x1bOz\x1bO5j", {}},
        // Home and End in all their forms.
        Case{"home", "\x1b[1~\x1b[H\x1bOH\x1b[7~", {keys::Home, keys::Home, keys::Home, keys::Home}},
        Case{"end", "\x1b[4~\x1b[F\x1bOF\x1b[8~", {keys::End, keys::End, keys::End, keys::End}},
        Case{"ins del pgup pgdn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {keys::Ins, keys::Del, keys::PgUp, keys::PgDn}},
        Case{"ctrl pgup rxvt and xterm", "\x1b[5^\x1b[6;5~", {keys::CtrlPgUp, keys::CtrlPgDn}},
        // Function keys: SS3, vt220 numbers, linux console.
        Case{"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {KeyNamed("F1"), KeyNamed("F2"), KeyNamed("F3"), KeyNamed("F4")}},
        Case{"F5-F10 tilde", "\x1b[15~\x1b[17~\x1b[21~", {KeyNamed("F5"), KeyNamed("F6"), KeyNamed("F10")}},
        Case{"F1 F5 linux", "\x1b[[A\x1b[[E", {KeyNamed("F1"), KeyNamed("F5")}},
        Case{"F1 rxvt tilde", "\x1b[11~", {KeyNamed("F1")}},
        Case{"shift F1 is the PC's 84", "\x1b[1;2P", {Key::Extended(84)}},
        // Esc alone and Esc before other keys.
        Case{"esc alone", "\x1b", {keys::Esc}}, Case{"esc esc", "\x1b\x1b", {keys::Esc, keys::Esc}},
        Case{"esc then arrow", "\x1b\x1b[A", {keys::Esc, keys::Up}},
        // Esc and a letter or digit together are Alt with that key, the PC's extended key.
        Case{"alt letters either case", "\x1bx\x1bR\x1bq", {kAltX, kAltR, Key::Extended(16)}},
        Case{"alt digits",
             "\x1b"
             "1"
             "\x1b"
             "0",
             {Key::Extended(120), Key::Extended(129)}},
        Case{"esc esc letter", "\x1b\x1bx", {keys::Esc, kAltX}},
        Case{"alt letter then a sequence", "\x1bm\x1b[D", {Key::Extended(50), keys::Left}},
        Case{"esc then punctuation or blank",
             "\x1b-\x1b \x1b~",
             {keys::Esc, Key::Char('-'), keys::Esc, Key::Char(' '), keys::Esc, Key::Char('~')}},
        Case{"esc then a control code or DEL", "\x1b\r\x1b\x7f", {keys::Esc, keys::Enter, keys::Esc, keys::Backspace}},
        Case{"esc then a character beyond ASCII", "\x1b\xc2\xb5", {keys::Esc, Key::Char(230)}},
        // Unknown and broken sequences leave no typed characters behind.
        Case{"unknown CSI final", "\x1b[1;5Xa", {Key::Char('a')}},
        Case{"unknown tilde number", "\x1b[99~b", {Key::Char('b')}},
        Case{"private sequences", "\x1b[?1;2c\x1b[>0;95;0cq", {Key::Char('q')}},
        Case{"focus events", "\x1b[I\x1b[O", {}}, Case{"CSI broken by a control byte", "\x1b[1;\r", {keys::Enter}},
        Case{"CSI broken by another escape", "\x1b[1\x1b[B", {keys::Down}},
        Case{"unfinished CSI timed out", "\x1b[12", {}}, Case{"unfinished SS3 timed out", "\x1bO", {}},
        Case{"overlong CSI is dropped", "\x1b[" + std::string(40, '1') + "~z", {Key::Char('z')}},
        // UTF-8 into code page 437.
        Case{"micro sign and greek mu", "\xc2\xb5\xce\xbc", {Key::Char(230), Key::Char(230)}},
        Case{"omega and ohm sign", "\xce\xa9\xe2\x84\xa6", {Key::Char(234), Key::Char(234)}},
        Case{"umlaut and box line", "\xc3\xa4\xe2\x95\x90", {Key::Char(132), Key::Char(205)}},
        Case{"outside the code page", "\xe2\x82\xac", {kForeignKey}},  // euro sign
        Case{"emoji outside the code page", "\xf0\x9f\x98\x80", {kForeignKey}},
        Case{"glyph of a control code is no ctrl key", "\xe2\x98\xba", {kForeignKey}},  // ☺ is code 1
        Case{"stray continuation byte",
             "\x80"
             "a",
             {kForeignKey, Key::Char('a')}},
        Case{"broken UTF-8 keeps the next byte",
             "\xce"
             "a",
             {kForeignKey, Key::Char('a')}},
        Case{"overlong UTF-8", "\xe0\x80\xaf", {kForeignKey}},
        Case{"unfinished UTF-8 timed out", "\xe2\x82", {kForeignKey}}),
    decoder_cases::CaseName());

// Bytes that come at different times: a key is made only of bytes that came within the escape
// delay of its first byte, however late the decoder is asked.
struct Arrivals {
  const char* name;
  std::vector<std::pair<std::string, Micros>> feeds;
  Micros readAt;  // next() is called only now, after every feed
  std::vector<Input> keys;
};

void PrintTo(const Arrivals& c, std::ostream* os) { *os << c.name; }

class ArrivalTable : public ::testing::TestWithParam<Arrivals> {};

TEST_P(ArrivalTable, KeysAreMadeOfBytesWithinTheDelay) {
  const Arrivals& c = GetParam();
  KeyDecoder decoder(kDelay);
  for (const auto& [bytes, at] : c.feeds) decoder.feed(bytes, at);
  std::vector<Input> keys;
  while (auto key = decoder.next(c.readAt)) keys.push_back(*key);
  EXPECT_EQ(Describe(keys), Describe(c.keys)) << c.name;
  EXPECT_EQ(decoder.pending(), 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Timing, ArrivalTable,
    ::testing::Values(
        Arrivals{"alt: the letter within the delay", {{"\x1b", 0}, {"x", 24'999}}, 60'000, {kAltX}},
        Arrivals{
            "esc, and a letter after the delay", {{"\x1b", 0}, {"x", 25'000}}, 60'000, {keys::Esc, Key::Char('x')}},
        Arrivals{
            "a sequence finished after the delay is none", {{"\x1b[", 0}, {"A", 30'000}}, 60'000, {Key::Char('A')}},
        Arrivals{"a sequence split within the delay", {{"\x1b[1;", 0}, {"5C", 20'000}}, 60'000, {keys::CtrlRight}},
        Arrivals{"the delay counts from the key's own first byte",
                 {{"a", 0}, {"\x1b", 20'000}, {"x", 40'000}},
                 60'000,
                 {Key::Char('a'), kAltX}},
        Arrivals{"two escs apart and a letter with the second",
                 {{"\x1b", 0}, {"\x1b", 30'000}, {"x", 31'000}},
                 60'000,
                 {keys::Esc, kAltX}},
        Arrivals{"utf-8 finished after the delay is refused",
                 {{"\xce", 0}, {"\xbc", 30'000}},
                 60'000,
                 {kForeignKey, kForeignKey}}),
    decoder_cases::CaseName());

// Mouse reports: a left-button press is a click on the terminal's cell; everything else a mouse
// sends is dropped whole and never types a key, and a report split across reads is read whole.
const Key kX = Key::Char('x');

INSTANTIATE_TEST_SUITE_P(
    MouseReports, ArrivalTable,
    ::testing::Values(
        // The SGR form: "ESC [ < buttons ; column ; row" and M for a press, m for a release.
        Arrivals{"left press", {{"\x1b[<0;12;5M", 0}}, kMouseReportDelay, {Click{5, 12}}},
        Arrivals{"press with ctrl held", {{"\x1b[<16;3;4M", 0}}, kMouseReportDelay, {Click{4, 3}}},
        Arrivals{"press then release", {{"\x1b[<0;1;1M\x1b[<0;1;1m", 0}}, kMouseReportDelay, {Click{1, 1}}},
        Arrivals{"release alone", {{"\x1b[<0;12;5mx", 0}}, kMouseReportDelay, {kX}},
        Arrivals{"middle and right buttons", {{"\x1b[<1;2;3M\x1b[<2;2;3Mx", 0}}, kMouseReportDelay, {kX}},
        Arrivals{"wheel up and down",
                 {{"\x1b[<64;2;3M\x1b[<65;2;3Mx", 0}},
                 kMouseReportDelay,
                 {Click{3, 2, Button::WheelUp}, Click{3, 2, Button::WheelDown}, kX}},
        Arrivals{"wheel with ctrl held, and sideways",
                 {{"\x1b[<80;2;3M\x1b[<66;2;3M\x1b[<67;2;3Mx", 0}},
                 kMouseReportDelay,
                 {Click{3, 2, Button::WheelUp}, kX}},
        Arrivals{"motion with and without a button", {{"\x1b[<32;2;3M\x1b[<35;9;9Mx", 0}}, kMouseReportDelay, {kX}},
        Arrivals{"further buttons", {{"\x1b[<128;2;3M\x1b[<129;2;3Mx", 0}}, kMouseReportDelay, {kX}},
        Arrivals{"cells beyond the old form's reach", {{"\x1b[<0;300;120M", 0}}, kMouseReportDelay, {Click{120, 300}}},
        Arrivals{
            "report between keys", {{"a\x1b[<0;10;3Mx", 0}}, kMouseReportDelay, {Key::Char('a'), Click{3, 10}, kX}},
        // Broken reports go whole; the key after them survives.
        Arrivals{"two numbers", {{"\x1b[<0;12Mx", 0}}, kMouseReportDelay, {kX}},
        Arrivals{"four numbers", {{"\x1b[<0;1;2;3Mx", 0}}, kMouseReportDelay, {kX}},
        Arrivals{"empty number", {{"\x1b[<0;;5Mx", 0}}, kMouseReportDelay, {kX}},
        Arrivals{"column 0", {{"\x1b[<0;0;5Mx", 0}}, kMouseReportDelay, {kX}},
        Arrivals{"a colon inside", {{"\x1b[<0;1:2;3Mx", 0}}, kMouseReportDelay, {kX}},
        Arrivals{"another final byte", {{"\x1b[<0;1;2Hx", 0}}, kMouseReportDelay, {kX}},
        Arrivals{"broken by a control byte", {{"\x1b[<0;1\r", 0}}, kMouseReportDelay, {keys::Enter}},
        Arrivals{"broken by another report", {{"\x1b[<0;1\x1b[<0;7;8M", 0}}, kMouseReportDelay, {Click{8, 7}}},
        Arrivals{"overlong", {{"\x1b[<" + std::string(40, '1') + "Mx", 0}}, kMouseReportDelay, {kX}},
        Arrivals{"unfinished, timed out", {{"\x1b[<0;12;", 0}}, kMouseReportDelay, {}},
        // Split across reads: a report is read whole even after the escape delay, within its own.
        Arrivals{
            "split within the escape delay", {{"\x1b[<0;1", 0}, {"2;5M", 10'000}}, kMouseReportDelay, {Click{5, 12}}},
        Arrivals{"split beyond the escape delay", {{"\x1b[<0;1", 0}, {"2;5M", 60'000}}, 200'000, {Click{5, 12}}},
        Arrivals{"split after its M", {{"\x1b[<0;12;5", 0}, {"M", 30'000}}, kMouseReportDelay, {Click{5, 12}}},
        Arrivals{"cut short: the key after it is a key",
                 {{"\x1b[<0;12", 0}, {"x", kMouseReportDelay}},
                 2 * kMouseReportDelay,
                 {kX}},
        // The older form: "ESC [ M" and three bytes, each the value plus 32.
        Arrivals{"old form left press", {{"\x1b[M !!", 0}}, kMouseReportDelay, {Click{1, 1}}},
        Arrivals{"old form wheel down", {{"\x1b[Ma!!", 0}}, kMouseReportDelay, {Click{1, 1, Button::WheelDown}}},
        Arrivals{"old form release and wheel up",
                 {{"\x1b[M#!!\x1b[M`!!x", 0}},
                 kMouseReportDelay,
                 {Click{1, 1, Button::WheelUp}, kX}},
        Arrivals{"old form far cell", {{"\x1b[M \xff\x60", 0}}, kMouseReportDelay, {Click{64, 223}}},
        Arrivals{"old form split", {{"\x1b[M ", 0}, {"+&", 5'000}}, kMouseReportDelay, {Click{6, 11}}},
        Arrivals{"old form unfinished, timed out", {{"\x1b[M!", 0}}, kMouseReportDelay, {}},
        // A report whose pieces come apart: its start waits a report's time, whichever piece it
        // ends with, and the rest of one cut short is dropped when it comes, unless it is a key.
        Arrivals{"split after its csi", {{"\x1b[", 0}, {"<0;45;14M", 60'000}}, 200'000, {Click{14, 45}}},
        Arrivals{"old form split after its M", {{"\x1b[M", 0}, {" 1%", 40'000}}, 200'000, {Click{5, 17}}},
        Arrivals{"cut short, its rest late", {{"\x1b[<0;45;1", 0}, {"4M", 150'000}}, 700'000, {}},
        Arrivals{
            "cut short, its rest late in pieces", {{"\x1b[<0;45;1", 0}, {"4", 150'000}, {"M", 160'000}}, 700'000, {}},
        Arrivals{"cut after its csi, the rest late", {{"\x1b[", 0}, {"<0;45;14M", 150'000}}, 700'000, {}},
        Arrivals{"old form cut short, its rest late", {{"\x1b[M ", 0}, {"1%", 150'000}}, 700'000, {}},
        Arrivals{"cut short, then digits and a letter typed",
                 {{"\x1b[<0;45;1", 0}, {"47k", 150'000}},
                 700'000,
                 {Key::Char('4'), Key::Char('7'), Key::Char('k')}},
        Arrivals{"cut short, then a key's sequence", {{"\x1b[<0;45;1", 0}, {"\x1b[A", 150'000}}, 700'000, {keys::Up}},
        Arrivals{"cut short, the rest after half a second is typed",
                 {{"\x1b[<0;45;1", 0}, {"4M", 600'000}},
                 700'000,
                 {Key::Char('4'), Key::Char('M')}},
        Arrivals{"old form cut short, then a control byte", {{"\x1b[M ", 0}, {"\r", 150'000}}, 700'000, {keys::Enter}},
        // An overlong sequence is skipped only as far as it came within its time: what is typed
        // later is typed.
        Arrivals{"overlong and unfinished, then keys",
                 {{"\x1b[<0;" + std::string(40, '1'), 0}, {"47k", 2'000'000}},
                 2'100'000,
                 {Key::Char('4'), Key::Char('7'), Key::Char('k')}},
        Arrivals{"overlong csi and unfinished, then keys",
                 {{"\x1b[" + std::string(40, '1'), 0}, {"47k", 30'000}},
                 100'000,
                 {Key::Char('4'), Key::Char('7'), Key::Char('k')}},
        Arrivals{"overlong, its rest within its time",
                 {{"\x1b[<0;" + std::string(40, '1'), 0}, {"11Mx", 50'000}},
                 100'000,
                 {kX}}),
    decoder_cases::CaseName());

TEST(KeyDecoderTiming, LoneEscWaitsForTheEscapeDelay) {
  KeyDecoder decoder(kDelay);
  decoder.feed("\x1b", 1'000);
  EXPECT_EQ(decoder.next(1'000), std::nullopt);
  EXPECT_EQ(decoder.deadline(), 26'000);
  EXPECT_EQ(decoder.next(25'999), std::nullopt);
  EXPECT_EQ(decoder.next(26'000), keys::Esc);
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

TEST(KeyDecoderTiming, SequenceSplitAcrossReadsWithinTheDelay) {
  KeyDecoder decoder(kDelay);
  decoder.feed("\x1b[1;", 0);
  EXPECT_EQ(decoder.next(10'000), std::nullopt);
  decoder.feed("5C", 10'000);
  EXPECT_EQ(decoder.next(10'000), keys::CtrlRight);
  EXPECT_EQ(decoder.pending(), 0u);
}

TEST(KeyDecoderTiming, PartialUtf8WaitsThenCompletes) {
  KeyDecoder decoder(kDelay);
  decoder.feed("\xce", 0);
  EXPECT_EQ(decoder.next(5'000), std::nullopt);
  decoder.feed("\xbc", 5'000);
  EXPECT_EQ(decoder.next(5'000), Key::Char(230));
}

TEST(KeyDecoderTiming, EscLeftAfterAKeyGetsItsOwnDelay) {
  // 'a' and Esc arrive together at 0 but are read at 50 ms: the Esc still waits its delay,
  // counted from the read, not from the 'a'.
  KeyDecoder decoder(kDelay);
  decoder.feed("a", 0);
  decoder.feed("\x1b", 50'000);
  EXPECT_EQ(decoder.next(50'000), Key::Char('a'));
  EXPECT_EQ(decoder.next(50'000), std::nullopt);
  decoder.feed("[D", 60'000);
  EXPECT_EQ(decoder.next(60'000), keys::Left);
}

// A host asks at every deadline the decoder gives: the start of a report that waits for its rest
// must not be given up at the escape delay.
TEST(KeyDecoderTiming, TheStartOfAReportWaitsAReportsTimeWhenAskedMeanwhile) {
  const struct {
    const char* start;
    const char* rest;
    Micros restAt;
    Click click;
  } cases[] = {
      {"\x1b[", "<0;45;14M", 60'000, Click{14, 45}},
      {"\x1b[M", " 1%", 40'000, Click{5, 17}},
      {"\x1b[<0;45", ";14M", 90'000, Click{14, 45}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    KeyDecoder decoder(kDelay);
    decoder.feed(c.start, 0);
    for (auto at = decoder.deadline(); at && *at < c.restAt; at = decoder.deadline()) {
      EXPECT_EQ(decoder.next(*at), std::nullopt);
      if (decoder.pending() == 0) break;
    }
    decoder.feed(c.rest, c.restAt);
    const auto input = decoder.next(c.restAt);
    ASSERT_TRUE(input.has_value());
    EXPECT_EQ(Describe({*input}), Describe({c.click}));
    EXPECT_EQ(decoder.next(c.restAt + kReportTailTime), std::nullopt);
  }
}

TEST(KeyDecoderTiming, DecoderKeepsWorkingAfterGarbage) {
  KeyDecoder decoder(kDelay);
  decoder.feed("\x1b[\x1b[[\x1bO\x01\xff\x1b[<", 0);
  while (decoder.next(kMouseReportDelay)) {  // the last, the start of a mouse report, waits longest
  }
  EXPECT_EQ(decoder.pending(), 0u);
  decoder.feed("\x1b[A", 100'000);
  EXPECT_EQ(decoder.next(100'000), keys::Up);
}

TEST(KeyDecoderDefinitions, TerminalSequencesWinAndPrefixesWait) {
  KeyDecoder decoder(kDelay);
  decoder.define("\x1b[3$", keys::CtrlEnd);  // a terminal's own meaning for a built-in form
  decoder.define(
      "\x1b"
      "5",
      KeyNamed("F9"));                  // not a CSI or SS3 form at all
  decoder.define("x", KeyNamed("F1"));  // ignored: does not start with Esc
  decoder.feed(
      "\x1b[3$\x1b"
      "5x",
      0);
  EXPECT_EQ(decoder.next(0), keys::CtrlEnd);
  EXPECT_EQ(decoder.next(0), KeyNamed("F9"));
  EXPECT_EQ(decoder.next(0), Key::Char('x'));
  // A lone Esc that is the prefix of a definition waits like any other.
  decoder.feed("\x1b", 1'000);
  EXPECT_EQ(decoder.next(1'000), std::nullopt);
  EXPECT_EQ(decoder.next(26'000), keys::Esc);
}

TEST(KeyDecoderDefinitions, TheLongestDefinitionWinsWhateverTheOrder) {
  // One terminal sequence the start of another, defined shorter first and longer first.
  for (const bool shorterFirst : {true, false}) {
    SCOPED_TRACE(shorterFirst ? "shorter defined first" : "longer defined first");
    KeyDecoder decoder(kDelay);
    if (shorterFirst) decoder.define("\x1b[2", KeyNamed("F5"));
    decoder.define("\x1b[2z", KeyNamed("F6"));
    if (!shorterFirst) decoder.define("\x1b[2", KeyNamed("F5"));
    decoder.feed("\x1b[2z", 0);
    EXPECT_EQ(decoder.next(0), KeyNamed("F6"));
    // The shorter one alone may still become the longer: it is its key once the delay is over.
    decoder.feed("\x1b[2", 1'000);
    EXPECT_EQ(decoder.next(1'000), std::nullopt);
    EXPECT_EQ(decoder.deadline(), 1'000 + kDelay);
    EXPECT_EQ(decoder.next(1'000 + kDelay), KeyNamed("F5"));
    EXPECT_EQ(decoder.pending(), 0u);
  }
}

TEST(EscapeDelayFromEnvironment, ReadsMillisecondsAndRejectsNonsense) {
  const struct {
    const char* value;
    Micros delay;
  } cases[] = {
      {nullptr, kDefaultEscapeDelay},
      {"", kDefaultEscapeDelay},
      {"100", 100'000},
      {"0", 0},
      {"-5", kDefaultEscapeDelay},
      {"12ms", kDefaultEscapeDelay},
      {"99999999999", kDefaultEscapeDelay},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeDelayFromEnvironment(c.value), c.delay) << (c.value ? c.value : "(unset)");
  }
}

}  // namespace
}  // namespace drelk::pc
