// Clicks on the program's prompts: on every menu of the tree and on the navigation prompt a click
// on an item does exactly what its key does (the same route, screen and sounds); a click anywhere
// else is dropped without a sound; the "Press any key" prompts and the Thevenin selection take
// clicks on their texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuits/network/network_circuits.h"
#include "screen/menu.h"
#include "shell/app.h"
#include "shell/menus.h"
#include "shell/screens.h"
#include "shell/sequences.h"
#include "shell_fixture.h"
#include "support/app_access.h"
#include "support/navigation_codes.h"

namespace drelk::shell {
namespace {

using drelk::testing::AppAccess;

std::string ClickAt(int row, int column) {
  return "{Click " + std::to_string(row) + " " + std::to_string(column) + "}";
}

// One screen of the program run from a script, and everything a user could tell of it.
struct Outcome {
  bool returned = false;
  Route route;
  std::string screen;
  std::vector<pc::Tone> tones;
  int bells = 0;
  std::size_t keysLeft = 0;
};

Outcome RunStep(Route from, const std::string& script, circuits::NavigationCodes codes = {}) {
  drelk::testing::Session session(script);
  App app(session.machine(), testing::MarkedLibraries(), "");
  AppAccess::Codes(app) = codes;
  Outcome out;
  out.returned = session.run([&](pc::Machine&) { out.route = app.Step(from); });
  out.screen = session.screenText();
  out.tones = session.tones();
  out.bells = session.host().bells();
  out.keysLeft = session.host().keysLeft();
  return out;
}

void ExpectSame(const Outcome& byClick, const Outcome& byKey) {
  EXPECT_TRUE(byClick.returned);
  EXPECT_EQ(byClick.route, byKey.route);
  EXPECT_EQ(byClick.screen, byKey.screen);
  EXPECT_EQ(byClick.tones.size(), byKey.tones.size());
  EXPECT_EQ(byClick.bells, byKey.bells);
}

// Still waiting, nothing said, the screen as it was before any input.
void ExpectIgnored(const Outcome& clicked, const Outcome& untouched) {
  EXPECT_FALSE(clicked.returned);
  EXPECT_EQ(clicked.keysLeft, 0u);
  EXPECT_EQ(clicked.screen, untouched.screen);
  EXPECT_TRUE(clicked.tones.empty());
  EXPECT_EQ(clicked.bells, 0);
}

constexpr Place kMenus[] = {Place::MainMenu,    Place::AcMenu,          Place::ComplexMenu,      Place::DcMenu,
                            Place::NetworkMenu, Place::WyeDeltaWyeMenu, Place::TimeConstantsMenu};

TEST(MenuClicks, AClickOnAnItemsLineDoesWhatItsKeyDoes) {
  for (const Place place : kMenus) {
    const MenuRow& menu = *FindMenu(place);
    const screen::MenuLayout layout = screen::LayOutMenu(MenuBoxOf(menu));
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
      const int row = layout.lineRow(static_cast<int>(i) + 1);
      const Outcome byKey = RunStep({place}, std::string(1, menu.items[i].hotKey));
      ASSERT_TRUE(byKey.returned);
      // The first and last cells inside the frame, and the start of the item's text.
      for (const int column : {layout.frame.left + 1, layout.firstLine.column, layout.frame.right - 1}) {
        SCOPED_TRACE(::testing::Message() << menu.title << ": " << menu.items[i].text << " at column " << column);
        ExpectSame(RunStep({place}, ClickAt(row, column)), byKey);
      }
    }
  }
}

TEST(MenuClicks, ClicksOffTheItemsAreDroppedSilently) {
  for (const Place place : kMenus) {
    const MenuRow& menu = *FindMenu(place);
    const screen::MenuLayout layout = screen::LayOutMenu(MenuBoxOf(menu));
    const Outcome untouched = RunStep({place}, "");
    const int firstRow = layout.lineRow(1);
    const int lastRow = layout.lineRow(static_cast<int>(menu.items.size()));
    const struct {
      int row, column;
    } misses[] = {
        {firstRow, layout.frame.left},              // the frame beside an item
        {lastRow, layout.frame.right},              //
        {layout.frame.top, layout.frame.left + 4},  // the top of the frame
        {layout.title.row, layout.title.column},    // the title
        {firstRow - 1, layout.firstLine.column},    // the divider under the title
        {lastRow + 1, layout.firstLine.column},     // the divider over the prompt
        {layout.prompt.row, layout.prompt.column},  // the prompt
        {firstRow, layout.frame.right + 1},         // beside the box
        {25, 80},
    };
    for (const auto& miss : misses) {
      SCOPED_TRACE(::testing::Message() << menu.title << " row " << miss.row << " column " << miss.column);
      ExpectIgnored(RunStep({place}, ClickAt(miss.row, miss.column)), untouched);
    }
    // The menu still answers its keys after them.
    const Outcome after = RunStep({place}, ClickAt(layout.title.row, layout.title.column) + menu.items[0].hotKey);
    EXPECT_EQ(after.route, RunStep({place}, std::string(1, menu.items[0].hotKey)).route) << menu.title;
  }
}

TEST(NavigationClicks, AClickOnAWordOrItsBracketTypesItsLetter) {
  const struct {
    char letter;
    int from, to;  // the columns of "[R]epeat" and the others
  } words[] = {{'R', 20, 27}, {'L', 30, 40}, {'M', 43, 53}, {'E', 56, 61}};
  for (const int promptRow : {21, 24}) {
    const auto codes = circuits::CodesOf(8, 3, promptRow);
    for (const auto& word : words) {
      const Outcome byKey = RunStep({Place::NavigationPrompt}, std::string(1, word.letter), codes);
      ASSERT_TRUE(byKey.returned);
      for (int column = word.from; column <= word.to; ++column) {
        SCOPED_TRACE(::testing::Message() << "row " << promptRow << " column " << column);
        ExpectSame(RunStep({Place::NavigationPrompt}, ClickAt(promptRow, column), codes), byKey);
      }
    }
    const Outcome untouched = RunStep({Place::NavigationPrompt}, "", codes);
    for (const int column : {19, 28, 29, 41, 42, 54, 55, 62}) {
      SCOPED_TRACE(::testing::Message() << "between the words: row " << promptRow << " column " << column);
      ExpectIgnored(RunStep({Place::NavigationPrompt}, ClickAt(promptRow, column), codes), untouched);
    }
    const int otherRow = promptRow == 21 ? 24 : 21;
    ExpectIgnored(RunStep({Place::NavigationPrompt}, ClickAt(promptRow - 1, 21) + ClickAt(otherRow, 21), codes),
                  untouched);
  }
}

TEST(NavigationClicks, ALetterThatCannotActChimesForAClickAsForItsKey) {
  // No repeat code: R is refused with the chime, whether typed or clicked.
  const auto codes = circuits::CodesOf(0, 3, 21);
  const Outcome byKey = RunStep({Place::NavigationPrompt}, "R", codes);
  const Outcome byClick = RunStep({Place::NavigationPrompt}, ClickAt(21, 24), codes);
  EXPECT_FALSE(byKey.returned);
  EXPECT_FALSE(byClick.returned);
  ASSERT_FALSE(byKey.tones.empty());
  EXPECT_EQ(byClick.tones.size(), byKey.tones.size());
}

// The title's two waits and the farewell's: a click on the prompt's text is a key, one beside it
// is not.
TEST(AnyKeyClicks, ThePromptsTakeAClickOnTheirText) {
  const auto libraries = testing::MarkedLibraries();
  const auto title = [&](const std::string& script) {
    drelk::testing::Session session(script);
    const bool ended = session.run([&](pc::Machine& m) { TitleSequence(m, libraries); });
    return std::make_pair(ended, session.host().keysLeft());
  };
  // " Press any key to continue... " rotates in columns 26..54 of row 23; the second prompt
  // stands in the same columns of row 24.
  EXPECT_EQ(title(ClickAt(23, 26) + ClickAt(24, 54)), std::make_pair(true, std::size_t{0}));
  EXPECT_EQ(title(ClickAt(23, 54) + ClickAt(24, 26)), std::make_pair(true, std::size_t{0}));
  EXPECT_EQ(title(ClickAt(23, 25) + ClickAt(23, 55) + ClickAt(22, 40)), std::make_pair(false, std::size_t{0}));
  EXPECT_EQ(title(ClickAt(23, 40) + ClickAt(24, 25) + ClickAt(24, 55) + ClickAt(23, 40)),
            std::make_pair(false, std::size_t{0}));

  const auto farewell = [&](const std::string& script) {
    drelk::testing::Session session(script);
    return session.run([&](pc::Machine& m) { Farewell(m, libraries, false); });
  };
  EXPECT_TRUE(farewell(ClickAt(23, 28)));  // "Press any key to exit..." in columns 28..51
  EXPECT_TRUE(farewell(ClickAt(23, 51)));
  EXPECT_FALSE(farewell(ClickAt(23, 27) + ClickAt(23, 52) + ClickAt(1, 1)));
}

TEST(SelectionClicks, ACaseLineOfTheTheveninSelectionTypesItsNumber) {
  const Route thevenin{Place::Calculator, circuits::RepeatCode::TheveninNorton, circuits::Entry::Full};
  const std::string values = "10{Enter}20{Enter}30{Enter}10{Enter}20{Enter}";
  for (int number = 1; number <= 4; ++number) {
    const Outcome byKey = RunStep(thevenin, std::to_string(number) + values);
    ASSERT_TRUE(byKey.returned);
    for (const int column : {46, 52, 75}) {
      SCOPED_TRACE(::testing::Message() << "case " << number << " column " << column);
      ExpectSame(RunStep(thevenin, ClickAt(5 + number, column) + values), byKey);
    }
  }
  // The frame, the title row and the prompt's row take no clicks.
  const Outcome untouched = RunStep(thevenin, "");
  ExpectIgnored(RunStep(thevenin, ClickAt(6, 45) + ClickAt(6, 76) + ClickAt(5, 52) + ClickAt(10, 60)), untouched);
}

}  // namespace
}  // namespace drelk::shell
