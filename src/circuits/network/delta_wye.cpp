/*
 * Converts three resistors between the delta and the wye connection, in either direction, on one
 * shared screen. DeltaToWye and WyeToDelta only choose a Direction, and Convert does the work for
 * both: it reads three values, computes the other three and prints each result in the window and
 * on the picture. The Direction holds the texts and places that differ, while kLayout holds what
 * is common. Both directions keep their values in the same DeltaWyeState, so the inputs of one
 * replace those of the other.
 */
#include "circuits/network/delta_wye.h"

#include <array>

#include "art/images.h"
#include "circuits/network/network_circuits.h"
#include "circuits/network/network_screen.h"
#include "pc/cp437.h"
#include "screen/image.h"
#include "screen/video.h"
#include "screen/window.h"

namespace drelk::circuits {
namespace {

using namespace pc::literals;
using namespace network_screen;

// A resistor on the picture: where its typed text goes, and where a computed value goes.
struct PicturePlace {
  // A computed value starts two or three columns further left than a typed text at the same
  // resistor, so the two cells are kept apart.
  screen::Cell text, value;
};
// On the picture: the delta R12, R13, R23 and the wye arms R1, R2, R3.
constexpr std::array<PicturePlace, 3> kDeltaPlaces{{{{8, 15}, {8, 13}}, {{12, 7}, {12, 5}}, {{12, 22}, {12, 20}}}};
constexpr std::array<PicturePlace, 3> kWyePlaces{{{{8, 56}, {8, 54}}, {{8, 66}, {8, 64}}, {{12, 62}, {12, 59}}}};

// Both conversions share one window: three resistors one a row, the heading, three results.
struct ConversionLayout {
  screen::Rect window;
  screen::Cell firstPrompt;  // the second and third are on the rows below, as their fields
  Field firstField;
  int headingTopDivider, headingBottomDivider;
  screen::Cell heading;
  int firstResultRow;
  // The direction arrow over the picture.
  int arrowRow, arrowLeft, arrowRight;
};
// The rows follow one another without gaps: prompts on 10 to 12, a divider, the heading on 14, a
// divider, results on 16 to 18 and the window's bottom on 19.
constexpr ConversionLayout kLayout{
    .window = {9, 31, 19, 55},
    .firstPrompt = {10, 34},
    .firstField = {{10, 48}, 4},
    .headingTopDivider = 13,
    .headingBottomDivider = 15,
    .heading = {14, 33},
    .firstResultRow = 16,
    .arrowRow = 4,
    .arrowLeft = 21,
    .arrowRight = 60,
};
constexpr int kArrowLineAttribute = 4;
constexpr int kArrowHeadAttribute = 11;
constexpr screen::Colours kHeadingColours{0, 7};
constexpr int kResultLabelAttribute = 15;

// The arrays run in parallel: index i is one resistor in prompts and inputPlaces, and one result
// in resultLabels and resultPlaces. Reordering one of them means reordering its partner, and for
// the results also the list that Convert fills.
struct Direction {
  const char* title;
  std::array<const char*, 3> prompts;
  std::array<PicturePlace, 3> inputPlaces;
  std::array<PicturePlace, 3> resultPlaces;
  std::array<const char*, 3> resultLabels;
  // The columns allow for the length of the labels: "R1 =" from column 38 and "R12 =" from column
  // 37 both end in column 41, with the value in 42 or 43.
  int labelColumn, valueColumn;  // of the results in the window
  RepeatCode repeatCode;
};

const Direction kDeltaToWye{.title = "[ Delta-Wye ]",
                            .prompts = {"R12 in Ohms", "R13 in Ohms", "R23 in Ohms"},
                            .inputPlaces = kDeltaPlaces,
                            .resultPlaces = kWyePlaces,
                            .resultLabels = {"R1 =", "R2 =", "R3 ="},
                            .labelColumn = 38,
                            .valueColumn = 42,
                            .repeatCode = RepeatCode::DeltaToWye};
const Direction kWyeToDelta{.title = "[ Wye to Delta ]",
                            .prompts = {"R1 in Ohms ", "R2 in Ohms ", "R3 in Ohms "},
                            .inputPlaces = kWyePlaces,
                            .resultPlaces = kDeltaPlaces,
                            .resultLabels = {"R12 =", "R13 =", "R23 ="},
                            .labelColumn = 37,
                            .valueColumn = 43,
                            .repeatCode = RepeatCode::WyeToDelta};

// The long arrow over the picture that shows which way the conversion goes.
void DrawDirectionArrow(pc::Machine& machine, bool towardsWye) {
  // The line covers both end columns, and the head is then written over one of them, so the head
  // has to come last.
  for (int column = kLayout.arrowLeft; column <= kLayout.arrowRight; ++column)
    screen::PrintAt(machine, {kLayout.arrowRow, column}, kArrowLineAttribute, "═"_cp);
  if (towardsWye) {
    // In code page 437 this character is a triangle pointing right; the one in the other branch
    // points left.
    screen::PrintAt(machine, {kLayout.arrowRow, kLayout.arrowRight}, kArrowHeadAttribute, "\x10");
  } else {
    screen::PrintAt(machine, {kLayout.arrowRow, kLayout.arrowLeft}, kArrowHeadAttribute, "\x11");
  }
}

void Divider(pc::Machine& machine, int row) {
  screen::DrawDivider(machine, kLayout.window.across(row), kFrameOnGreyColours, kFrameStyle);
}

// Carries out one conversion. The picture and the arrow are drawn only on a full start, but the
// window is drawn every time, before the prompts that go inside it.
void Convert(CalcContext& context, DeltaWyeState& state, const Direction& direction, Entry entry) {
  pc::Machine& machine = context.machine;
  // The direction is recognised by its address, not by its contents. Convert therefore has to be
  // given kDeltaToWye itself; a copy of it would be computed as wye to delta.
  const bool towardsWye = &direction == &kDeltaToWye;
  if (entry == Entry::Full) {
    screen::ShowScreenImage(machine, context.libraries, images::kDeltaWye);
    DrawDirectionArrow(machine, towardsWye);
  }
  screen::DrawWindow(machine, kLayout.window, kFrameOnGreyColours, kFrameStyle, direction.title);
  for (std::size_t i = 0; i < 3; ++i) {
    const int below = static_cast<int>(i);
    screen::PrintAt(machine, kLayout.firstPrompt.down(below), kLabelAttribute, direction.prompts[i]);
    // The field moves down with its prompt: the third resistor is asked for on row 12, in the same
    // column and with the same width as the first.
    state.inputs[i] = MKOHMS(machine, {kLayout.firstField.at.down(below), kLayout.firstField.width}, kFieldColours);
    screen::ColorPrint(machine, direction.inputPlaces[i].text, kPictureColours,
                       TypedTextOnPicture(state.inputs[i].text, "Ω  "_cp));
  }
  std::array<float, 3> results{};
  // Only the member for the chosen direction is updated; the other one keeps what it held before.
  // The results are listed in the order of resultLabels, so the printing loop needs no further
  // test of the direction.
  if (towardsWye) {
    state.wye = DeltaToWyeArms(state.inputs[0].value, state.inputs[1].value, state.inputs[2].value);
    results = {state.wye.r1, state.wye.r2, state.wye.r3};
  } else {
    state.delta = WyeToDeltaSides(state.inputs[0].value, state.inputs[1].value, state.inputs[2].value);
    results = {state.delta.r12, state.delta.r13, state.delta.r23};
  }
  machine.console().setColors(kLabelColours.fg, kLabelColours.bg);
  Divider(machine, kLayout.headingTopDivider);
  screen::ColorPrint(machine, kLayout.heading, kHeadingColours, "      SOLUTIONS      ");
  Divider(machine, kLayout.headingBottomDivider);
  for (std::size_t i = 0; i < 3; ++i) {
    const int row = kLayout.firstResultRow + static_cast<int>(i);
    screen::PrintAt(machine, {row, direction.labelColumn}, kResultLabelAttribute, direction.resultLabels[i]);
    RESISTOR(machine, {row, direction.valueColumn}, kResultColours, results[i]);
    // The same value is printed a second time, at its resistor on the picture, next to the typed
    // values of the other connection.
    RESISTOR(machine, direction.resultPlaces[i].value, kResultColours, results[i]);
  }
  HandOver(context, direction.repeatCode, LastMenu::WyeDeltaWye, PromptRow::Console);
}

}  // namespace

void DeltaToWye(CalcContext& context, NetworkState& state, Entry entry) {
  Convert(context, state.deltaWye, kDeltaToWye, entry);
}

void WyeToDelta(CalcContext& context, NetworkState& state, Entry entry) {
  Convert(context, state.deltaWye, kWyeToDelta, entry);
}

}  // namespace drelk::circuits
