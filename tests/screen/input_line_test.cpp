#include "screen/input_line.h"

#include <gtest/gtest.h>

#include "support/session.h"

namespace drelk::screen {
namespace {

using pc::literals::operator""_cp;

struct Edit {
  bool returned = false;
  std::string text;          // CP437, as returned
  pc::CursorState lastWait;  // the cursor at the last key wait
  int beeps = 0;
  std::string field;  // the row from the start marker to the end marker, as shown at the end
};

Edit RunField(std::string_view script, int row, int column, int width) {
  testing::Session session(script);
  Edit edit;
  session.host().onPresent([&](const pc::Frame& frame, pc::Micros) {
    if (frame.cursor.visible) edit.lastWait = frame.cursor;
  });
  edit.returned = session.run([&](pc::Machine& m) { edit.text = InputLine(m, {row, column}, width, {15, 0}); });
  edit.beeps = session.host().bells();
  EXPECT_EQ(session.tones().size(), 3u * static_cast<std::size_t>(edit.beeps)) << script;
  edit.field = session.text(row, column - 1, column + width);
  return edit;
}

TEST(InputLine, EditingKeys) {
  // A width-4 field at row 5, columns 10 to 13; the markers stand at 9 and 14.
  struct Case {
    const char* script;
    const char* text;  // UTF-8
    int cursor;        // the cursor column when Enter was pressed
    int beeps;
    const char* shown;
  };
  const Case cases[] = {
      {"{Enter}", "", 10, 0, "►    ◄"},
      {"12{Esc}{Enter}", "", 10, 0, "►    ◄"},
      {"2.2k{Home}{Del}{Enter}", ".2k", 10, 0, "►.2k ◄"},
      {"2.2k{Home}{Ins}4{Enter}", "4.2k", 11, 0, "►4.2k◄"},
      {"2.2k{Home}4{Enter}", "2.2k", 10, 1, "►2.2k◄"},  // full in insert mode
      {"1234{Ins}5{Enter}", "1234", 14, 1, "►1234◄"},   // the cursor stands past the field
      {"{Left}{Home}{End}{Right}{Enter}", "", 10, 4, "►    ◄"},
      {"ab{Right}{Enter}", "ab", 12, 1, "►ab  ◄"},
      {"ab{Home}{Left}{End}{Enter}", "ab", 12, 1, "►ab  ◄"},
      {"ac{Left}b{Enter}", "abc", 12, 0, "►abc ◄"},
      {"ab{Ins}{Left}x{Enter}", "ax", 12, 0, "►ax  ◄"},
      {"123{Left}{Bksp}{Enter}", "13", 11, 0, "►13  ◄"},
      {"12{Home}{Bksp}{Enter}", "12", 10, 1, "►12  ◄"},
      {"ab{Del}{Enter}", "ab", 12, 1, "►ab  ◄"},
      {"abc{Home}{Right}{Ctrl+D}{Enter}", "a", 11, 0, "►a   ◄"},
      {" a {Enter}", " a ", 13, 0, "► a  ◄"},
      {"{Code 230}F{Enter}", "µF", 12, 0, "►µF  ◄"},
      {"{Tab}{F1}{Up}{PgDn}{Ctrl+A}{Enter}", "", 10, 5, "►    ◄"},
      {"{Alt+K}{Alt+1}{F11}{Shift+Tab}{Enter}", "", 10, 4, "►    ◄"},
      {"{Ctrl+T}{Ctrl+Left}{Ctrl+Right}{Del}{Bksp}{Enter}", "", 10, 5, "►    ◄"},
      // The word keys on the text 1, 0, blank, k.
      {"10 k{Home}{Ctrl+Right}{Enter}", "10 k", 13, 0, "►10 k◄"},
      {"10 k{Home}{Ctrl+T}{Enter}", "k", 10, 0, "►k   ◄"},
      {"10 k{Home}{Ctrl+D}{Enter}", "", 10, 0, "►    ◄"},
      {"10 k{Ctrl+Left}{Enter}", "10 k", 13, 0, "►10 k◄"},
      {"10 k{Ctrl+Left}{Ctrl+Left}{Enter}", "10 k", 10, 0, "►10 k◄"},
      {"10 k{Ctrl+Right}{Enter}", "10 k", 14, 1, "►10 k◄"},
      {"10 k{Left}{Ctrl+Right}{Enter}", "10 k", 14, 0, "►10 k◄"},  // no blank after: to the end
      {"10 k{Left}{Ctrl+T}{Enter}", "10 ", 13, 0, "►10  ◄"},       // no blank after: as Ctrl+D
      {"a{Ctrl+Left}{Enter}", "a", 11, 1, "►a   ◄"},
      // Deleting the whole text leaves an empty field: Home and End have nothing to act on.
      {"ab{Home}{Del}{Del}{Home}{End}{Enter}", "", 10, 2, "►    ◄"},
  };
  for (const Case& c : cases) {
    const Edit edit = RunField(c.script, 5, 10, 4);
    ASSERT_TRUE(edit.returned) << c.script;
    EXPECT_EQ(edit.text, pc::Utf8ToCp437(c.text)) << c.script;
    EXPECT_EQ(edit.lastWait.row, 5) << c.script;
    EXPECT_EQ(edit.lastWait.column, c.cursor) << c.script;
    EXPECT_EQ(edit.beeps, c.beeps) << c.script;
    EXPECT_EQ(edit.field, c.shown) << c.script;
  }
}

TEST(InputLine, OpensANarrowFieldBetweenItsMarkers) {
  testing::Session session("123");
  std::vector<pc::CursorState> waits;
  session.host().onPresent([&](const pc::Frame& frame, pc::Micros) {
    if (frame.cursor.visible) waits.push_back(frame.cursor);
  });
  EXPECT_FALSE(session.run([](pc::Machine& m) { InputLine(m, {9, 70}, 2, {15, 0}); }));  // still waiting
  EXPECT_EQ(session.video().characterAt(9, 69), 16);
  EXPECT_EQ(session.video().characterAt(9, 72), 17);
  EXPECT_EQ(session.text(9, 70, 71), "12");
  for (int column = 69; column <= 72; ++column) EXPECT_EQ(session.attribute(9, column), 15) << column;
  EXPECT_EQ(session.video().at(9, 73), 0);
  // The first wait is at column 70 as a low underline; the 3 beeps at column 72, outside the field.
  ASSERT_EQ(waits.size(), 4u);
  EXPECT_EQ(waits.front(), (pc::CursorState{9, 70, true, 6, 7}));
  EXPECT_EQ(waits.back().column, 72);
  EXPECT_EQ(session.host().bells(), 1);
}

TEST(InputLine, InsShowsABlockCursorAndTheFieldEndsWithAHiddenUnderline) {
  testing::Session session("{Ins}a{Ins}{Enter}");
  std::vector<pc::CursorState> waits;
  session.host().onPresent([&](const pc::Frame& frame, pc::Micros) {
    if (frame.cursor.visible) waits.push_back(frame.cursor);
  });
  std::string text;
  ASSERT_TRUE(session.run([&](pc::Machine& m) { text = InputLine(m, {3, 5}, 6, {14, 1}); }));
  EXPECT_EQ(text, "a");
  ASSERT_EQ(waits.size(), 4u);
  EXPECT_EQ(waits[0].startLine, 6);
  EXPECT_EQ(waits[1].startLine, 1);
  EXPECT_EQ(waits[2].startLine, 1);
  EXPECT_EQ(waits[3].startLine, 6);
  const auto& console = session.machine().console();
  EXPECT_EQ(console.cursor().visible, false);
  EXPECT_EQ(console.cursor().startLine, 6);
  EXPECT_EQ(console.cursor().endLine, 7);
  EXPECT_EQ(console.foreground(), 14);
  EXPECT_EQ(console.background(), 1);
  EXPECT_EQ(session.attribute(3, 5), 16 + 14);
}

TEST(InputLine, EveryFieldOpensEmptyInInsertMode) {
  testing::Session session("xy{Ins}{Enter}z{Home}q{Enter}");
  std::string first, second;
  ASSERT_TRUE(session.run([&](pc::Machine& m) {
    first = InputLine(m, {3, 5}, 6, {7, 0});
    second = InputLine(m, {3, 5}, 6, {7, 0});
  }));
  EXPECT_EQ(first, "xy");
  EXPECT_EQ(second, "qz");  // inserted, not overwritten
  EXPECT_EQ(session.text(3, 4, 11), "►qz    ◄");
}

// A field takes no click, not even where the routine around it has declared targets: a click on
// its own cells or on a target outside it types nothing, beeps not and leaves the field alone.
TEST(InputLine, ClicksNeverReachAField) {
  testing::Session session("{Click 5 10}{Click 1 1}4{Click 5 11}7{Enter}");
  std::string text;
  const bool returned = session.run([&](pc::Machine& m) {
    const pc::ClickScope around(m, {pc::ClickTarget{1, 1, 25, 80, pc::Key::Char('x')}});
    text = InputLine(m, {5, 10}, 4, {15, 0});
  });
  EXPECT_TRUE(returned);
  EXPECT_EQ(text, "47");
  EXPECT_EQ(session.host().bells(), 0);
  EXPECT_TRUE(session.tones().empty());
}

}  // namespace
}  // namespace drelk::screen
