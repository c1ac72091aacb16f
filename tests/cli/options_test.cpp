// The command-line parser: each option and its effect, --option=value, the order of key scripts,
// the "/S" switch and ignored words, the time of day, and every refusal.
#include "cli/options.h"

#include <gtest/gtest.h>

#include <functional>

namespace drelk::cli {
namespace {

using Words = std::vector<std::string>;
using Kind = KeySource::Kind;

// Each row states only how its options differ from the defaults. The test compares whole Options
// values, so an option that also changed some other field would fail its row.
struct AcceptCase {
  Words words;
  std::function<void(Options&)> expect;  // turns default options into the expected ones
};

// Both spellings of a value option, as two words and joined by =, have to give the same options.
// The words hold arguments only, without a program name in front.
TEST(ParseOptions, EveryOptionSetsWhatItNamesAndNothingElse) {
  // The rows also fix what repeats and later words do. A second --window is accepted, and
  // --aspect=4:3 after --aspect=square brings the defaults back, so the later aspect wins.
  const AcceptCase cases[] = {
      {{}, [](Options&) {}},
      {{"--mono"}, [](Options& o) { o.mono = true; }},
      {{"--utf8"}, [](Options& o) { o.utf8 = true; }},
      {{"--no-sound"}, [](Options& o) { o.noSound = true; }},
      {{"--no-bell"}, [](Options& o) { o.noBell = true; }},
      {{"--no-mouse"}, [](Options& o) { o.noMouse = true; }},
      {{"--save-dir", "/s"}, [](Options& o) { o.saveFolder = "/s"; }},
      {{"--save-dir=/s"}, [](Options& o) { o.saveFolder = "/s"; }},
      {{"--window"}, [](Options& o) { o.host = HostRequest::Window; }},
      {{"--terminal"}, [](Options& o) { o.host = HostRequest::Terminal; }},
      {{"--window", "--window"}, [](Options& o) { o.host = HostRequest::Window; }},  // a repeat is no conflict
      {{"--aspect", "square"}, [](Options& o) { o.squarePixels = true; }},
      {{"--aspect=square", "--aspect=4:3"}, [](Options&) {}},
      {{"--help"}, [](Options& o) { o.help = true; }},
      {{"-h"}, [](Options& o) { o.help = true; }},
      {{"--version"}, [](Options& o) { o.version = true; }},
      {{"--wav", "t.wav"}, [](Options& o) { o.wavPath = "t.wav"; }},
      {{"--wav=t.wav"}, [](Options& o) { o.wavPath = "t.wav"; }},
      {{"--data", "/d"}, [](Options& o) { o.dataFolder = "/d"; }},
      {{"--data=/d"}, [](Options& o) { o.dataFolder = "/d"; }},
      {{"--keys", "1"},
       [](Options& o) {
         // A key script is stored as its kind and its text. For Text the word itself is the
         // script, for File it is the path, and the parser has no need to open it here.
         o.keys = {{Kind::Text, "1"}};
       }},
      {{"--keys=1"},
       [](Options& o) {
         o.keys = {{Kind::Text, "1"}};
       }},
      {{"--keys=a=b"},
       [](Options& o) {
         o.keys = {{Kind::Text, "a=b"}};
       }},  // only the first = divides
      {{"--keys="},
       [](Options& o) {
         o.keys = {{Kind::Text, ""}};
       }},  // an empty script is a run
      {{"--keys", "-x"},
       [](Options& o) {
         o.keys = {{Kind::Text, "-x"}};
       }},  // a value may start with -
      {{"--keys-file", "k.txt"},
       [](Options& o) {
         o.keys = {{Kind::File, "k.txt"}};
       }},
      {{"--keys-file=k.txt"},
       [](Options& o) {
         o.keys = {{Kind::File, "k.txt"}};
       }},
      {{"--keys", "1", "--dump", "text"},
       [](Options& o) {
         o.keys = {{Kind::Text, "1"}};
         o.dump = DumpFormat::Text;
       }},
      {{"--keys", "1", "--dump=cells"},
       [](Options& o) {
         o.keys = {{Kind::Text, "1"}};
         o.dump = DumpFormat::Cells;
       }},
      {{"--keys", "1", "--dump", "ansi", "--output", "o.txt"},
       [](Options& o) {
         o.keys = {{Kind::Text, "1"}};
         o.dump = DumpFormat::Ansi;
         o.output = "o.txt";
       }},
      {{"--dump=png", "--output=o.png", "--keys", "1"},  // the run may be named after the dump
       [](Options& o) {
         o.keys = {{Kind::Text, "1"}};
         o.dump = DumpFormat::Png;
         // The check that a dump needs a headless run can only be made once all words are read,
         // since --keys comes last in this row.
         o.output = "o.png";
       }},
      {{"--keys", "1", "--dump", "png", "--output", "-"},  // "-" is a value, standard output
       [](Options& o) {
         o.keys = {{Kind::Text, "1"}};
         o.dump = DumpFormat::Png;
         // A lone "-" is taken here because --output is waiting for a value. Standing on its own
         // it is refused as an unknown option, as the refusal test below expects.
         o.output = "-";
       }},
      {{"--keys", "1", "--tone-log", "t.log"},
       [](Options& o) {
         o.keys = {{Kind::Text, "1"}};
         o.toneLog = "t.log";
       }},
      {{"--keys", "1", "--tone-log=t.log"},
       [](Options& o) {
         o.keys = {{Kind::Text, "1"}};
         o.toneLog = "t.log";
       }},
      {{"--keys", "1", "--clock", "07:08:09.5"},
       [](Options& o) {
         o.keys = {{Kind::Text, "1"}};
         // 07:08:09 is 25,689 seconds, so the result is 25,689,500,000 microseconds. The LL suffix
         // matters: the product does not fit a 32-bit int.
         o.clockMicros = (7 * 3600 + 8 * 60 + 9) * 1'000'000LL + 500'000;
       }},
      {{"--keys", "1", "--clock=23:59:59.999"},
       [](Options& o) {
         o.keys = {{Kind::Text, "1"}};
         // The latest time accepted: one millisecond short of the 86,400 seconds of a day.
         o.clockMicros = 86'399'999'000LL;
       }},
      // Key scripts stay in command-line order, whichever kind comes first.
      {{"--keys", "a", "--keys-file", "f", "--keys", "b"},
       [](Options& o) {
         // Mixing the kinds shows that one list keeps them all. Separate lists for texts and files
         // could not tell this order from a, b, f.
         o.keys = {{Kind::Text, "a"}, {Kind::File, "f"}, {Kind::Text, "b"}};
       }},
      {{"--keys-file", "f", "--keys", "a", "--keys-file", "g"},
       [](Options& o) {
         o.keys = {{Kind::File, "f"}, {Kind::Text, "a"}, {Kind::File, "g"}};
       }},
      // Words that are not options form the command tail.
      {{"/S"}, [](Options& o) { o.commandTail = "/S"; }},
      {{"--mono", "x/sy", "--no-bell", "/T"},
       [](Options& o) {
         o.mono = true;
         o.noBell = true;
         // The tail joins the words that are not options with one space, in their order, even when
         // options stand between them. Here --mono and --no-bell take effect and leave no trace in
         // it.
         o.commandTail = "x/sy /T";
       }},
  };
  for (const AcceptCase& c : cases) {
    std::string shown;
    // The quotes make an empty word or a space inside a word visible in a failure message.
    for (const auto& w : c.words) shown += "'" + w + "' ";
    SCOPED_TRACE(shown);
    const ParseResult result = ParseOptions(c.words);
    EXPECT_EQ(result.error, "");
    Options expected;
    c.expect(expected);
    // This comparison reports only true or false. The checks after it repeat some of the fields so
    // that a failure also prints their values.
    EXPECT_TRUE(result.options == expected);
    EXPECT_EQ(result.options.mono, expected.mono);
    EXPECT_EQ(result.options.keys, expected.keys);
    EXPECT_EQ(result.options.clockMicros, expected.clockMicros);
    EXPECT_EQ(result.options.commandTail, expected.commandTail);
    // A run is headless exactly when it has at least one key script. The row "--keys=" counts as
    // one, because its list holds an entry even though the text is empty.
    EXPECT_EQ(result.options.headless(), !expected.keys.empty());
  }
}

// The whole message is compared, so a change of wording in the parser has to be made here too.
// What the options hold after a refusal is not checked.
TEST(ParseOptions, RefusesWhatItCannotUseNamingTheWord) {
  // The rows separate refusals that look alike. "--help=" is a known option given a value, while
  // "-h=1" is unknown as a whole, so only long options are divided at =. "--keys" with no word
  // after it lacks a value, but "--dump=" has an empty one and fails as an unknown format. The
  // message about --window and --terminal names them in the same order whichever came first.
  const struct {
    Words words;
    const char* error;
  } cases[] = {
      {{"-V"}, "unknown option '-V'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-"}, "unknown option '-'"},
      {{"--"}, "unknown option '--'"},
      {{"-s"}, "unknown option '-s'"},  // the switch is "/S", not "-s"
      {{"--monochrome"}, "unknown option '--monochrome'"},
      {{"--Mono"}, "unknown option '--Mono'"},
      {{"-h=1"}, "unknown option '-h=1'"},
      {{"--foo=1"}, "unknown option '--foo=1'"},
      {{"/S", "-V"}, "unknown option '-V'"},
      {{"--mono=yes"}, "option '--mono' takes no value"},
      {{"--help="}, "option '--help' takes no value"},
      {{"--window=1"}, "option '--window' takes no value"},
      {{"--window", "--terminal"}, "options '--window' and '--terminal' exclude each other"},
      {{"--terminal", "/S", "--window"}, "options '--window' and '--terminal' exclude each other"},
      {{"--aspect"}, "option '--aspect' needs a value (4:3|square)"},
      {{"--aspect", "16:9"}, "unknown aspect '16:9' (4:3, square)"},
      {{"--aspect=Square"}, "unknown aspect 'Square' (4:3, square)"},
      {{"--keys"}, "option '--keys' needs a value (SCRIPT)"},
      {{"--keys", "1", "--output"}, "option '--output' needs a value (FILE)"},
      {{"--keys", "1", "--dump", "jpeg"}, "unknown dump format 'jpeg' (text, cells, ansi, png)"},
      {{"--keys", "1", "--dump="}, "unknown dump format '' (text, cells, ansi, png)"},
      {{"--keys", "1", "--dump", "png"}, "--dump png needs --output FILE"},
      {{"--keys", "1", "--clock", "12:00:nan"}, "bad time of day '12:00:nan' (HH:MM:SS from 00:00:00 to 23:59:59.999)"},
      // Options of a headless run without one.
      {{"--output", "o.txt"}, "option '--output' needs a headless run (--keys or --keys-file)"},
      {{"--tone-log", "t.log"}, "option '--tone-log' needs a headless run (--keys or --keys-file)"},
      {{"--dump", "text"}, "option '--dump' needs a headless run (--keys or --keys-file)"},
      {{"--clock", "12:00:00"}, "option '--clock' needs a headless run (--keys or --keys-file)"},
      {{"--mono", "--clock=01:00:00", "--dump=text"}, "option '--clock' needs a headless run (--keys or --keys-file)"},
  };
  for (const auto& c : cases) {
    // front() needs a row of at least one word, so a row with an empty list cannot be added here.
    // The trace shows just that first word.
    SCOPED_TRACE(c.words.front());
    EXPECT_EQ(ParseOptions(c.words).error, c.error);
  }
}

// The switch counts wherever "/S" or "/s" occurs in a word, so "x/sy" and "/SLOW" contain it. "S/"
// has the characters in the wrong order and "\S" has the wrong slash, so both are ignored.
TEST(ParseOptions, WordsWithoutTheSwitchAreIgnoredAndNamed) {
  // Ignoring is decided word by word. In the row of four words "/s" is dropped from the list and
  // the other three stay in their order, the empty word included.
  const struct {
    Words words;
    Words ignored;
  } cases[] = {
      {{"/S"}, {}},   {{"/s"}, {}},       {{"x/sy"}, {}},       {{"/SLOW"}, {}},
      {{"ab/S"}, {}}, {{"/T"}, {"/T"}},   {{"help"}, {"help"}}, {{"foo", "/s", "S/", ""}, {"foo", "S/", ""}},
      {{"/"}, {"/"}}, {{"\\S"}, {"\\S"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.front());
    const ParseResult result = ParseOptions(c.words);
    // A word without the switch is no error: parsing succeeds and the word is only reported back.
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.ignored, c.ignored);
  }
  EXPECT_EQ(IgnoredWordNotice("foo"), "ignoring 'foo' (not an option; try --help)");
}

TEST(ParseClock, TakesHoursMinutesSecondsAndUpToThreeDecimals) {
  // The type long long carries the expected products into 64 bits: 12 * 3600 seconds are
  // 43,200,000,000 microseconds, more than a 32-bit int holds.
  constexpr long long kSecond = 1'000'000;
  // An empty optional means refused, which keeps midnight's 0 a valid time. Decimals count by
  // their place, so ".25" is 250,000 and ".007" is 7,000 microseconds. Hours may have one digit,
  // minutes and seconds need two. 4294967308 is 2^32 + 12 and would pass as 12 if the hours
  // wrapped at 32 bits. "nan", "inf" and "1e1" are forms that a general floating-point parser
  // accepts.
  const struct {
    const char* text;
    std::optional<long long> micros;
  } cases[] = {
      {"00:00:00", 0},
      {"12:00:00", 12 * 3600 * kSecond},
      {"9:05:07", (9 * 3600 + 5 * 60 + 7) * kSecond},
      {"00:00:01", kSecond},
      {"00:01:00", 60 * kSecond},
      {"01:00:00", 3600 * kSecond},
      {"00:00:00.1", 100'000},
      {"00:00:00.25", 250'000},
      {"00:00:00.007", 7'000},
      {"23:59:59.999", 86'400 * kSecond - 1'000},
      // Refused: out of range, too precise, not numbers, other shapes.
      {"24:00:00", std::nullopt},
      {"23:60:00", std::nullopt},
      {"23:59:60", std::nullopt},
      {"23:59:59.9999", std::nullopt},
      {"23:59:59.9999999", std::nullopt},
      {"4294967308:00:00", std::nullopt},
      {"12:00:nan", std::nullopt},
      {"12:00:inf", std::nullopt},
      {"12:00:1e1", std::nullopt},
      {"-1:00:00", std::nullopt},
      {"+1:00:00", std::nullopt},
      {"12:0:00", std::nullopt},
      {"12:00:0", std::nullopt},
      {"12:00", std::nullopt},
      {"12:00:00.", std::nullopt},
      {"12:00:00 ", std::nullopt},
      {" 12:00:00", std::nullopt},
      {"12:00:00:00", std::nullopt},
      {"", std::nullopt},
  };
  // An empty optional equals only another empty one, so a refusal cannot pass as 0. The quotes
  // show a leading or trailing space in the failing text.
  for (const auto& c : cases) EXPECT_EQ(ParseClock(c.text), c.micros) << '"' << c.text << '"';
}

TEST(UsageText, NamesEveryOptionOnceWithItsValueAndPointsToTheManPage) {
  const std::string usage = UsageText();
  // Each text begins with the two spaces of the indent and ends with the space after the value.
  // That way "  --keys SCRIPT " cannot be satisfied by the line of --keys-file.
  for (const char* line :
       {"  --keys SCRIPT ", "  --keys-file FILE ", "  --dump FORMAT ", "  --output FILE ", "  --tone-log FILE ",
        "  --clock HH:MM:SS ", "  --wav FILE ", "  --data DIR ", "  --mono ", "  --utf8 ", "  --no-sound ",
        "  --no-bell ", "  --no-mouse ", "  --save-dir DIR ", "  -h, --help ", "  --version "}) {
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  }
  // These may stand anywhere in the text, so they are searched without an indent or a column.
  for (const char* mention : {"NO_COLOR", "ESCDELAY", "DRELK_DATA", "Ctrl+C", "man drelk"}) {
    EXPECT_NE(usage.find(mention), std::string::npos) << mention;
  }
  // Lines fit an 80-column terminal, and every option's description starts in column 21, on the
  // option's line or, after a long option and value, on the next, never run into the value.
  std::size_t start = 0;
  // Carries over to the next line that an option stood alone on its line, so that the next line
  // must begin with the description.
  bool descriptionDue = false;
  while (start < usage.size()) {
    // The loop needs a newline at the very end of the text: only then does start reach
    // usage.size() after the last line.
    const auto end = usage.find('\n', start);
    const std::string line = usage.substr(start, end - start);
    EXPECT_LE(line.size(), 80u) << line;
    if (descriptionDue) {
      // Positions count from 0, so exactly 21 spaces come before the description.
      EXPECT_EQ(line.find_first_not_of(' '), 21u) << line;
      descriptionDue = false;
    } else if (line.rfind("  -", 0) == 0) {
      // Either the description starts in column 21 here, or the line is the option alone.
      descriptionDue = !(line.size() > 21 && line[20] == ' ' && line[21] != ' ');
    }
    start = end + 1;
  }
  // Pins the one layout with a description on its own line, because the loop above would also
  // accept a text without this option.
  EXPECT_NE(usage.find("  --aspect 4:3|square\n                     window pixels"), std::string::npos) << usage;
}

}  // namespace
}  // namespace drelk::cli
