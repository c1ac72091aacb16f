#include "circuits/network/delta_wye.h"

#include <array>

#include "art/images.h"
#include "circuits/network/network_circuits.h"
#include "circuits/network/picture_text.h"
#include "pc/cp437.h"
#include "screen/image.h"
#include "screen/video.h"
#include "screen/window.h"
#include "units/display.h"
#include "units/fields.h"

namespace drelk::circuits {
namespace {

using namespace pc::literals;

struct Place {
  int row, textColumn, valueColumn;
};
// On the picture: the delta R12, R13, R23 and the wye arms R1, R2, R3.
constexpr std::array<Place, 3> kDeltaPlaces{{{8, 15, 13}, {12, 7, 5}, {12, 22, 20}}};
constexpr std::array<Place, 3> kWyePlaces{{{8, 56, 54}, {8, 66, 64}, {12, 62, 59}}};

struct Direction {
  const char* title;
  std::array<const char*, 3> prompts;
  std::array<Place, 3> inputPlaces;
  std::array<Place, 3> resultPlaces;
  std::array<const char*, 3> resultLabels;
  int labelColumn, valueColumn;
  RepeatCode repeatCode;
};

const Direction kDeltaToWye{"[ Delta-Wye ]",
                            {"R12 in Ohms", "R13 in Ohms", "R23 in Ohms"},
                            kDeltaPlaces,
                            kWyePlaces,
                            {"R1 =", "R2 =", "R3 ="},
                            38,
                            42,
                            RepeatCode::DeltaToWye};
const Direction kWyeToDelta{"[ Wye to Delta ]",
                            {"R1 in Ohms ", "R2 in Ohms ", "R3 in Ohms "},
                            kWyePlaces,
                            kDeltaPlaces,
                            {"R12 =", "R13 =", "R23 ="},
                            37,
                            43,
                            RepeatCode::WyeToDelta};

// The long arrow on row 4 that shows which way the conversion goes.
void DrawDirectionArrow(pc::Machine& m, bool towardsWye) {
  for (int column = 21; column <= 60; ++column) screen::PrintAt(m, "═"_cp, 4, column, 4);
  if (towardsWye) {
    screen::PrintAt(m, "\x10", 4, 60, 11);
  } else {
    screen::PrintAt(m, "\x11", 4, 21, 11);
  }
}

void Convert(CalcContext& context, DeltaWyeState& state, const Direction& direction, Entry entry) {
  auto& m = context.machine;
  const bool towardsWye = &direction == &kDeltaToWye;
  if (entry == Entry::Full) {
    screen::ShowScreenImage(m, context.libraries, images::kDeltaWye);
    DrawDirectionArrow(m, towardsWye);
  }
  screen::DrawWindow(m, 9, 31, 19, 55, 2, 10, 8, direction.title);
  for (std::size_t i = 0; i < 3; ++i) {
    const int row = 10 + static_cast<int>(i);
    screen::PrintAt(m, direction.prompts[i], row, 34, 7);
    state.inputs[i] = units::MKOHMS(m, row, 48, 4, 15, 0);
    const Place& place = direction.inputPlaces[i];
    screen::ColorPrint(m, place.row, place.textColumn, 15, 0, TypedTextOnPicture(state.inputs[i].text, "Ω  "_cp));
  }
  std::array<float, 3> results{};
  if (towardsWye) {
    state.wye = DeltaToWyeArms(state.inputs[0].value, state.inputs[1].value, state.inputs[2].value);
    results = {state.wye.r1, state.wye.r2, state.wye.r3};
  } else {
    state.delta = WyeToDeltaSides(state.inputs[0].value, state.inputs[1].value, state.inputs[2].value);
    results = {state.delta.r12, state.delta.r13, state.delta.r23};
  }
  m.console().setColors(7, 0);
  screen::DrawDivider(m, 13, 31, 13, 55, 2, 10, 8);
  screen::ColorPrint(m, 14, 33, 0, 7, "      SOLUTIONS      ");
  screen::DrawDivider(m, 15, 31, 15, 55, 2, 10, 8);
  for (std::size_t i = 0; i < 3; ++i) {
    const int row = 16 + static_cast<int>(i);
    screen::PrintAt(m, direction.resultLabels[i], row, direction.labelColumn, 15);
    units::RESISTOR(m, row, direction.valueColumn, 12, 0, results[i]);
    const Place& place = direction.resultPlaces[i];
    units::RESISTOR(m, place.row, place.valueColumn, 12, 0, results[i]);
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
