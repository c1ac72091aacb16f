#pragma once
// The menu tree as data: one row per menu (its picture, where its box stands, its texts, and where
// each item leads), run by App::RunMenu.
#include <span>
#include <string_view>

#include "screen/image.h"
#include "screen/menu.h"
#include "shell/route.h"

namespace drelk::shell {

// What a menu does around painting its picture.
enum class MenuStart {
  Paint,
  GreyThenPaint,               // console colours 7 on 0 first
  PaintThenClearAcQuantities,  // the AC quantities are set to 0 each time the AC menu is shown
};

// What an item does before control goes where it leads.
enum class ItemStart {
  Nothing,
  Grey,         // console colours 7 on 0
  ClearScreen,  // in the colours the menu box left behind
};

struct MenuItem {
  std::string_view text;  // UTF-8
  char hotKey;
  Route leadsTo;
  ItemStart start = ItemStart::Nothing;
};

struct MenuRow {
  Place place;
  screen::ImageRef image;
  MenuStart start;
  screen::Cell box;  // the box's top left corner
  std::string_view title;
  std::span<const MenuItem> items;
  std::string_view prompt;
};

// The menu shown at a place of the tree; null for a place that is not a menu. The main menu is
// the row of Place::MainMenu (Place::MainMenuStep shows it without painting its picture).
const MenuRow* FindMenu(Place place);

// The box of a menu as MenuSelect draws it (frame style 2, red text, yellow frame, on cyan; texts
// in CP437). screen::LayOutMenu of it tells on which row and columns each item stands.
screen::Menu MenuBoxOf(const MenuRow& menu);

}  // namespace drelk::shell
