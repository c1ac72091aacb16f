#include "shell/sequences.h"

#include <array>
#include <string>

#include "art/images.h"
#include "pc/cp437.h"
#include "screen/effects.h"
#include "screen/tunes.h"
#include "screen/video.h"
#include "screen/window.h"

namespace drelk::shell {
namespace {

// A line of 26 characters splits into two halves without a gap; a longer one would lose its
// middle, and a shorter one would repeat some of it.
constexpr std::size_t kHalf = 13;

std::string_view LeftHalf(std::string_view line) { return line.substr(0, kHalf); }
// The line needs at least 13 characters: below that the subtraction wraps round to a huge start
// and substr throws std::out_of_range.
std::string_view RightHalf(std::string_view line) { return line.substr(line.size() - kHalf); }

// Console text at a cell in given colours, followed by a line break.
void SayAt(pc::Machine& machine, screen::Cell at, screen::Colours colours, std::string_view text) {
  screen::ColorPrint(machine, at, colours, text);
  machine.console().lineBreak();
}

// Console text at a cell in the current colours, followed by a line break.
void SayAt(pc::Machine& machine, screen::Cell at, std::string_view text) {
  machine.console().locate(at.row, at.column);
  machine.console().write(text);
  machine.console().lineBreak();
}

// A click on the text of a "Press any key" prompt at a cell types Enter, which the wait takes
// like any key.
pc::ClickTarget AnyKeyTarget(screen::Cell at, std::string_view text) {
  return pc::ClickTarget::Row(at.row, at.column, at.column + static_cast<int>(text.size()) - 1, pc::keys::Enter);
}

// The title: the maker's box and the texts spread from its centre column, then the main-menu
// picture's bottom line.
struct TitleLayout {
  screen::Rect makerBox;
  int centreColumn;
  int firstMakerRow;  // the name and the two address lines, one a row
  int taglineRow1, taglineRow2;
  std::array<int, 6> barRows;  // the bars that close over the box and the first tagline
  int bannerRow;
  screen::Cell barLeft, barRight, prompt;  // on the main-menu picture
};
constexpr TitleLayout kTitle{
    .makerBox = {16, 26, 20, 55},
    .centreColumn = 40,
    .firstMakerRow = 17,
    .taglineRow1 = 22,
    .taglineRow2 = 23,
    .barRows = {16, 17, 18, 19, 20, 22},
    .bannerRow = 23,
    .barLeft = {24, 25},
    .barRight = {24, 55},
    .prompt = {24, 26},
};
constexpr screen::Colours kGrey{7, 0};
constexpr screen::Colours kMakerColours{0, 7};
constexpr screen::Colours kTaglineColours{12, 0};
constexpr screen::Colours kBlinkingPromptColours{28, 0};

// The farewell: the closing boxes, the text in their middle, the picture's prompt and the figure.
struct FarewellLayout {
  int boxes;  // box k (1-based) stands at rows k..26-k and columns 2k-1..82-2k
  screen::Cell returning, prompt, figure;
};
constexpr FarewellLayout kFarewell{.boxes = 11, .returning = {13, 30}, .prompt = {23, 28}, .figure = {12, 25}};
constexpr screen::Colours kBoxColours{9, 0};
constexpr screen::Colours kReturningColours{12, 0};
constexpr screen::Colours kExitPromptColours{15, 0};

screen::Cell TitleCentre(int row) { return {row, kTitle.centreColumn}; }

void ClearInGrey(pc::Machine& machine) {
  // The colours come first because clearScreen clears in the current ones.
  machine.console().setColors(7, 0);
  machine.console().clearScreen();
}

}  // namespace

void TitleSequence(pc::Machine& machine, const screen::ScreenLibraries& libraries) {
  const std::string bar(17, static_cast<char>(177));
  screen::ShowScreenImage(machine, libraries, images::kTitle);
  screen::DrawWindow(machine, kTitle.makerBox, kGrey, screen::FrameStyle::DoubleHorizontal, "");
  int row = kTitle.firstMakerRow;
  for (std::string_view line : {kMakerName, kTitleAddress1, kTitleAddress2}) {
    screen::SpreadText(machine, TitleCentre(row++), kMakerColours, LeftHalf(line), RightHalf(line), 1, 600, 0);
    screen::WaitTicks(machine, 6);
  }
  screen::SpreadText(machine, TitleCentre(kTitle.taglineRow1), kTaglineColours, " A Program That ", "Will  D-R-E-L-K ",
                     1, 600, 0);
  screen::WaitTicks(machine, 6);
  screen::SpreadText(machine, TitleCentre(kTitle.taglineRow2), kTaglineColours, " All Your Circ", "uit Problems! ", 1,
                     600, 0);
  screen::WaitSeconds(machine, 3);
  for (int barRow : kTitle.barRows) screen::ConvergeText(machine, TitleCentre(barRow), kGrey, bar, bar, 0, 0, 1);
  screen::SpreadText(machine, TitleCentre(kTitle.bannerRow), kTaglineColours, " Press any key ", " to continue... ", 1,
                     600, 0);
  screen::WaitTicks(machine, 9);
  screen::PlayChime(machine);
  constexpr std::string_view kBanner = " Press any key to continue... ";
  {
    const screen::Cell bannerStart{kTitle.bannerRow, screen::BannerColumn(kTitle.centreColumn, kBanner)};
    const pc::ClickScope clicks(machine, {AnyKeyTarget(bannerStart, kBanner)});
    screen::RotateBanner(machine, TitleCentre(kTitle.bannerRow), kTaglineColours, kBanner);
  }

  screen::ShowScreenImage(machine, libraries, images::kMainMenu);
  screen::ColorPrint(machine, kTitle.barLeft, kGrey, bar.substr(0, 1));
  screen::ColorPrint(machine, kTitle.barRight, kGrey, bar.substr(0, 1));
  constexpr std::string_view kPrompt = " Press any key to continue...";
  screen::ColorPrint(machine, kTitle.prompt, kBlinkingPromptColours, kPrompt);
  {
    const pc::ClickScope clicks(machine, {AnyKeyTarget(kTitle.prompt, kPrompt)});
    machine.waitKey();
  }
  machine.console().setColors(kGrey.fg, kGrey.bg);
  screen::ShowScreenImage(machine, libraries, images::kMainMenu);
}

void Farewell(pc::Machine& machine, const screen::ScreenLibraries& libraries, bool quick) {
  if (quick) {
    machine.console().clearScreen();
    return;
  }
  machine.console().clearScreen();
  for (int k = 1; k <= kFarewell.boxes; ++k) {
    machine.toneTicks(1900 - 100 * k, 1);
    screen::DrawWindow(machine, {k, 2 * k - 1, 26 - k, 82 - 2 * k}, kBoxColours, screen::FrameStyle::Single, "");
  }
  screen::ColorPrint(machine, kFarewell.returning, kReturningColours, "RETURNING TO THE SYSTEM");
  screen::WaitSeconds(machine, 2);
  screen::ShowScreenImage(machine, libraries, images::kFarewell);
  constexpr std::string_view kPrompt = "Press any key to exit...";
  screen::ColorPrint(machine, kFarewell.prompt, kExitPromptColours, kPrompt);
  {
    const pc::ClickScope clicks(machine, {AnyKeyTarget(kFarewell.prompt, kPrompt)});
    machine.waitKey();
  }
  BYE(machine, kFarewell.figure, kMakerName, kByeAddress1, kByeAddress2);
  screen::PlayChime(machine);
  machine.console().clearScreen();
}

void BYE(pc::Machine& machine, screen::Cell at, std::string_view line1, std::string_view line2,
         std::string_view line3) {
  // Every part of the figure is placed from its head, two rows below the greeting.
  const auto part = [at](int rows, int columns) { return at.down(rows).right(columns); };
  constexpr screen::Colours kWhite{15, 0};
  ClearInGrey(machine);
  screen::DrawWindow(machine, {at.row - 3, at.column, at.row + 6, at.column + 29}, kWhite, screen::FrameStyle::Double,
                     "");
  SayAt(machine, part(3, 2), kGrey, line1);
  SayAt(machine, part(4, 2), kGrey, line2);
  SayAt(machine, part(5, 2), kGrey, line3);

  SayAt(machine, part(0, 15), kWhite, std::string(1, '\x01'));
  SayAt(machine, part(1, 14), kWhite, "<");
  SayAt(machine, part(1, 15), {2, 0}, std::string(1, static_cast<char>(219)));
  SayAt(machine, part(1, 16), kWhite, ">");
  SayAt(machine, part(2, 15), {11, 0}, std::string(1, static_cast<char>(208)));
  screen::WaitTicks(machine, 24);
  SayAt(machine, part(1, 16), " ");

  for (int wave = 0; wave < 3; ++wave) {
    SayAt(machine, part(0, 16), kWhite, "/");
    screen::PlayRisingScale(machine);
    SayAt(machine, part(-2, 19), {12, 0}, "BYE, BYE!");
    screen::WaitTicks(machine, 9);
    SayAt(machine, part(-2, 19), "          ");
    SayAt(machine, part(0, 16), " ");
    SayAt(machine, part(1, 16), kWhite, "\\");
    screen::WaitTicks(machine, 5);
    SayAt(machine, part(1, 16), " ");
    screen::WaitTicks(machine, 1);
  }
  SayAt(machine, part(1, 16), kWhite, ">");
  screen::WaitSeconds(machine, 5);
  ClearInGrey(machine);
}

}  // namespace drelk::shell
