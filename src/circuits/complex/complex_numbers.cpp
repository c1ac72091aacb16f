// Rectangular <-> polar conversion of an impedance.
#include "circuits/complex/complex_numbers.h"

#include "art/images.h"
#include "pc/cp437.h"
#include "screen/image.h"
#include "screen/video.h"
#include "screen/window.h"
#include "units/display.h"

namespace drelk::circuits {

using namespace drelk::pc::literals;

namespace {

constexpr int kLabelAttribute = 7;
constexpr int kResultColour = 12;

void DrawConversionWindow(pc::Machine& machine, std::string_view title) {
  screen::DrawWindow(machine, 5, 25, 10, 55, 2, 10, 0, title);
}

}  // namespace

void RectangularToPolar(CalcContext& context, ComplexState& state, Entry entry) {
  pc::Machine& machine = context.machine;
  if (entry == Entry::Full) {
    screen::ShowScreenImage(machine, context.libraries, images::kComplexMenu);  // the menu's own picture
    DrawConversionWindow(machine, "[ Rectangular --> Polar ]");
    screen::PrintAt(machine, "Resistance (R)  ", 6, 28, kLabelAttribute);
  }
  state.resistance = units::MKOHMS(machine, 6, 48, 4, 15, 0);
  screen::PrintAt(machine, "Reactance ±(X)  "_cp, 7, 28, kLabelAttribute);
  // PMICRO only screens the text here; the reactance has its own suffix rule.
  state.reactance = units::PMICRO(machine, 7, 47, 5, 15, 0);
  state.reactance.value = ReactanceFromText(state.reactance.text);

  const float r = state.resistance.value;
  const float x = state.reactance.value;
  state.theta = PolarAngle(r, x);
  state.magnitude = PolarMagnitude(r, x);

  screen::PrintAt(machine, "Impedance    ", 8, 28, kResultColour);
  units::RESISTOR(machine, 8, 46, kResultColour, 0, state.magnitude);
  screen::PrintAt(machine, "Angle     ", 9, 28, kResultColour);
  screen::ColorPrint(machine, 9, 42, kResultColour, 0, solvers::PolarAngleText(state.theta));
  machine.console().lineBreak();

  HandOver(context, RepeatCode::RectangularToPolar, LastMenu::Complex, PromptRow::Video);
}

void PolarToRectangular(CalcContext& context, ComplexState& state, Entry entry) {
  pc::Machine& machine = context.machine;
  if (entry == Entry::Full) {
    screen::ShowScreenImage(machine, context.libraries, images::kPolarToRect);
    DrawConversionWindow(machine, "[ Polar --> Rectangular ]");
    screen::PrintAt(machine, "Impedance (Z)  ", 6, 28, kLabelAttribute);
  }
  state.impedance = units::MKOHMS(machine, 6, 48, 4, 15, 0);
  screen::PrintAt(machine, "Angle ±(φ)  "_cp, 7, 28, kLabelAttribute);
  // Exactly 90 degrees is accepted; there is no lower bound.
  do {
    state.angle = units::PMICRO(machine, 7, 47, 5, 15, 0);
  } while (state.angle.value > 90.0f);

  const RectangularForm form = PolarToRectangularForm(state.impedance.value, state.angle.value);
  state.real = form.resistance;
  state.imaginary = form.reactance;

  screen::PrintAt(machine, "Resistance", 8, 28, kResultColour);
  screen::PrintAt(machine, solvers::InductiveAngle(state.angle.value) ? "Reactance +(XL)" : "Reactance -(XC)", 9, 28,
                  kResultColour);
  units::RESISTOR(machine, 8, 46, kResultColour, 0, state.real);
  units::RESISTOR(machine, 9, 46, kResultColour, 0, state.imaginary);

  HandOver(context, RepeatCode::PolarToRectangular, LastMenu::Complex, PromptRow::Video);
}

}  // namespace drelk::circuits
