// Rectangular <-> polar conversion of an impedance.
#include "circuits/complex/complex_numbers.h"

#include "art/images.h"
#include "circuits/looks.h"
#include "circuits/value_fields.h"
#include "pc/cp437.h"
#include "screen/image.h"
#include "screen/video.h"
#include "screen/window.h"

namespace drelk::circuits {

using namespace drelk::pc::literals;

namespace {

// Both conversions use one window: two typed values, then two results.
struct ConversionLayout {
  screen::Rect window;
  screen::Cell firstLabel, secondLabel;
  // Both fields end in column 51: 4 characters from 48 and 5 from 47.
  Field first, second;
  screen::Cell firstResultLabel, secondResultLabel;
  screen::Cell firstResult, secondResult;
  screen::Cell angleResult;  // the polar angle's text starts further left than a printed value
};
constexpr ConversionLayout kLayout{
    .window = {5, 25, 10, 55},
    .firstLabel = {6, 28},
    .secondLabel = {7, 28},
    .first = {{6, 48}, 4},
    .second = {{7, 47}, 5},
    .firstResultLabel = {8, 28},
    .secondResultLabel = {9, 28},
    .firstResult = {8, 46},
    .secondResult = {9, 46},
    .angleResult = {9, 42},
};

void DrawConversionWindow(pc::Machine& machine, std::string_view title) {
  screen::DrawWindow(machine, kLayout.window, kFrameColours, screen::FrameStyle::DoubleHorizontal, title);
}

}  // namespace

void RectangularToPolar(CalcContext& context, ComplexState& state, Entry entry) {
  pc::Machine& machine = context.machine;
  // A repeat finds the picture, the window and the first label still up from the previous run, so
  // it goes straight to the first field.
  if (entry == Entry::Full) {
    screen::ShowScreenImage(machine, context.libraries, images::kComplexMenu);  // the menu's own picture
    DrawConversionWindow(machine, "[ Rectangular --> Polar ]");
    screen::PrintAt(machine, kLayout.firstLabel, kLabelAttribute, "Resistance (R)  ");
  }
  state.resistance = MKOHMS(machine, kLayout.first, kFieldColours);
  screen::PrintAt(machine, kLayout.secondLabel, kLabelAttribute, "Reactance ±(X)  "_cp);
  // PMICRO only screens the text here; the reactance has its own suffix rule.
  state.reactance = PMICRO(machine, kLayout.second, kFieldColours);
  // Replaces the number PMICRO returned and leaves the typed text as it is. It has to come before
  // x is read below, or the angle and magnitude would use the wrong suffix rule.
  state.reactance.value = ReactanceFromText(state.reactance.text);

  const float r = state.resistance.value;
  const float x = state.reactance.value;
  // Angle and magnitude each come from r and x alone, so neither waits for the other.
  state.theta = PolarAngle(r, x);
  state.magnitude = PolarMagnitude(r, x);

  screen::PrintAt(machine, kLayout.firstResultLabel, kResultAttribute, "Impedance    ");
  RESISTOR(machine, kLayout.firstResult, kResultColours, state.magnitude);
  screen::PrintAt(machine, kLayout.secondResultLabel, kResultAttribute, "Angle     ");
  // The angle arrives as finished text, so it is printed directly and not through a value printer
  // such as RESISTOR.
  screen::ColorPrint(machine, kLayout.angleResult, kResultColours, solvers::PolarAngleText(state.theta));
  machine.console().lineBreak();

  HandOver(context, RepeatCode::RectangularToPolar, LastMenu::Complex, PromptRow::Video);
}

void PolarToRectangular(CalcContext& context, ComplexState& state, Entry entry) {
  pc::Machine& machine = context.machine;
  if (entry == Entry::Full) {
    screen::ShowScreenImage(machine, context.libraries, images::kPolarToRect);
    DrawConversionWindow(machine, "[ Polar --> Rectangular ]");
    screen::PrintAt(machine, kLayout.firstLabel, kLabelAttribute, "Impedance (Z)  ");
  }
  state.impedance = MKOHMS(machine, kLayout.first, kFieldColours);
  screen::PrintAt(machine, kLayout.secondLabel, kLabelAttribute, "Angle ±(φ)  "_cp);
  // Exactly 90 degrees is accepted; there is no lower bound.
  do {
    // An angle of 95 is read again in the same field, while -120 passes. A NaN would end the loop
    // too, since its comparison with 90 is false.
    state.angle = PMICRO(machine, kLayout.second, kFieldColours);
  } while (state.angle.value > 90.0f);

  const RectangularForm form = PolarToRectangularForm(state.impedance.value, state.angle.value);
  state.real = form.resistance;
  state.imaginary = form.reactance;

  screen::PrintAt(machine, kLayout.firstResultLabel, kResultAttribute, "Resistance");
  // The label follows the typed angle, not the computed reactance. It is printed on a repeat too,
  // because the new angle may change it; both texts are 15 characters long, so the new one covers
  // the old one completely.
  screen::PrintAt(machine, kLayout.secondResultLabel, kResultAttribute,
                  solvers::InductiveAngle(state.angle.value) ? "Reactance +(XL)" : "Reactance -(XC)");
  RESISTOR(machine, kLayout.firstResult, kResultColours, state.real);
  RESISTOR(machine, kLayout.secondResult, kResultColours, state.imaginary);

  HandOver(context, RepeatCode::PolarToRectangular, LastMenu::Complex, PromptRow::Video);
}

}  // namespace drelk::circuits
