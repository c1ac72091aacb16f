/*
 * Checks how script text becomes timed key and click steps, and how the headless host feeds them
 * to a machine. The parser stores a wait on the step that follows it, or on a last step without a
 * key when nothing follows. The host queues the steps, delivers each when it is due and throws
 * ScriptEnded when the script is done or the time limit comes first. A script that does not parse
 * leaves the queue as it was.
 */
#include "hosts/headless/key_script.h"

#include <gtest/gtest.h>

#include "hosts/headless/headless_host.h"
#include "support/session.h"

namespace drelk::pc {
namespace {

TEST(KeyScript, ReadsCharactersNamedKeysCodesAndWaits) {
  const auto steps = ParseKeyScript("1{Enter}{ctrl+left}{F10}{Ctrl+D}µ{Code 230}{Ext 59}{Wait 18}x{Wait 5}");
  const std::vector<Key> expected{Key::Char('1'), keys::Enter,    keys::CtrlLeft, KeyNamed("F10"), keys::CtrlD,
                                  Key::Char(230), Key::Char(230), keys::F1,       Key::Char('x')};
  // Nine keys, and a tenth step without one that holds the trailing {Wait 5}. {Wait 18} makes no
  // step of its own: x, at index 8, carries it.
  ASSERT_EQ(steps.size(), expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(steps[i].key, expected[i]) << i;
  EXPECT_EQ(steps[8].waitTicksBefore, 18);
  EXPECT_FALSE(steps.back().hasKey);
  EXPECT_EQ(steps.back().waitTicksBefore, 5);
}

TEST(KeyScript, ReadsClicksOnTheScreensCells) {
  // Row comes before column, and the double space in the second click is accepted.
  const auto steps = ParseKeyScript("{Click 1 1}{click  25 80}{Wait 3}{Click 12 7}x");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].click, (Click{1, 1}));
  EXPECT_EQ(steps[1].click, (Click{25, 80}));
  EXPECT_EQ(steps[2].click, (Click{12, 7}));
  const auto wheel = ParseKeyScript("{WheelUp 3 4}{WheelDown 25 80}");
  ASSERT_EQ(wheel.size(), 2u);
  EXPECT_EQ(wheel[0].click, (Click{3, 4, Button::WheelUp}));
  EXPECT_EQ(wheel[1].click, (Click{25, 80, Button::WheelDown}));
  EXPECT_EQ(steps[2].waitTicksBefore, 3);
  EXPECT_EQ(steps[3].click, std::nullopt);
  EXPECT_EQ(steps[3].key, Key::Char('x'));
}

TEST(KeyScript, RefusesWhatItCannotRead) {
  // The click cases step just past the screen's edges (rows 0 and 26, column 81) and give one
  // number too few or too many.
  for (const char* bad :
       {"{Enter", "{Nope}", "{Wait x}", "{Code 0}", "{Ext 300}", "€", "{Click 5}", "{Click 0 1}", "{Click 26 1}",
        "{Click 1 81}", "{Click 1 1 1}", "{Click a b}", "{WheelUp 1}", "{WheelDown 0 1}"}) {
    EXPECT_THROW(ParseKeyScript(bad), KeyScriptError) << bad;
  }
}

TEST(KeyScript, ErrorMessagesShowControlCharactersWhole) {
  // The explicit lengths keep the NUL inside the script, where a plain literal would end at it.
  // The literal with \x01 is split because the following e would otherwise be read as another hex
  // digit.
  const struct {
    std::string script;
    std::string message;
  } cases[] = {
      {std::string("ab\0cd", 5), "key script: U+0000 is not in code page 437"},
      {"{Ent\x01"
       "er}",
       "key script: unknown key {EntU+0001er}"},
      {std::string("{\0}", 3), "key script: unknown key {U+0000}"},
      {std::string("{Wait 1\0}", 9), "key script: bad number in {Wait 1U+0000}"},
      {"\xFF", "key script: broken UTF-8"},
  };
  for (const auto& c : cases) {
    try {
      ParseKeyScript(c.script);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const KeyScriptError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);  // what() as a C string: nothing cut at a NUL
    }
  }
}

TEST(KeyScript, WaitsThatAddUpPastTheLargestOneAreHeldThere) {
  // 22 waits of 100000000 ticks sum past what an int holds; the run ends at its time limit long
  // before either figure, so holding the sum at the largest single wait changes nothing.
  std::string script;
  for (int i = 0; i < 22; ++i) script += "{Wait 100000000}";
  const auto steps = ParseKeyScript(script + "x{Wait 7}{Wait 3}");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].key, Key::Char('x'));
  EXPECT_EQ(steps[0].waitTicksBefore, 100'000'000);
  EXPECT_EQ(steps[1].waitTicksBefore, 10);

  HeadlessHost host;
  // The same sum now builds up across separate scripts, each leaving its trailing wait to the
  // next.
  for (int i = 0; i < 22; ++i) host.addKeys("{Wait 100000000}");
  host.addKeys("y");
  Machine m(host);
  EXPECT_THROW(m.waitKey(), ScriptEnded);  // y is due after the run's time limit
}

TEST(HeadlessHost, KeysAfterAWaitArriveOnTimeAndTheRunEndsWhenTheScriptIsDone) {
  testing::Session session("a{Wait 18}b");
  Machine& m = session.machine();
  EXPECT_EQ(m.waitKey(), Key::Char('a'));
  const Micros afterA = m.now();
  // An early poll neither uses up b nor shifts it: it still comes exactly 18 ticks after a.
  EXPECT_FALSE(m.pollKey().has_value());  // b is not due yet
  EXPECT_EQ(m.waitKey(), Key::Char('b'));
  EXPECT_EQ(m.now() - afterA, TicksToMicros(18));
  EXPECT_THROW(m.waitKey(), ScriptEnded);
}

TEST(HeadlessHost, ScriptsAddedOneAfterAnotherAreTypedInOrderAndABadOneAddsNothing) {
  HeadlessHost host;
  host.addKeys("ab{Wait 18}");
  EXPECT_THROW(host.addKeys("x{Nope}"), KeyScriptError);  // refused whole: x is not typed
  host.addKeys("c");
  host.addKey(Key::Char(1), 2);
  host.addKey(Key::Char(255));
  host.addKey(keys::F1);
  EXPECT_THROW(host.addKey(Key::Extended(0)), KeyScriptError);
  // a, b, c and the three keys added singly; the trailing wait and both refused additions count
  // for nothing.
  EXPECT_EQ(host.keysLeft(), 6u);
  Machine m(host);
  std::vector<Key> typed;
  std::vector<Micros> at;
  // The loop ends only by the exception, which leaves waitKey before anything is stored, so typed
  // and at stay the same length.
  try {
    for (;;) {
      typed.push_back(m.waitKey());
      at.push_back(m.now());
    }
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(typed,
            (std::vector<Key>{Key::Char('a'), Key::Char('b'), Key::Char('c'), Key::Char(1), Key::Char(255), keys::F1}));
  ASSERT_EQ(at.size(), 6u);
  // The first script's trailing wait belongs to the next script's first key.
  EXPECT_EQ(at[2] - at[1], TicksToMicros(18));
  EXPECT_EQ(at[3] - at[2], TicksToMicros(2));
  EXPECT_EQ(host.keysLeft(), 0u);
}

TEST(HeadlessHost, AScriptOfTheCommandLineFailsNamingWhereItCameFromAndAddsNothing) {
  HeadlessHost host;
  // Unlike addKeys, addScript returns its failure instead of throwing, with the given source name
  // put before the parser's message.
  ASSERT_TRUE(host.addScript("a{Wait 3}", "--keys"));
  const auto refused = host.addScript("b{Nope}", "keys.txt");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().message, "keys.txt: key script: unknown key {Nope}");
  EXPECT_EQ(refused.failure().status, 2);
  ASSERT_TRUE(host.addScript("c", "--keys"));
  EXPECT_EQ(host.keysLeft(), 2u);  // a, then c after the wait: nothing of the refused script
}

TEST(HeadlessHost, KeepsTheFrameItWasShown) {
  testing::Session session("k");
  Machine& m = session.machine();
  m.console().locate(5, 7);
  m.console().write("hi");
  // Waiting for the key hands the host the current frame and cursor, so the text must be written
  // first.
  m.waitKey();
  EXPECT_EQ(session.host().lastFrame().characterAt(5, 7), 'h');
  // Two characters written from column 7 leave the cursor at 9.
  EXPECT_EQ(session.host().lastCursor().column, 9);
}

}  // namespace
}  // namespace drelk::pc
