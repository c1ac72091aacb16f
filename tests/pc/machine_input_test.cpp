// What the machine's key fetch makes of a host's input: a click on a declared target is that
// target's key, any other click is dropped without a sound, and F12 goes to the save action before
// any routine sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/key_script.h"
#include "pc/machine.h"
#include "support/session.h"

namespace drelk::pc {
namespace {

const std::vector<ClickTarget> kTwoTargets = {ClickTarget::Row(3, 10, 20, Key::Char('a')),
                                              ClickTarget{5, 1, 6, 80, Key::Char('b')}};

// The keys a routine gets from the script while the targets are declared, until the script ends.
std::string KeysSeen(std::string_view script, const std::vector<ClickTarget>& targets) {
  testing::Session session(script);
  std::string seen;
  session.run([&](Machine& m) {
    const ClickScope clicks(m, targets);
    for (;;) seen += KeyName(m.waitKey());
  });
  EXPECT_EQ(session.host().bells(), 0);
  EXPECT_TRUE(session.tones().empty());
  return seen;
}

TEST(MachineClicks, AClickTypesTheKeyOfTheTargetItHits) {
  const struct {
    const char* script;
    const char* keys;
  } cases[] = {
      {"{Click 3 10}{Click 3 20}{Click 3 15}", "aaa"},          // both ends of a row target and between
      {"{Click 3 9}{Click 3 21}{Click 2 15}{Click 4 15}", ""},  // just outside it
      {"{Click 5 1}{Click 6 80}{Click 7 40}", "bb"},            // a target of two rows
      {"x{Click 1 1}y{Click 25 80}z", "xyz"},                   // keys around dropped clicks
  };
  for (const auto& c : cases) EXPECT_EQ(KeysSeen(c.script, kTwoTargets), c.keys) << c.script;
  EXPECT_EQ(KeysSeen("{Click 3 10}{Click 5 5}q", {}), "q");  // a routine without targets gets none
  // A wheel notch hits only a target of its direction, a left press only a target of the left button.
  const std::vector<ClickTarget> wheel = {ClickTarget{1, 1, 25, 80, Key::Char('u'), Button::WheelUp},
                                          ClickTarget{1, 1, 25, 80, Key::Char('d'), Button::WheelDown}};
  EXPECT_EQ(KeysSeen("{WheelUp 3 10}{Click 3 10}{WheelDown 9 9}{WheelUp 25 80}", wheel), "udu");
  EXPECT_EQ(KeysSeen("{WheelUp 3 10}{WheelDown 3 10}{Click 3 10}", kTwoTargets), "a");
}

TEST(MachineClicks, AScopeGivesBackTheTargetsDeclaredBeforeIt) {
  testing::Session session("{Click 3 10}{Click 3 10}x{Click 3 10}");
  std::string seen;
  session.run([&](Machine& m) {
    const ClickScope outer(m, {ClickTarget::Row(3, 10, 10, Key::Char('o'))});
    {
      const ClickScope inner(m, {ClickTarget::Row(3, 10, 10, Key::Char('i'))});
      seen += KeyName(m.waitKey());
      {
        const ClickScope field(m, {});  // an input field declares none
        seen += KeyName(m.waitKey());   // the second click is dropped, x arrives
      }
    }
    seen += KeyName(m.waitKey());
  });
  EXPECT_EQ(seen, "ixo");
}

TEST(MachineClicks, PollingDropsClicksOnNoTargetAndGoesOn) {
  testing::Session session("{Click 1 1}{Click 3 12}");
  std::optional<Key> polled;
  session.run([&](Machine& m) {
    const ClickScope clicks(m, kTwoTargets);
    polled = m.pollKey();
  });
  EXPECT_EQ(polled, Key::Char('a'));
}

TEST(MachineSaveKey, F12GoesToTheSaveActionAndNoRoutineSeesIt) {
  testing::Session session("a{F12}b{F12}{F12}");
  int saves = 0;
  std::string seen;
  std::vector<std::string> seenAtSave;
  session.machine().onSaveKey([&] {
    ++saves;
    seenAtSave.push_back(seen);
  });
  session.run([&](Machine& m) {
    for (;;) seen += KeyName(m.waitKey());
  });
  EXPECT_EQ(seen, "ab");
  EXPECT_EQ(saves, 3);
  EXPECT_EQ(seenAtSave, (std::vector<std::string>{"a", "ab", "ab"}));
}

TEST(MachineSaveKey, WithoutAnActionF12IsAKey) {
  testing::Session session("{F12}");
  std::optional<Key> key;
  session.run([&](Machine& m) { key = m.waitKey(); });
  EXPECT_EQ(key, kSaveKey);
}

}  // namespace
}  // namespace drelk::pc
