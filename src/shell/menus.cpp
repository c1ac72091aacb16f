/*
 * Constant tables describe the menu tree, and two functions read them. Each item table pairs a
 * text and a hot key with the route the item leads to, and kMenus ties such a table to a place, a
 * picture, a box position and a prompt. FindMenu picks the row for a place; MenuBoxOf then turns
 * that row into the box to be drawn, converting its texts from UTF-8 to CP437. Nothing here
 * changes at run time, so a new menu entry is a change of data, not of code.
 */
#include "shell/menus.h"

#include <algorithm>
#include <array>

#include "art/images.h"
#include "pc/cp437.h"
#include "shell/sequences.h"

namespace drelk::shell {
namespace {

using circuits::Entry;
using Calculator = circuits::RepeatCode;
using enum ItemStart;

// Leaves the route's calculator and entry at their defaults, which have meaning only with
// Place::Calculator.
constexpr Route To(Place place) { return Route{place}; }
// Every calculator shares the one place Place::Calculator; the repeat code tells them apart, and
// each is entered from a menu with Entry::Full.
constexpr Route Start(Calculator calculator) { return Route{Place::Calculator, calculator, Entry::Full}; }

// The digit in a text and the hot key beside it are separate values, so renumbering an item means
// changing both. An item that gives no fourth value gets ItemStart::Nothing.
constexpr MenuItem kMainItems[] = {
    {" [1] - AC Circuits", '1', To(Place::AcMenu), Grey},
    {" [2] - Complex Numbers", '2', To(Place::ComplexMenu), Grey},
    {" [3] - DC Circuits", '3', To(Place::DcMenu), Grey},
    {" [4] - Time Constants", '4', To(Place::TimeConstantsMenu), Grey},
    {" [5] - Return to SYSTEM", '5', To(Place::Farewell), Grey},
};

// The screen is cleared in the menu box's colours: every circuit starts on cyan.
constexpr MenuItem kAcItems[] = {
    {"[1] - Series RL Circuit  ", '1', Start(Calculator::AcSeriesRL), ClearScreen},
    {"[2] - Series RC Circuit  ", '2', Start(Calculator::AcSeriesRC), ClearScreen},
    {"[3] - Series LC Circuit  ", '3', Start(Calculator::AcSeriesLC), ClearScreen},
    {"[4] - Series RLC Circuit  ", '4', Start(Calculator::AcSeriesRLC), ClearScreen},
    {"[5] - Parallel RL Circuit  ", '5', Start(Calculator::AcParallelRL), ClearScreen},
    {"[6] - Parallel RC Circuit  ", '6', Start(Calculator::AcParallelRC), ClearScreen},
    {"[7] - Parallel LC Circuit  ", '7', Start(Calculator::AcParallelLC), ClearScreen},
    {"[8] - Parallel RLC Circuit  ", '8', Start(Calculator::AcParallelRLC), ClearScreen},
    {"[9] - Return to Main Menu   ", '9', To(Place::MainMenu)},
};

// The arrow heads take several bytes in UTF-8, so the size of such a text is not its width on
// screen until MenuBoxOf has converted it.
constexpr MenuItem kComplexItems[] = {
    {"  [1] Drelk for R --► P  ", '1', Start(Calculator::RectangularToPolar)},
    {"  [2] Drelk for P --► R  ", '2', Start(Calculator::PolarToRectangular)},
    {"  [3] Go To Main Menu  ", '3', To(Place::MainMenu)},
};

// Four items set grey first, the one that opens the network menu included; the return to the main
// menu leaves the colours as they are.
constexpr MenuItem kDcItems[] = {
    {" [1]  Series Circuits", '1', Start(Calculator::DcSeries), Grey},
    {" [2]  Parallel Circuits", '2', Start(Calculator::DcParallel), Grey},
    {" [3]  Series-Parallel Circuits ", '3', Start(Calculator::DcSeriesParallel), Grey},
    {" [4]  Network Analysis", '4', To(Place::NetworkMenu), Grey},
    {" [5]  Return to Main Menu ", '5', To(Place::MainMenu)},
};

// Item 2 opens a further menu, whose own last item leads back here.
constexpr MenuItem kNetworkItems[] = {
    {"[1] Thevenin-Norton Theorems ", '1', Start(Calculator::TheveninNorton)},
    {"[2] Delta and Wye Circuit ", '2', To(Place::WyeDeltaWyeMenu)},
    {"[3] Bridge Circuits ", '3', Start(Calculator::Bridge)},
    {"[4] Millman's Theorem ", '4', Start(Calculator::Millman)},
    {"[5] Superposition ", '5', Start(Calculator::Superposition)},
    {"[6] Return to Main Menu ", '6', To(Place::MainMenu)},  // not the DC menu that led here
};

// The return goes up one level, to the network menu, not to the main menu.
constexpr MenuItem kWyeDeltaWyeItems[] = {
    {" [1] Drelk for Delta─► Wye ", '1', Start(Calculator::DeltaToWye)},
    {" [2] Drelk for Wye─► Delta ", '2', Start(Calculator::WyeToDelta)},
    {" [3] Return to Network Menu ", '3', To(Place::NetworkMenu)},
};

// No item here has a start action, so the colours in force when the menu closes carry over to the
// calculator.
constexpr MenuItem kTimeConstantsItems[] = {
    {" [1] RC Time Constants  ", '1', Start(Calculator::RcTimeConstants)},
    {" [2] L/R Time Constants ", '2', Start(Calculator::LrTimeConstants)},
    {" [3] Return to Main Menu ", '3', To(Place::MainMenu)},
};

// The array's size follows from its rows. Each row's items is a span over one of the tables above,
// which must therefore keep static storage. Rows are found by their place, so their order is free,
// but a place should stand here once: a second row for it would never be reached.
constexpr std::array kMenus{
    MenuRow{.place = Place::MainMenu,
            .image = images::kMainMenu,
            .start = MenuStart::Paint,
            .box = {5, 26},
            .title = "CIRCUITS TO DRELK",
            .items = kMainItems,
            .prompt = " Select Response"},
    MenuRow{.place = Place::AcMenu,
            .image = images::kAcMenu,
            .start = MenuStart::PaintThenClearAcQuantities,
            .box = {5, 24},
            .title = "AC CIRCUITS TO DRELK",
            .items = kAcItems,
            .prompt = " Select Response "},
    MenuRow{.place = Place::ComplexMenu,
            .image = images::kComplexMenu,
            .start = MenuStart::Paint,
            .box = {10, 25},
            .title = "  Complex Numbers   ",
            .items = kComplexItems,
            .prompt = "   Select response  "},
    MenuRow{.place = Place::DcMenu,
            .image = images::kDcMenu,
            .start = MenuStart::Paint,
            .box = {6, 23},
            .title = " DC CIRCUITS TO DRELK ",
            .items = kDcItems,
            .prompt = "  Select Response "},
    MenuRow{.place = Place::NetworkMenu,
            .image = images::kNetworkMenu,
            .start = MenuStart::Paint,
            .box = {7, 43},
            .title = "   Network Circuits   ",
            .items = kNetworkItems,
            .prompt = " Select response"},
    MenuRow{.place = Place::WyeDeltaWyeMenu,
            .image = images::kWyeDeltaMenu,
            .start = MenuStart::Paint,
            .box = {9, 27},
            .title = " Wye-Delta-Wye Conversion ",
            .items = kWyeDeltaWyeItems,
            .prompt = " Select response"},
    MenuRow{.place = Place::TimeConstantsMenu,
            .image = images::kTimeConstantsMenu,
            .start = MenuStart::GreyThenPaint,
            .box = {8, 26},
            .title = " Time Constants ",
            .items = kTimeConstantsItems,
            .prompt = " Select response "},
};

}  // namespace

// Compares places from the first row on. The pointer leads into the constant table, so it stays
// valid for the whole run and the caller does not free it. Place::MainMenuStep and
// Place::Calculator have no row and give null.
const MenuRow* FindMenu(Place place) {
  const auto row = std::find_if(kMenus.begin(), kMenus.end(), [&](const MenuRow& menu) { return menu.place == place; });
  return row == kMenus.end() ? nullptr : &*row;
}

// Fills everything but the items from the row and from colours that are the same for every menu,
// then adds the items one by one.
screen::Menu MenuBoxOf(const MenuRow& menu) {
  screen::Menu box{.at = menu.box,
                   .style = screen::FrameStyle::DoubleHorizontal,
                   .textColor = 4,
                   .frameColor = 14,
                   .background = 3,
                   .title = pc::Utf8ToCp437(menu.title),
                   .lines = {},
                   .prompt = pc::Utf8ToCp437(menu.prompt),
                   .hotKeys = {}};
  // Lines and hot keys grow in step, so the key at an index belongs to the line at that index: the
  // DC menu ends with five lines and the keys "12345".
  for (const MenuItem& item : menu.items) {
    box.lines.push_back(pc::Utf8ToCp437(item.text));
    box.hotKeys += item.hotKey;
  }
  return box;
}

}  // namespace drelk::shell
