/*
 * Runs the program as a loop in which each screen returns the route to the next one. Run feeds
 * routes to Step until End; Step sends them to a menu, a calculator, the navigation prompt or the
 * farewell. A calculator always leads to the navigation prompt, which reads the codes in codes_ to
 * decide what repeating, going back or showing the working means. The calculators' values sit in
 * states_, outside any step, and so survive from one screen to the next.
 */
#include "shell/app.h"

#include <cassert>
#include <utility>
#include <vector>

#include "art/images.h"
#include "screen/image.h"
#include "screen/tunes.h"
#include "screen/video.h"
#include "shell/libraries.h"
#include "shell/screens.h"
#include "shell/sequences.h"
#include "shell/working_screen.h"

namespace drelk::shell {

using circuits::Entry;

namespace {

Route To(Place place) { return Route{place}; }

}  // namespace

App::App(pc::Machine& machine, screen::ScreenLibraries libraries, std::string commandTail)
    : machine_(machine), libraries_(std::move(libraries)), commandTail_(std::move(commandTail)) {}

// End is tested before each step, so a route that starts at End runs nothing.
void App::Run(Route route) {
  while (route.place != Place::End) route = Step(route);
}

Route App::Step(const Route& route) {
  switch (route.place) {
    case Place::MainMenuStep:
      // Draws the box over the picture already on screen, whereas Place::MainMenu takes the
      // default branch and paints first. The result of FindMenu is used unchecked, so the menu
      // table must keep a row for MainMenu.
      return RunMenu(*FindMenu(Place::MainMenu), false);
    case Place::Calculator:
      return CalculatorStep(route.calculator, route.entry);
    case Place::NavigationPrompt:
      return Navigate();
    case Place::Farewell:
      Farewell(machine_, libraries_, HasQuickSwitch(commandTail_));
      return To(Place::End);
    case Place::End:
      return To(Place::End);
    default:
      // Menu places need no case of their own: a row in the menu table is enough. A place without
      // one ends the program.
      if (const MenuRow* menu = FindMenu(route.place)) return RunMenu(*menu, true);
      return To(Place::End);
  }
}

void App::Paint(screen::ImageRef image) { screen::ShowScreenImage(machine_, libraries_, image); }

Route App::RunMenu(const MenuRow& menu, bool paint) {
  if (paint) {
    if (menu.start == MenuStart::GreyThenPaint) machine_.console().setColors(7, 0);
    Paint(menu.image);
    // Runs only when the menu is entered with painting. A Repeat goes straight to the calculator
    // without passing here, so it still finds the AC quantities.
    if (menu.start == MenuStart::PaintThenClearAcQuantities) circuits::ClearAcMenuQuantities(states_.ac);
  }
  // The choice is a position in the hot keys, so a menu must not have more hot keys than items.
  // Choice 3 takes items[2].
  const int choice = screen::MenuSelect(machine_, MenuBoxOf(menu));
  assert(choice >= 1 && static_cast<std::size_t>(choice) <= menu.items.size());  // MenuSelect's line
  const MenuItem& item = menu.items[static_cast<std::size_t>(choice - 1)];
  if (item.start == ItemStart::Grey) machine_.console().setColors(7, 0);
  if (item.start == ItemStart::ClearScreen) machine_.console().clearScreen();
  return item.leadsTo;
}

Route App::CalculatorStep(circuits::RepeatCode calculator, Entry entry) {
  circuits::CalcContext context{machine_, libraries_, codes_};
  RunCalculator(calculator, context, states_, entry);
  // Taken even if no calculator matched; the prompt then works with the codes left from before.
  return To(Place::NavigationPrompt);
}

Route App::Navigate() {
  DrawNavigationPrompt(machine_, codes_.promptRow);
  WorkingHint hint(machine_, static_cast<int>(codes_.promptRow));
  std::vector<pc::ClickTarget> targets = NavigationTargets(codes_.promptRow);
  if (hint.shown()) targets.push_back(hint.target());
  const pc::ClickScope clicks(machine_, std::move(targets));
  for (;;) {
    const pc::Key key = machine_.waitKey();
    // Tested before the letters. After a working is shown, continue skips the chime and waits
    // again; without one, the key goes on to the switch.
    if (key == kWorkingKey) {
      if (auto working = WorkingOf(codes_.repeatCode, states_)) {
        ShowWorking(machine_, *working);
        continue;
      }
    }
    switch (NavigationLetter(key)) {
      case 'R':
        if (HasCalculator(codes_.repeatCode)) {
          // This exit removes the hint itself; M repaints the whole screen and E clears it.
          hint.Erase();
          return Route{Place::Calculator, codes_.repeatCode, Entry::Repeat};
        }
        break;
      case 'L':
        if (auto menu = MenuOfLastMenu(codes_.lastMenu)) return To(*menu);
        break;
      case 'M':
        return To(Place::MainMenu);
      case 'E':
        machine_.console().clearScreen();
        return To(Place::End);
      default:
        break;
    }
    // Every calculator sets both codes before it hands over; should one not have, the letter
    // cannot act and is answered like any other refused key.
    screen::PlayChime(machine_);
  }
}

int RunProgram(pc::Machine& machine, const std::string& commandTail, screen::ScreenLibraries libraries) {
  machine.console().clearScreen();
  // The libraries are moved into the app here, so the opening pictures must be drawn from
  // app.libraries() and not from the parameter.
  App app(machine, std::move(libraries), commandTail);
  if (HasQuickSwitch(commandTail)) {
    screen::ShowScreenImage(machine, app.libraries(), images::kMainMenu);
    screen::WaitSeconds(machine, 2);
  } else {
    TitleSequence(machine, app.libraries());
  }
  // MainMenuStep rather than MainMenu, so that the menu opens without painting its picture again.
  app.Run(Route{Place::MainMenuStep});
  return 0;
}

int RunProgram(pc::Machine& machine, const std::string& commandTail) {
  machine.console().clearScreen();
  auto libraries = LoadScreenLibraries(LibrarySearch{});
  if (!libraries) throw pc::ProgramExit(std::move(libraries).failure());
  return RunProgram(machine, commandTail, std::move(libraries).value());
}

}  // namespace drelk::shell
