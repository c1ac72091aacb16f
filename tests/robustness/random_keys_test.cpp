// The whole program under random keys: menus, fields and prompts in any order, with editing keys,
// function keys, control codes and unit letters. Every run must end cleanly (E, the farewell or the
// end of the script), and no screen may ever show a raw "inf" or "nan".
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

#include "pc/key.h"
#include "shell/app.h"
#include "support/session.h"

namespace drelk {
namespace {

using pc::Key;

// Keys a person might press anywhere, weighted towards those that move through the program.
std::vector<Key> RandomKeys(std::mt19937& rng, int count) {
  static const std::string kTyped = "0123456789012345678912345kKmMunpU.-+eE &H /Sx";
  static const std::vector<Key> kSpecial = {
      pc::keys::Enter, pc::keys::Enter, pc::keys::Enter,     pc::keys::Esc,  pc::keys::Backspace, pc::keys::Tab,
      pc::keys::Left,  pc::keys::Right, pc::keys::Home,      pc::keys::End,  pc::keys::Ins,       pc::keys::Del,
      pc::keys::Up,    pc::keys::Down,  pc::keys::PgUp,      pc::keys::PgDn, pc::keys::CtrlLeft,  pc::keys::CtrlRight,
      pc::keys::CtrlD, pc::keys::CtrlT, pc::keys::F1,        Key::Char(230), Key::Char(234),      Key::Char(255),
      Key::Char(1),    Key::Char(127),  Key::Extended(0xFF), Key::Char('r'), Key::Char('R'),      Key::Char('l'),
      Key::Char('L'),  Key::Char('m'),  Key::Char('M')};
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<std::size_t> typed(0, kTyped.size() - 1);
  std::uniform_int_distribution<std::size_t> special(0, kSpecial.size() - 1);
  std::vector<Key> keys;
  for (int i = 0; i < count; ++i) {
    keys.push_back(kind(rng) < 6 ? Key::Char(static_cast<std::uint8_t>(kTyped[typed(rng)])) : kSpecial[special(rng)]);
  }
  return keys;
}

// A word "inf" or "nan" in any case (not inside a longer word such as "Resonant").
bool ShowsRawNumberText(const pc::VideoMemory& video) {
  auto isLetter = [](int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (int row = 1; row <= pc::kRows; ++row) {
    std::string line(1, ' ');
    for (int column = 1; column <= pc::kColumns; ++column) {
      line += static_cast<char>(std::tolower(video.characterAt(row, column)));
    }
    line += ' ';
    for (const char* raw : {"inf", "nan"}) {
      for (auto at = line.find(raw); at != std::string::npos; at = line.find(raw, at + 1)) {
        if (!isLetter(line[at - 1]) && !isLetter(line[at + 3])) return true;
      }
    }
  }
  return false;
}

TEST(RandomKeys, EveryRunEndsCleanlyAndNoScreenShowsRawInfOrNan) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 rng(seed);
    testing::Session session;
    for (const Key& key : RandomKeys(rng, 400)) session.host().addKey(key);
    bool raw = false;
    session.host().onPresent([&](const pc::Frame& frame, pc::Micros) { raw = raw || ShowsRawNumberText(frame.video); });
    // Half the runs take the title and may reach the farewell; half skip them with /S.
    const std::string tail = seed % 2 == 0 ? "/S" : "";
    int status = -1;
    session.run([&](pc::Machine& machine) { status = shell::RunProgram(machine, tail); });
    EXPECT_FALSE(raw) << "seed " << seed;
    EXPECT_TRUE(status == -1 || status == 0) << "seed " << seed;
  }
}

}  // namespace
}  // namespace drelk
