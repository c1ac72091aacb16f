#include "circuits/timeconst/time_constants.h"

#include <cmath>

#include "pc/cp437.h"
#include "screen/image.h"
#include "screen/input_line.h"
#include "screen/video.h"
#include "screen/window.h"
#include "units/display.h"
#include "units/entry.h"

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
                             {'B', 6443},
                             {'B', 2},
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
                             {'B', 7167},
                             {'B', 459},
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
  const float vs = state.vs.value;
  const float r = state.r.value;
  for (int k = 1; k <= state.count; ++k) {
    const int row = 8 + k;
    ShowRowNumber(m, k);
    if (layout.kind == TableKind::Rc) {
      const float c = state.c.value;
      const float t = RcTime(k, r, c);
      const float vc = RcVoltage(vs, t, r, c);
      PrintTime(m, row, RcTimeText(t));
      units::VOLTAGE(m, row, 49, 12, 0, vc);
      units::VOLTAGE(m, 10, 34, 15, 0, vc);
      screen::PrintAt(m, "Vc=", 9, 34, 15);
    } else {
      const float l = state.l.value;
      const float t = LrTime(k, l, r);
      const float il = LrCurrent(vs, t, r, l);
      PrintTime(m, row, LrTimeText(t));
      units::CURRENT(m, row, 49, 12, 0, il);
      units::CURRENT(m, 17, 18, 15, 0, il);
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

int CountFromText(const std::string& text, TableKind kind) {
  if (text.empty() || (kind == TableKind::Lr && text == "0")) return -1;
  if (text[0] < '0' || text[0] > '9') return -1;
  // Rounded as BASIC does (a half to even) and compared as a real before it becomes an integer.
  const double n = std::nearbyint(units::LeadingNumber(text));
  if (!(n <= 10.0) || (kind == TableKind::Rc && n == 0.0)) return -1;
  return static_cast<int>(n);
}

// Each formula is worked out in double and its result stored in single precision.
float RcTime(int k, float r, float c) { return units::ToSingle(k * static_cast<double>(c) * r); }

float RcVoltage(float vs, float t, float r, float c) {
  return units::ToSingle(vs * (1.0 - std::exp(-static_cast<double>(t) / (static_cast<double>(r) * c))));
}

float LrTime(int k, float l, float r) { return units::ToSingle(k * static_cast<double>(l) / r); }

float LrCurrent(float vs, float t, float r, float l) {
  const float imax = units::ToSingle(static_cast<double>(vs) / r);
  return units::ToSingle(imax * (1.0 - std::exp(-static_cast<double>(t) * r / l)));
}

const std::string kMicroseconds = "###.### µS"_cp;

// The time ladders from picoseconds up; a time that rounds out of its unit's field is written in
// the next unit up.
std::string RcTimeText(float t) {
  const double td = t;
  const units::UnitStep ladder[] = {{"###.### pS", t * 1e12f},   {"###.### nS", t * 1e9f}, {kMicroseconds, td * 1e6},
                                    {"###.### mS", t * 1000.0f}, {"###.### S", t},         {"###.### M", t / 60.0f}};
  std::size_t chosen;
  if (t > 100.0f)
    chosen = 5;
  else if (t * 1000.0f > 999.0f)
    chosen = 4;
  else if (td * 1e6 > 999.0)
    chosen = 3;
  else if (td * 1e9 > 999.0)
    chosen = 2;
  else if (td * 1e12 > 999.0)
    chosen = 1;
  else if (t * 1e15f > 999.0f)
    chosen = 0;
  else
    return "";
  return units::FormatInLadder(ladder, chosen);
}

std::string LrTimeText(float t) {
  const units::UnitStep ladder[] = {{"###.### pS", t * 1e12f},
                                    {"###.### nS", t * 1e9f},
                                    {kMicroseconds, t * 1e6f},
                                    {"###.### mS", t * 1000.0f},
                                    {"###.### S", t}};
  const std::size_t chosen = t < 1e-9f ? 0 : t < 1e-6f ? 1 : t < 1e-3f ? 2 : t < 1.0f ? 3 : 4;
  return units::FormatInLadder(ladder, chosen);
}

void RcTimeConstant(CalcContext& context, TimeConstState& state, Entry) { RunTimeConstant(context, state, RcLayout()); }

void LrTimeConstant(CalcContext& context, TimeConstState& state, Entry) { RunTimeConstant(context, state, LrLayout()); }

}  // namespace drelk::circuits
