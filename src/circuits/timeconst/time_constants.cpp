#include "circuits/timeconst/time_constants.h"

#include "art/images.h"
#include "pc/cp437.h"
#include "screen/image.h"
#include "screen/input_line.h"
#include "screen/video.h"
#include "screen/window.h"
#include "units/display.h"
#include "units/entry.h"
#include "units/fields.h"

namespace drelk::circuits {
namespace {

using namespace pc::literals;

constexpr int kPromptColumn = 43;
constexpr int kPromptAttribute = 7;
constexpr int kFieldFg = 15;
constexpr int kFieldBg = 0;

struct Layout {
  TableKind kind;
  screen::ImageRef entryImage;
  screen::ImageRef tableImage;
  std::string voltagePrompt;
  std::string thirdPrompt;
  int thirdWidth;
  std::string countPrompt;
  std::string valueHeading;
  std::string timeHeading;
  RepeatCode repeatCode;
};

const Layout& RcLayout() {
  static const Layout layout{TableKind::Rc,
                             images::kRcEntry,
                             images::kRcTable,
                             "Voltage (Vs) (600max).....",
                             "Capacitance.............",
                             5,
                             "Time constants (10 max)....",
                             "Vc=",
                             "T= R*C",
                             RepeatCode::RcTimeConstants};
  return layout;
}

const Layout& LrLayout() {
  static const Layout layout{TableKind::Lr,
                             images::kLrEntry,
                             images::kLrTable,
                             "Voltage (Vs) (600 max)....",
                             "Inductance...............",
                             4,
                             "Time constants (10 max)...",
                             "IL=",
                             "T= L/R",
                             RepeatCode::LrTimeConstants};
  return layout;
}

// Data entry: the voltage (asked again above 600), the resistance, C or L, and the count.
void EnterValues(CalcContext& context, TimeConstState& state, const Layout& layout) {
  auto& m = context.machine;
  screen::ShowScreenImage(m, context.libraries, layout.entryImage);
  screen::DrawWindow(m, 5, 40, 10, 75, 2, 10, 0, "[ Data Entry ]");
  screen::PrintAt(m, layout.voltagePrompt, 6, kPromptColumn, kPromptAttribute);
  state.vs = units::PMICROUpTo(m, 6, 69, 3, kFieldFg, kFieldBg, units::kVoltageLimit);
  screen::PrintAt(m, "Resistance...............", 7, kPromptColumn, kPromptAttribute);
  state.r = units::MKOHMS(m, 7, 68, 4, kFieldFg, kFieldBg);
  screen::PrintAt(m, layout.thirdPrompt, 8, kPromptColumn, kPromptAttribute);
  units::EnteredValue& third = layout.kind == TableKind::Rc ? state.c : state.l;
  third = units::PMICRO(m, 8, 68, layout.thirdWidth, kFieldFg, kFieldBg);
  for (;;) {
    screen::PrintAt(m, layout.countPrompt, 9, kPromptColumn, kPromptAttribute);
    const int count = CountFromText(screen::InputLine(m, 9, 70, 2, kFieldFg, kFieldBg), layout.kind);
    if (count >= 0) {
      state.count = count;
      return;
    }
  }
}

void DrawTable(CalcContext& context, const TimeConstState& state, const Layout& layout) {
  auto& m = context.machine;
  screen::ShowScreenImage(m, context.libraries, layout.tableImage);
  const int bottom = state.count + 9;
  screen::DrawWindow(m, 5, 63, bottom, 76, 1, 10, 8, "");
  screen::DrawDivider(m, 7, 63, 7, 76, 1, 10, 8);
  screen::DrawWindow(m, 5, 46, bottom, 59, 1, 10, 8, "");
  screen::DrawDivider(m, 7, 46, 7, 59, 1, 10, 8);
  screen::PrintAt(m, layout.valueHeading, 6, 52, 15);
  screen::PrintAt(m, layout.timeHeading, 6, 67, 15);
  if (layout.kind == TableKind::Rc) {
    screen::ColorPrint(m, 13, 8, 15, 0, "Vs=" + state.vs.text + "V ");
    screen::ColorPrint(m, 13, 34, 15, 0, "C=" + state.c.text + "F");
    screen::ColorPrint(m, 8, 15, 15, 0, "R=" + state.r.text + "Ω "_cp);
    screen::PrintAt(m, "+", 10, 32, 15);
    screen::PrintAt(m, " -", 13, 31, 15);
  } else {
    screen::PrintAt(m, "    ", 13, 28, 7);
    screen::ColorPrint(m, 13, 8, 15, 0, "Vs=" + state.vs.text + "V ");
    screen::ColorPrint(m, 13, 37, 15, 0, "L=" + state.l.text + "H ");
    screen::ColorPrint(m, 8, 17, 15, 0, "R=" + state.r.text + "Ω "_cp);
  }
}

// Row 8 of both windows shows the number of the row being added, as "# k ".
void ShowRowNumber(pc::Machine& m, int k) {
  const std::string text = "# " + std::to_string(k) + " ";
  screen::ColorPrint(m, 8, 68, 15, 0, text);
  screen::ColorPrint(m, 8, 51, 15, 0, text);
}

void PrintTime(pc::Machine& m, int row, const std::string& text) {
  if (text.empty()) return;
  screen::ColorPrint(m, row, 65, 12, 0, text);
}

void RunTable(CalcContext& context, TimeConstState& state, const Layout& layout) {
  auto& m = context.machine;
  const bool rc = layout.kind == TableKind::Rc;
  const solvers::TimeConstantTable table =
      rc ? solvers::SolveRcTable(state.vs.value, state.r.value, state.c.value, state.count)
         : solvers::SolveLrTable(state.vs.value, state.r.value, state.l.value, state.count);
  // The rows come in one a second.
  for (int k = 1; k <= table.count; ++k) {
    const int row = 8 + k;
    const float t = table.times[k - 1];
    const float value = table.values[k - 1];
    ShowRowNumber(m, k);
    if (rc) {
      PrintTime(m, row, RcTimeText(t));
      units::VOLTAGE(m, row, 49, 12, 0, value);
      units::VOLTAGE(m, 10, 34, 15, 0, value);
      screen::PrintAt(m, "Vc=", 9, 34, 15);
    } else {
      PrintTime(m, row, LrTimeText(t));
      units::CURRENT(m, row, 49, 12, 0, value);
      units::CURRENT(m, 17, 18, 15, 0, value);
      screen::PrintAt(m, "IL=", 17, 14, 15);
    }
    screen::WaitSeconds(m, 1);
  }
}

void RunTimeConstant(CalcContext& context, TimeConstState& state, const Layout& layout) {
  state = TimeConstState{};
  EnterValues(context, state, layout);
  DrawTable(context, state, layout);
  RunTable(context, state, layout);
  HandOver(context, layout.repeatCode, LastMenu::TimeConstants, PromptRow::Console);
}

}  // namespace

void RcTimeConstant(CalcContext& context, TimeConstState& state, Entry) { RunTimeConstant(context, state, RcLayout()); }

void LrTimeConstant(CalcContext& context, TimeConstState& state, Entry) { RunTimeConstant(context, state, LrLayout()); }

}  // namespace drelk::circuits
