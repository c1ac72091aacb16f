#include "shell/sequences.h"

#include <string>

#include "art/images.h"
#include "pc/cp437.h"
#include "screen/effects.h"
#include "screen/tunes.h"
#include "screen/video.h"
#include "screen/window.h"

namespace drelk::shell {
namespace {

constexpr std::size_t kHalf = 13;

std::string_view LeftHalf(std::string_view line) { return line.substr(0, kHalf); }
std::string_view RightHalf(std::string_view line) { return line.substr(line.size() - kHalf); }

// Console text at a cell in given colours, followed by a line break.
void SayAt(pc::Machine& machine, int row, int column, int fg, int bg, std::string_view text) {
  screen::ColorPrint(machine, row, column, fg, bg, text);
  machine.console().lineBreak();
}

// Console text at a cell in the current colours, followed by a line break.
void SayAt(pc::Machine& machine, int row, int column, std::string_view text) {
  machine.console().locate(row, column);
  machine.console().write(text);
  machine.console().lineBreak();
}

// A click on the text of a "Press any key" prompt at row and column types Enter, which the wait
// takes like any key.
pc::ClickTarget AnyKeyTarget(int row, int column, std::string_view text) {
  return pc::ClickTarget::Row(row, column, column + static_cast<int>(text.size()) - 1, pc::keys::Enter);
}

void ClearInGrey(pc::Machine& machine) {
  machine.console().setColors(7, 0);
  machine.console().clearScreen();
}

}  // namespace

void TitleSequence(pc::Machine& machine, const screen::ScreenLibraries& libraries) {
  const std::string bar(17, static_cast<char>(177));
  screen::ShowScreenImage(machine, libraries, images::kTitle);
  screen::DrawWindow(machine, 16, 26, 20, 55, 2, 7, 0, "");
  int row = 17;
  for (std::string_view line : {kMakerName, kTitleAddress1, kTitleAddress2}) {
    screen::SpreadText(machine, row++, 40, 0, 7, LeftHalf(line), RightHalf(line), 1, 600, 0);
    screen::WaitTicks(machine, 6);
  }
  screen::SpreadText(machine, 22, 40, 12, 0, " A Program That ", "Will  D-R-E-L-K ", 1, 600, 0);
  screen::WaitTicks(machine, 6);
  screen::SpreadText(machine, 23, 40, 12, 0, " All Your Circ", "uit Problems! ", 1, 600, 0);
  screen::WaitSeconds(machine, 3);
  for (int barRow : {16, 17, 18, 19, 20, 22}) screen::ConvergeText(machine, barRow, 40, 7, 0, bar, bar, 0, 0, 1);
  screen::SpreadText(machine, 23, 40, 12, 0, " Press any key ", " to continue... ", 1, 600, 0);
  screen::WaitTicks(machine, 9);
  screen::PlayChime(machine);
  constexpr std::string_view kBanner = " Press any key to continue... ";
  {
    const pc::ClickScope clicks(machine, {AnyKeyTarget(23, screen::BannerColumn(40, kBanner), kBanner)});
    screen::RotateBanner(machine, 23, 40, 12, 0, kBanner);
  }

  screen::ShowScreenImage(machine, libraries, images::kMainMenu);
  screen::ColorPrint(machine, 24, 25, 7, 0, bar.substr(0, 1));
  screen::ColorPrint(machine, 24, 55, 7, 0, bar.substr(0, 1));
  constexpr std::string_view kPrompt = " Press any key to continue...";
  screen::ColorPrint(machine, 24, 26, 28, 0, kPrompt);
  {
    const pc::ClickScope clicks(machine, {AnyKeyTarget(24, 26, kPrompt)});
    machine.waitKey();
  }
  machine.console().setColors(7, 0);
  screen::ShowScreenImage(machine, libraries, images::kMainMenu);
}

void Farewell(pc::Machine& machine, const screen::ScreenLibraries& libraries, bool quick) {
  if (quick) {
    machine.console().clearScreen();
    return;
  }
  machine.console().clearScreen();
  for (int k = 1; k <= 11; ++k) {
    machine.toneTicks(1900 - 100 * k, 1);
    screen::DrawWindow(machine, k, 2 * k - 1, 26 - k, 82 - 2 * k, 4, 9, 0, "");
  }
  screen::ColorPrint(machine, 13, 30, 12, 0, "RETURNING TO THE SYSTEM");
  screen::WaitSeconds(machine, 2);
  screen::ShowScreenImage(machine, libraries, images::kFarewell);
  constexpr std::string_view kPrompt = "Press any key to exit...";
  screen::ColorPrint(machine, 23, 28, 15, 0, kPrompt);
  {
    const pc::ClickScope clicks(machine, {AnyKeyTarget(23, 28, kPrompt)});
    machine.waitKey();
  }
  BYE(machine, 12, 25, kMakerName, kByeAddress1, kByeAddress2);
  screen::PlayChime(machine);
  machine.console().clearScreen();
}

void BYE(pc::Machine& machine, int row, int column, std::string_view line1, std::string_view line2,
         std::string_view line3) {
  const int r = row;
  const int c = column;
  ClearInGrey(machine);
  screen::DrawWindow(machine, r - 3, c, r + 6, c + 29, 1, 15, 0, "");
  SayAt(machine, r + 3, c + 2, 7, 0, line1);
  SayAt(machine, r + 4, c + 2, 7, 0, line2);
  SayAt(machine, r + 5, c + 2, 7, 0, line3);

  SayAt(machine, r, c + 15, 15, 0, std::string(1, '\x01'));
  SayAt(machine, r + 1, c + 14, 15, 0, "<");
  SayAt(machine, r + 1, c + 15, 2, 0, std::string(1, static_cast<char>(219)));
  SayAt(machine, r + 1, c + 16, 15, 0, ">");
  SayAt(machine, r + 2, c + 15, 11, 0, std::string(1, static_cast<char>(208)));
  screen::WaitTicks(machine, 24);
  SayAt(machine, r + 1, c + 16, " ");

  for (int wave = 0; wave < 3; ++wave) {
    SayAt(machine, r, c + 16, 15, 0, "/");
    screen::PlayRisingScale(machine);
    SayAt(machine, r - 2, c + 19, 12, 0, "BYE, BYE!");
    screen::WaitTicks(machine, 9);
    SayAt(machine, r - 2, c + 19, "          ");
    SayAt(machine, r, c + 16, " ");
    SayAt(machine, r + 1, c + 16, 15, 0, "\\");
    screen::WaitTicks(machine, 5);
    SayAt(machine, r + 1, c + 16, " ");
    screen::WaitTicks(machine, 1);
  }
  SayAt(machine, r + 1, c + 16, 15, 0, ">");
  screen::WaitSeconds(machine, 5);
  ClearInGrey(machine);
}

}  // namespace drelk::shell
